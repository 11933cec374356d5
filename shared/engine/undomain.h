// undomain — the values the engine takes: bounds shared by the readers and the runs.
#pragma once
#include <cmath>
#include <string>

#include "shared/core/unalltyp.h"

// Times of records and blocks, years: |t| <= MAXYEARS. In days the 64-bit
// significand keeps a quarter day exact up to 1.26e16 years, so the
// 100-year steps from a whole year stay exact with a margin of a million.
constexpr long double MAXYEARS = 1e10L;

// Semi-major axes, AU. The runs never change them; the range spans the
// planets (0.39 to 30 AU) with room for experiments, and keeps every power
// a^-30 .. a^30 of the series and the mean motion far from overflow.
constexpr long double MINAXIS = 0.1L;
constexpr long double MAXAXIS = 1000.0L;

// True when 0 <= X < 1: the eccentricities and sines of inclination that
// the equations take (they divide by sqrt(1 - e^2) and sqrt(1 - s^2)), and
// so those the readers accept and the runs write. False for a NaN.
inline bool BELOWONE(long double X) { return std::isgreaterequal(X, 0.0L) && std::isless(X, 1.0L); }

// Where the series of degree 8 of the default data set lose accuracy: the
// eccentricity (ACCURATEECC) and the sine of the inclination (ACCURATESINI)
// of each planet, the others at their J2000 values, beyond which the
// derivatives of the secular function of a pair with a neighbour are off
// by more than 1 % (measured by bench/terms/termecc). The runs warn once
// when a planet passes its bound; they go on while e and s stay below 1.
extern const TARRAY<long double, 1, 8> ACCURATEECC;
extern const TARRAY<long double, 1, 8> ACCURATESINI;

// The angles of an element file, radians (written within -pi..pi).
constexpr long double MAXANGLE = 1000.0L;

// The unreduced mean longitude of a state file, radians. Mercury gains
// about 2.6e5 rad per run, 2.6e10 over a billion years; at 1e13 the
// reduction by whole turns still resolves 1e-6 rad.
constexpr long double MAXLONGITUDE = 1e13L;

// The text of a value for messages: 18 significant digits, which give back
// a decimal of up to 18 digits as it was written.
std::string DOMAINTEXT(long double X);

// True when LO <= X <= HI (false for a NaN). The comparisons are the quiet
// ones: an ordinary comparison of a NaN raises the invalid trap the programs arm.
inline bool WITHIN(long double X, long double LO, long double HI) {
  return std::isgreaterequal(X, LO) && std::islessequal(X, HI);
}

// Makes the element functions of an evaluation fit for the equations.
//   Given:    E  element functions from SIMPLEELM
//   Returned: E  the same, with an e or s of exactly 0 replaced by ZEROSUBSTITUTE
// Notes:
//   Every planet must hold a within MINAXIS..MAXAXIS, e < 1 and s < 1;
//   any other value (a NaN included) is a RUNERROR naming the planet. The equations divide by e and s; with
//   2^-8000 in place of 0 each term's quotient is its finite limit (a term of first degree divides back
//   exactly, its square is still a normal number, its cube is 0), so a circular or coplanar orbit runs. Every
//   e > 0 and s > 0 is left as it is.
void SIMPLEDOMAIN(TKELALL& E);

// The stand-in for an e or s of exactly 0: 2^-8000.
extern const long double ZEROSUBSTITUTE;
