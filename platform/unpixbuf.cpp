/*
 * Draws into PIXELS, one colour number per pixel, and serves keys from the key queue. Drawing
 * operations check that graphics are open, set pixels through PLOT, which applies the viewport and
 * the window's edges, and finish in DRAWN. The palette is applied only when the picture is shown
 * or saved. With a window, DRAWN and the key functions also pump its events; headless, keys come
 * from the SUPPLY callback, and two flags record whether an empty poll can still be followed by
 * something new. The state is global, and INITGRAPH resets the drawing part of it.
 */
#include "platform/unpixbuf.h"

#include <chrono>
#include <utility>
#include <vector>

#include "platform/unfont88.h"
#include "platform/unkeyque.h"
#include "platform/unsdlwin.h"
#include "shared/core/unrunerr.h"

const TRGB GRAPHPALETTE[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

namespace {

using TCLOCK = std::chrono::steady_clock;

// While a picture is drawn the window is brought up to date this often, so
// long drawings show their progress and the window keeps answering.
constexpr auto REFRESHEVERY = std::chrono::milliseconds(50);

TGRAPHOUT OUTPUT = TGRAPHOUT::HEADLESS;
int WIDTH = DEFAULTWIDTH, HEIGHT = DEFAULTHEIGHT;
std::string TITLE = "graphics";
std::function<void()> SUPPLY;

bool OPEN = false;      // between INITGRAPH and CLOSEGRAPH
bool WINDOWED = false;  // OPEN with a window
std::vector<unsigned char> PIXELS;
// Set by INITGRAPH, so these have no meaning before it; NEEDOPEN guards their use.
int VX1, VY1, VX2, VY2;  // viewport, window coordinates
bool CLIPPING;
int COLOUR, FILLCOLOUR;

bool UNSHOWN = false;   // drawn since the window was last brought up to date
TCLOCK::time_point SHOWNAT;
// Headless only: true when the picture has changed since SUPPLY was last asked, so asking again
// may bring keys.
bool DRAWNSINCESUPPLY = false;
// Headless only: allows one empty poll straight after READKEY, as in a loop that reads until no
// key waits.
bool LASTWASREADKEY = false;

void NEEDOPEN() {
  if (!OPEN) RUNERROR("", 0, "graphics opened by INITGRAPH before drawing or reading keys");
}

// Colours are indices into the 16 entries of GRAPHPALETTE, so a number outside would read past the
// table when shown.
int CHECKCOLOUR(int C) {
  if (C < 0 || C > 15) RUNERROR("", 0, "a colour number from 0 to 15, got " + std::to_string(C));
  return C;
}

void SHOW() {
  SDLWINSHOW(PIXELS.data(), GRAPHPALETTE);
  UNSHOWN = false;
  SHOWNAT = TCLOCK::now();
}

// Handles the window's events, waiting up to WAITMS, and shows what is new.
void PUMP(int WAITMS) {
  // The pump stands first so that events are handled even when UNSHOWN alone would call for a
  // SHOW.
  if (SDLWINPUMP(WAITMS) || UNSHOWN) SHOW();
}

// Every drawing operation ends here.
void DRAWN() {
  DRAWNSINCESUPPLY = true;
  LASTWASREADKEY = false;
  if (!WINDOWED) return;
  UNSHOWN = true;
  // SHOWNAT moves only in SHOW, so quick operations gather unshown until 50 ms have passed or a
  // key function pumps.
  if (TCLOCK::now() - SHOWNAT >= REFRESHEVERY) PUMP(0);
}

// One pixel in viewport coordinates, clipped.
inline void PLOT(int X, int Y, int C) {
  X += VX1;
  Y += VY1;
  if (CLIPPING && (X < VX1 || X > VX2 || Y < VY1 || Y > VY2)) return;
  // Needed even with CLIPPING off, since viewport coordinates may then reach outside the
  // framebuffer.
  if (X < 0 || X >= WIDTH || Y < 0 || Y >= HEIGHT) return;
  PIXELS[static_cast<long>(Y) * WIDTH + X] = static_cast<unsigned char>(C);
}

// Bresenham's line, both end points included; always drawn from the left
// end, so a line and its reverse cover the same pixels.
void PLOTLINE(int X1, int Y1, int X2, int Y2, int C) {
  if (X1 > X2 || (X1 == X2 && Y1 > Y2)) {
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  const int DX = X2 > X1 ? X2 - X1 : X1 - X2, SX = X1 < X2 ? 1 : -1;
  // DY is kept negative or zero, so ERR = DX + DY serves both directions of step.
  const int DY = Y2 > Y1 ? Y1 - Y2 : Y2 - Y1, SY = Y1 < Y2 ? 1 : -1;
  int ERR = DX + DY;
  for (;;) {
    PLOT(X1, Y1, C);
    if (X1 == X2 && Y1 == Y2) return;
    // Both tests use the E2 taken before either step, so one pass can move diagonally. From (0, 0)
    // to (4, 2) the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int E2 = 2 * ERR;
    if (E2 >= DY) {
      ERR += DY;
      X1 += SX;
    }
    if (E2 <= DX) {
      ERR += DX;
      Y1 += SY;
    }
  }
}

// At 255 characters TEXTWIDTH is 2040, well within its 16-bit result.
void CHECKTEXT(const std::string& TEXT) {
  if (TEXT.size() > 255)
    RUNERROR("", 0, "a text of at most 255 characters, got " + std::to_string(TEXT.size()));
}

}  // namespace

void SETGRAPHOUTPUT(TGRAPHOUT OUT, int W, int H, const std::string& T) {
  // The upper limit keeps GETMAXX and GETMAXY within a signed 16-bit integer.
  if (W < 1 || W > 32767 || H < 1 || H > 32767)
    RUNERROR("", 0, "a graphics size from 1 to 32767 pixels each way");
  OUTPUT = OUT;
  WIDTH = W;
  HEIGHT = H;
  TITLE = T;
}

void SETHEADLESSKEYS(const std::function<void()>& S) { SUPPLY = S; }

unsigned char GETPIXEL(int X, int Y) {
  // Asks for a framebuffer, not for open graphics, so a picture can still be read after
  // CLOSEGRAPH.
  if (PIXELS.empty() || X < 0 || X >= WIDTH || Y < 0 || Y >= HEIGHT)
    RUNERROR("", 0, "a pixel inside the framebuffer, got (" + std::to_string(X) + ", " + std::to_string(Y) + ")");
  return PIXELS[static_cast<long>(Y) * WIDTH + X];
}

void SAVEGRAPHPNG(const std::string& NAME) {
  if (PIXELS.empty()) RUNERROR(NAME, 0, "a picture drawn after INITGRAPH");
  WRITEPNGFILE(NAME, WIDTH, HEIGHT, PIXELS.data(), GRAPHPALETTE, 16);
}

void INITGRAPH(int DRIVER, int, const std::string&) {
  if (DRIVER != 0) RUNERROR("", 0, "graphics driver 0 (automatic detection), got " + std::to_string(DRIVER));
  if (OPEN) CLOSEGRAPH();
  PIXELS.assign(static_cast<std::size_t>(WIDTH) * HEIGHT, 0);
  VX1 = 0;
  VY1 = 0;
  VX2 = WIDTH - 1;
  VY2 = HEIGHT - 1;
  CLIPPING = true;
  COLOUR = 15;
  FILLCOLOUR = 15;
  // Keys left from an earlier session must not reach the new one.
  KEYQUEUECLEAR();
  OPEN = true;
  WINDOWED = OUTPUT == TGRAPHOUT::WINDOW;
  // Counts the fresh picture as a change, so the first empty poll asks SUPPLY for keys.
  DRAWNSINCESUPPLY = true;
  LASTWASREADKEY = false;
  if (WINDOWED) {
    SDLWINOPEN(WIDTH, HEIGHT, TITLE);
    SHOW();
  }
}

std::int16_t GETMAXX() {
  NEEDOPEN();
  return static_cast<std::int16_t>(WIDTH - 1);
}

std::int16_t GETMAXY() {
  NEEDOPEN();
  return static_cast<std::int16_t>(HEIGHT - 1);
}

void SETVIEWPORT(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2, bool CLIP) {
  NEEDOPEN();
  if (X1 < 0 || Y1 < 0 || X1 > X2 || Y1 > Y2 || X2 >= WIDTH || Y2 >= HEIGHT)
    RUNERROR("", 0, "a viewport inside the window with its corners in order");
  VX1 = X1;
  VY1 = Y1;
  VX2 = X2;
  VY2 = Y2;
  CLIPPING = CLIP;
}

void SETFILLSTYLE(int PATTERN, int COLOR) {
  NEEDOPEN();
  if (PATTERN != 1) RUNERROR("", 0, "fill pattern 1 (solid), got " + std::to_string(PATTERN));
  FILLCOLOUR = CHECKCOLOUR(COLOR);
}

void BAR(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2) {
  NEEDOPEN();
  int XA = X1 < X2 ? X1 : X2, XB = X1 < X2 ? X2 : X1;
  int YA = Y1 < Y2 ? Y1 : Y2, YB = Y1 < Y2 ? Y2 : Y1;
  // Cut to the window first, so a huge bar costs only its visible pixels.
  if (XA < -VX1) XA = -VX1;
  if (YA < -VY1) YA = -VY1;
  // PLOT adds VX1 later, so the window's last column is WIDTH - 1 - VX1 here: 923 for a width of
  // 1024 and VX1 = 100.
  if (XB > WIDTH - 1 - VX1) XB = WIDTH - 1 - VX1;
  if (YB > HEIGHT - 1 - VY1) YB = HEIGHT - 1 - VY1;
  for (int Y = YA; Y <= YB; ++Y)
    for (int X = XA; X <= XB; ++X) PLOT(X, Y, FILLCOLOUR);
  DRAWN();
}

void SETCOLOR(int COLOR) {
  NEEDOPEN();
  COLOUR = CHECKCOLOUR(COLOR);
}

void RECTANGLE(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2) {
  NEEDOPEN();
  PLOTLINE(X1, Y1, X2, Y1, COLOUR);
  PLOTLINE(X2, Y1, X2, Y2, COLOUR);
  PLOTLINE(X2, Y2, X1, Y2, COLOUR);
  PLOTLINE(X1, Y2, X1, Y1, COLOUR);
  DRAWN();
}

void LINE(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2) {
  NEEDOPEN();
  PLOTLINE(X1, Y1, X2, Y2, COLOUR);
  DRAWN();
}

void OUTTEXTXY(std::int16_t X, std::int16_t Y, const std::string& TEXT) {
  NEEDOPEN();
  CHECKTEXT(TEXT);
  for (std::size_t I = 0; I < TEXT.size(); ++I) {
    // Computed as int, so a text starting far right runs off the window instead of wrapping round
    // in 16 bits.
    const int LEFT = X + static_cast<int>(I) * FONTCELL;
    for (int ROW = 0; ROW < FONTCELL; ++ROW) {
      const unsigned char BITS = FONTROW(static_cast<unsigned char>(TEXT[I]), ROW);
      // 0x80 is the leftmost column: a row of 0x50 sets columns 1 and 3.
      for (int COL = 0; COL < FONTCELL; ++COL)
        if (BITS & (0x80 >> COL)) PLOT(LEFT + COL, Y + ROW, COLOUR);
    }
  }
  DRAWN();
}

std::int16_t TEXTWIDTH(const std::string& TEXT) {
  CHECKTEXT(TEXT);
  return static_cast<std::int16_t>(FONTCELL * TEXT.size());
}

std::int16_t TEXTHEIGHT(const std::string& TEXT) {
  CHECKTEXT(TEXT);
  return FONTCELL;
}

void PIESLICE(std::int16_t X, std::int16_t Y, int STANGLE, int ENDANGLE, int RADIUS) {
  NEEDOPEN();
  if (STANGLE != 0 || ENDANGLE != 360) RUNERROR("", 0, "a pie slice from angle 0 to 360 (a full disc)");
  if (RADIUS < 0 || RADIUS > 32767) RUNERROR("", 0, "a radius from 0 to 32767");
  const long R2 = static_cast<long>(RADIUS) * RADIUS;
  auto INSIDE = [R2](long DX, long DY) { return DX * DX + DY * DY <= R2; };
  for (int DY = -RADIUS; DY <= RADIUS; ++DY)
    for (int DX = -RADIUS; DX <= RADIUS; ++DX) {
      if (!INSIDE(DX, DY)) continue;
      // A disc pixel belongs to the rim when one of its four direct neighbours is outside. RADIUS
      // 1 gives five pixels, the centre in the fill and four in the colour; RADIUS 0 gives one rim
      // pixel.
      const bool RIM = !INSIDE(DX - 1, DY) || !INSIDE(DX + 1, DY) || !INSIDE(DX, DY - 1) || !INSIDE(DX, DY + 1);
      PLOT(X + DX, Y + DY, RIM ? COLOUR : FILLCOLOUR);
    }
  DRAWN();
}

void CLOSEGRAPH() {
  // PIXELS is left alone, so GETPIXEL and SAVEGRAPHPNG keep working.
  if (WINDOWED) SDLWINCLOSE();
  OPEN = false;
  WINDOWED = false;
}

bool KEYPRESSED() {
  NEEDOPEN();
  if (WINDOWED) {
    PUMP(0);
    if (!KEYQUEUEWAITING()) PUMP(10);  // a short wait keeps a polling loop off the processor
  } else if (!KEYQUEUEWAITING()) {
    // Headless after a drawing, the first empty poll asks SUPPLY; if it puts nothing the result is
    // false, and a second poll with no drawing or READKEY between raises the error below.
    if (DRAWNSINCESUPPLY) {
      // Cleared before the call, so a drawing made by SUPPLY itself still counts as a change.
      DRAWNSINCESUPPLY = false;
      if (SUPPLY) SUPPLY();
    } else if (!LASTWASREADKEY) {
      RUNERROR("", 0, "a key, but the headless display has no more keys to give");
    }
  }
  LASTWASREADKEY = false;
  return KEYQUEUEWAITING();
}

char READKEY() {
  NEEDOPEN();
  if (WINDOWED) {
    while (!KEYQUEUEWAITING()) PUMP(100);
  } else if (!KEYQUEUEWAITING() && SUPPLY) {
    DRAWNSINCESUPPLY = false;
    SUPPLY();
  }
  LASTWASREADKEY = true;
  return KEYQUEUETAKE();
}
