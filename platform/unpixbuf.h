// unpixbuf — the Graph operations over an in-memory framebuffer of colour numbers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/unpngout.h"

// Where the next INITGRAPH draws: a window on the screen or memory only.
enum class TGRAPHOUT { HEADLESS, WINDOW };

constexpr int DEFAULTWIDTH = 1024;
constexpr int DEFAULTHEIGHT = 768;

// The 16-colour palette: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8 dark grey, 9 light blue, 10 light green,
// 11 light cyan, 12 light red, 13 light magenta, 14 yellow, 15 white.
extern const TRGB GRAPHPALETTE[16];

// Chooses the output and size of the next INITGRAPH (default: headless, 1024 x 768).
//   Given:    OUT            window or headless
//             WIDTH, HEIGHT  size in pixels, 1..32767 each
//             TITLE          window title
void SETGRAPHOUTPUT(TGRAPHOUT OUT, int WIDTH, int HEIGHT, const std::string& TITLE);

// Installs the source of keys of the headless output (a test's script).
//   Given:    SUPPLY  called, when the key queue is empty, once after every
//                     change of the picture; it puts keys with KEYQUEUEPUT
// Notes:
//   Headless, a program that polls an empty queue twice with no drawing and
//   no READKEY in between would wait for ever; that is a RUNERROR instead.
void SETHEADLESSKEYS(const std::function<void()>& SUPPLY);

// Colour number of one pixel of the framebuffer (window coordinates).
unsigned char GETPIXEL(int X, int Y);

// Writes the framebuffer as a PNG file (see WRITEPNGFILE).
void SAVEGRAPHPNG(const std::string& NAME);

// Opens the graphics: a framebuffer filled with colour 0 and, for the
// window output, the window. Viewport the whole window, clipping on,
// colour 15, fill solid 15. Any driver but 0 (automatic detection) is an error.
void INITGRAPH(int DRIVER, int MODE, const std::string& PATH);

// Largest x and largest y coordinate of the window.
std::int16_t GETMAXX();
std::int16_t GETMAXY();

// Sets the viewport: later coordinates count from (X1, Y1); with CLIP on,
// drawing is cut at the viewport's edges, and always at the window's.
void SETVIEWPORT(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2, bool CLIP);

// Sets the fill of BAR and PIESLICE: PATTERN 1 (solid) in colour COLOR 0..15.
void SETFILLSTYLE(int PATTERN, int COLOR);

// Fills the rectangle between two corners, both included; no outline.
void BAR(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2);

// Sets the colour 0..15 of LINE, RECTANGLE, OUTTEXTXY and of pie-slice outlines.
void SETCOLOR(int COLOR);

// Outline of the rectangle between two corners.
void RECTANGLE(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2);

// Straight line between two points, both included, one pixel wide.
void LINE(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2);

// Writes a text of at most 255 characters with its top-left corner at (X, Y);
// only the glyphs' set pixels are drawn.
void OUTTEXTXY(std::int16_t X, std::int16_t Y, const std::string& TEXT);

// Width and height of a text in pixels: 8 per character, and 8.
std::int16_t TEXTWIDTH(const std::string& TEXT);
std::int16_t TEXTHEIGHT(const std::string& TEXT);

// Full disc of RADIUS around (X, Y): the pixels whose centres lie within
// RADIUS, those at its rim in the colour, the inside in the fill. Only the
// whole circle, STANGLE 0 and ENDANGLE 360, is drawn; other angles are an error.
void PIESLICE(std::int16_t X, std::int16_t Y, int STANGLE, int ENDANGLE, int RADIUS);

// Closes the window; the framebuffer stays readable until the next INITGRAPH.
void CLOSEGRAPH();

// True when a character waits in the key queue; consumes nothing.
bool KEYPRESSED();

// Takes the next character of the key queue, waiting for one.
char READKEY();
