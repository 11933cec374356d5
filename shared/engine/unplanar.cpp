/*
 * Corrects one derivative slot for planets lying in the reference plane by evaluating the whole
 * system again with their nodes turned.
 */
#include "shared/engine/unplanar.h"

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unsecuro.h"

void EQUPLANAR(TSECWORK& S, const TKELALL& E, const TKELDAN& D, TVARALL& F) {
  bool ANY = false;
  for (int N = 1; N <= MAXIPA; ++N) ANY = ANY || E[N][3] == ZEROSUBSTITUTE;
  if (!ANY) return;
  TKELALL TURNED = E;
  for (int N = 1; N <= MAXIPA; ++N) {
    if (E[N][3] != ZEROSUBSTITUTE) continue;
    // The perihelion omega + Omega is kept, the node moves to 0: M is unchanged.
    long double OMEGA = E[N][5] + E[N][6];
    // One turn suffices for sums within 3 pi of 0: 4.0 becomes about -2.283.
    if (OMEGA > PI) OMEGA = OMEGA - PI * 2.0L;
    if (OMEGA < -PI) OMEGA = OMEGA + PI * 2.0L;
    TURNED[N][5] = OMEGA;
    TURNED[N][6] = 0.0L;
  }
  TKELALL W;
  TVARALL G;
  // The power tables in S still fit TURNED, because only angles changed.
  DERIVAPATH(S, TURNED, W);
  EQUSECULA(TURNED, D, W, G);
  for (int N = 1; N <= MAXIPA; ++N)
    if (E[N][3] == ZEROSUBSTITUTE) F[N + 40] = G[N + 40];
}

void EQUPLANAR(const TKELALL& E, const TKELDAN& D, TVARALL& F) { EQUPLANAR(DEFAULTWORK, E, D, F); }
