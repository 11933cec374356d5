// untheled — derivatives of a, e and s by the Delaunay momenta.
// The Delaunay variables of C. Delaunay, Théorie du mouvement de la lune (1860).
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unelmini.h"

// Sets all nine entries of D to 0.
void PARTINO(TKELDON& D);

// The derivative triples of planet N.
//   Given:    FAC  gravitational factors
//             N    planet 1..8 (mu = FAC.FAMUP[N])
//             E  its element functions (slots 1..3 used)
//   Returned: D  DAO = (2a/L, 0, 0), DET = ((1-e^2)/L, -sqrt(1-e^2)/L, 0),
//                DES = (0, (1-s^2)/G, -sqrt(1-s^2)/G),
//                with L = sqrt(mu a), G = L sqrt(1-e^2)
void PARTIDO(const TMASSFACTORS& FAC, int N, const TKELONE& E, TKELDON& D);

// PARTIDO for every planet.
void SIMPLEDER(const TMASSFACTORS& FAC, const TKELALL& E, TKELDAN& D);

// PARTIDO and SIMPLEDER with the factors of the default model.
void PARTIDO(int N, const TKELONE& E, TKELDON& D);
void SIMPLEDER(const TKELALL& E, TKELDAN& D);
