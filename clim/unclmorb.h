// unclmorb — the Earth's orbit between the records: interpolants of the
// eccentricity vector and the orbital plane, with their time derivatives.
#pragma once
#include <vector>

#include "clim/unclmhis.h"

// The orbit at one time.
struct TORBITPOINT {
  long double P, Q;        // sin(i/2) sin(Omega), sin(i/2) cos(Omega), fixed J2000 ecliptic
  long double PDOT, QDOT;  // their derivatives, per year
  long double K, H;        // e cos(varpi), e sin(varpi), varpi = omega + Omega
};

// The records of a history as functions of time.
// Notes:
//   Each value is the Lagrange polynomial through the eight records around
//   the record interval that holds the time (at the ends, the first or last
//   eight), differentiated exactly for the rates. The error of a term of
//   angular frequency w goes as (w h)^8 in the values and (w h)^7 in the
//   rates, h the record spacing: about 1e-14 of the rates at 100-year
//   records and 1e-8 at 1,000-year ones for the fastest terms of the
//   Earth's plane (periods near 50 kyr).
class TEARTHORBIT {
 public:
  //   Given:  HIST  the history (at least 8 records)
  explicit TEARTHORBIT(const TEARTHHISTORY& HIST);

  // First and last time covered, years from J2000, and the record spacing.
  long double TFIRST() const { return T0; }
  long double TLAST() const { return T0 + (K.size() - 1) * STEP; }
  long double SPACING() const { return STEP; }

  // The orbit at T (TFIRST <= T <= TLAST), years from J2000.
  TORBITPOINT AT(long double T) const;

 private:
  long double T0, STEP;
  std::vector<long double> K, H, P, Q;

  // First record of the stencil of T, and the Lagrange weights of the
  // values (L) and of the rates per year (D) at T.
  std::size_t WEIGHTS(long double T, long double (&L)[8], long double (&D)[8]) const;
};
