// unalltyp — the shared types: element functions, integration vector, terms.
#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "shared/core/unrunerr.h"

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the 80-bit x87 extended format");

// A fixed array with index bounds LO..HI. Indexing outside the bounds ends
// the program through OUTOFRANGE; the check folds away for constant indices.
template <class T, int LO, int HI>
struct TARRAY {
  static_assert(LO <= HI, "empty array");
  T A[HI - LO + 1];

  T& operator[](long I) {
    if (I < LO || I > HI) OUTOFRANGE(I, LO, HI);
    return A[I - LO];
  }
  const T& operator[](long I) const {
    if (I < LO || I > HI) OUTOFRANGE(I, LO, HI);
    return A[I - LO];
  }
};

// Six exponents of a term: e_A, s_A, e_B, s_B, a_A, a_B.
using TDIMSEL = TARRAY<std::int8_t, 1, 6>;
// Six angle multipliers of a term: M_A, omega_A, Omega_A, M_B, omega_B, Omega_B.
using TDIMARG = TARRAY<std::int8_t, 1, 6>;

// One term of a secular series.
struct TROWVAR {
  std::uint8_t NPA;  // first planet A, 1..8
  std::uint8_t NPB;  // second planet B, 1..8
  long double AMP;   // amplitude, already times k^2 m of the file's other planet
  TDIMSEL MEC;       // exponents
  TDIMARG MAR;       // angle multipliers
  char FCS;          // 'C' cosine term, anything else sine term
};

// One planet's share of a term: exponents of (a, e, s) or multipliers of (M, omega, Omega).
using TINTRES = TARRAY<std::int8_t, 1, 3>;

using TVECT3 = TARRAY<long double, 1, 3>;

// Element functions of one planet, by slot: 1 a (AU), 2 e, 3 s = sin i,
// 4 M, 5 omega, 6 Omega (radians), 7 n (rad/day), 8 dn/da (rad/day/AU).
using TKELONE = TARRAY<long double, 1, 8>;
using TKELALL = TARRAY<TKELONE, 1, 8>;

// Partial derivatives of a, e and s by the Delaunay momenta (L, G, H);
// DET is stored times e and DES times s.
struct TKELDON {
  TVECT3 DAO;
  TVECT3 DET;
  TVECT3 DES;
};
using TKELDAN = TARRAY<TKELDON, 1, 8>;

// The integration vector: component 8(b - 1) + N is variable b of planet N,
// b = 1 a, 2 lambda, 3 e cos(varpi), 4 e sin(varpi), 5 s cos(Omega), 6 s sin(Omega).
using TVARALL = TARRAY<long double, 1, 48>;

// One planet's record of an element file, as the viewer reads it.
struct TELMREC {
  std::string SNAME;  // planet name
  long double T;      // time, years
  long double AO;     // argument of perihelion, radians
  long double AU;     // longitude of the ascending node, radians
  long double AI;     // s, sine of the inclination
  long double AE;     // eccentricity
  long double AM;     // mean anomaly, radians
  long double AN;     // unused
  long double DN;     // unused
  long double AB;     // semi-major axis, AU
};
