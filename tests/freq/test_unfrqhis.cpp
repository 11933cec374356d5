// Histories for the analysis: element files joined in time order, N-body columns, windows.
#include <gtest/gtest.h>

#include <cmath>

#include "freq/unfrqhis.h"
#include "shared/files/unhisfil.h"
#include "tests/support/untestfx.h"

namespace {

// The J2000 state with the Earth's e and node marking the time.
TKELALL STATEAT(long double T) {
  TKELALL E = J2000ELEMENTS();
  E[3][2] = 0.01L + 1e-7L * T;
  E[3][6] = 1e-6L * T;
  return E;
}

TEST(Histories, BackwardAndForwardFilesJoinInTimeOrderWithTheSharedEpochOnce) {
  TTEMPDIR D;
  std::string X, Z;
  for (int K = 0; K <= 3; ++K) X += FORMATELEMENTS(-100 * K, STATEAT(-100 * K));
  for (int K = 0; K <= 2; ++K) Z += FORMATELEMENTS(100 * K, STATEAT(100 * K));
  WRITEFILE(D.FILE("xearelem.txt"), X);
  WRITEFILE(D.FILE("zearelem.txt"), Z);
  const THISTORY H = READELEMENTHISTORY({D.PATH()});
  ASSERT_EQ(H.T.size(), 6u);
  for (int K = 0; K < 6; ++K) {
    const long double T = -300 + 100 * K;
    EXPECT_EQ(H.T[K], T);
    const TKELALL E = STATEAT(T);
    // The files hold 17 digits.
    EXPECT_LT(std::abs(H.Z[3][K] - std::polar(E[3][2], E[3][5] + E[3][6])), 1e-18L);
    EXPECT_LT(std::abs(H.ZETA[3][K] - std::polar(E[3][3], E[3][6])), 1e-22L);
    EXPECT_LT(std::fabs(H.A[6][K] - E[6][1]), 1e-15L);
  }
  // Either file alone, named directly.
  EXPECT_EQ(READELEMENTHISTORY({D.FILE("xearelem.txt")}).T.front(), -300);
  EXPECT_EQ(READELEMENTHISTORY({D.FILE("zearelem.txt")}).T.size(), 3u);
  // A window keeps its ends.
  const THISTORY W = SELECTSPAN(H, -200, 0);
  ASSERT_EQ(W.T.size(), 3u);
  EXPECT_EQ(W.T.front(), -200);
  EXPECT_EQ(W.Z[3].back(), H.Z[3][3]);
  EXPECT_LT(std::fabs(MEANAXES(H)[5] - J2000ELEMENTS()[5][1]), 1e-15L);
}

// Records of the runs' --every: any one spacing, the same in all files.
TEST(Histories, CoarseSpacingsJoinAndEveryFileTakesTheSame) {
  TTEMPDIR D;
  auto WRITE = [&](const char* NAME, std::initializer_list<long double> TIMES) {
    std::string S;
    for (long double T : TIMES) S += FORMATELEMENTS(T, STATEAT(T));
    WRITEFILE(D.FILE(NAME), S);
  };
  WRITE("xearelem.txt", {0, -2500, -5000});
  WRITE("zearelem.txt", {0, 2500});
  const THISTORY H = READELEMENTHISTORY({D.PATH()});
  ASSERT_EQ(H.T.size(), 4u);
  EXPECT_EQ(H.T[0], -5000);
  EXPECT_EQ(H.T[3], 2500);
  WRITE("zearelem.txt", {0, 100});
  const TRUNERROR E = ERROROF([&] { READELEMENTHISTORY({D.PATH()}); });
  EXPECT_EQ(E.FILE, D.FILE("zearelem.txt"));
  EXPECT_EQ(E.WHAT, "expected a record every 2500 years, as in " + D.FILE("xearelem.txt") +
                        ", found one every 100 years (both files of a history take one spacing, --every of the runs)");
}

TEST(Histories, NbodyColumnsGiveZAndZeta) {
  TTEMPDIR D;
  std::string TEXT;
  for (int K = 0; K < 3; ++K) {
    TEXT += std::to_string(100 * K);
    for (int N = 1; N <= 8; ++N) {
      // a e s M omega Omega, angles in [0, 2 pi)
      char B[128];
      std::snprintf(B, sizeof B, " %d.5 0.0%d 0.00%d 1.0 %d.25 %d.5", N, N, N, K, N % 6);
      TEXT += B;
    }
    TEXT += "\n";
  }
  WRITEFILE(D.FILE("nb.txt"), TEXT);
  const THISTORY H = READNBODYHISTORY(D.FILE("nb.txt"));
  ASSERT_EQ(H.T.size(), 3u);
  EXPECT_EQ(H.T[2], 200);
  EXPECT_EQ(H.A[7][1], 7.5L);
  EXPECT_EQ(H.Z[7][1], std::polar(0.07L, 1.25L + 1.5L));
  EXPECT_EQ(H.ZETA[2][2], std::polar(0.002L, 2.5L));
}

}  // namespace
