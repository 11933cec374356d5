// unldnear — comparison of extended values to a tolerance, in extended precision.
#pragma once
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

// Passes when |A - B| <= TOL, all in 80-bit arithmetic (EXPECT_NEAR would
// round both values to double first and hide errors below 1e-16).
inline ::testing::AssertionResult LDNEARFORMAT(const char* AEXPR, const char* BEXPR, const char* TEXPR,
                                               long double A, long double B, long double TOL) {
  const long double D = std::fabs(A - B);
  if (D <= TOL) return ::testing::AssertionSuccess();
  char TEXT[256];
  std::snprintf(TEXT, sizeof TEXT, "%s = %.21Lg, %s = %.21Lg, difference %.3Lg exceeds %s = %.3Lg", AEXPR, A,
                BEXPR, B, D, TEXPR, TOL);
  return ::testing::AssertionFailure() << TEXT;
}

#define EXPECT_LDNEAR(A, B, TOL) EXPECT_PRED_FORMAT3(LDNEARFORMAT, A, B, TOL)

// Relative form: |A / B - 1| <= TOL.
inline ::testing::AssertionResult LDRELFORMAT(const char* AEXPR, const char* BEXPR, const char* TEXPR,
                                              long double A, long double B, long double TOL) {
  const long double D = std::fabs(A / B - 1.0L);
  if (D <= TOL) return ::testing::AssertionSuccess();
  char TEXT[256];
  std::snprintf(TEXT, sizeof TEXT, "%s = %.21Lg, %s = %.21Lg, relative difference %.3Lg exceeds %s = %.3Lg",
                AEXPR, A, BEXPR, B, D, TEXPR, TOL);
  return ::testing::AssertionFailure() << TEXT;
}

#define EXPECT_LDREL(A, B, TOL) EXPECT_PRED_FORMAT3(LDRELFORMAT, A, B, TOL)
