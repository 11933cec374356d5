/*
 * Formats numbers for text fields. The integer routines share ZEROPADDED, which takes magnitude
 * and sign apart; a number longer than its field is written in full, not cut.
 */
#include "shared/files/unforstr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/core/unrunerr.h"

namespace {

std::string ZEROPADDED(unsigned long MAGNITUDE, bool NEGATIVE, int N) {
  std::string DIGITS = std::to_string(MAGNITUDE);
  const int SIGN = NEGATIVE ? 1 : 0;
  // The sign counts towards the width: -7 in a field of 4 leaves PAD = 2 and gives -007.
  const int PAD = N - SIGN - static_cast<int>(DIGITS.size());
  return std::string(NEGATIVE ? "-" : "") + std::string(PAD > 0 ? PAD : 0, '0') + DIGITS;
}

}  // namespace

std::string BYTETOFIXSTR(unsigned W, int N) { return ZEROPADDED(W, false, N); }

std::string WORDTOFIXSTR(unsigned W, int N) { return ZEROPADDED(W, false, N); }

std::string LONGINTTOFIXSTR(long W, int N) {
  // Subtracting in unsigned arithmetic also serves the lowest long, whose negation would overflow.
  const unsigned long MAGNITUDE = W < 0 ? 0UL - static_cast<unsigned long>(W) : W;
  return ZEROPADDED(MAGNITUDE, W < 0, N);
}

std::string FLOATWITHPOWER(long double E, int N) {
  if (N < 10) RUNERROR("", 0, "a scientific field of at least 10 characters");
  // The 8 places kept back hold the sign, the point, e, the exponent's sign and up to four
  // exponent digits. With N = 12, 1500 gets 4 digits and becomes 1.500e+03 after a blank. From N =
  // 25 the digits stay at 17 and blanks lead.
  const int DIGITS = N < 25 ? N - 8 : 17;
  char B[64];
  // The sign is dropped here and set below by E < 0, so a negative zero gets a blank.
  std::snprintf(B, sizeof B, "%.*Le", DIGITS - 1, std::fabs(E));
  const char* MARK = std::strchr(B, 'e');
  const int EXPONENT = std::atoi(MARK + 1);
  std::string EXPDIGITS = std::to_string(std::abs(EXPONENT));
  if (EXPDIGITS.size() < 2) EXPDIGITS.insert(0, "0");
  std::string S(N >= 25 ? N - 25 : 0, ' ');
  S += E < 0 ? '-' : ' ';
  S.append(B, MARK - B);
  S += 'e';
  S += EXPONENT < 0 ? '-' : '+';
  S += EXPDIGITS;
  return S;
}

std::string FIXEDPOINT(long double X, int WIDTH, int DECIMALS) {
  char B[128];
  std::snprintf(B, sizeof B, "%*.*Lf", WIDTH, DECIMALS, X);
  return B;
}
