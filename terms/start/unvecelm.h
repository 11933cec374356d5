// unvecelm — osculating elements of a heliocentric state vector, and the J2000 frames.
#pragma once
#include "shared/core/unalltyp.h"

// The obliquity that turns the ICRF equator into the J2000 ecliptic:
// 84381.448 arcseconds (IAU 1976 at J2000), in radians.
extern const long double J2000OBLIQUITY;

// A vector of the ICRF equatorial frame in the J2000 ecliptic frame.
//   Given:    X  components along the ICRF axes
//   Returned: X  components along the J2000 ecliptic axes
// Notes:
//   A rotation by J2000OBLIQUITY about the common x axis (the equinox), as
//   ephemeris services relate their two frames; the frame bias of the ICRF
//   against the dynamical J2000 equator (about 0.02") is left out.
void EQUATORTOECLIPTIC(long double X[3]);

// Keplerian elements of a position and velocity.
//   Given:    R   position, AU
//             V   velocity, AU/day
//             MU  the Kepler parameter, AU^3/day^2
//   Returned: E   slots 1..6: a (AU), e, s = sin i, M, omega, Omega (radians;
//                 M and omega in -pi..pi, Omega in (-pi, pi]); 7 and 8 zero
//             false, leaving E alone, when the orbit is not an ellipse
//             (energy >= 0) or not prograde (cos i <= 0)
// Notes:
//   s comes from the horizontal part of the angular momentum, so a nearly
//   coplanar orbit keeps it to full precision; with s = 0 the node is put
//   at 0 and with e = 0 the perihelion at the node.
bool VECTORTOELEMENTS(const long double R[3], const long double V[3], long double MU, TKELONE& E);
