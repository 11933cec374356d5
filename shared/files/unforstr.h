// unforstr — fixed-width text forms of numbers used in every file and screen.
#pragma once
#include <string>

// Decimal text of an unsigned value, padded on the left with "0".
//   Given:    W  value (BYTE 0..255, WORD 0..65535)
//             N  width; a longer number is not cut
//   Returned: the text, at least N characters
std::string BYTETOFIXSTR(unsigned W, int N);
std::string WORDTOFIXSTR(unsigned W, int N);

// Decimal text of a signed value, padded with "0" after any minus sign.
//   Given:    W  value
//             N  width; a longer number is not cut
//   Returned: the text, at least N characters ("-05" for -5 in width 3)
std::string LONGINTTOFIXSTR(long W, int N);

// Scientific text of an extended value with a two-digit exponent.
//   Given:    E  value
//             N  field width before shortening, 10 or more
//   Returned: N - 2 characters: for N below 25, sign position, N - 8
//             significant digits, "e", exponent sign, two digits; for N of 25
//             or more, 17 significant digits after N - 25 blanks
// Notes:
//   N = 27 gives the 25-character fields of the history files
//   ("  -1.5000000000000000e+00"), N = 23 the 21-character coefficient fields.
//   An exponent of 100 or more in magnitude keeps all its digits (the field
//   then grows) rather than losing its leading digit.
std::string FLOATWITHPOWER(long double E, int N);

// Fixed-point text, right-aligned.
//   Given:    X         value
//             WIDTH     field width; a longer number is not cut
//             DECIMALS  digits after the point
//   Returned: the text
std::string FIXEDPOINT(long double X, int WIDTH, int DECIMALS);
