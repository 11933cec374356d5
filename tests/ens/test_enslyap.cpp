// What the report measures, against independent computations: the
// renormalised shadow's growth against a pair of solutions never
// renormalised, and the sampled extremes against the records of the history.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ens/unensmem.h"
#include "shared/core/unallcon.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unsehari.h"
#include "shared/engine/untheleg.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unsecafi.h"
#include "tests/support/untestfx.h"

namespace {

// The numbers of the lines of a CSV table after its header.
std::vector<std::vector<long double>> TABLE(const std::string& PATH) {
  std::vector<std::vector<long double>> R;
  const std::vector<std::string> L = CRLFLINES(READFILE(PATH));
  for (std::size_t K = 1; K < L.size(); ++K) {
    std::vector<long double> V;
    std::size_t AT = 0;
    for (std::size_t E; (E = L[K].find(',', AT)) != std::string::npos || AT <= L[K].size(); AT = E + 1) {
      const std::string W = L[K].substr(AT, E == std::string::npos ? std::string::npos : E - AT);
      V.push_back(W.empty() ? NAN : std::strtold(W.c_str(), nullptr));
      if (E == std::string::npos) break;
    }
    R.push_back(V);
  }
  return R;
}

// The member's shadow is renormalised at the end of every segment of
// 11,000 years; a pair of solutions started the same distance apart in the
// same direction and never renormalised grows by the product of the
// shadow's growths, as long as the separation stays small: the logarithms
// of their growths agree to 5e-10 (measured 2e-10) over 55,000 years, while
// the separation grows by a sixth.
TEST(ENSREPORT, RENORMALISEDGROWTHISTHEPAIRS) {
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "ds"}).STATUS, 0);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBENS_PATH,
                             {"E", "--from", "ds", "--members", "1", "--perturb", "e:mercury:1e-9", "--lyapunov", "1",
                              "--fast", "--step", "1000", "--every", "1000", "--to", "55000", "--distance", "1e-10"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const std::vector<std::vector<long double>> L = TABLE(D.FILE("E/lyapunov.csv"));
  ASSERT_EQ(L.size(), 5u);

  const std::unique_ptr<TSECMODEL> M = std::make_unique<TSECMODEL>();
  {
    TINSIDEDIR IN(D.FILE("ds"));
    FORFACTOM(M->FAC);
    RESECTXT(*M);
  }
  USESECPATH(*M, TSECPATH::FAST, 1);
  long double T0;
  TKELALL E0;
  READLASTELEMENTS(D.FILE("ds/zearelem.txt"), T0, E0);
  TVARALL A0, B0;
  SINGUNELM(E0, A0);
  TARRAY<long double, 1, 32> U;
  SHADOWDIRECTION(1, 0, U);
  B0 = A0;
  for (int J = 1; J <= 32; ++J) B0[16 + J] = A0[16 + J] + 1e-10L * U[J];
  TSECWORK WA(*M), WB(*M);
  TEVERHART IA, IB;
  EVORINIT(IA, SECRIGHTHAND, &WA, 0.0L, A0);
  EVORINIT(IB, SECRIGHTHAND, &WB, 0.0L, B0);
  long double SUM = 0.0L;
  for (std::size_t S = 0; S < L.size(); ++S) {
    for (int K = 0; K < 11; ++K) {
      EVERGRATORLONG(IA, 1000.0L * DAYSINYEAR);
      EVERGRATORLONG(IB, 1000.0L * DAYSINYEAR);
    }
    SUM += L[S][2];
    const long double PAIR = std::log(SEPARATION(IB.VECTV, IA.VECTV) / 1e-10L);
    EXPECT_NEAR(SUM, PAIR, 5e-10L) << "segment " << S;
    EXPECT_NEAR(L[S][3], SUM / ((S + 1) * 0.011L), 1e-6L);  // the exponent per Myr
  }
  EXPECT_GT(SUM, 0.15L);
}

// With a record every 100 years the samples of the extremes are the
// records: the largest and smallest e and i of every member and planet, and
// the time of the largest e, are those of its history to the 10 digits of
// the table.
TEST(ENSREPORT, EXTREMESARETHOSEOFTHERECORDS) {
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "ds"}).STATUS, 0);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBENS_PATH,
                             {"E", "--from", "ds", "--members", "2", "--perturb", "random:1e-3", "--fast", "--to", "40000"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const std::vector<std::vector<long double>> X = TABLE(D.FILE("E/extremes.csv"));
  ASSERT_EQ(X.size(), 16u);
  for (int K = 0; K < 2; ++K) {
    long double EMAX[9], TMAX[9], EMIN[9], IMAX[9], IMIN[9];
    for (int N = 1; N <= 8; ++N) EMAX[N] = IMAX[N] = -1.0L, EMIN[N] = IMIN[N] = 1e9L;
    READELEMENTRECORDS(D.FILE("E/member000" + std::to_string(K) + "/zearelem.txt"),
                       [&](long double T, const TKELALL& E, long) {
                         for (int N = 1; N <= 8; ++N) {
                           const long double I = std::asin(E[N][3]) * RADGRA;
                           if (E[N][2] > EMAX[N]) EMAX[N] = E[N][2], TMAX[N] = T;
                           EMIN[N] = std::min(EMIN[N], E[N][2]);
                           IMAX[N] = std::max(IMAX[N], I);
                           IMIN[N] = std::min(IMIN[N], I);
                         }
                       });
    for (int N = 1; N <= 8; ++N) {
      const std::vector<long double>& ROW = X[static_cast<std::size_t>(8 * K + N - 1)];
      EXPECT_NEAR(ROW[4], EMAX[N], 6e-10L * EMAX[N]) << K << " " << N;
      EXPECT_EQ(ROW[5], TMAX[N]) << K << " " << N;
      EXPECT_NEAR(ROW[6], EMIN[N], 6e-10L * EMIN[N]) << K << " " << N;
      EXPECT_NEAR(ROW[7], IMAX[N], 6e-10L * IMAX[N]) << K << " " << N;
      EXPECT_NEAR(ROW[8], IMIN[N], 6e-10L * IMAX[N]) << K << " " << N;
    }
  }
}

}  // namespace
