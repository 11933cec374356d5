/*
 * Sums each planet's rows, in table order, into six derivatives: TOVALINT gives a row's integers,
 * FORTWOVA its value and argument derivative, and SECUFUN adds them. The power tables of S must
 * already match E.
 */
#include "shared/engine/unsecura.h"

#include "shared/engine/unsecapo.h"

void SECUFUN(const TINTRES& I, const TINTRES& J, long double X, long double Y, const TKELONE& E,
             TKELONE& Z) {
  // The derivative of a power is its exponent times the term over the element: I = 2, X = 12, E =
  // 3 adds 8.
  for (int L = 1; L <= 3; ++L)
    if (I[L] != 0) Z[L] = (static_cast<long double>(I[L]) * X) / E[L] + Z[L];
  for (int L = 4; L <= 6; ++L)
    if (J[L - 3] != 0) Z[L] = static_cast<long double>(J[L - 3]) * Y + Z[L];
}

void TOSECDER(const TSECWORK& S, int N, const TKELALL& E, const TROWVAR& V, TKELONE& Z) {
  TINTRES I, J;
  long double X, Y;
  TOVALINT(N, V, I, J);
  FORTWOVA(S, E, V, X, Y);
  SECUFUN(I, J, X, Y, E[N], Z);
}

void DERIVASEC(const TSECWORK& S, const TKELALL& E, TKELALL& W) {
  const TSECTERMS& T = S.MODEL->T;
  for (int N = 1; N <= 8; ++N) {
    const long M = T.MUSECU[N];
    TKELONE Z;
    TONULDER(Z);
    const TSECTABLE& TABLE = T.FUSECU[N];
    for (long K = 1; K <= M; ++K) TOSECDER(S, N, E, TABLE[K], Z);
    W[N] = Z;
  }
}

void DERIVASEC(const TKELALL& E, TKELALL& W) { DERIVASEC(DEFAULTWORK, E, W); }
