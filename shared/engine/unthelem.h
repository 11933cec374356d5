// unthelem — integration vector to the element functions of the planets.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unelmini.h"

// s and Omega of planet N (slots 3 and 6 of E[N]) from V.
void SIMPLES(int N, const TVARALL& V, TKELALL& E);
// e and omega of planet N (slots 2 and 5); needs slot 6 from SIMPLES.
void SIMPLEE(int N, const TVARALL& V, TKELALL& E);
// a and M of planet N (slots 1 and 4); needs slots 5 and 6.
// Notes:
//   M is brought into [-pi, pi] as repeated steps of 2 pi bring it, bit for
//   bit, in a time that does not grow with the mean longitude (TOPIRANGE).
void SIMPLEA(int N, const TVARALL& V, TKELALL& E);

// All eight element functions of every planet from the integration vector.
//   Given:    FAC  gravitational factors
//             V    integration vector
//   Returned: E    slots 1..8 of every planet (n and dn/da from FAC.FAMUP)
void SIMPLEELM(const TMASSFACTORS& FAC, const TVARALL& V, TKELALL& E);

// SIMPLEELM with the factors of the default model.
void SIMPLEELM(const TVARALL& V, TKELALL& E);
