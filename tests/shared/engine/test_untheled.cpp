// Derivatives of a, e and s by the Delaunay momenta L, G, H.
#include "shared/engine/untheled.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shared/engine/unsecsys.h"
#include "tests/shared/unldnear.h"

namespace {

// Sets FAMUP[N] for one test and restores it afterwards.
class TFACTOR {
 public:
  TFACTOR(int N, long double MU) : N(N), OLD(FAMUP[N]) { FAMUP[N] = MU; }
  ~TFACTOR() { FAMUP[N] = OLD; }

 private:
  int N;
  long double OLD;
};

TKELONE ONE(long double A, long double E, long double S) {
  TKELONE P;
  for (int K = 1; K <= 8; ++K) P[K] = 0.0L;
  P[1] = A;
  P[2] = E;
  P[3] = S;
  return P;
}

void FILL(TKELDON& D, long double X) {
  for (int K = 1; K <= 3; ++K) D.DAO[K] = D.DET[K] = D.DES[K] = X;
}

// a = 1, mu = 1, e = 0.6, s = 0.8: L = 1, G = 0.8; to the rounding of 0.6 and 0.8.
TEST(PARTIDO, WorkedExample) {
  TFACTOR MU(4, 1.0L);
  TKELDON D;
  FILL(D, 7.0L);
  PARTIDO(4, ONE(1.0L, 0.6L, 0.8L), D);
  EXPECT_EQ(D.DAO[1], 2.0L);
  EXPECT_EQ(D.DAO[2], 0.0L);
  EXPECT_EQ(D.DAO[3], 0.0L);
  EXPECT_LDNEAR(D.DET[1], 0.64L, 2e-19L);
  EXPECT_LDNEAR(D.DET[2], -0.8L, 2e-19L);
  EXPECT_EQ(D.DET[3], 0.0L);
  EXPECT_EQ(D.DES[1], 0.0L);
  EXPECT_LDNEAR(D.DES[2], 0.45L, 2e-19L);
  EXPECT_LDNEAR(D.DES[3], -0.75L, 2e-19L);
}

TEST(PARTIDO, CircularAndPlanarOrbits) {
  FORFACTOM();
  const long double A = 5.2L, L = std::sqrt(A * FAMUP[5]);
  TKELDON D;
  FILL(D, 7.0L);
  PARTIDO(5, ONE(A, 0.0L, 0.0L), D);
  EXPECT_EQ(D.DET[1], 1.0L / L);
  EXPECT_EQ(D.DET[2], -1.0L / L);
  EXPECT_EQ(D.DES[2], 1.0L / L);  // G = L for e = 0
  EXPECT_EQ(D.DES[3], -1.0L / L);
  EXPECT_EQ(D.DET[3], 0.0L);
  EXPECT_EQ(D.DES[1], 0.0L);
}

// a(L) = L^2 / mu, e(L, G) = sqrt(1 - (G/L)^2), s(G, H) = sqrt(1 - (H/G)^2).
struct TMOMENTA {
  long double MU, L, G, H;
  long double A() const { return L * L / MU; }
  long double E() const { return std::sqrt(1.0L - (G / L) * (G / L)); }
  long double S() const { return std::sqrt(1.0L - (H / G) * (H / G)); }
};

// Richardson-extrapolated central difference of F along one momentum, with
// a step of SCALE / 1000 (SCALE the distance to the nearest singular point).
template <class F>
long double DERIVATIVE(TMOMENTA P, long double TMOMENTA::*X, long double SCALE, F VALUE) {
  auto CENTRAL = [&](long double H) {
    TMOMENTA U = P, D = P;
    U.*X += H;
    D.*X -= H;
    return (VALUE(U) - VALUE(D)) / (2.0L * H);
  };
  const long double H = 1e-3L * SCALE;
  return (4.0L * CENTRAL(H / 2.0L) - CENTRAL(H)) / 3.0L;
}

// The triples are the partial derivatives of a, e and s by L, G, H (times e
// and s), checked against numerical derivatives of the inverse map for every
// planet with its own factor. Agreement to 1e-13 relative (measured 4e-14).
TEST(PARTIDO, AreThePartialDerivativesByTheMomenta) {
  FORFACTOM();
  const long double EL[8][3] = {{0.387L, 0.2056L, 0.122L}, {0.723L, 0.1L, 0.15L}, {1.0L, 0.3L, 0.2L},
                                {1.524L, 0.0934L, 0.32L}, {5.203L, 0.25L, 0.23L}, {9.537L, 0.4L, 0.1L},
                                {19.19L, 0.15L, 0.45L}, {30.07L, 0.5L, 0.6L}};
  TKELALL E;
  for (int N = 1; N <= 8; ++N) E[N] = ONE(EL[N - 1][0], EL[N - 1][1], EL[N - 1][2]);
  TKELDAN D;
  SIMPLEDER(E, D);
  for (int N = 1; N <= 8; ++N) {
    TMOMENTA P;
    P.MU = FAMUP[N];
    P.L = std::sqrt(P.MU * E[N][1]);
    P.G = P.L * std::sqrt(1.0L - E[N][2] * E[N][2]);
    P.H = P.G * std::sqrt(1.0L - E[N][3] * E[N][3]);
    const long double e = E[N][2], s = E[N][3];
    auto A = [](const TMOMENTA& Q) { return Q.A(); };
    auto ECC = [](const TMOMENTA& Q) { return Q.E(); };
    auto SIN = [](const TMOMENTA& Q) { return Q.S(); };
    const long double LG = P.L - P.G, GH = P.G - P.H;
    EXPECT_LDREL(D[N].DAO[1], DERIVATIVE(P, &TMOMENTA::L, P.L, A), 1e-13L) << N;
    EXPECT_LDREL(D[N].DET[1], e * DERIVATIVE(P, &TMOMENTA::L, LG, ECC), 1e-13L) << N;
    EXPECT_LDREL(D[N].DET[2], e * DERIVATIVE(P, &TMOMENTA::G, LG, ECC), 1e-13L) << N;
    EXPECT_LDREL(D[N].DES[2], s * DERIVATIVE(P, &TMOMENTA::G, GH, SIN), 1e-13L) << N;
    EXPECT_LDREL(D[N].DES[3], s * DERIVATIVE(P, &TMOMENTA::H, GH, SIN), 1e-13L) << N;
    EXPECT_EQ(D[N].DAO[2], 0.0L);
    EXPECT_EQ(D[N].DAO[3], 0.0L);
    EXPECT_EQ(D[N].DET[3], 0.0L);
    EXPECT_EQ(D[N].DES[1], 0.0L);
  }
}

TEST(PARTINO, ClearsAllNineEntries) {
  TKELDON D;
  FILL(D, -3.0L);
  PARTINO(D);
  for (int K = 1; K <= 3; ++K) {
    EXPECT_EQ(D.DAO[K], 0.0L);
    EXPECT_EQ(D.DET[K], 0.0L);
    EXPECT_EQ(D.DES[K], 0.0L);
  }
}

}  // namespace
