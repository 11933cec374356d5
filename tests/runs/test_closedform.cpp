// Secular systems whose motion is known in closed form: one term A e^2 makes
// the perihelion precess uniformly at constant e, one term B s^2 does the same
// for the node, and the mean longitude then advances at a constant rate.
// A full run of the library must reproduce that motion.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/run/unrunloo.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/untheleg.h"
#include "tests/support/untestfx.h"

namespace {

// Rates are given as turns per 10,000 years; the amplitudes follow per planet.
struct ONETERM {
  const char* NAME;
  long double A;  // rate that the term e_I^2 of file (I, I+1) gives the perihelion
  long double B;  // rate that the term s_I^2 of the same file gives the node
};

// Amplitude that makes a term of file (I, I+1) turn an angle of planet I at
// RATE turns per 10,000 years when its momentum is MOMENTUM.
long double AMPLITUDE(long double RATE, long double MOMENTUM, int J) {
  return RATE * 2 * PI / (10000 * DAYSINYEAR) * MOMENTUM / (2 * FAMUS[J]);
}

void PrintTo(const ONETERM& T, std::ostream* OS) { *OS << T.NAME; }

class CLOSEDFORM : public ::testing::TestWithParam<ONETERM> {};

// Loads the term files of DIR.
void LOADTERMS(const std::string& DIR) {
  TINSIDEDIR IN(DIR);
  FORFACTOM();
  RESECTXT();
}

TEST_P(CLOSEDFORM, RunFollowsTheUniformPrecession) {
  const ONETERM P = GetParam();
  const TKELALL E0 = J2000ELEMENTS();
  FORFACTOM();
  TTEMPDIR D;
  long double AMPE[9] = {}, AMPS[9] = {};
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) {
      if (I == J) continue;
      std::string TERMS;
      int COUNT = 0;
      const int MAR[6] = {0, 0, 0, 0, 0, 0};
      if (J == I % 8 + 1) {
        const int ME[6] = {2, 0, 0, 0, 0, 0}, MS[6] = {0, 2, 0, 0, 0, 0};
        const long double L = std::sqrt(FAMUP[I] * E0[I][1]), E = E0[I][2], S = E0[I][3];
        const long double G = L * std::sqrt(1 - E * E);
        AMPE[I] = AMPLITUDE(P.A, L / std::sqrt(1 - E * E), J);
        AMPS[I] = AMPLITUDE(P.B, G / std::sqrt(1 - S * S), J);
        if (P.A != 0) TERMS += TERMLINE(I, J, AMPE[I], ME, MAR), ++COUNT;
        if (P.B != 0) TERMS += TERMLINE(I, J, AMPS[I], MS, MAR), ++COUNT;
      }
      char NAME[16];
      std::snprintf(NAME, sizeof NAME, "roco%02d%02d.txt", I, J);
      WRITEFILE(D.FILE(NAME), TERMFILE(COUNT, TERMS));
    }
  LOADTERMS(D.PATH());

  TVARALL V0;
  SINGUNELM(E0, V0);
  TVARALL VEND{};
  long double TEND = 0;
  RUNSTEPS(JULIANC, 0.0L, V0, 16, 5, [&](const TEVERHART&, long double T, const TVARALL& V) {
    TEND = T;
    VEND = V;
  });
  ASSERT_EQ(TEND, 101 * JULIANC);

  long double WORST = 0;
  for (int I = 1; I <= 8; ++I) {
    const int J = I % 8 + 1;
    const long double MU = FAMUP[I], A = E0[I][1], E = E0[I][2], S = E0[I][3];
    const long double AE = AMPE[I] * FAMUS[J], BS = AMPS[I] * FAMUS[J];
    const long double L = std::sqrt(MU * A), X = std::sqrt(1 - E * E), C = std::sqrt(1 - S * S), G = L * X;
    const long double DES = (1 - S * S) / G - C / G;  // DES[2] + DES[3]
    // Rates from Lagrange's equations for R = A' e^2 + B' s^2.
    const long double GVARPI = 2 * AE * X / L - 2 * BS * DES;
    const long double GNODE = 2 * BS * C / G;
    const long double NU = std::sqrt(MU / (A * A * A)) - 2 * AE * ((1 - E * E) - X) / L - 2 * BS * DES;
    const long double T = TEND;
    const long double VARPI = E0[I][5] + E0[I][6] + GVARPI * T, NODE = E0[I][6] + GNODE * T;
    const long double LAMBDA = V0[8 + I] + NU * T;

    WORST = std::fmax(WORST, std::fabs(VEND[16 + I] - E * std::cos(VARPI)) / E);
    WORST = std::fmax(WORST, std::fabs(VEND[40 + I] - S * std::sin(NODE)) / S);
    EXPECT_EQ(VEND[I], A);
    EXPECT_NEAR(VEND[8 + I], LAMBDA, 1e-13L * std::fabs(LAMBDA)) << "planet " << I;
    EXPECT_NEAR(VEND[16 + I], E * std::cos(VARPI), 1e-12L * E) << "planet " << I;
    EXPECT_NEAR(VEND[24 + I], E * std::sin(VARPI), 1e-12L * E) << "planet " << I;
    EXPECT_NEAR(VEND[32 + I], S * std::cos(NODE), 1e-12L * S) << "planet " << I;
    EXPECT_NEAR(VEND[40 + I], S * std::sin(NODE), 1e-12L * S) << "planet " << I;
    if (P.A != 0) {
      EXPECT_GT(std::fabs(GVARPI * T), 0.5L) << "the perihelion must turn noticeably";
    }
    if (P.B != 0) {
      EXPECT_GT(std::fabs(GNODE * T), 0.5L) << "the node must turn noticeably";
    }
  }
  std::printf("largest relative error of the eccentricity and inclination vectors: %.2Le\n", WORST);
}

INSTANTIATE_TEST_SUITE_P(Terms, CLOSEDFORM,
                         ::testing::Values(ONETERM{"Eccentricity", 0.6L, 0.0L}, ONETERM{"Inclination", 0.0L, -0.5L},
                                           ONETERM{"Both", 0.4L, 0.5L}),
                         [](const auto& I) { return std::string(I.param.NAME); });

}  // namespace
