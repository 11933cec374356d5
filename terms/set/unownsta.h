// unownsta — a start state of one's own: a table of elements or heliocentric state vectors.
#pragma once
#include <string>

#include "shared/core/unalltyp.h"
#include "terms/start/unlonrat.h"

// Reads a table of elements at J2000.
//   Given:    NAME  the file: lines "PLANET a e I L varpi Omega" (AU, degrees,
//                   J2000 ecliptic and equinox), PLANET a number 1..8 or a
//                   name, every planet once; "epoch 2451545.0" may stand
//                   before them; "#" starts a comment
//   Returned: E     the element functions, slots 1..6, as STARTJ2000 gives them
// Notes:
//   Every fault is a RUNERROR naming the file and the line: a missing or
//   repeated planet, a number that is not one, a, e or I beyond what the
//   runs take (0.1..1000 AU, e <= 0.9, sin I <= 0.9), axes that do not grow
//   outwards, another epoch.
void READELEMENTTABLE(const std::string& NAME, TKELALL& E);

// Reads heliocentric state vectors at J2000 and gives their osculating elements.
//   Given:    NAME  the file: a line "frame ecliptic" (J2000 mean ecliptic
//                   and equinox) or "frame equator" (ICRF), then lines
//                   "PLANET x y z vx vy vz" (AU, AU/day) as in READELEMENTTABLE
//             M     the Kepler parameters MU of the heliocentric orbits
//   Returned: E     osculating elements in the J2000 ecliptic, slots 1..6
// Notes:
//   Beyond the faults of READELEMENTTABLE: a position outside 0.1..1000 AU
//   (km for AU?), a speed above 1 AU/day (km/s?), a state that is not a
//   prograde ellipse, e above 0.9.
void READSTATEVECTORS(const std::string& NAME, const TMASSES& M, TKELALL& E);
