// The periods of the obliquity and the climatic precession over the last
// 5 Myr of the default data set's history: the history named by
// ORBSEC_CLIMATE_HISTORY, or else one made here (the default set, its runs
// backward with the long step and 1,000-year records).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/core/unallcon.h"
#include "tests/clim/unclmcsv.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace {

// The strongest periods of a signal at equal steps (kyr), from the peaks of
// its Hann-windowed Fourier sum over a grid of periods.
std::vector<long double> PERIODS(const std::vector<long double>& T, const std::vector<long double>& X, long double LO,
                                 long double HI, std::size_t COUNT) {
  long double MEAN = 0;
  for (long double V : X) MEAN += V / X.size();
  std::vector<std::pair<long double, long double>> AMP;  // period, amplitude
  for (long double P = LO; P <= HI; P += 0.01L) {
    std::complex<long double> S = 0;
    for (std::size_t J = 0; J < X.size(); ++J) {
      const long double W = 1 - std::cos(2 * PI * J / (X.size() - 1));
      S += W * (X[J] - MEAN) * std::polar(1.0L, -2 * PI * T[J] / (P * 1000));
    }
    AMP.push_back({P, std::abs(S)});
  }
  std::vector<std::pair<long double, long double>> PEAKS;
  for (std::size_t K = 1; K + 1 < AMP.size(); ++K)
    if (AMP[K].second > AMP[K - 1].second && AMP[K].second >= AMP[K + 1].second) PEAKS.push_back(AMP[K]);
  std::sort(PEAKS.begin(), PEAKS.end(), [](const auto& A, const auto& B) { return A.second > B.second; });
  std::vector<long double> OUT;
  for (std::size_t K = 0; K < std::min(COUNT, PEAKS.size()); ++K) OUT.push_back(PEAKS[K].first);
  return OUT;
}

TEST(ORBCLIMPERIODS, ObliquityAndClimaticPrecessionOfAFiveMillionYearDefaultHistory) {
  const char* GIVEN = std::getenv("ORBSEC_CLIMATE_HISTORY");
  TTEMPDIR MADE;
  std::string DIR = GIVEN ? GIVEN : MADE.PATH();
  if (!GIVEN) {
    ASSERT_EQ(RUNIN(DIR, ORBINIT_PATH, {"."}).STATUS, 0);
    const TRUNRESULT RUN =
        RUNIN(DIR, ORBRUN_PATH, {"backward", "--to", "-5000000", "--fast", "--step", "3000", "--every", "1000"});
    ASSERT_EQ(RUN.STATUS, 0) << RUN.ERR;
  }
  const TRUNRESULT R = RUNIN(DIR, ORBCLIM_PATH, {"--from", "-5000000", "--to", "0", "--insolation", "none"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const auto ROWS = FIELDS(R.OUT, ',');
  std::vector<long double> T, EPS, PREC;
  for (std::size_t I = 1; I < ROWS.size(); ++I) {
    T.push_back(NUMBER(ROWS[I][0]));
    EPS.push_back(NUMBER(ROWS[I][1]));
    PREC.push_back(NUMBER(ROWS[I][5]));
  }
  ASSERT_EQ(T.size(), 5001u);
  const std::vector<long double> OBLIQUITY = PERIODS(T, EPS, 30, 60, 1), PRECESSION = PERIODS(T, PREC, 15, 30, 3);
  ASSERT_EQ(PRECESSION.size(), 3u);
  EXPECT_LDNEAR(OBLIQUITY[0], 41, 0.5L);
  EXPECT_LDNEAR(PRECESSION[0], 23.7L, 0.3L);
  EXPECT_LDNEAR(PRECESSION[1], 22.4L, 0.3L);
  EXPECT_LDNEAR(PRECESSION[2], 19.0L, 0.3L);
  std::printf("periods: obliquity %.2Lf kyr, precession %.2Lf, %.2Lf, %.2Lf kyr\n", OBLIQUITY[0], PRECESSION[0],
              PRECESSION[1], PRECESSION[2]);
}

}  // namespace
