// unconvar — the viewer's point table and the ranges of its times and values.
#pragma once
#include <cstdint>
#include <string>

#include "shared/core/unalltyp.h"

// Capacity of the point table.
constexpr std::int32_t MAXSAT = 563173;

// One point: a planet's elements at one stored epoch, as the boxes show them.
struct TELSREC {
  std::int32_t NN;                      // unused
  std::int32_t NL;                      // unused
  std::string SN;                       // planet name
  long double TC;                       // time, years
  TARRAY<long double, 1, 6> EL;         // value of box i: 1 a (AU), 2 e, 3 omega (deg),
                                        // 4 always 0, 5 inclination (deg), 6 Omega (deg)
  long double UM;                       // mean anomaly, radians (kept, not shown)
  TARRAY<std::int16_t, 1, 6> XC;        // x pixel of the point's dot in box i
  TARRAY<std::int16_t, 1, 6> YC;        // y pixel of the point's dot in box i
};

using TELMDIM = TARRAY<TELSREC, 1, MAXSAT>;

extern TELMDIM ELMSAT;                  // the point table
extern std::int32_t MUNSAT;             // valid entries 1..MUNSAT
extern long double TMIN, TMAX;          // earliest and latest time, whole years after loading
extern TARRAY<long double, 1, 6> EMIN;  // smallest EL[i] over the points
extern TARRAY<long double, 1, 6> EMAX;  // largest EL[i] over the points
