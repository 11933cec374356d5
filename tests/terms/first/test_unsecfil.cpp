// The text of the term files: exact amplitudes, blocks, and what the runs' reader makes of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/files/unsecafi.h"
#include "terms/set/undirset.h"
#include "terms/set/ungenter.h"
#include "terms/start/unjstart.h"
#include "terms/first/unsecfil.h"
#include "tests/support/untestfx.h"

namespace {

TROWVAR ROW(int I, int J, long double AMP, int DEGREE) {
  TROWVAR R{};
  R.NPA = static_cast<std::uint8_t>(I);
  R.NPB = static_cast<std::uint8_t>(J);
  R.AMP = AMP;
  for (int K = 1; K <= 6; ++K) R.MEC[K] = R.MAR[K] = 0;
  R.MEC[1] = static_cast<std::int8_t>(DEGREE);
  R.MEC[5] = -1;
  R.FCS = 'C';
  return R;
}

// Runs BODY with DIR as the current directory.
template <class F>
void INDIRECTORY(const std::string& DIR, F BODY) {
  char OLD[4096];
  ASSERT_NE(getcwd(OLD, sizeof OLD), nullptr);
  ASSERT_EQ(chdir(DIR.c_str()), 0);
  BODY();
  ASSERT_EQ(chdir(OLD), 0);
}

TEST(TermFiles, AmplitudeTextReadsBackTheSame80BitValue) {
  std::mt19937_64 G(5);
  std::uniform_real_distribution<double> U(-1, 1);
  for (int K = 0; K < 20000; ++K) {
    // Full 64-bit mantissas over a wide range of exponents.
    const long double X = std::ldexp(static_cast<long double>(U(G)) + U(G) * 0x1p-40L, static_cast<int>(U(G) * 60));
    const std::string T = TERMROWTEXT(ROW(1, 2, X, 0));
    const long double BACK = std::strtold(T.c_str() + 5, nullptr);
    ASSERT_EQ(BACK, X) << T;
  }
}

TEST(TermFiles, BlocksFollowTheDegreeAndNeverExceedTheLimit) {
  // MAXARR + 1 rows of degree 2 make two blocks; the end marker closes the file.
  std::vector<TROWVAR> ROWS{ROW(3, 4, 1.5L, 0)};
  for (int K = 0; K <= MAXARR; ++K) ROWS.push_back(ROW(3, 4, K + 0.25L, 2));
  const std::string T = SECTERMTEXT(ROWS, 3, 4, 2, 1.0L, 1.5L);
  EXPECT_NE(T.find("\r\n1\r\n"), std::string::npos);
  EXPECT_NE(T.find("\r\n" + std::to_string(MAXARR) + "\r\n"), std::string::npos);
  EXPECT_EQ(T.substr(T.size() - 22), "end of secular terms\r\n");
  EXPECT_EQ(T.find("secular terms"), T.size() - 15);

  // The runs' reader takes every row of it, amplitudes times the mass factor.
  TTEMPDIR D;
  std::vector<std::pair<std::string, std::string>> FILES;
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J)
      if (I != J)
        FILES.emplace_back(SECTERMFILE(I, J),
                           I == 3 && J == 4 ? T : SECTERMTEXT({ROW(I, J, 2.0L, 0)}, I, J, 2, 1.0L, 1.5L));
  WRITEFILESET(D.PATH(), FILES);
  FORFACTOM();
  INDIRECTORY(D.PATH(), [] { RESECTXT(); });
  EXPECT_EQ(MUSECU[3], 6 + MAXARR + 2);
  EXPECT_EQ(MUSECU[4], 7);
  // Rows of (3, 4) come after those of (3, 1) and (3, 2).
  EXPECT_EQ(FUSECU[3][3].AMP, 1.5L * FAMUS[4]);
  EXPECT_EQ(FUSECU[3][MAXARR + 4].AMP, (MAXARR + 0.25L) * FAMUS[4]);
  EXPECT_EQ(FUSECU[3][MAXARR + 4].MEC[1], 2);
}

TEST(TermFiles, DirectorySetReplacesOldFilesWhole) {
  TTEMPDIR D;
  WRITEFILE(D.FILE("keep.txt"), "other");
  WRITEFILE(D.FILE("a.txt"), "old a");
  WRITEFILESET(D.PATH(), {{"a.txt", "new a"}, {"b.txt", "new b"}});
  EXPECT_EQ(READFILE(D.FILE("a.txt")), "new a");
  EXPECT_EQ(READFILE(D.FILE("b.txt")), "new b");
  EXPECT_EQ(READFILE(D.FILE("keep.txt")), "other");
  int ENTRIES = 0;
  for (const auto& E : std::filesystem::directory_iterator(D.PATH())) ENTRIES += E.exists();
  EXPECT_EQ(ENTRIES, 3) << "no scratch left behind";
  // A new directory appears whole; a missing parent is an error that leaves nothing.
  WRITEFILESET(D.FILE("sub"), {{"c.txt", "c"}});
  EXPECT_EQ(READFILE(D.FILE("sub/c.txt")), "c");
  EXPECT_THROW(WRITEFILESET(D.FILE("none/sub"), {{"c.txt", "c"}}), TRUNERROR);
  EXPECT_FALSE(std::filesystem::exists(D.FILE("none")));
}

// Every row of the J2000 set at the highest degree, as the runs read it.
TEST(TermFiles, EveryRowOfTheFirstOrderSetKeepsTheStructuralRules) {
  // The second-order rows have rules of their own (test_unsecond).
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  const TTERMSET S = GENERATETERMS(AXES, FIRSTORDER(10, 2));
  TTEMPDIR D;
  WRITEFILESET(D.PATH(), S.FILES);
  FORFACTOM();
  INDIRECTORY(D.PATH(), [] { RESECTXT(); });
  for (int I = 1; I <= 8; ++I) {
    EXPECT_EQ(MUSECU[I], S.ROWS[I]);
    EXPECT_LE(MUSECU[I], MAXSEC);
    int SEEN[9] = {};
    for (int K = 1; K <= MUSECU[I]; ++K) {
      const TROWVAR& R = FUSECU[I][K];
      SEEN[R.NPB]++;
      ASSERT_EQ(R.NPA, I);
      ASSERT_NE(R.NPB, I);
      ASSERT_TRUE(KEEPSROWRULES(R, 10)) << "row " << K << " of planet " << I;
      // The axis factor is homogeneous of degree -1 (1/a_> g(alpha)).
      ASSERT_EQ(R.MEC[5] + R.MEC[6], -1);
    }
    for (int J = 1; J <= 8; ++J) {
      if (J != I) {
        EXPECT_GT(SEEN[J], 0);
      }
    }
  }
}

}  // namespace
