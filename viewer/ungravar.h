// ungravar — the viewer's screen geometry: boxes, character cell, plot area, titles.
#pragma once
#include <cstdint>
#include <string>

#include "shared/core/unalltyp.h"

// Geometry of one box, pixels.
struct TB {
  std::int16_t X1, Y1;  // top-left corner
  std::int16_t X2, Y2;  // bottom-right corner
  std::int16_t XN;      // x of the value axis
  std::int16_t YN;      // y of the time axis
  std::int16_t XM;      // x of the time axis' arrow tip
  std::int16_t YM;      // y of the value axis' arrow tip
};

extern TARRAY<TB, 1, 6> PB;                // the six boxes; the axis fields of box 4 stay 0
extern std::int16_t MAXXCOOR, MAXYCOOR;    // largest x and y of the window
extern std::int16_t HFIG, WFIG;            // height and width of a character cell
extern std::int16_t HALFH, HALFW;          // HFIG div 2, WFIG div 2
extern std::int16_t ONEHALFH;              // HFIG + HALFH

// Plot area of the box being drawn.
extern std::int16_t XMING, XMAXG;          // x of TMIN and of TMAX
extern std::int16_t YMING, YMAXG;          // y of EMIN[i] and of EMAX[i]
extern std::int16_t XNULG, YNULG;          // middle of the plot area
extern std::int16_t VALUEXMAX;             // XMAXG - XMING
extern std::int16_t VALUEYMAX;             // YMAXG - YMING, negative

// Box titles; box 4 has none.
extern const TARRAY<std::string, 1, 6> STREL;

// A pixel coordinate computed in wider arithmetic, checked into 16 bits.
//   Given:    V  the coordinate
//   Returned: V as a signed 16-bit number; outside -32768..32767 a RUNERROR
std::int16_t TOPIXEL(long V);
