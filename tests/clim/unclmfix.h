// unclmfix — a closed-form Earth orbit for the climate tests: a few secular
// modes of the eccentricity vector and of the orbital plane, with exact rates.
#pragma once
#include <complex>

#include "clim/unclmhis.h"

// The orbit at one time, in closed form.
struct TMODEORBIT {
  std::complex<long double> Z, ZETA;  // k + i h, q + i p
  std::complex<long double> ZETADOT;  // the derivative of ZETA, per year
};

// Earth-like modes: frequencies near g2..g6 and s1..s6 with amplitudes of
// the Earth's own, so the plane stays within a few degrees of the J2000
// ecliptic.
TMODEORBIT MODEORBIT(long double T);

// The closed form sampled at records T0 + k STEP, k = 0..COUNT-1.
TEARTHHISTORY MODEHISTORY(long double T0, long double STEP, long COUNT);

// Element files of the closed form in DIR: xearelem.txt from year 0 back to
// FIRST, zearelem.txt from 0 on to LAST, a record every STEP years; the
// other planets keep their J2000 elements.
void WRITEMODEHISTORY(const std::string& DIR, long double STEP, long double FIRST, long double LAST);
