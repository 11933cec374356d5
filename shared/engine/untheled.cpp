/*
 * Forms the derivative triples of a, e and s for each planet from its axis, e, s and mu. The
 * divisions by e and s are left to the equations that use the triples (EQUONETWO and the two after
 * it), so e = 0 or s = 0 does no harm here.
 */
#include "shared/engine/untheled.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"

void PARTINO(TKELDON& D) {
  for (int K = 1; K <= 3; ++K) D.DAO[K] = D.DET[K] = D.DES[K] = 0.0L;
}

void PARTIDO(const TMASSFACTORS& FAC, int N, const TKELONE& E, TKELDON& D) {
  PARTINO(D);
  const long double L = std::sqrt(E[1] * FAC.FAMUP[N]);
  const long double Q = 1.0L - E[2] * E[2];
  const long double X = std::sqrt(Q);
  // Zero at e = 1, and DES divides by it, so e must stay below 1.
  const long double G = X * L;
  const long double Z = 1.0L - E[3] * E[3];
  const long double C = std::sqrt(Z);
  D.DAO[1] = (E[1] * 2.0L) / L;
  D.DET[1] = Q / L;
  D.DET[2] = -X / L;
  D.DES[2] = Z / G;
  D.DES[3] = -C / G;
}

void SIMPLEDER(const TMASSFACTORS& FAC, const TKELALL& E, TKELDAN& D) {
  for (int N = 1; N <= MAXIPA; ++N) PARTIDO(FAC, N, E[N], D[N]);
}

void PARTIDO(int N, const TKELONE& E, TKELDON& D) { PARTIDO(DEFAULTMODEL.FAC, N, E, D); }

void SIMPLEDER(const TKELALL& E, TKELDAN& D) { SIMPLEDER(DEFAULTMODEL.FAC, E, D); }
