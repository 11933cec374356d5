// The physics options of orbinit and orbterms, run as programs: a start from
// osculating elements, and the relativity rows, down to a run that turns
// every perihelion at the rate of general relativity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/untheleg.h"
#include "terms/set/ungenter.h"
#include "terms/start/unjstart.h"
#include "terms/start/unoscmea.h"
#include "terms/first/unrelrow.h"
#include "terms/first/unsecfil.h"
#include "tests/shared/unldnear.h"
#include "tests/support/untestfx.h"

namespace fs = std::filesystem;

namespace {

TAXES AXESOF(const TKELALL& E) {
  TAXES A;
  for (int N = 1; N <= MAXIPA; ++N) A[N] = E[N][1];
  return A;
}

TEST(OrbinitOsculating, StartsFromTheMeanElementsAndMakesTheFilesForTheMeanAxes) {
  // The J2000 elements taken as osculating; the program (one thread) writes
  // what the library gives on two, byte for byte.
  TTEMPDIR D;
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--osculating", "--degree", "2", "--jobs", "1", "work"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  TKELALL OSC, MEAN;
  STARTJ2000(OSC, SIMON1994);
  OSCULATINGTOMEANELEMENTS(OSC, TMAPSETUP(), MEAN);
  EXPECT_LDNEAR(MEAN[6][1], 9.5271L, 1e-4L) << "Saturn's mean axis";
  EXPECT_EQ(READFILE(D.FILE("work/zearelem.txt")), FORMATELEMENTS(0, MEAN));
  EXPECT_EQ(READFILE(D.FILE("work/xearelem.txt")), FORMATELEMENTS(0, MEAN));
  long double T;
  TVARALL V, WANT;
  READLASTSTATE(D.FILE("work/yearnons.txt"), T, V);
  SINGUNELM(MEAN, WANT);
  for (int K = 1; K <= MAXVAR; ++K) EXPECT_LDNEAR(V[K], WANT[K], 1e-16L * std::fabs(WANT[K])) << K;
  TGENOPTIONS G;
  G.DEG = 2;
  G.RELATIVITY = true;
  G.SLOWDIVISORS = true;
  G.RATES = SLOWANGLERATES(MEAN, true);
  for (const auto& [NAME, TEXT] : GENERATETERMS(AXESOF(MEAN), G).FILES)
    EXPECT_EQ(READFILE(D.FILE("work/" + NAME)), TEXT) << NAME;
}

// The term lines of a file text (the lines with the fifteen numbers and the kind).
std::vector<std::string> TERMLINES(const std::string& TEXT) {
  std::vector<std::string> R;
  for (const std::string& L : CRLFLINES(TEXT)) {
    std::istringstream S(L);
    int FIELDS = 0;
    for (std::string W; S >> W;) ++FIELDS;
    if (FIELDS == 16) R.push_back(L);
  }
  std::sort(R.begin(), R.end());
  return R;
}

TEST(RelativityOption, AddsPlanetIsRowsToOneFileAndLeavesTheOthers) {
  TTEMPDIR D;
  // With the divisors k.n alone (the rates of the slow angles in the divisors
  // feel relativity too). Relativity is on by default.
  ASSERT_EQ(RUNIN(D.PATH(), ORBTERMS_PATH, {"--no-relativity", "--plain-divisors", "--degree", "4", "plain"}).STATUS, 0);
  ASSERT_EQ(RUNIN(D.PATH(), ORBTERMS_PATH, {"--relativity", "--plain-divisors", "--degree", "4", "rel"}).STATUS, 0);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "4", "--plain-divisors", "work"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = 1; J <= MAXIPA; ++J) {
      if (I == J) continue;
      const std::string NAME = SECTERMFILE(I, J);
      const std::string PLAIN = READFILE(D.FILE("plain/" + NAME)), REL = READFILE(D.FILE("rel/" + NAME));
      EXPECT_EQ(READFILE(D.FILE("work/" + NAME)), REL) << NAME;
      if (J != RELATIVITYPARTNER(I)) {
        EXPECT_EQ(REL, PLAIN) << NAME;
        continue;
      }
      std::vector<std::string> WANT = TERMLINES(PLAIN);
      for (const TROWVAR& X : RELATIVITYROWS(I, 4)) WANT.push_back(TERMROWTEXT(X));
      std::sort(WANT.begin(), WANT.end());
      EXPECT_EQ(TERMLINES(REL), WANT) << NAME;
    }
}

TEST(RelativityOption, TurnsEveryPerihelionAtTheRateOfGeneralRelativity) {
  // A set of files with the relativity rows alone: a forward run of 10,100
  // years keeps a, e and s and turns each perihelion by
  // 3 k^3 / (c^2 a^(5/2) (1 - e^2)) per day, with the run's L = sqrt(FAMUP a).
  // The cut of the series at e^10 leaves a relative error of 2.7 e^10
  // (Mercury 3.6e-7, Mars 1.4e-10), the stored angles 1e-16 rad.
  TTEMPDIR D;
  TKELALL E;
  STARTJ2000(E, JPLTABLE1);
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = 1; J <= MAXIPA; ++J)
      if (I != J) {
        std::vector<TROWVAR> ROWS;
        if (J == RELATIVITYPARTNER(I)) ROWS = RELATIVITYROWS(I, 10);
        WRITEFILE(D.FILE(SECTERMFILE(I, J)), SECTERMTEXT(ROWS, I, J, 10, E[I][1], E[J][1]));
      }
  WRITEFILE(D.FILE("zearelem.txt"), FORMATELEMENTS(0, E));
  const TRUNRESULT R = RUNIN(D.PATH(), ORBFWD_PATH, {"--threads", "1"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  long double T;
  TKELALL END;
  READLASTELEMENTS(D.FILE("zearelem.txt"), T, END);
  ASSERT_EQ(T, 10100.0L);
  FORFACTOM();
  for (int I = 1; I <= MAXIPA; ++I) {
    EXPECT_EQ(END[I][1], E[I][1]);
    EXPECT_LDREL(END[I][2], E[I][2], 1e-16L);
    EXPECT_LDREL(END[I][3], E[I][3], 1e-16L);
    const long double A = E[I][1], EC = E[I][2];
    const long double RATE = 3 * SQRGAUK * SQRGAUK / (LIGHTSPEED * LIGHTSPEED * A * A * (1 - EC * EC)) /
                             std::sqrt(FAMUP[I] * A);
    const long double TURN = std::remainder(END[I][5] + END[I][6] - E[I][5] - E[I][6], 2 * PI);
    const long double WANT = RATE * T * DAYSINYEAR, E10 = std::pow(EC, 10);
    EXPECT_LDNEAR(TURN, WANT, 3 * E10 * WANT + 2e-16L) << "planet " << I;
  }
}

}  // namespace
