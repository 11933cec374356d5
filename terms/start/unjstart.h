// unjstart — the default start state: the planets' mean elements at J2000.0.
#pragma once
#include "shared/core/unalltyp.h"

// The element functions of the eight planets at J2000.0.
//   Returned: E  slots 1..6 (a AU, e, s = sin i, M, omega, Omega radians) of
//                every planet; slots 7 and 8 zero
// Notes:
//   Mean Keplerian elements referred to the mean ecliptic and equinox of
//   J2000 (E. M. Standish, JPL, "Keplerian Elements for Approximate Positions
//   of the Major Planets", Table 1); planet 3 is the Earth-Moon barycentre.
//   A negative inclination is the same orbit with the node half a turn
//   away. M = L - varpi and omega = varpi - Omega are brought into -pi..pi
//   and Omega into (-pi, pi] by whole turns.
void STARTJ2000(TKELALL& E);
