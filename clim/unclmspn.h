// unclmspn — the Earth's spin axis: obliquity and general precession,
// forced by the motion of the orbital plane.
#pragma once
#include <vector>

#include "clim/unclmorb.h"

// The constants of the precession model. Angles in radians, rates per year.
struct TSPINMODEL {
  long double ALPHA;        // precession constant at J2000 (first order, lunar and solar)
  long double GEODESIC;     // geodesic precession p_g
  long double EPSILON0;     // obliquity at J2000
  long double RECESSION;    // rate at which the Moon recedes, km per year (0: a fixed Moon)
  long double ELLIPTICITY;  // factor on the dynamical ellipticity, 1 for today's
  long double E0;           // the Earth's eccentricity at J2000, of the solar torque's scale
  long double LUNAR;        // the Moon's share of ALPHA at J2000 (LUNARSHARE)
};

// The published constants (IAU 2006 precession), a fixed Moon and today's
// ellipticity.
//   Given:    E0  the Earth's eccentricity at J2000
TSPINMODEL DEFAULTSPINMODEL(long double E0);

// The share of the Moon in the precession constant at J2000.
//   Given:    E0  the Earth's eccentricity at J2000
//   Returned: alpha_Moon / (alpha_Moon + alpha_Sun), about 0.684
// Notes:
//   Each body's torque goes as m / (a^3 (1 - e^2)^(3/2)); the Moon's also
//   as 1 - (3/2) sin^2 of its inclination to the ecliptic.
long double LUNARSHARE(long double E0);

// The precession constant at a time.
//   Given:    M  model;  T  years from J2000;  E  the Earth's eccentricity at T
//   Returned: alpha(T), radians per year
long double PRECESSIONCONSTANT(const TSPINMODEL& M, long double T, long double E);

// The obliquity and the general precession at one time.
struct TSPINSTATE {
  long double EPSILON;  // obliquity, radians
  long double PSI;      // general precession in longitude since J2000, radians
};

// Their rates under the orbit's motion.
//   Given:    M  model;  T  years;  S  the spin state at T;  O  the orbit at T
//   Returned: d epsilon/dt, d psi/dt, radians per year
// Notes:
//   The equations of Laskar, Joutel & Boudin (1993) with X = cos(epsilon)
//   written for epsilon itself; psi is measured in the orbit's frame that
//   turns the J2000 ecliptic about the node line onto the orbit.
TSPINSTATE SPINRATES(const TSPINMODEL& M, long double T, const TSPINSTATE& S, const TORBITPOINT& O);

// The spin state at given times, integrated from J2000 in both directions.
//   Given:    ORBIT  the Earth's orbit, covering J2000 and every time asked
//             M      model
//             TIMES  years from J2000, in increasing order
//   Returned: the state at each of TIMES
// Notes:
//   Classical fourth-order Runge-Kutta steps (Boost.Numeric.Odeint) from
//   J2000 outward on a fixed grid, the record spacing or the whole fraction
//   of it that is at most 100 years, so that each step stays within one
//   record interval; a short step from the grid reaches each time asked, so
//   that a time's value does not depend on the other times asked.
std::vector<TSPINSTATE> SPINHISTORY(const TEARTHORBIT& ORBIT, const TSPINMODEL& M,
                                    const std::vector<long double>& TIMES);
