// Many solutions in one process: each with its own integrator and scratch
// over one shared model, stepped in turn or on threads of their own, gives
// the bits of its run alone, on every evaluation path; one that fails is
// dropped and the others carry on.
#include <fenv.h>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "shared/core/unallcon.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/unsecsol.h"
#include "shared/engine/untheleg.h"
#include "shared/files/unsecafi.h"
#include "terms/set/ungenter.h"
#include "tests/support/untestfx.h"

namespace {

constexpr int STEPS = 4;
constexpr int THREADCOUNT = 8;

// One model of the series of degree 4 at the J2000 axes, made once.
class SOLUTIONS : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    MODEL = new TSECMODEL;
    TTEMPDIR D;
    const TKELALL E = J2000ELEMENTS();
    TAXES AXES;
    for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
    for (const auto& F : GENERATETERMS(AXES, FIRSTORDER(4, 2)).FILES) WRITEFILE(D.FILE(F.first), F.second);
    TINSIDEDIR IN(D.PATH());
    FORFACTOM(MODEL->FAC);
    RESECTXT(*MODEL);
  }
  static void TearDownTestSuite() {
    delete MODEL;
    MODEL = nullptr;
  }
  static TSECMODEL* MODEL;
};
TSECMODEL* SOLUTIONS::MODEL = nullptr;

// The start of solution K: the J2000 state with Jupiter's eccentricity and
// the Earth's inclination moved, so that no two solutions are alike.
TVARALL START(int K) {
  TKELALL E = J2000ELEMENTS();
  E[5][2] = E[5][2] * (1.0L + 0.01L * K);
  E[3][3] = 0.001L * (K + 1);
  TVARALL V;
  SINGUNELM(E, V);
  return V;
}

// One solution and the state at the end of each of its steps.
struct TSOLUTION {
  TSECSOLUTION S;
  std::vector<TVARALL> ENDS;
  TSOLUTION(const TSECMODEL& M, int K, long double T0) : S(M, T0, START(K)) {}
  TSTATUS STEP() {
    const TSTATUS R = SECSTEP(S, JULIANC);
    if (R.OK()) ENDS.push_back(S.I.VECTV);
    return R;
  }
};

std::vector<TVARALL> SOLO(const TSECMODEL& M, int K, long double T0) {
  TSOLUTION S(M, K, T0);
  for (int J = 0; J < STEPS; ++J) S.STEP();
  return S.ENDS;
}

::testing::AssertionResult SAMEBITS(const std::vector<TVARALL>& A, const std::vector<TVARALL>& B) {
  if (A.size() != B.size()) return ::testing::AssertionFailure() << A.size() << " steps, " << B.size() << " solo";
  for (std::size_t J = 0; J < A.size(); ++J)
    for (int N = 1; N <= MAXVAR; ++N)
      if (!(A[J][N] == B[J][N]))
        return ::testing::AssertionFailure() << "step " << J + 1 << ", component " << N << ": " << A[J][N]
                                             << " against " << B[J][N] << " solo";
  return ::testing::AssertionSuccess();
}

const TSECPATH PATHS[] = {TSECPATH::REFERENCE, TSECPATH::FAITHFUL, TSECPATH::FAST};

// Two solutions stepped in turn, at the same times and with the second half
// a step later, each give the bits of their solo runs.
TEST_F(SOLUTIONS, TwoSolutionsSteppedInTurnGiveTheirSoloBits) {
  for (const TSECPATH PATH : PATHS) {
    USESECPATH(*MODEL, PATH, 1);
    for (const long double SHIFT : {0.0L, JULIANC / 2}) {
      const std::vector<TVARALL> A = SOLO(*MODEL, 0, 0.0L), B = SOLO(*MODEL, 1, SHIFT);
      TSOLUTION SA(*MODEL, 0, 0.0L), SB(*MODEL, 1, SHIFT);
      for (int J = 0; J < STEPS; ++J) {
        EXPECT_TRUE(SA.STEP().OK());
        EXPECT_TRUE(SB.STEP().OK());
      }
      EXPECT_TRUE(SAMEBITS(SA.ENDS, A)) << "first, path " << static_cast<int>(PATH);
      EXPECT_TRUE(SAMEBITS(SB.ENDS, B)) << "second, path " << static_cast<int>(PATH) << ", shifted "
                                        << static_cast<double>(SHIFT) << " days";
      EXPECT_FALSE(SAMEBITS(A, B)) << "two different solutions, so that the check can fail";
    }
  }
}

// Eight threads, each stepping a solution of its own over the one model.
TEST_F(SOLUTIONS, EightThreadsOverOneModelGiveTheSoloBits) {
  for (const TSECPATH PATH : PATHS) {
    USESECPATH(*MODEL, PATH, 1);
    std::vector<std::vector<TVARALL>> SOLOS;
    for (int K = 0; K < THREADCOUNT; ++K) SOLOS.push_back(SOLO(*MODEL, K, 0.0L));
    std::vector<std::unique_ptr<TSOLUTION>> S;
    for (int K = 0; K < THREADCOUNT; ++K) S.push_back(std::make_unique<TSOLUTION>(*MODEL, K, 0.0L));
    std::vector<std::thread> THREADS;
    for (int K = 0; K < THREADCOUNT; ++K)
      THREADS.emplace_back([&S, K] {
        for (int J = 0; J < STEPS; ++J) S[K]->STEP();
      });
    for (std::thread& T : THREADS) T.join();
    for (int K = 0; K < THREADCOUNT; ++K)
      EXPECT_TRUE(SAMEBITS(S[K]->ENDS, SOLOS[K])) << "solution " << K << ", path " << static_cast<int>(PATH);
  }
}

// Three solutions stepped in turn: one whose start lies outside the domain of
// the equations, one over a model whose term overflows, and a sound one.
// The first two come back with the message the programs print for their
// failure and are dropped; the sound one goes on to its solo bits.
TEST_F(SOLUTIONS, AFailedSolutionIsDroppedAndTheOthersCarryOn) {
  USESECPATH(*MODEL, TSECPATH::FAITHFUL, 1);
  const std::unique_ptr<TSECMODEL> OVER = std::make_unique<TSECMODEL>();
  OVER->FAC = MODEL->FAC;
  OVER->T = MODEL->T;
  OVER->T.FUSECU[5][1].AMP = 1e4931L;
  OVER->T.FUSECU[5][1].MEC[5] = 12;  // times Jupiter's axis to the 12th
  USESECPATH(*OVER, TSECPATH::FAITHFUL, 1);
  const std::vector<TVARALL> SOUND = SOLO(*MODEL, 0, 0.0L);
  TKELALL E = J2000ELEMENTS();
  E[5][2] = 1.5L;
  TVARALL OUTSIDE;
  SINGUNELM(E, OUTSIDE);
  TSOLUTION A(*MODEL, 0, 0.0L), C(*OVER, 2, 0.0L);
  TSECSOLUTION B(*MODEL, 0.0L, OUTSIDE);
  // The programs' traps are armed: the faults come back all the same.
  feclearexcept(FE_ALL_EXCEPT);
  const int OLD = feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  bool BLIVE = true, CLIVE = true;
  for (int J = 0; J < STEPS; ++J) {
    EXPECT_TRUE(A.STEP().OK()) << J;
    if (BLIVE) {
      const TSTATUS S = SECSTEP(B, JULIANC);
      EXPECT_EQ(S.ENDING, TENDING::ERROR);
      EXPECT_EQ(S.ERROR.WHAT, "expected the eccentricity of planet 5 below 1, reached 1.5");
      BLIVE = false;
    }
    if (CLIVE) {
      const TSTATUS S = C.STEP();
      EXPECT_EQ(S.ENDING, TENDING::FLOATFAULT);
      EXPECT_EQ(S.ERROR.WHAT, "floating-point fault: overflow");
      CLIVE = false;
    }
  }
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(OLD);
  EXPECT_TRUE(SAMEBITS(A.ENDS, SOUND));
}

}  // namespace
