// The mean elements along a direct N-body integration: the map from
// osculating to mean elements must take out the short-period motion that the
// integration shows, leaving only the slow secular drift.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/core/unallcon.h"
#include "terms/start/unoscmea.h"

namespace {

struct TSAMPLE {
  long double T;  // years
  TVARALL OSC;    // a, lambda, k, h, q, p of every planet
};

// The records of the extract in tests/terms/data (see its header).
std::vector<TSAMPLE> READSAMPLES() {
  std::ifstream F(NBODY_EXTRACT);
  std::vector<TSAMPLE> R;
  for (std::string LINE; std::getline(F, LINE);) {
    if (LINE.empty() || LINE[0] == '#') continue;
    std::istringstream S(LINE);
    TSAMPLE X;
    S >> X.T;
    for (int N = 1; N <= MAXIPA; ++N) {
      long double A, E, SI, M, W, O;
      S >> A >> E >> SI >> M >> W >> O;
      X.OSC[N] = A;
      X.OSC[8 + N] = M + W + O;
      X.OSC[16 + N] = E * std::cos(W + O);
      X.OSC[24 + N] = E * std::sin(W + O);
      X.OSC[32 + N] = SI * std::cos(O);
      X.OSC[40 + N] = SI * std::sin(O);
    }
    if (S) R.push_back(X);
  }
  return R;
}

// Root mean square of Y about its least-squares cubic in T.
long double CUBICSCATTER(const std::vector<long double>& T, const std::vector<long double>& Y) {
  const long double T0 = T.front(), T1 = T.back();
  long double A[4][5] = {};
  for (std::size_t I = 0; I < T.size(); ++I) {
    const long double X = (2 * T[I] - T0 - T1) / (T1 - T0);
    const long double P[4] = {1, X, X * X, X * X * X};
    for (int R = 0; R < 4; ++R) {
      for (int C = 0; C < 4; ++C) A[R][C] += P[R] * P[C];
      A[R][4] += P[R] * Y[I];
    }
  }
  for (int C = 0; C < 4; ++C)
    for (int R = C + 1; R < 4; ++R) {
      const long double F = A[R][C] / A[C][C];
      for (int K = C; K < 5; ++K) A[R][K] -= F * A[C][K];
    }
  long double B[4];
  for (int R = 3; R >= 0; --R) {
    B[R] = A[R][4];
    for (int K = R + 1; K < 4; ++K) B[R] -= A[R][K] * B[K];
    B[R] /= A[R][R];
  }
  long double S = 0;
  for (std::size_t I = 0; I < T.size(); ++I) {
    const long double X = (2 * T[I] - T0 - T1) / (T1 - T0);
    const long double D = Y[I] - (B[0] + X * (B[1] + X * (B[2] + X * B[3])));
    S += D * D;
  }
  return std::sqrt(S / T.size());
}

// The mean longitudes less NU t, brought within half a turn of their predecessors.
void UNWRAP(const std::vector<long double>& T, long double NU, std::vector<long double>& YO,
            std::vector<long double>& YM) {
  for (auto* Y : {&YO, &YM})
    for (std::size_t I = 0; I < T.size(); ++I) {
      (*Y)[I] -= NU * T[I] * DAYSINYEAR;
      if (I > 0) (*Y)[I] -= 2 * PI * std::round(((*Y)[I] - (*Y)[I - 1]) / (2 * PI));
    }
}

TEST(MeanElementsOfTheNBodyRun, KeepOnlyTheSlowDrift) {
  // Every other record of the first 4,000 years (the 100-year sampling
  // folds the short periods into periods of centuries, which a cubic does
  // not follow). About a cubic in t, the osculating a of the giants scatter
  // by 4.5e-4 (Jupiter) to 0.11 AU (Neptune), their k and h by 5e-4 to
  // 2.7e-3, their mean longitudes (less a uniform motion) by 1e-3 to 3.5e-3.
  // The mean elements keep only what a map of first order in the masses
  // leaves: measured 9.5e-6, 9.9e-5, 5.7e-4, 6.5e-4 AU, 4.7e-6, 1.6e-5,
  // 2.2e-5, 1.8e-5 in k and h (at least 46 times less than the osculating
  // ones), and 4.6e-5, 1.2e-4, 1.9e-4, 1.2e-4 in lambda (18 times less),
  // where the near-resonant terms of second order have the square of their
  // small divisors.
  struct TBOUND {
    int N;
    long double A, L, Z;  // scatter allowed to the mean a (AU), lambda and k, h
  } BOUNDS[] = {{5, 1.2e-5L, 6e-5L, 6e-6L},
                {6, 1.2e-4L, 1.5e-4L, 2e-5L},
                {7, 7e-4L, 2.4e-4L, 3e-5L},
                {8, 8e-4L, 1.5e-4L, 2.2e-5L}};
  const std::vector<TSAMPLE> ALL = READSAMPLES();
  ASSERT_EQ(ALL.size(), 40u);
  TMAPSETUP S;
  S.NODES = 32;
  std::vector<long double> T;
  std::vector<TVARALL> OSC, MEAN;
  for (std::size_t I = 0; I < ALL.size(); I += 2) {
    TVARALL M;
    OSCULATINGTOMEAN(ALL[I].OSC, S, M);
    T.push_back(ALL[I].T);
    OSC.push_back(ALL[I].OSC);
    MEAN.push_back(M);
  }
  TPLANETS NU;
  MEANLONGITUDERATES(MEAN[0], S.MASSES, S.NODES, S.JOBS, NU);
  for (const TBOUND& B : BOUNDS)
    for (int V : {1, 2, 3, 4}) {
      const int K = 8 * (V - 1) + B.N;
      std::vector<long double> YO, YM;
      for (std::size_t I = 0; I < T.size(); ++I) {
        YO.push_back(OSC[I][K]);
        YM.push_back(MEAN[I][K]);
      }
      if (V == 2) UNWRAP(T, NU[B.N], YO, YM);
      const long double SO = CUBICSCATTER(T, YO), SM = CUBICSCATTER(T, YM);
      EXPECT_LE(SM, V == 1 ? B.A : V == 2 ? B.L : B.Z) << "planet " << B.N << " component " << V;
      EXPECT_GE(SO / SM, V == 2 ? 15 : 40) << "planet " << B.N << " component " << V;
    }
}

}  // namespace
