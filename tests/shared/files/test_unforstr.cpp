// Text forms of numbers: scientific fields, fixed point, zero-padded integers.
#include "shared/files/unforstr.h"

#include <gtest/gtest.h>

#include "tests/support/untestfx.h"

namespace {

struct TFLOATCASE {
  long double E;
  int N;
  const char* TEXT;
};

// Widths 27 (history files, 17 digits) and 23 (coefficients, 15 digits),
// the widths around the switch at 25, and the narrowest accepted width.
const TFLOATCASE FLOATCASES[] = {
    {0.05L, 27, "   5.0000000000000000e-02"},
    {-1.5L, 23, "-1.50000000000000e+00"},
    {0.0L, 27, "   0.0000000000000000e+00"},
    {0.0L, 23, " 0.00000000000000e+00"},
    {-0.0L, 27, "   0.0000000000000000e+00"},
    {-2.5e-7L, 27, "  -2.5000000000000000e-07"},
    {1.0L, 27, "   1.0000000000000000e+00"},
    {12345.678L, 27, "   1.2345678000000000e+04"},
    {-12345.678L, 23, "-1.23456780000000e+04"},
    // Rounding of the mantissa to 17 (N = 27) and 15 (N = 23) digits.
    {1.0L / 3.0L, 27, "   3.3333333333333333e-01"},
    {2.0L / 3.0L, 27, "   6.6666666666666667e-01"},
    {2.0L / 3.0L, 23, " 6.66666666666667e-01"},
    {-2.0L / 3.0L, 23, "-6.66666666666667e-01"},
    {123456789012345678.0L, 27, "   1.2345678901234568e+17"},
    {123456789012345678.0L, 23, " 1.23456789012346e+17"},
    // Rounding that carries into the exponent.
    {9.99999999999999999L, 27, "   1.0000000000000000e+01"},
    {-9.9999999999999999e-11L, 23, "-1.00000000000000e-10"},
    // The two exponent digits over the whole range -99..99.
    {1e-99L, 27, "   1.0000000000000000e-99"},
    {1e99L, 27, "   1.0000000000000000e+99"},
    {-3e-10L, 27, "  -3.0000000000000000e-10"},
    {7e9L, 23, " 7.00000000000000e+09"},
    // Widths 24..26: below 25 the digits follow N - 8, from 25 on 17 digits after N - 25 blanks.
    {0.5L, 24, " 5.000000000000000e-01"},
    {0.5L, 25, " 5.0000000000000000e-01"},
    {0.5L, 26, "  5.0000000000000000e-01"},
    {-0.5L, 30, "     -5.0000000000000000e-01"},
    {1.26L, 10, " 1.3e+00"},
    {-1.26L, 10, "-1.3e+00"},
};

TEST(FLOATWITHPOWER, FormatsTheTableOfCases) {
  for (const TFLOATCASE& C : FLOATCASES) {
    const std::string S = FLOATWITHPOWER(C.E, C.N);
    EXPECT_EQ(S, C.TEXT) << "value " << static_cast<double>(C.E) << ", width " << C.N;
    EXPECT_EQ(S.size(), static_cast<std::size_t>(C.N - 2)) << C.TEXT;
  }
}

// Our choice for exponents of 100 or more: all digits stay (the field grows)
// rather than a silently wrong exponent.
TEST(FLOATWITHPOWER, KeepsAThreeDigitExponent) {
  EXPECT_EQ(FLOATWITHPOWER(1e100L, 27), "   1.0000000000000000e+100");
  EXPECT_EQ(FLOATWITHPOWER(-2.5e-123L, 27), "  -2.5000000000000000e-123");
  EXPECT_EQ(FLOATWITHPOWER(1e-4000L, 23), " 1.00000000000000e-4000");
}

TEST(FLOATWITHPOWER, RejectsAFieldBelowTenCharacters) {
  for (int N : {0, 4, 9}) EXPECT_EQ(ERROROF([&] { FLOATWITHPOWER(1.0L, N); }).LINE, 0) << N;
}

struct TFIXEDCASE {
  long double X;
  int WIDTH, DECIMALS;
  const char* TEXT;
};

// The time lines of the element files (16, 5), the backward progress line
// (15, 3) and the coefficient times (14, 3).
const TFIXEDCASE FIXEDCASES[] = {
    {0.0L, 16, 5, "         0.00000"},
    {100.0L, 16, 5, "       100.00000"},
    {10100.0L, 16, 5, "     10100.00000"},
    {-10100.0L, 16, 5, "    -10100.00000"},
    {-1000.0L, 15, 3, "      -1000.000"},
    {10000.0L, 14, 3, "     10000.000"},
    {2.0L / 3.0L, 16, 5, "         0.66667"},
    {-1234.5678949L, 16, 5, "     -1234.56789"},
    {123456789012.5L, 16, 5, "123456789012.50000"},
};

TEST(FIXEDPOINT, FormatsTheTableOfCases) {
  for (const TFIXEDCASE& C : FIXEDCASES)
    EXPECT_EQ(FIXEDPOINT(C.X, C.WIDTH, C.DECIMALS), C.TEXT) << C.TEXT;
}

struct TINTCASE {
  long W;
  int N;
  const char* TEXT;
};

TEST(ZEROPADDED, BytesWordsAndLongIntegers) {
  const TINTCASE BYTES[] = {{3, 2, "03"}, {10, 2, "10"}, {7, 2, "07"},   {12, 2, "12"},
                            {123, 2, "123"}, {5, 4, "0005"}, {0, 2, "00"}, {255, 0, "255"}};
  for (const TINTCASE& C : BYTES) EXPECT_EQ(BYTETOFIXSTR(C.W, C.N), C.TEXT) << C.TEXT;
  const TINTCASE WORDS[] = {{2012, 4, "2012"}, {9, 4, "0009"}, {65535, 3, "65535"}, {0, 0, "0"}};
  for (const TINTCASE& C : WORDS) EXPECT_EQ(WORDTOFIXSTR(C.W, C.N), C.TEXT) << C.TEXT;
  // Negative values keep their sign in front of the zeros (our choice).
  const TINTCASE LONGS[] = {{563173, 8, "00563173"},  {0, 3, "000"},   {-5, 3, "-05"},
                            {-5, 0, "-5"},            {-123, 2, "-123"},
                            {2147483647, 4, "2147483647"}, {-2147483648L, 12, "-02147483648"}};
  for (const TINTCASE& C : LONGS) EXPECT_EQ(LONGINTTOFIXSTR(C.W, C.N), C.TEXT) << C.TEXT;
}

}  // namespace
