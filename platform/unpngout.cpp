/*
 * Encodes rows of palette indices into a side file and gives it the final name once it is
 * complete. WRITEPNGFILE checks the sizes, owns the FILE and turns a failure into a RUNERROR,
 * while ENCODE drives libpng on the open file. An error inside libpng stores its text in the
 * shared PNGMESSAGE and jumps back into ENCODE, whose false result makes WRITEPNGFILE add that
 * text to its report.
 */
#include "platform/unpngout.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

#include "shared/core/unrunerr.h"

namespace {

// libpng reports errors through longjmp; keep its message for the report.
char PNGMESSAGE[256];

void ONPNGERROR(png_structp PNG, png_const_charp MESSAGE) {
  std::snprintf(PNGMESSAGE, sizeof PNGMESSAGE, "%s", MESSAGE);
  png_longjmp(PNG, 1);
}

void ONPNGWARNING(png_structp, png_const_charp) {}

// Encodes the picture into an open file; false after a libpng error.
// Holds no object with a destructor, because libpng leaves it by longjmp.
bool ENCODE(std::FILE* F, int WIDTH, int HEIGHT, const unsigned char* PIXELS, const TRGB* PALETTE,
            int COLOURS) {
  png_structp PNG = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ONPNGERROR, ONPNGWARNING);
  if (PNG == nullptr) {
    std::snprintf(PNGMESSAGE, sizeof PNGMESSAGE, "out of memory");
    return false;
  }
  png_infop INFO = png_create_info_struct(PNG);
  // The null test comes first, so setjmp is armed only with both structs made. A later libpng
  // error returns here with a nonzero value, and both are freed.
  if (INFO == nullptr || setjmp(png_jmpbuf(PNG))) {
    png_destroy_write_struct(&PNG, &INFO);
    return false;
  }
  png_init_io(PNG, F);
  png_set_IHDR(PNG, INFO, WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color COLORS[256];
  for (int I = 0; I < COLOURS; ++I) COLORS[I] = png_color{PALETTE[I].R, PALETTE[I].G, PALETTE[I].B};
  png_set_PLTE(PNG, INFO, COLORS, COLOURS);
  png_write_info(PNG, INFO);
  // Widening Y before the product keeps large offsets out of int: row 50000 of width 50000 starts
  // at 2,500,000,000.
  for (int Y = 0; Y < HEIGHT; ++Y)
    png_write_row(PNG, const_cast<png_bytep>(PIXELS + static_cast<long>(Y) * WIDTH));
  png_write_end(PNG, INFO);
  png_destroy_write_struct(&PNG, &INFO);
  return true;
}

}  // namespace

void WRITEPNGFILE(const std::string& NAME, int WIDTH, int HEIGHT, const unsigned char* PIXELS,
                  const TRGB* PALETTE, int COLOURS) {
  if (WIDTH < 1 || HEIGHT < 1 || COLOURS < 1 || COLOURS > 256)
    RUNERROR(NAME, 0, "a picture of at least one pixel and 1 to 256 colours");
  const std::string PART = NAME + ".part";
  std::FILE* F = std::fopen(PART.c_str(), "wb");
  if (F == nullptr) RUNERROR(PART, 0, "cannot open the file for writing");
  const bool ENCODED = ENCODE(F, WIDTH, HEIGHT, PIXELS, PALETTE, COLOURS);
  // ferror must be asked before fclose ends the stream; fclose can still fail itself, when it
  // flushes the last buffered bytes.
  const bool WRITTEN = std::ferror(F) == 0;
  const bool CLOSED = std::fclose(F) == 0;
  if (!ENCODED || !WRITTEN || !CLOSED) {
    std::remove(PART.c_str());
    RUNERROR(PART, 0, std::string("cannot write the PNG picture") + (ENCODED ? "" : ": ") +
                          (ENCODED ? "" : PNGMESSAGE));
  }
  if (std::rename(PART.c_str(), NAME.c_str()) != 0) {
    std::remove(PART.c_str());
    RUNERROR(NAME, 0, "cannot rename the finished picture " + PART + " to this name");
  }
}
