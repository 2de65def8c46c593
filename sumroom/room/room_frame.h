// The room's per-frame update and render, called by the main loop in a topic state: the
// update runs the mode's script tick, moves the clock, boxes, robot and sky and computes the
// world matrices; the render draws the room in its three light groups and presents.
#pragma once

// Once after each drawn frame, before the next render.
void UpdateRoomScene(float dt);
// Draws and presents one frame; in a state that is no topic it records "Bad Render case"
// and presents nothing.
void RenderRoomScene(float dt);
// Writes the scales' top frame and world matrix from their position; the render calls it
// before it draws them, so they never draw with a matrix no update wrote.
void PlaceScalesForDrawing();
// Stars, earth and moon drawn in every view, even where the walls hide them; the pictures
// of both ways are compared.
void DrawOutsideAlways(bool on);
