#include "viewer/ungravar.h"

TARRAY<TB, 1, 6> PB;
std::int16_t MAXXCOOR, MAXYCOOR, HFIG, WFIG, HALFH, HALFW, ONEHALFH;
std::int16_t XMING, XMAXG, YMING, YMAXG, XNULG, YNULG, VALUEXMAX, VALUEYMAX;

// The blank inside the titles of boxes 3 and 5 is code 255, an empty cell of the font.
const TARRAY<std::string, 1, 6> STREL = {{
    "semimajor axis (AU)",
    "eccentricity",
    "argument of pericentre\xFF(degree)",
    "",
    "angle of inclination\xFF(degree)",
    "the ascending node (degree)",
}};

std::int16_t TOPIXEL(long V) {
  if (V < -32768 || V > 32767)
    RUNERROR("", 0, "a pixel position within -32768..32767, got " + std::to_string(V));
  return static_cast<std::int16_t>(V);
}
