/*
 * Recovers the elements from the state, planet by planet, in the fixed order SIMPLES, SIMPLEE,
 * SIMPLEA. Omega comes first, omega is the perihelion angle less Omega, and M is the mean
 * longitude less both, so each step reads angles the earlier ones left in E.
 */
#include "shared/engine/unthelem.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/core/unallmat.h"
#include "shared/core/unangred.h"
#include "shared/engine/unsecsys.h"

namespace {
constexpr long double TWOPIPI = PI * 2.0L;
}

void SIMPLES(int N, const TVARALL& V, TKELALL& E) {
  const long double C = V[32 + N], S = V[40 + N];
  E[N][3] = std::sqrt(C * C + S * S);
  E[N][6] = DATANP(S, C);
}

void SIMPLEE(int N, const TVARALL& V, TKELALL& E) {
  const long double C = V[16 + N], S = V[24 + N];
  E[N][2] = std::sqrt(C * C + S * S);
  long double U = DATANP(S, C) - E[N][6];
  // A difference of two angles can pass half a turn: 3 - (-2) = 5 becomes about -1.283.
  if (U > PI) U = U - TWOPIPI;
  if (U < -PI) U = U + TWOPIPI;
  E[N][5] = U;
}

void SIMPLEA(int N, const TVARALL& V, TKELALL& E) {
  E[N][1] = V[N];
  long double U = (V[8 + N] - E[N][5]) - E[N][6];
  E[N][4] = TOPIRANGE(U);
}

void SIMPLEELM(const TMASSFACTORS& FAC, const TVARALL& V, TKELALL& E) {
  for (int N = 1; N <= MAXIPA; ++N) {
    SIMPLES(N, V, E);
    SIMPLEE(N, V, E);
    SIMPLEA(N, V, E);
    const long double A = E[N][1];
    E[N][7] = std::sqrt(FAC.FAMUP[N] / ((A * A) * A));
    // dn/da follows from n^2 a^3 = mu, which gives -3n/(2a).
    E[N][8] = (-1.5L * E[N][7]) / A;
  }
}

void SIMPLEELM(const TVARALL& V, TKELALL& E) { SIMPLEELM(DEFAULTMODEL.FAC, V, E); }
