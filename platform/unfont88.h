// unfont88 — the 8 x 8 bitmap font of the graphics layer.
#pragma once

// Side of a character cell in pixels.
constexpr int FONTCELL = 8;

// One row of a character's glyph.
//   Given:    CODE  character code 0..255
//             ROW   row 0 (top) .. 7 (bottom)
//   Returned: the row's pixels, bit 7 the leftmost column
// Notes:
//   Printable ASCII (32..126) has glyphs; every other code, 255 included,
//   is an empty cell. Capitals and digits use rows 0..6, descenders row 7,
//   and columns 1..5, so neighbouring characters stay apart.
unsigned char FONTROW(unsigned char CODE, int ROW);
