// Reader of the secular-term files: scaling, order, blocks, end marker, kind letter, errors.
#include "shared/files/unsecafi.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/engine/unsecsys.h"
#include "shared/core/unthpool.h"
#include "tests/support/untestfx.h"

namespace {

// An extended value's bits as text, to compare rows exactly.
std::string DOUBLETEXT(long double X) {
  char B[64];
  std::snprintf(B, sizeof B, "%La", X);
  return B;
}

const char* const CRLF = "\r\n";

// A term line: planets, amplitude text, six exponents, six multipliers, then
// TAIL verbatim after the last digit (normally two blanks and the kind letter).
std::string TERMLINE(int I, int J, const std::string& AMP, std::vector<int> MEC = {0, 0, 0, 0, 0, 0},
                     std::vector<int> MAR = {0, 0, 0, 0, 0, 0}, const std::string& TAIL = "  C") {
  char B[64];
  std::snprintf(B, sizeof B, "%3d%3d  %s", I, J, AMP.c_str());
  std::string S = B;
  for (int X : MEC) std::snprintf(B, sizeof B, "%4d", X), S += B;
  S += "  ";
  for (int X : MAR) std::snprintf(B, sizeof B, "%4d", X), S += B;
  return S + TAIL;
}

// A block: its title line, the skipped line, the count line and the term lines.
std::string BLOCK(const std::vector<std::string>& TERMS, const std::string& TITLE = "terms in e and s") {
  std::string S = TITLE + CRLF + "  NPA NPB AMP MEC MAR FCS" + CRLF + "  " + std::to_string(TERMS.size()) + CRLF;
  for (const std::string& T : TERMS) S += T + CRLF;
  return S;
}

// A whole file: two heading lines, the blocks and the end marker.
std::string FILETEXT(const std::string& BLOCKS) {
  return std::string("secular part of the disturbing function") + CRLF + "pair of planets" + CRLF + BLOCKS +
         "end of secular terms" + CRLF;
}

class RESECTXTTEST : public ::testing::Test {
 protected:
  // Every file (I, J) holds one cosine term with amplitude 1.
  void SetUp() override {
    FORFACTOM();
    for (int I = 1; I <= 8; ++I)
      for (int J = 1; J <= 8; ++J)
        if (I != J) PUT(I, J, FILETEXT(BLOCK({TERMLINE(I, J, "1.0")})));
  }
  void TearDown() override {
    for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
  }
  void PUT(int I, int J, const std::string& TEXT) { WRITEFILE(DIR.FILE(SECTERMFILE(I, J)), TEXT); }
  void LOAD() {
    TINSIDEDIR HERE(DIR.PATH());
    RESECTXT();
  }
  TRUNERROR LOADERROR() {
    TINSIDEDIR HERE(DIR.PATH());
    return ERROROF([] { RESECTXT(); });
  }
  TTEMPDIR DIR;
};

TEST_F(RESECTXTTEST, FileNames) {
  EXPECT_EQ(SECTERMFILE(3, 5), "roco0305.txt");
  EXPECT_EQ(SECTERMFILE(8, 1), "roco0801.txt");
}

// Planet I's table holds files (I, 1) ... (I, 8) in order, each amplitude times FAMUS[J].
TEST_F(RESECTXTTEST, OneTermPerFileInFileOrderScaledByTheOtherPlanet) {
  LOAD();
  for (int I = 1; I <= 8; ++I) {
    ASSERT_EQ(MUSECU[I], 7);
    int K = 0;
    for (int J = 1; J <= 8; ++J) {
      if (J == I) continue;
      const TROWVAR& V = FUSECU[I][++K];
      EXPECT_EQ(V.NPA, I);
      EXPECT_EQ(V.NPB, J);
      EXPECT_EQ(V.AMP, FAMUS[J]) << I << " " << J;
      EXPECT_EQ(V.FCS, 'C');
    }
  }
}

TEST_F(RESECTXTTEST, ScalesByTheFactorOfThePairsSecondPlanet) {
  PUT(3, 5, FILETEXT(BLOCK({TERMLINE(3, 5, "2.5e-3")})));
  PUT(5, 3, FILETEXT(BLOCK({TERMLINE(5, 3, "-2.5E-3")})));
  LOAD();
  EXPECT_EQ(FUSECU[3][4].AMP, 2.5e-3L * FAMUS[5]);  // rows of planet 3: files 1, 2, 4, 5
  EXPECT_EQ(FUSECU[5][3].AMP, -2.5e-3L * FAMUS[3]);  // rows of planet 5: files 1, 2, 3
  EXPECT_NE(FAMUS[3], FAMUS[5]);
}

// Blocks follow each other; a count of zero or less has no term lines; rows
// keep the line order; the count line may carry text after the number.
TEST_F(RESECTXTTEST, BlocksAndRowsInFileOrder) {
  std::string BLOCKS = BLOCK({TERMLINE(2, 1, "1"), TERMLINE(2, 1, "2"), TERMLINE(2, 1, "3")}, "first block");
  BLOCKS += std::string("an empty block") + CRLF + "-" + CRLF + "   0   terms" + CRLF;
  BLOCKS += std::string("a negative count") + CRLF + "-" + CRLF + "  -2" + CRLF;
  BLOCKS += BLOCK({TERMLINE(2, 1, "4"), TERMLINE(1, 2, "5")}, "Secular Terms, not the marker: its case differs");
  PUT(2, 1, FILETEXT(BLOCKS));
  PUT(2, 3, FILETEXT(BLOCK({TERMLINE(2, 3, "6")})));
  LOAD();
  ASSERT_EQ(MUSECU[2], 11);
  for (int K = 1; K <= 5; ++K) EXPECT_EQ(FUSECU[2][K].AMP, K * FAMUS[1]) << K;
  EXPECT_EQ(FUSECU[2][5].NPA, 1);
  EXPECT_EQ(FUSECU[2][6].AMP, 6 * FAMUS[3]);
  EXPECT_EQ(FUSECU[2][7].NPB, 4);
}

TEST_F(RESECTXTTEST, NothingAfterTheEndMarkerIsRead) {
  // The marker may stand anywhere in a title line; garbage after it is never read.
  PUT(4, 1, std::string("h1") + CRLF + "h2" + CRLF + "=== end of secular terms ===" + CRLF + BLOCK({"1.5x garbage"}));
  PUT(4, 2, FILETEXT(BLOCK({TERMLINE(4, 2, "1")})) + "1.5x" + CRLF + BLOCK({"no term"}));
  PUT(4, 3, FILETEXT(BLOCK({TERMLINE(4, 3, "1")})).substr(0, FILETEXT(BLOCK({TERMLINE(4, 3, "1")})).size() - 2));
  LOAD();
  EXPECT_EQ(MUSECU[4], 6);
  EXPECT_EQ(FUSECU[4][1].NPB, 2);
}

// The kind letter is the third character after the last digit of MAR[6]:
// two blanks and C make a cosine term; anything else makes a sine term.
TEST_F(RESECTXTTEST, KindLetterIsPositional) {
  const struct {
    const char* TAIL;
    char FCS;
  } CASES[] = {{"  C", 'C'}, {"  C and a comment", 'C'}, {" C  one blank only", ' '}, {"  c", 'c'},
               {"  S", 'S'}, {"\t\tC", 'C'},              {" C", '\n'}};
  std::vector<std::string> LINES;
  for (const auto& C : CASES) LINES.push_back(TERMLINE(6, 7, "1", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, C.TAIL));
  PUT(6, 7, FILETEXT(BLOCK(LINES)));
  LOAD();
  for (std::size_t K = 0; K < LINES.size(); ++K) EXPECT_EQ(FUSECU[6][6 + K].FCS, CASES[K].FCS) << CASES[K].TAIL;
}

TEST_F(RESECTXTTEST, ReadsExponentsAndMultipliersAtTheirLimits) {
  PUT(7, 8,
      FILETEXT(BLOCK({TERMLINE(7, 8, "-1.25e-7", {10, 0, 0, 10, -30, 30}, {-128, 127, 0, 1, -1, 2}),
                      TERMLINE(8, 7, "+3", {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, "  s")})));
  LOAD();
  const TROWVAR &A = FUSECU[7][7], &B = FUSECU[7][8];
  const int MECA[] = {10, 0, 0, 10, -30, 30}, MARA[] = {-128, 127, 0, 1, -1, 2};
  for (int K = 1; K <= 6; ++K) {
    EXPECT_EQ(A.MEC[K], MECA[K - 1]);
    EXPECT_EQ(A.MAR[K], MARA[K - 1]);
    EXPECT_EQ(B.MEC[K], K);
    EXPECT_EQ(B.MAR[K], K + 6);
  }
  EXPECT_EQ(A.AMP, -1.25e-7L * FAMUS[8]);
  EXPECT_EQ(B.NPA, 8);
  EXPECT_EQ(B.NPB, 7);
  EXPECT_EQ(B.FCS, 's');
}

// Every fault names its file and line; a row that would index a table out of
// range is refused while loading.
TEST_F(RESECTXTTEST, ErrorsNameTheFileAndLine) {
  const std::string HEAD = std::string("h1") + CRLF + "h2" + CRLF + "block" + CRLF + "-" + CRLF;
  const struct {
    const char* CASE;
    std::string TEXT;
    long LINE;
    const char* WHAT;
  } CASES[] = {
      {"bad amplitude", FILETEXT(BLOCK({TERMLINE(3, 4, "1"), TERMLINE(3, 4, "1.5x")})), 7, "amplitude"},
      {"planet 9", FILETEXT(BLOCK({TERMLINE(3, 9, "1")})), 6, "second planet"},
      {"planet 0", FILETEXT(BLOCK({TERMLINE(0, 4, "1")})), 6, "first planet"},
      {"e exponent 11", FILETEXT(BLOCK({TERMLINE(3, 4, "1", {11, 0, 0, 0, 0, 0})})), 6, "exponent of e"},
      {"s exponent -1", FILETEXT(BLOCK({TERMLINE(3, 4, "1", {0, 0, 0, -1, 0, 0})})), 6, "exponent of s"},
      {"a exponent 31", FILETEXT(BLOCK({TERMLINE(3, 4, "1", {0, 0, 0, 0, 31, 0})})), 6, "exponent of a"},
      {"a exponent -31", FILETEXT(BLOCK({TERMLINE(3, 4, "1", {0, 0, 0, 0, 0, -31})})), 6, "exponent of a"},
      {"multiplier 128", FILETEXT(BLOCK({TERMLINE(3, 4, "1", {0, 0, 0, 0, 0, 0}, {0, 0, 128, 0, 0, 0})})), 6,
       "multiplier"},
      {"no kind letter", FILETEXT(BLOCK({TERMLINE(3, 4, "1", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, " ")})), 6,
       "kind letter"},
      {"unreadable count", HEAD + "three" + CRLF + TERMLINE(3, 4, "1") + CRLF, 5, "number of terms"},
      {"fewer term lines than the count", HEAD + "2" + CRLF + TERMLINE(3, 4, "1") + CRLF, 7, "first planet"},
      {"no end marker", HEAD + "1" + CRLF + TERMLINE(3, 4, "1") + CRLF, 7, "end marker"},
      {"empty file", "", 1, "title"},
  };
  for (const auto& C : CASES) {
    SetUp();
    PUT(3, 4, C.TEXT);
    const TRUNERROR E = LOADERROR();
    EXPECT_EQ(E.FILE, "roco0304.txt") << C.CASE;
    EXPECT_EQ(E.LINE, C.LINE) << C.CASE;
    EXPECT_NE(E.WHAT.find(C.WHAT), std::string::npos) << C.CASE << ": " << E.WHAT;
  }
}

// On several threads (one planet's files per job) the tables are those of
// one thread, and of several faulty files the one reported is the first a
// reading in file order meets.
TEST_F(RESECTXTTEST, OnSeveralThreadsTheSameTablesAndTheFirstFault) {
  for (int J = 1; J <= 8; ++J)
    if (J != 5) PUT(5, J, FILETEXT(BLOCK({TERMLINE(5, J, "2.5", {1, 0, J % 3, 0, -J, 0}), TERMLINE(5, J, "-1e-9")})));
  LOAD();
  std::vector<std::string> ONE;
  for (int N = 1; N <= 8; ++N)
    for (long K = 1; K <= MUSECU[N]; ++K) {
      const TROWVAR& V = FUSECU[N][K];
      ONE.push_back(std::to_string(N) + " " + std::to_string(V.NPB) + " " + std::to_string(V.MEC[3]) + " " +
                    std::to_string(V.MEC[6]) + " " + DOUBLETEXT(V.AMP));
    }
  TOPOOLSIZE(4);
  for (int N = 1; N <= 8; ++N) MUSECU[N] = 0;
  LOAD();
  std::vector<std::string> MANY;
  for (int N = 1; N <= 8; ++N)
    for (long K = 1; K <= MUSECU[N]; ++K) {
      const TROWVAR& V = FUSECU[N][K];
      MANY.push_back(std::to_string(N) + " " + std::to_string(V.NPB) + " " + std::to_string(V.MEC[3]) + " " +
                     std::to_string(V.MEC[6]) + " " + DOUBLETEXT(V.AMP));
    }
  EXPECT_EQ(MANY, ONE);
  PUT(7, 2, FILETEXT(BLOCK({TERMLINE(7, 2, "1.5x")})));
  PUT(2, 8, FILETEXT(BLOCK({TERMLINE(2, 9, "1")})));
  PUT(2, 6, "");
  const TRUNERROR E = LOADERROR();
  TOPOOLSIZE(1);
  EXPECT_EQ(E.FILE, "roco0206.txt");
  EXPECT_EQ(E.LINE, 1);
}

TEST_F(RESECTXTTEST, AMissingFileIsAnError) {
  std::remove(DIR.FILE("roco0702.txt").c_str());
  const TRUNERROR E = LOADERROR();
  EXPECT_EQ(E.FILE, "roco0702.txt");
  EXPECT_EQ(E.LINE, 0);
}

// Evaluation needs a term for every planet; a planet left without any is refused.
TEST_F(RESECTXTTEST, APlanetWithoutTermsIsAnError) {
  for (int J = 1; J <= 8; ++J)
    if (J != 6) PUT(6, J, FILETEXT(""));
  const TRUNERROR E = LOADERROR();
  EXPECT_EQ(E.FILE, "roco0601.txt");
  EXPECT_NE(E.WHAT.find("planet 6"), std::string::npos) << E.WHAT;
}

// The table holds MAXSEC terms per planet; one more is an error at the line
// of that term, instead of silently overwriting the last row.
TEST_F(RESECTXTTEST, TheTableHoldsMaxsecTermsAndNoMore) {
  auto MANY = [](int COUNT) {
    std::vector<std::string> LINES(COUNT, TERMLINE(1, 2, "1"));
    return FILETEXT(BLOCK(LINES));
  };
  PUT(1, 2, MANY(MAXSEC - 6));
  LOAD();
  EXPECT_EQ(MUSECU[1], MAXSEC);
  EXPECT_EQ(FUSECU[1][MAXSEC].NPB, 8);
  PUT(1, 2, MANY(MAXSEC - 5));
  const TRUNERROR E = LOADERROR();
  EXPECT_EQ(E.FILE, "roco0108.txt");
  EXPECT_EQ(E.LINE, 6);
  EXPECT_NE(E.WHAT.find("more than 123971 terms for planet 1"), std::string::npos) << E.WHAT;
}

}  // namespace
