// unldpair — an extended value held as the sum of two doubles, for values read in hot loops.
#pragma once
#include <cfloat>
#include <cmath>

// X = HI + LO exactly. x87 loads of 80-bit values cost some 3.5 cycles
// each; two 64-bit loads and the exact addition of JOIN cost about one.
struct TLDPAIR {
  double HI, LO;
};

// The extended value of a pair (exact for a pair made by PAIRSPLIT).
inline long double PAIRJOIN(const TLDPAIR& P) {
  return static_cast<long double>(P.HI) + static_cast<long double>(P.LO);
}

// A value as a pair.
//   Given:    X      the value
//   Returned: the pair; EXACT set to false when PAIRJOIN does not give X
//             back (the value is outside the range of doubles, or too
//             close to its lower end for the low part), else left as it was
// Notes:
//   A value beyond the largest double, or NaN, is not converted (the
//   conversion would trap) and gives (0, 0); no comparison raises a flag. A
//   zero comes back as +0.
inline TLDPAIR PAIRSPLIT(long double X, bool& EXACT) {
  TLDPAIR P{0.0, 0.0};
  // Quiet comparisons: a NaN must not raise the trapped invalid operation.
  if (!std::islessequal(std::fabs(X), static_cast<long double>(DBL_MAX))) {
    EXACT = false;
    return P;
  }
  P.HI = static_cast<double>(X);
  P.LO = static_cast<double>(X - static_cast<long double>(P.HI));
  EXACT = EXACT && PAIRJOIN(P) == X;
  return P;
}
