// The one error path: run-time errors, floating-point traps and bounds checks as one line and a status.
#include "shared/run/unrunmai.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "shared/engine/unallvar.h"
#include "shared/core/unalltyp.h"
#include "shared/files/unappend.h"
#include "tests/support/untestfx.h"

namespace {

// Runs BODY under RUNMAIN in a child and ends it with RUNMAIN's status.
template <class BODY>
void RUNANDEXIT(BODY B) {
  std::exit(RUNMAIN("prog", B));
}

TEST(RUNMAINDeathTest, AnErrorIsOneLineAndStatusOne) {
  EXPECT_EXIT(RUNANDEXIT([] { RUNERROR("zearelem.txt", 7, "expected the eccentricity, found \"1.5x\""); }),
              ::testing::ExitedWithCode(1), "^prog: zearelem\\.txt, line 7: expected the eccentricity, found \"1\\.5x\"\n$");
  EXPECT_EXIT(RUNANDEXIT([] { RUNERROR("roco0702.txt", 0, "cannot open the file for reading"); }),
              ::testing::ExitedWithCode(1), "^prog: roco0702\\.txt: cannot open the file for reading\n$");
  EXPECT_EXIT(RUNANDEXIT([] { RUNERROR("", 0, "takes no arguments"); }), ::testing::ExitedWithCode(1),
              "^prog: takes no arguments\n$");
}

TEST(RUNMAINDeathTest, ABodyThatReturnsGivesStatusZero) {
  EXPECT_EXIT(RUNANDEXIT([] {}), ::testing::ExitedWithCode(0), "^$");
}

// The trapped faults end the process at once with status 3 and one line; underflow and inexact results pass.
TEST(RUNMAINDeathTest, FloatingPointFaultsAreTrapped) {
  static volatile long double ZERO = 0.0L, HUGEVALUE = 1e4000L, TINY = 1e-4000L, MINUSONE = -1.0L;
  EXPECT_EXIT(RUNANDEXIT([] { ZERO = 1.0L / ZERO; }), ::testing::ExitedWithCode(3),
              "^prog: floating-point fault: division by zero\n$");
  EXPECT_EXIT(RUNANDEXIT([] { HUGEVALUE = HUGEVALUE * HUGEVALUE; }), ::testing::ExitedWithCode(3),
              "^prog: floating-point fault: overflow\n$");
  EXPECT_EXIT(RUNANDEXIT([] { MINUSONE = std::sqrt(MINUSONE); }), ::testing::ExitedWithCode(3),
              "^prog: floating-point fault: invalid operation\n$");
  EXPECT_EXIT(RUNANDEXIT([] {
                TINY = TINY * TINY;
                ZERO = 1.0L / 3.0L + ZERO;
              }),
              ::testing::ExitedWithCode(0), "^$");
}

// A parent may start the program with SIGFPE blocked, and the mask is
// inherited: a trap must still be the line and status 3, on the main thread
// and on a thread the body starts, not a death by the signal.
void TRAPWITHFPEBLOCKED(bool ONTHREAD) {
  sigset_t FPE;
  sigemptyset(&FPE);
  sigaddset(&FPE, SIGFPE);
  if (sigprocmask(SIG_BLOCK, &FPE, nullptr) != 0) std::exit(9);
  std::exit(RUNMAIN("prog", [ONTHREAD] {
    static volatile long double ZERO = 0.0L;
    if (ONTHREAD)
      std::thread([] { ZERO = 1.0L / ZERO; }).join();
    else
      ZERO = 1.0L / ZERO;
  }));
}

TEST(RUNMAINDeathTest, ATrapIsTheLineThoughTheParentBlockedTheSignal) {
  for (const bool ONTHREAD : {false, true})
    EXPECT_EXIT(TRAPWITHFPEBLOCKED(ONTHREAD), ::testing::ExitedWithCode(3),
                "^prog: floating-point fault: division by zero\n$")
        << (ONTHREAD ? "on a thread" : "on the main thread");
}

TEST(TARRAY, AnIndexOutsideTheBoundsIsAnError) {
  TARRAY<int, 1, 8> A{};
  TARRAY<long double, -30, 30> B{};
  EXPECT_EQ(ERROROF([&] { A[9] = 1; }).WHAT, "index 9 outside its bounds 1..8");
  EXPECT_EQ(ERROROF([&] { A[0] = 1; }).WHAT, "index 0 outside its bounds 1..8");
  EXPECT_EQ(ERROROF([&] { B[-31] = 1; }).WHAT, "index -31 outside its bounds -30..30");
  EXPECT_EQ(ERROROF([&] { (void)APOWER[1][31]; }).WHAT, "index 31 outside its bounds -30..30");
  EXPECT_EQ(ERROROF([&] { (void)SPOWER[9][0]; }).WHAT, "index 9 outside its bounds 1..8");
  B[-30] = 2.0L;
  B[30] = 3.0L;
  A[1] = 4;
  A[8] = 5;
  EXPECT_EQ(B[-30] + B[30], 5.0L);
  EXPECT_EQ(A[1] + A[8], 9);
}

TEST(TARRAYDeathTest, AnIndexOutsideTheBoundsEndsTheProgram) {
  EXPECT_EXIT(RUNANDEXIT([] {
                TARRAY<int, 1, 3> A{};
                volatile long I = 4;
                A[I] = 1;
              }),
              ::testing::ExitedWithCode(1), "^prog: index 4 outside its bounds 1\\.\\.3\n$");
}

// A closed standard output or error must not become a history: the file a
// program opens never takes descriptor 1 or 2, so the progress line and the
// message go to /dev/null and the file holds only its record.
void APPENDWITHCLOSED(int FD, const std::string& PATH, bool FAIL) {
  close(FD);
  std::exit(RUNMAIN("prog", [&] {
    TAPPENDFILE F(PATH);
    if (FD == 1) std::printf("      1000.00000\n");
    if (FAIL) RUNERROR(PATH, 3, "expected a number");
    F.APPEND("record\n");
  }));
}

TEST(RUNMAINDeathTest, ClosedStandardStreamsAreOpenedOnDevNull) {
  TTEMPDIR DIR;
  const std::string PATH = DIR.FILE("zearelem.txt");
  WRITEFILE(PATH, "start\n");
  EXPECT_EXIT(APPENDWITHCLOSED(1, PATH, false), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(READFILE(PATH), "start\nrecord\n");
  EXPECT_EXIT(APPENDWITHCLOSED(2, PATH, true), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(READFILE(PATH), "start\nrecord\n");
}

// Output into a pipe nobody reads is an error of one line, not a silent
// death by SIGPIPE.
void WRITETOCLOSEDPIPE() {
  int P[2];
  if (pipe(P) != 0 || close(P[0]) != 0 || dup2(P[1], 1) != 1) std::exit(9);
  std::exit(RUNMAIN("prog", [] { std::printf("a progress line\n"); }));
}

TEST(RUNMAINDeathTest, AClosedPipeIsAnError) {
  EXPECT_EXIT(WRITETOCLOSEDPIPE(), ::testing::ExitedWithCode(1),
              "^prog: expected standard output to take the output \\(Broken pipe\\)\n$");
}

TEST(RUNMAINDeathTest, OutOfMemoryIsOneLine) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer ends the program at an allocation it cannot make instead of throwing";
#endif
  EXPECT_EXIT(RUNANDEXIT([] {
                std::vector<char> HUGE(std::size_t(1) << 60);
                HUGE[0] = 1;
              }),
              ::testing::ExitedWithCode(1), "^prog: out of memory\n$");
}

// In the integration, errors without a file of their own and trapped faults
// name the run's file and how far it came; the place ends with its object.
TEST(RUNMAINDeathTest, ThePlaceOfARunNamesFileAndTime) {
  EXPECT_EXIT(RUNANDEXIT([] {
                TRUNPLACE PLACE("zearelem.txt", "the run stopped at its start, year 0.00000");
                PLACE.AT("the run stopped after its record of year 300.00000");
                RUNERROR("", 0, "expected the eccentricity of planet 1 below 1, reached 1.5");
              }),
              ::testing::ExitedWithCode(1),
              "^prog: zearelem\\.txt: the run stopped after its record of year 300\\.00000: expected the "
              "eccentricity of planet 1 below 1, reached 1\\.5\n$");
  static volatile long double ZERO = 0.0L;
  EXPECT_EXIT(RUNANDEXIT([] {
                TRUNPLACE PLACE("yearcheb.txt", "the run stopped after its block ending at year 200.000");
                ZERO = 1.0L / ZERO;
              }),
              ::testing::ExitedWithCode(3),
              "^prog: yearcheb\\.txt: the run stopped after its block ending at year 200\\.000: "
              "floating-point fault: division by zero\n$");
  EXPECT_EXIT(RUNANDEXIT([] {
                { TRUNPLACE PLACE("zearelem.txt", "the run stopped at its start, year 0.00000"); }
                RUNERROR("", 0, "expected an option");
              }),
              ::testing::ExitedWithCode(1), "^prog: expected an option\n$");
}

// The test hook stops the process at the chosen point as a kill would.
void PASSPOINTS(const std::string& PATH) {
  setenv("ORBSEC_TEST_KILL_AT", "2", 1);
  TESTKILLPOINT("first");
  WRITEFILE(PATH, "passed the first");
  TESTKILLPOINT("second");
  WRITEFILE(PATH, "passed the second");
  std::exit(0);
}

TEST(TESTKILLPOINTDeathTest, TheChosenPointKills) {
  TTEMPDIR DIR;
  EXPECT_EXIT(PASSPOINTS(DIR.FILE("mark")), ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(READFILE(DIR.FILE("mark")), "passed the first");
}

}  // namespace
