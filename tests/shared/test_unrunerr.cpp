// The one error path: run-time errors, floating-point traps and bounds checks as one line and a status.
#include "shared/unrunerr.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "shared/unallvar.h"
#include "shared/unalltyp.h"
#include "tests/support/untestfx.h"

namespace {

// Runs BODY under RUNMAIN in a child and ends it with RUNMAIN's status.
template <class BODY>
void RUNANDEXIT(BODY B) {
  // The exit hands RUNMAIN's status to the parent; a child that merely returned from the statement
  // would fail EXPECT_EXIT.
  std::exit(RUNMAIN("prog", B));
}

TEST(RUNMAINDeathTest, AnErrorIsOneLineAndStatusOne) {
  // The place shrinks with what is known: file and line here, the file alone when the line is 0,
  // and neither when the name is empty. The anchors ^ and $ make any further output a failure.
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
  // Volatile keeps the arithmetic at run time, where it can trap; static lets the lambdas use the
  // values without a capture. In 80-bit arithmetic 1e4000 squared passes the largest value, near
  // 1.2e4932, and 1e-4000 squared falls below the smallest. Each body runs in a child, so ZERO is
  // still 0 in the parent for the later cases.
  static volatile long double ZERO = 0.0L, HUGEVALUE = 1e4000L, TINY = 1e-4000L, MINUSONE = -1.0L;
  EXPECT_EXIT(RUNANDEXIT([] { ZERO = 1.0L / ZERO; }), ::testing::ExitedWithCode(3),
              "^prog: floating-point fault: division by zero\n$");
  EXPECT_EXIT(RUNANDEXIT([] { HUGEVALUE = HUGEVALUE * HUGEVALUE; }), ::testing::ExitedWithCode(3),
              "^prog: floating-point fault: overflow\n$");
  EXPECT_EXIT(RUNANDEXIT([] { MINUSONE = std::sqrt(MINUSONE); }), ::testing::ExitedWithCode(3),
              "^prog: floating-point fault: invalid operation\n$");
  // The product underflows and 1/3 is inexact; neither may end the process.
  EXPECT_EXIT(RUNANDEXIT([] {
                TINY = TINY * TINY;
                ZERO = 1.0L / 3.0L + ZERO;
              }),
              ::testing::ExitedWithCode(0), "^$");
}

// Both ends are inclusive, and reads are checked like writes. In a nested array each index is
// checked against its own bounds: APOWER[1][31] fails at the second, SPOWER[9][0] at the first.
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

// Uncaught by the body, the bounds error reaches RUNMAIN as an ordinary error: status 1, not the 3
// of a floating-point fault.
TEST(TARRAYDeathTest, AnIndexOutsideTheBoundsEndsTheProgram) {
  EXPECT_EXIT(RUNANDEXIT([] {
                TARRAY<int, 1, 3> A{};
                volatile long I = 4;
                A[I] = 1;
              }),
              ::testing::ExitedWithCode(1), "^prog: index 4 outside its bounds 1\\.\\.3\n$");
}

}  // namespace
