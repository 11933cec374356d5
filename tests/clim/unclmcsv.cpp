/*
 * String streams cut the text line by line into fields, which stay strings until NUMBER converts
 * one; nothing is kept between calls.
 */
#include "tests/clim/unclmcsv.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

std::vector<std::vector<std::string>> FIELDS(const std::string& TEXT, char SEPARATOR) {
  std::vector<std::vector<std::string>> ROWS;
  std::istringstream S(TEXT);
  for (std::string LINE; std::getline(S, LINE);) {
    std::vector<std::string> F;
    std::istringstream L(LINE);
    if (SEPARATOR == ' ') {
      for (std::string X; L >> X;) F.push_back(X);
    } else {
      // Empty fields between separators stay, one after the last separator is dropped: "a,,b,"
      // gives three.
      for (std::string X; std::getline(L, X, SEPARATOR);) F.push_back(X);
    }
    ROWS.push_back(F);
  }
  return ROWS;
}

long double NUMBER(std::string S) {
  // strtold stops at a D, so 1.5D+03 becomes 1.5E+03, read as 1500.
  std::replace(S.begin(), S.end(), 'D', 'E');
  return std::strtold(S.c_str(), nullptr);
}
