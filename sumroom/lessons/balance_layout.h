// The balance lesson's scene layout: where the 31 weights stand for each of the lesson's two
// sums (and, for the first, where a weight lands on either pan), and where the ten label
// glyphs stand around the scales. Called only by the equals-sign lesson's script.
#pragma once

constexpr int BALANCE_LABEL_CELLS = 10;  // the label's drawn cells 0..9

// Arrangement 1 (3 + 2) or 2 (1 + 2): every weight's position and angles, their homes;
// arrangement 1 also the pan drop points and the pan floor. Any other value does nothing.
void LayOutBalanceWeights(int arrangement);
// Every lesson glyph cell parked high above the table, then cells 0..9 at the label's places.
void LayOutBalanceLabels();
