// untabval — the columns of a table for one planet at one epoch.
#pragma once
#include "shared/core/unalltyp.h"

// One planet's values in a table row.
struct TTABVALUES {
  long double A;      // semi-major axis, AU
  long double E;      // eccentricity
  long double I;      // inclination, degrees, 0 <= I <= 90
  long double VARPI;  // longitude of perihelion, degrees, 0 <= VARPI < 360
  long double NODE;   // longitude of the ascending node, degrees, 0 <= NODE < 360
  long double ECOS;   // e cos(varpi)
  long double ESIN;   // e sin(varpi)
  long double SCOS;   // sin(i) cos(Omega)
  long double SSIN;   // sin(i) sin(Omega)
};

// The values of all planets at one time.
struct TTABEPOCH {
  long double T;                 // time, years from J2000
  TARRAY<TTABVALUES, 1, 8> P;    // by planet
};

// An angle in degrees brought into [0, 360).
//   Given:    RADIANS  angle, radians
//   Returned: the angle, degrees
// Notes:
//   Whole turns are added or taken off one at a time, never by a remainder.
long double DEGREES360(long double RADIANS);

// Table values from stored elements.
//   Given:    EA  slots 1..6 (a, e, s, M, omega, Omega) of every planet
//   Returned: R   the values of every planet
// Notes:
//   a and e are the stored values themselves; the four products are those
//   of the integration vector a run starts from (varpi = omega + Omega).
void TABFROMELEMENTS(const TKELALL& EA, TARRAY<TTABVALUES, 1, 8>& R);

// Table values from the non-singular variables of one planet.
//   Given:    A           semi-major axis, AU
//             K, H        e cos(varpi), e sin(varpi)
//             Q, P        s cos(Omega), s sin(Omega)
//   Returned: the values; the angles of a zero pair are those of DATANP
TTABVALUES TABFROMVARIABLES(long double A, long double K, long double H, long double Q, long double P);
