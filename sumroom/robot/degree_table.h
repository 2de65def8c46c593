// Degrees to radians as a table: filled once at start-up by WinMain, read by the question
// shapes and the room's placements wherever a whole-degree angle is turned into radians.
#pragma once

constexpr int DEGREE_TABLE_SIZE = 361;  // degrees 0..360

extern float g_degToRad[DEGREE_TABLE_SIZE];

// g_degToRad[i] := i x 0.01745329252 for i = 0..360 (entry 0 exactly 0).
void BuildDegreeTable();
