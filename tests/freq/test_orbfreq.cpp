// orbfreq as a program: histories of known modes, a degree-2 run against the
// Laplace-Lagrange frequencies, and its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <sstream>

#include "shared/core/unallcon.h"
#include "shared/files/unhisfil.h"
#include "tests/freq/unllref.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace {

// The classical labels of the linear modes at the J2000 axes ("/yr), to
// name the columns of the reference decomposition.
const long double GLABEL[8] = {5.46, 7.35, 17.33, 18.01, 3.73, 22.50, 2.71, 0.634};
const long double SLABEL[8] = {-5.20, -6.57, -18.75, -17.64, 0, -25.98, -2.91, -0.678};

// Reference eigenvalues (radians per year) and eigenvectors by label,
// each vector scaled to 1 on its own planet.
struct TLABELLED {
  long double G[8], S[8];
  long double VG[8][8], VS[8][8];  // [planet][mode]
};

TLABELLED LABELLED(const TLLREF& R) {
  TLABELLED L{};
  for (int C = 0; C < 8; ++C)
    for (int INCL = 0; INCL <= 1; ++INCL) {
      const long double NU = (INCL ? R.GB : R.GA)[C];
      const long double* LAB = INCL ? SLABEL : GLABEL;
      int M = 0;
      for (int K = 1; K < 8; ++K)
        if (std::fabs(LAB[K] - NU / ARCSEC) < std::fabs(LAB[M] - NU / ARCSEC)) M = K;
      (INCL ? L.S : L.G)[M] = NU;
      for (int J = 0; J < 8; ++J)
        (INCL ? L.VS : L.VG)[J][M] = (INCL ? R.VB : R.VA)[J][C] / (INCL ? R.VB : R.VA)[M][C];
    }
  return L;
}

// The modes of an orbfreq CSV report: name -> frequency ("/yr), amplitude, phase (deg).
struct TCSVMODE {
  long double NU, AMP, PHASE;
};
std::map<std::string, TCSVMODE> CSVMODES(const std::string& OUT) {
  std::map<std::string, TCSVMODE> M;
  std::istringstream S(OUT);
  for (std::string LINE; std::getline(S, LINE);) {
    // Every row keeps the header's ten columns: no label may hold a comma.
    if (!LINE.empty() && LINE[0] != '#') {
      EXPECT_EQ(std::count(LINE.begin(), LINE.end(), ','), 9) << LINE;
    }
    if (LINE.rfind("mode,", 0) != 0) continue;
    std::vector<std::string> F;
    std::stringstream L(LINE);
    for (std::string X; std::getline(L, X, ',');) F.push_back(X);
    if (F.size() >= 7 && !F[4].empty()) M[F[1]] = {std::stold(F[4]), std::stold(F[5]), std::stold(F[6])};
  }
  return M;
}

// A history of exactly linear modes: every z and zeta a sum of the
// eigenvectors with amplitudes C and phases at t = 0 PH, frequencies NU.
struct TMODESET {
  long double NUG[8], NUS[8];  // "/yr
  long double CG[8], CS[8];    // amplitudes in the mode's own planet
  long double PG[8], PS[8];    // phases at t = 0, radians
};

TKELALL MODESTATE(const TLABELLED& L, const TMODESET& M, long double T) {
  TKELALL E = J2000ELEMENTS();
  for (int J = 0; J < 8; ++J) {
    std::complex<long double> Z = 0, ZETA = 0;
    for (int K = 0; K < 8; ++K) {
      Z += L.VG[J][K] * std::polar(M.CG[K], M.NUG[K] * ARCSEC * T + M.PG[K]);
      ZETA += L.VS[J][K] * std::polar(M.CS[K], M.NUS[K] * ARCSEC * T + M.PS[K]);
    }
    TKELONE& P = E[J + 1];
    P[2] = std::abs(Z);
    P[3] = std::abs(ZETA);
    P[6] = std::arg(ZETA);
    P[5] = std::arg(Z) - P[6];
    P[4] = 0;
  }
  return E;
}

// xearelem.txt from 0 back to -SPAN, zearelem.txt from 0 on to +SPAN, at STEP years.
void WRITEMODEHISTORY(const std::string& DIR, const TLABELLED& L, const TMODESET& M, long SPAN, long STEP) {
  std::string X, Z;
  for (long T = 0; T <= SPAN; T += STEP) {
    X += FORMATELEMENTS(-T, MODESTATE(L, M, -T));
    Z += FORMATELEMENTS(T, MODESTATE(L, M, T));
  }
  WRITEFILE(DIR + "/xearelem.txt", X);
  WRITEFILE(DIR + "/zearelem.txt", Z);
}

// Frequencies like those of the N-body run (not the linear ones), amplitudes like the planets'.
const TMODESET NBODYLIKE = {
    {5.2135L, 7.3491L, 17.2223L, 17.8340L, 4.2703L, 26.0600L, 3.1323L, 0.6788L},
    {-5.5251L, -6.2659L, -19.0096L, -17.7695L, 0, -26.9433L, -2.9936L, -0.6901L},
    {0.165L, 0.021L, 0.014L, 0.051L, 0.042L, 0.048L, 0.030L, 0.0084L},
    {0.137L, 0.0034L, 0.015L, 0.082L, 0.0275L, 0.0157L, 0.0178L, 0.0117L},
    {1.57L, 3.39L, 6.10L, 5.83L, 0.53L, 2.34L, 2.12L, 1.65L},
    {0.40L, 4.56L, 4.98L, 4.78L, 1.88L, 2.22L, 5.55L, 3.55L}};

TEST(OrbfreqProgram, ModesOfAnExactlyLinearHistory) {
  // With the projection each modal signal is a single exponential, so a
  // span of 20,000 years (a hundredth of g8's period) gives every mode to
  // the 15 digits of the report; the planets' own signals need the long
  // span, where the rules pick every mode, g8 to 9e-13 "/yr.
  const TLABELLED L = LABELLED(LLREFERENCE(J2000AXES()));
  struct {
    const char* NAME;
    long SPAN, STEP;
    std::vector<std::string> ARGS;
    long double TOLNU, TOLAMP;  // "/yr; absolute
  } CASES[] = {
      {"projection, +-10 kyr", 10000, 100, {}, 1e-13L, 1e-15L},
      {"own signals, +-1 Myr", 1000000, 1000, {"--no-projection"}, 2e-12L, 0},
  };
  for (const auto& C : CASES) {
    SCOPED_TRACE(C.NAME);
    TTEMPDIR D;
    WRITEMODEHISTORY(D.PATH(), L, NBODYLIKE, C.SPAN, C.STEP);
    std::vector<std::string> ARGS = C.ARGS;
    ARGS.insert(ARGS.end(), {"--csv", "--jobs", "4", D.PATH()});
    const TRUNRESULT R = RUNIN(D.PATH(), ORBFREQ_PATH, ARGS);
    ASSERT_EQ(R.STATUS, 0) << R.ERR;
    const auto M = CSVMODES(R.OUT);
    for (int K = 0; K < 8; ++K)
      for (int INCL = 0; INCL <= 1; ++INCL) {
        const std::string NAME = (INCL ? "s" : "g") + std::to_string(K + 1);
        ASSERT_TRUE(M.count(NAME)) << NAME;
        const TCSVMODE& X = M.at(NAME);
        EXPECT_LDNEAR(X.NU, (INCL ? NBODYLIKE.NUS : NBODYLIKE.NUG)[K], C.TOLNU) << NAME;
        // The modal amplitude is the mode's in its own planet.
        if (C.ARGS.empty()) {
          EXPECT_LDNEAR(X.AMP, (INCL ? NBODYLIKE.CS : NBODYLIKE.CG)[K], C.TOLAMP) << NAME;
        }
      }
  }
}

// A mode not found says why, in the report and in the CSV label: on
// +-10 kyr (resolution 64.8 "/yr) Mars's own z has no term in the band of
// g3 and g4, a span shorter than one period of either.
TEST(OrbfreqProgram, AModeNotFoundSaysWhy) {
  TTEMPDIR D;
  WRITEMODEHISTORY(D.PATH(), LABELLED(LLREFERENCE(J2000AXES())), NBODYLIKE, 10000, 100);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBFREQ_PATH, {"--no-projection", "--csv", "--jobs", "4", D.PATH()});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  std::map<std::string, std::string> WHY;
  std::istringstream S(R.OUT);
  for (std::string LINE; std::getline(S, LINE);) {
    std::vector<std::string> F;
    std::stringstream L(LINE);
    for (std::string X; std::getline(L, X, ',');) F.push_back(X);
    if (F.size() == 10 && F[0] == "mode" && F[4].empty()) WHY[F[1]] = F[8];
  }
  ASSERT_TRUE(WHY.count("g3")) << R.OUT;
  EXPECT_EQ(WHY["g3"], "not found: no term of Mars's z in 16..19 arcsec/yr; the span resolves 64.80 arcsec/yr "
                       "and g3 lies about 0.67 arcsec/yr from g4; the span is shorter than its period of about 75 kyr");
  const TRUNRESULT T = RUNIN(D.PATH(), ORBFREQ_PATH, {"--no-projection", "--jobs", "4", D.PATH()});
  EXPECT_NE(T.OUT.find("   not found: no term of Mars's z in 16..19 arcsec/yr; "), std::string::npos) << T.OUT;
}

// A failure of orbfreq, with nothing on standard output.
void EXPECTFREQFAILURE(const TRUNRESULT& R) {
  EXPECTONELINEFAILURE(R, "orbfreq");
  EXPECT_TRUE(R.OUT.empty()) << R.OUT;
}

// An N-body line: t, then a e s M omega Omega of each planet.
std::string NBODYLINE(long double T, int COUNT = 48) {
  std::string S = std::to_string(static_cast<double>(T));
  for (int K = 0; K < COUNT; ++K) S += K % 6 == 0 ? " 1.5" : " 0.01";
  return S + "\n";
}

TEST(OrbfreqProgram, ErrorsAreOneLineAndAFailingStatus) {
  TTEMPDIR D;
  const TKELALL E = J2000ELEMENTS();
  std::string LONG, SHORT, UNEVEN, NB, NB48, NBUNEVEN;
  for (int K = 0; K < 200; ++K) LONG += FORMATELEMENTS(100 * K, E);
  for (int K = 0; K < 20; ++K) SHORT += FORMATELEMENTS(100 * K, E);
  for (int K = 0; K < 50; ++K) UNEVEN += FORMATELEMENTS(K < 25 ? 100 * K : 100 * K + 50, E);
  for (int K = 0; K < 100; ++K) NB += NBODYLINE(100 * K);
  NB48 = NB + NBODYLINE(10000, 47);
  for (int K = 0; K < 100; ++K) NBUNEVEN += NBODYLINE(K == 50 ? 5001 : 100 * K);
  WRITEFILE(D.FILE("long.txt"), LONG);
  WRITEFILE(D.FILE("short.txt"), SHORT);
  WRITEFILE(D.FILE("uneven.txt"), UNEVEN);
  WRITEFILE(D.FILE("broken.txt"), LONG.substr(0, LONG.size() - 40));
  WRITEFILE(D.FILE("nb.txt"), NB);
  WRITEFILE(D.FILE("nb48.txt"), NB48);
  WRITEFILE(D.FILE("nbuneven.txt"), NBUNEVEN);
  // A backward file whose first record differs from the forward one's.
  TKELALL E2 = E;
  E2[3][2] += 1e-6L;
  TTEMPDIR W;
  WRITEFILE(W.FILE("zearelem.txt"), LONG);
  WRITEFILE(W.FILE("xearelem.txt"), FORMATELEMENTS(0, E2) + FORMATELEMENTS(-100, E2));
  TTEMPDIR EMPTY;
  const std::vector<std::vector<std::string>> BAD = {
      {EMPTY.PATH()},                                   // no element files
      {"missing.txt"},
      {"--nbody", "missing.txt"},
      {"broken.txt"},
      {"uneven.txt"},
      {W.PATH()},                                       // the shared epoch disagrees
      {"nb48.txt", "--nbody"},                          // a value missing (the file is the operand)
      {"--nbody", "nb48.txt"},                          // 48 numbers on a line
      {"--nbody", "nbuneven.txt"},
      {"--nbody", "nb.txt", "long.txt"},
      {"short.txt"},                                    // 20 records, 41 needed for 10 terms
      {"--from", "0", "--to", "1000", "long.txt"},      // 11 records in the window
      {"--from", "5000", "--to", "100", "long.txt"},
      {"--from", "x", "long.txt"},
      {"--terms", "0", "long.txt"},
      {"--window", "5", "long.txt"},
      {"--band", "-1", "long.txt"},
      {"--axes", "1,2,3", "long.txt"},
      {"--axes", "1,2,3,4,5,6,7,-8", "long.txt"},
      {"--jobs", "0", "long.txt"},
      {"--verbose", "long.txt"},
  };
  for (const auto& ARGS : BAD) {
    SCOPED_TRACE(ARGS[0] + " " + ARGS.back());
    EXPECTFREQFAILURE(RUNIN(D.PATH(), ORBFREQ_PATH, ARGS));
  }
  // 200 records carry 30 terms a signal (121 needed), not 50 (201).
  EXPECT_EQ(RUNIN(D.PATH(), ORBFREQ_PATH, {"--terms", "30", "long.txt"}).STATUS, 0);
  EXPECTFREQFAILURE(RUNIN(D.PATH(), ORBFREQ_PATH, {"--terms", "50", "long.txt"}));
}

TEST(OrbfreqProgram, DegreeTwoRunsHaveTheLaplaceLagrangeFrequencies) {
  // A run of the degree-2 series follows the linear secular system but for
  // the sqrt(1 - e^2) and sqrt(1 - s^2) of its equations: its frequencies
  // leave the linear ones by O(e^2). Scaling every e and s of the start by
  // 1/10 must bring them 100 times closer. Runs of +-20,200 years; the
  // reference is this test's own quadrature and eigenvalues.
  const TLABELLED L = LABELLED(LLREFERENCE(J2000AXES()));
  // Measured: g1 leaves by 2.8 % at J2000 (Mercury's e = 0.21), by 2.8e-4 at
  // a tenth of it; the others by less. The ratio is 100 for most modes, 50
  // for g5, whose 350,000-year period the short span samples least.
  struct {
    const char* NAME;
    long double SCALE;  // of every e and s
    long double REL;    // largest relative difference from the linear frequencies
  } CASES[] = {{"J2000 start", 1, 3e-2L}, {"e and s / 10", 0.1L, 3e-4L}};
  std::map<std::string, long double> OFF[2];
  for (int C = 0; C < 2; ++C) {
    SCOPED_TRACE(CASES[C].NAME);
    TTEMPDIR D;
    // The first order alone: the Laplace-Lagrange system of the same masses and axes.
    ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "--jobs", "1", "--first-order", "--start", "jpl-table1", "--no-relativity", "set"}).STATUS, 0);
    const std::string SET = D.FILE("set");
    TKELALL E = J2000ELEMENTS();
    for (int N = 1; N <= 8; ++N) E[N][2] *= CASES[C].SCALE, E[N][3] *= CASES[C].SCALE;
    WRITEFILE(SET + "/zearelem.txt", FORMATELEMENTS(0, E));
    WRITEFILE(SET + "/xearelem.txt", FORMATELEMENTS(0, E));
    for (int K = 0; K < 2; ++K) {
      ASSERT_EQ(RUNIN(SET, ORBFWD_PATH, {"--threads", "1"}).STATUS, 0);
      ASSERT_EQ(RUNIN(SET, ORBREV_PATH, {"--threads", "1"}).STATUS, 0);
    }
    const TRUNRESULT R = RUNIN(SET, ORBFREQ_PATH, {"--csv", "--jobs", "4"});
    ASSERT_EQ(R.STATUS, 0) << R.ERR;
    const auto M = CSVMODES(R.OUT);
    for (int K = 0; K < 8; ++K)
      for (int INCL = 0; INCL <= 1; ++INCL) {
        const std::string NAME = (INCL ? "s" : "g") + std::to_string(K + 1);
        ASSERT_TRUE(M.count(NAME)) << NAME;
        const long double LL = (INCL ? L.S : L.G)[K] / ARCSEC;
        OFF[C][NAME] = M.at(NAME).NU - LL;
        if (NAME == "s5") {
          EXPECT_EQ(M.at(NAME).NU, 0.0L);
        } else {
          EXPECT_LDREL(M.at(NAME).NU, LL, CASES[C].REL) << NAME;
        }
      }
  }
  for (const auto& X : OFF[0])
    if (std::fabs(X.second) > 1e-3L) {
      EXPECT_GT(std::fabs(X.second / OFF[1][X.first]), 40) << X.first;
    }
}

}  // namespace
