/*
 * Computes a planet's position together with its derivatives in the six elements by carrying both
 * through the same arithmetic. Each TJET operator applies the matching rule of calculus, so the
 * position formulas are written once and their derivatives follow. NONSINGPOSITION checks the
 * elements, solves Kepler's equation on plain numbers, attaches the derivatives of the root, and
 * only then goes on in jets.
 */
#include "terms/start/unnonpos.h"

#include <cmath>

#include "shared/core/unrunerr.h"

namespace {

// A value with its derivatives in the six elements.
struct TJET {
  long double V;
  long double D[6];
};

TJET CONSTANT(long double X) {
  TJET R{X, {}};
  return R;
}
// Seeds element M, counted from 0, with derivative 1 in itself and 0 in the others.
TJET VARIABLE(long double X, int M) {
  TJET R = CONSTANT(X);
  R.D[M] = 1;
  return R;
}
TJET operator+(const TJET& A, const TJET& B) {
  TJET R{A.V + B.V, {}};
  for (int M = 0; M < 6; ++M) R.D[M] = A.D[M] + B.D[M];
  return R;
}
TJET operator-(const TJET& A, const TJET& B) {
  TJET R{A.V - B.V, {}};
  for (int M = 0; M < 6; ++M) R.D[M] = A.D[M] - B.D[M];
  return R;
}
TJET operator*(const TJET& A, const TJET& B) {
  TJET R{A.V * B.V, {}};
  for (int M = 0; M < 6; ++M) R.D[M] = A.D[M] * B.V + A.V * B.D[M];
  return R;
}
TJET operator/(const TJET& A, const TJET& B) {
  TJET R{A.V / B.V, {}};
  // The quotient rule written with the finished quotient, so R.V must be set before this loop.
  for (int M = 0; M < 6; ++M) R.D[M] = (A.D[M] - R.V * B.D[M]) / B.V;
  return R;
}
TJET SQRT(const TJET& A) {
  TJET R{std::sqrt(A.V), {}};
  // Divides by the root, so A.V must be positive; the check in NONSINGPOSITION sees to that for
  // both roots taken there.
  for (int M = 0; M < 6; ++M) R.D[M] = A.D[M] / (2 * R.V);
  return R;
}
// Cosine and sine of a jet.
void COSSIN(const TJET& A, TJET& C, TJET& S) {
  const long double CV = std::cos(A.V), SV = std::sin(A.V);
  C = CONSTANT(CV);
  S = CONSTANT(SV);
  for (int M = 0; M < 6; ++M) {
    C.D[M] = -SV * A.D[M];
    S.D[M] = CV * A.D[M];
  }
}

}  // namespace

void NONSINGPOSITION(const TNONSING& X, TPOSDER& P) {
  const long double E2 = X[3] * X[3] + X[4] * X[4], S2 = X[5] * X[5] + X[6] * X[6];
  // The negated comparisons also reject NaN, which would pass a plain X[1] <= 0.
  if (!(X[1] > 0) || !(E2 < 1) || !(S2 < 1))
    RUNERROR("", 0, "an elliptic orbit (a > 0, e < 1, s < 1) for the position");
  const TJET A = VARIABLE(X[1], 0), L = VARIABLE(X[2], 1), K = VARIABLE(X[3], 2), H = VARIABLE(X[4], 3),
             Q = VARIABLE(X[5], 4), PP = VARIABLE(X[6], 5);
  // Newton on the values from F = lambda; e < 1 keeps the slope positive.
  long double F = X[2];
  for (int IT = 0; IT < 60; ++IT) {
    const long double G = F - X[3] * std::sin(F) + X[4] * std::cos(F) - X[2];
    const long double STEP = G / (1 - X[3] * std::cos(F) - X[4] * std::sin(F));
    F -= STEP;
    if (std::fabs(STEP) <= 1e-19L * (1 + std::fabs(F))) break;
  }
  // dF = (dlambda + sin F dk - cos F dh) / (1 - k cos F - h sin F).
  const long double CF = std::cos(F), SF = std::sin(F), DEN = 1 - X[3] * CF - X[4] * SF;
  // Newton's steps carry no derivatives, so FJ gets them from the equation itself. For k = h = 0
  // the divisor is 1 and dF is 1 in lambda, sin F in k and -cos F in h.
  TJET FJ = CONSTANT(F);
  for (int M = 0; M < 6; ++M) FJ.D[M] = (L.D[M] + SF * K.D[M] - CF * H.D[M]) / DEN;
  TJET C, S;
  COSSIN(FJ, C, S);
  const TJET ONE = CONSTANT(1);
  const TJET BETA = ONE / (ONE + SQRT(ONE - K * K - H * H));
  const TJET HKB = H * K * BETA;
  const TJET XP = A * ((ONE - BETA * H * H) * C + HKB * S - K);
  const TJET YP = A * ((ONE - BETA * K * K) * S + HKB * C - H);
  const TJET CI = SQRT(ONE - Q * Q - PP * PP);
  const TJET U = ONE / (ONE + CI);
  const TJET FX = ONE - PP * PP * U, FY = Q * PP * U, FZ = CONSTANT(0) - PP;
  const TJET GX = FY, GY = ONE - Q * Q * U, GZ = Q;
  const TJET R[3] = {XP * FX + YP * GX, XP * FY + YP * GY, XP * FZ + YP * GZ};
  for (int I = 0; I < 3; ++I) {
    P.R[I] = R[I].V;
    for (int M = 0; M < 6; ++M) P.D[M][I] = R[I].D[M];
  }
}
