/*
 * Evaluates one series term as an amplitude times powers of two planets' elements times the cosine
 * or sine of a combined angle. FORTWOVA takes the magnitude from TOGETAMP and the angle from
 * TOGETARG, so the power tables and E must describe the same elements.
 */
#include "shared/engine/unsecapo.h"

#include <cmath>

#include "shared/core/unsincos.h"

// MEC keeps the axis exponents last, in 5 and 6, so they are moved to the front here.
void TOVALINT(int N, const TROWVAR& V, TINTRES& I, TINTRES& J) {
  if (N == V.NPA) {
    I[1] = V.MEC[5]; I[2] = V.MEC[1]; I[3] = V.MEC[2];
    J[1] = V.MAR[1]; J[2] = V.MAR[2]; J[3] = V.MAR[3];
  } else {
    I[1] = V.MEC[6]; I[2] = V.MEC[3]; I[3] = V.MEC[4];
    J[1] = V.MAR[4]; J[2] = V.MAR[5]; J[3] = V.MAR[6];
  }
}

long double TOGETAMP(const TSECWORK& S, const TROWVAR& V) {
  const TAPOWERS& APOWER = S.APOWER;
  const TESPOWERS& EPOWER = S.EPOWER;
  const TESPOWERS& SPOWER = S.SPOWER;
  const int A = V.NPA, B = V.NPB;
  long double P = V.AMP;
  // The parentheses fix the order of the products and so their rounding.
  P = (P * APOWER[A][V.MEC[5]]) * APOWER[B][V.MEC[6]];
  P = (P * EPOWER[A][V.MEC[1]]) * SPOWER[A][V.MEC[2]];
  P = (P * EPOWER[B][V.MEC[3]]) * SPOWER[B][V.MEC[4]];
  return P;
}

long double TOGETARG(const TKELALL& E, const TROWVAR& V) {
  const TKELONE& A = E[V.NPA];
  const TKELONE& B = E[V.NPB];
  // Multipliers 2, 0, 0, -5, 0, 0 give 2 M_A - 5 M_B.
  long double U = static_cast<long double>(V.MAR[1]) * A[4];
  U = U + static_cast<long double>(V.MAR[2]) * A[5];
  U = U + static_cast<long double>(V.MAR[3]) * A[6];
  U = U + static_cast<long double>(V.MAR[4]) * B[4];
  U = U + static_cast<long double>(V.MAR[5]) * B[5];
  U = U + static_cast<long double>(V.MAR[6]) * B[6];
  return U;
}

void FORTWOVA(const TSECWORK& WORK, const TKELALL& E, const TROWVAR& V, long double& X, long double& Y) {
  const long double P = TOGETAMP(WORK, V);
  const long double U = TOGETARG(E, V);
  long double S, C;
  SINCOSEXT(U, S, C);
  // Any kind other than 'C' is evaluated as a sine.
  if (V.FCS == 'C') {
    X = P * C;
    Y = -P * S;
  } else {
    X = P * S;
    Y = P * C;
  }
}

long double TOGETAMP(const TROWVAR& V) { return TOGETAMP(DEFAULTWORK, V); }

void FORTWOVA(const TKELALL& E, const TROWVAR& V, long double& X, long double& Y) {
  FORTWOVA(DEFAULTWORK, E, V, X, Y);
}

void TONULDER(TKELONE& Z) {
  for (int K = 1; K <= 8; ++K) Z[K] = 0.0L;
}

void TOCHECKTERM(const TROWVAR& V) {
  // Zeroed tables are enough, since only the indexing matters and the values read are discarded.
  static const TAPOWERS APOWER{};
  static const TESPOWERS EPOWER{}, SPOWER{};
  (void)APOWER[V.NPA][V.MEC[5]];
  (void)APOWER[V.NPB][V.MEC[6]];
  (void)EPOWER[V.NPA][V.MEC[1]];
  (void)SPOWER[V.NPA][V.MEC[2]];
  (void)EPOWER[V.NPB][V.MEC[3]];
  (void)SPOWER[V.NPB][V.MEC[4]];
}
