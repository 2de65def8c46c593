// The tutor's teardown at WM_DESTROY: every model, mesh, glyph table and scene object is
// freed, every DirectX object released in a fixed order, then the error report is shown
// when a step recorded an error text. Every pointer is tested first and nulled after, so
// a start-up that failed half-way shuts down cleanly.
#pragma once

void ShutdownApplication();
// The message box of g_errorText, captioned "<title> Error Report"; clears g_errorText.
void ShowErrorReport();
