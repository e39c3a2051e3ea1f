// The OpenGL side of the effect: fixed state, lighting, projection and the
// per-frame drawing of the waving sheet. Needs a current rendering context.
#pragma once

// Fixed state, lighting, then the grid.
void SetUpScene();

// Viewport and a 45-degree perspective for a window of the given pixel size.
void SetProjection(int width, int height);

// Draws the sheet as the animation stands now into the current window's
// back buffer.
void DrawFrame();

// DrawFrame, then swaps the effect window's buffers; with two or more
// monitors, each monitor's window shows the same sheet carrying its own
// monitor's texture. The frame loop moves the animation on before each frame.
void RenderFrame();
