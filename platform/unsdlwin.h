// unsdlwin — the SDL2 window that shows the framebuffer and feeds the key queue.
#pragma once
#include <string>

#include "platform/unpngout.h"

// Opens the window; a failure (no display, or SDL failing) is a RUNERROR.
//   Given:    WIDTH, HEIGHT  size in pixels
//             TITLE          window title
void SDLWINOPEN(int WIDTH, int HEIGHT, const std::string& TITLE);

// Copies the framebuffer to the window.
//   Given:    PIXELS   WIDTH x HEIGHT colour numbers, row by row
//             PALETTE  the colours of the colour numbers 0..15
void SDLWINSHOW(const unsigned char* PIXELS, const TRGB* PALETTE);

// Handles the window's pending events, waiting up to WAITMS for the first.
//   Given:    WAITMS  milliseconds to wait when no event is pending (0: none)
//   Returned: true when the window must be shown again (it was uncovered)
// Notes:
//   Typed characters go to the key queue as they are; a key that types
//   nothing (arrows, function keys, ...) goes as 0 and then its PC key code.
//   Escape, Enter, Tab and Backspace go as 27, 13, 9 and 8, Ctrl+letter as
//   its control code. Closing the window puts Escape into the queue.
bool SDLWINPUMP(int WAITMS);

// Closes the window and shuts SDL down.
void SDLWINCLOSE();
