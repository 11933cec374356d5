// unjstart — the built-in start states: the planets' elements at J2000.0.
#pragma once
#include <string>

#include "shared/core/unalltyp.h"

// The tables of elements a data set can start from.
enum TBUILTINSTART {
  SIMON1994 = 1,  // the true mean elements of Simon et al. (1994): the default
  JPLTABLE1 = 2   // JPL's Table 1 fit over 1800-2050, the start of earlier data sets
};

// The element functions of the eight planets at J2000.0.
//   Given:    START  which table
//   Returned: E      slots 1..6 (a AU, e, s = sin i, M, omega, Omega radians) of
//                    every planet; slots 7 and 8 zero
// Notes:
//   Both tables are referred to the mean ecliptic and equinox of J2000;
//   planet 3 is the Earth-Moon barycentre.
//   SIMON1994: J. L. Simon et al., "Numerical expressions for precession
//   formulae and mean elements for the Moon and the planets", A&A 282, 663
//   (1994), the constant terms of the mean elements of the analytical
//   planetary theory: averaged orbits, as the secular system takes them.
//   JPLTABLE1: E. M. Standish, JPL, "Keplerian Elements for Approximate
//   Positions of the Major Planets", Table 1: a least-squares fit over
//   1800-2050, shorter than the great inequality, so not mean elements
//   (Saturn's axis 9.5367 AU against the mean 9.5549 AU).
//   A negative inclination is the same orbit with the node half a turn
//   away. M = L - varpi and omega = varpi - Omega are brought into -pi..pi
//   and Omega into (-pi, pi] by whole turns.
void STARTJ2000(TKELALL& E, TBUILTINSTART START);

// The element functions of one line of a table of elements.
//   Given:    A, ECC  semi-major axis (AU) and eccentricity
//             I, L, VARPI, NODE  inclination, mean longitude, longitude of
//                    perihelion and of the node, degrees
//   Returned: X      slots 1..6 as STARTJ2000 gives them, 7 and 8 zero
void TABLEELEMENTS(long double A, long double ECC, long double I, long double L, long double VARPI,
                   long double NODE, TKELONE& X);

// The start named on a command line.
//   Given:    NAME  "simon1994" or "jpl-table1"
//   Returned: the table; another name is a RUNERROR
TBUILTINSTART BUILTINSTARTNAMED(const std::string& NAME);

// What a series record says of a built-in start.
//   Given:    START  the table
//   Returned: its description, e.g. "Simon et al. 1994 mean elements at J2000"
std::string BUILTINSTARTNAME(TBUILTINSTART START);
