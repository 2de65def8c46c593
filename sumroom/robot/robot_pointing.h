// Arm pointing: a two-segment IK fills the animator's four arm pose tables, once per script,
// for the 150 board cells (AimArmAtBoardCell) or the 133 text-panel targets
// (BuildPanelTargets, AimArmAtTarget); the pointing actions then show one entry at a time.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr float ROBOT_SHOULDER_HEIGHT = 513.0f;

// IK towards board cell line × 15 + column (0..9, 0..14) from the robot's position.
void AimArmAtBoardCell(int line, int column, D3DVECTOR* shoulder, D3DVECTOR* elbow, D3DVECTOR* wrist,
                       D3DVECTOR* pointer);
// The same towards g_pointTargets[index], with the panel's lengths and bands.
void AimArmAtTarget(int index, D3DVECTOR* shoulder, D3DVECTOR* elbow, D3DVECTOR* wrist, D3DVECTOR* pointer);
// g_pointTargets[r × 19 + c] := panel cell r × 21 + c (columns 19 and 20 left out); 133..149 := 0.
void BuildPanelTargets();
