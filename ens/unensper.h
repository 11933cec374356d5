// unensper — the perturbed starts of an ensemble's members.
#pragma once
#include <cstdint>
#include <string>

#include "shared/core/unalltyp.h"
#include "shared/engine/unelmini.h"

// The elements a perturbation may move, by name.
enum class TPERTELEMENT { A, E, I, LAMBDA, VARPI, NODE };

struct TPERTURBATION {
  bool RANDOM = false;  // all 48 variables, or one element of one planet
  int PLANET = 1;       // the planet of an element, 1..8
  TPERTELEMENT ELEMENT = TPERTELEMENT::E;
  long double SIZE = 0.0L;  // relative size, above 0 and at most 10
  std::string TEXT;         // the perturbation as it reads ("e:mercury:1e-10", "random:1e-10")
};

// The English name of planet N, 1..8 ("Mercury").
const char* PLANETNAME(int N);

// Reads a perturbation.
//   Given:    TEXT  "ELEMENT:PLANET:SIZE" (ELEMENT a, e, i, lambda, varpi or
//                   node; PLANET a name, any case, or 1..8), or "random:SIZE"
//   Returned: the perturbation; anything else is a RUNERROR saying what is known
TPERTURBATION PERTURBATIONOF(const std::string& TEXT);

// The start of a member from the reference start.
//   Given:    P     the perturbation
//             SEED  the ensemble's seed
//             K     the member; 0 is the reference, left as it is
//             FAC   the gravitational factors (for the element functions)
//             E0    the reference start: slots 1..6 of every planet
//   Returned: EK    the member's start, slots 1..6, angles in the ranges of
//                   an element file (those of E0 for K = 0)
// Notes:
//   Member K draws u = ENSDEVIATE(SEED, K, START, j), uniform on [-1, 1).
//   One element x of one planet becomes x (1 + SIZE u_0); the mean
//   longitude stays when the perihelion or the node moves, the perihelion
//   when the node moves. "random" takes the 48 variables of the
//   integration vector (a, lambda, e cos varpi, e sin varpi, s cos Omega,
//   s sin Omega of each planet, in the vector's order j = 0..47) each to
//   x_j (1 + SIZE u_j): a variable that is 0 stays 0.
void MEMBERSTART(const TPERTURBATION& P, std::uint64_t SEED, long K, const TMASSFACTORS& FAC, const TKELALL& E0,
                 TKELALL& EK);

// Requires a start to be one the runs can carry and the files hold.
//   Given:    E      slots 1..6 of every planet
//             WHOSE  whose start, for the message ("member 12")
// Notes:
//   An e of 1 or more (an open orbit), an e or s beyond the 0.9 of the
//   history files, an axis outside 0.1..1000 AU, or two orbits that cross
//   in the plane (the aphelion of a planet at or beyond the perihelion of
//   one farther out) are a RUNERROR naming the planets.
void CHECKSTART(const TKELALL& E, const std::string& WHOSE);
