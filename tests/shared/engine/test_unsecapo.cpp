// Evaluation of one secular term: shares of a planet, power factor, argument, value.
#include "shared/engine/unsecapo.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shared/engine/unvarpow.h"
#include "tests/shared/unldnear.h"
#include "tests/shared/untermfx.h"

namespace {

void EXPECTTRIPLE(const TINTRES& T, int X1, int X2, int X3) {
  EXPECT_EQ(T[1], X1);
  EXPECT_EQ(T[2], X2);
  EXPECT_EQ(T[3], X3);
}

TEST(TOVALINT, PicksTheSharesOfPlanetAOrB) {
  const TROWVAR V = TERM(2, 5, 1.0L, {1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16}, 'C');
  TINTRES I, J;
  TOVALINT(2, V, I, J);
  EXPECTTRIPLE(I, 5, 1, 2);
  EXPECTTRIPLE(J, 11, 12, 13);
  TOVALINT(5, V, I, J);
  EXPECTTRIPLE(I, 6, 3, 4);
  EXPECTTRIPLE(J, 14, 15, 16);
  // Any planet other than A gets B's share; A wins when both are the same planet.
  TOVALINT(7, V, I, J);
  EXPECTTRIPLE(I, 6, 3, 4);
  const TROWVAR W = TERM(3, 3, 1.0L, {1, 2, 3, 4, -5, 6}, {-1, -2, -3, 4, 5, 6}, 'C');
  TOVALINT(3, W, I, J);
  EXPECTTRIPLE(I, -5, 1, 2);
  EXPECTTRIPLE(J, -1, -2, -3);
}

// P = AMP a_A^MEC5 a_B^MEC6 e_A^MEC1 s_A^MEC2 e_B^MEC3 s_B^MEC4. One rounding
// per multiplication of the tables bounds the error by 4e-18 (measured 2e-19).
TEST(TOGETAMP, AmplitudeTimesThePowersOfBothPlanets) {
  const TKELALL E = TESTELEMENTS();
  SIMPLEPOW(E);
  const struct {
    int A, B;
    int MEC[6];
  } CASES[] = {{2, 5, {1, 2, 3, 4, -5, 6}}, {5, 2, {10, 0, 0, 10, 30, -30}}, {8, 1, {0, 7, 2, 0, -1, -2}}};
  for (const auto& C : CASES) {
    const TROWVAR V = TERM(C.A, C.B, -3.5e-9L, {C.MEC[0], C.MEC[1], C.MEC[2], C.MEC[3], C.MEC[4], C.MEC[5]},
                           {0, 0, 0, 0, 0, 0}, 'C');
    const long double P = -3.5e-9L * std::pow(E[C.A][1], C.MEC[4] * 1.0L) * std::pow(E[C.B][1], C.MEC[5] * 1.0L) *
                          std::pow(E[C.A][2], C.MEC[0] * 1.0L) * std::pow(E[C.A][3], C.MEC[1] * 1.0L) *
                          std::pow(E[C.B][2], C.MEC[2] * 1.0L) * std::pow(E[C.B][3], C.MEC[3] * 1.0L);
    EXPECT_LDREL(TOGETAMP(V), P, 4e-18L) << C.A << " " << C.B;
  }
}

TEST(TOGETAMP, ZeroExponentsGiveExactlyTheAmplitudeEvenForZeroElements) {
  TKELALL E = TESTELEMENTS();
  E[3][2] = E[3][3] = E[6][2] = E[6][3] = 0.0L;
  SIMPLEPOW(E);
  EXPECT_EQ(TOGETAMP(TERM(3, 6, 0.125L, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 'C')), 0.125L);
  EXPECT_EQ(TOGETAMP(TERM(3, 6, 0.125L, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 'C')), 0.0L);
}

TEST(TOGETARG, SumsMultipliersTimesAnglesUnreduced) {
  const TKELALL E = TESTELEMENTS();
  const TROWVAR V = TERM(4, 7, 1.0L, {0, 0, 0, 0, 0, 0}, {3, -2, 1, -7, 5, 127}, 'C');
  const long double U = 3 * E[4][4] - 2 * E[4][5] + E[4][6] - 7 * E[7][4] + 5 * E[7][5] + 127 * E[7][6];
  EXPECT_LDNEAR(TOGETARG(E, V), U, 1e-16L);
  EXPECT_GT(std::fabs(U), 100.0L);  // far outside -pi..pi, and left there
}

TEST(FORTWOVA, ConstantCosineAndSineTerms) {
  const TKELALL E = TESTELEMENTS();
  SIMPLEPOW(E);
  long double X, Y;
  FORTWOVA(E, TERM(1, 2, 2.5e-8L, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 'C'), X, Y);
  EXPECT_EQ(X, 2.5e-8L);
  EXPECT_EQ(Y, 0.0L);
  const TROWVAR S = TERM(1, 2, 2.5e-8L, {2, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}, ' ');
  FORTWOVA(E, S, X, Y);
  EXPECT_EQ(X, 0.0L);
  EXPECT_EQ(Y, TOGETAMP(S));
}

// Cosine only for the letter C: P cos U, -P sin U; any other letter P sin U, P cos U.
TEST(FORTWOVA, ValueAndDerivativeByTheArgument) {
  const TKELALL E = TESTELEMENTS();
  SIMPLEPOW(E);
  for (char KIND : {'C', 'c', ' ', 'S', '\n'}) {
    const TROWVAR V = TERM(6, 3, -7e-6L, {1, 1, 0, 2, -2, 1}, {2, 0, -1, 1, 3, 0}, KIND);
    const long double P = TOGETAMP(V), U = TOGETARG(E, V);
    long double X, Y;
    FORTWOVA(E, V, X, Y);
    const bool COSINE = KIND == 'C';
    EXPECT_LDNEAR(X, COSINE ? P * std::cos(U) : P * std::sin(U), 3e-19L * std::fabs(P)) << KIND;
    EXPECT_LDNEAR(Y, COSINE ? -P * std::sin(U) : P * std::cos(U), 3e-19L * std::fabs(P)) << KIND;
  }
}

TEST(TONULDER, ClearsAllEightSlots) {
  TKELONE Z;
  for (int K = 1; K <= 8; ++K) Z[K] = K;
  TONULDER(Z);
  for (int K = 1; K <= 8; ++K) EXPECT_EQ(Z[K], 0.0L) << K;
}

}  // namespace
