// unpngout — writing an indexed picture as a PNG file.
#pragma once
#include <string>

// One palette entry.
struct TRGB {
  unsigned char R, G, B;
};

// Writes a picture of palette indices as an 8-bit palette PNG.
//   Given:    NAME     file name
//             WIDTH    pixels per row
//             HEIGHT   rows
//             PIXELS   WIDTH x HEIGHT indices, row by row from the top
//             PALETTE  the colours of indices 0 .. COLOURS - 1
//             COLOURS  number of palette entries, 1..256
// Notes:
//   The picture goes to NAME.part first and is renamed to NAME only when it
//   is complete, so a failed write never leaves a truncated NAME behind.
void WRITEPNGFILE(const std::string& NAME, int WIDTH, int HEIGHT, const unsigned char* PIXELS,
                  const TRGB* PALETTE, int COLOURS);
