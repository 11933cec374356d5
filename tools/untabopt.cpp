#include "tools/untabopt.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "shared/run/unoptarg.h"
#include "shared/core/unrunerr.h"

namespace {

// A finite number of years after an option.
long double YEARS(const TOPTIONS& O, const std::string& NAME) {
  const std::string& TEXT = O.VALUES.at(NAME);
  std::size_t USED;
  bool RANGE;
  const long double V = HELDSTRTOLD(TEXT, USED, RANGE);
  if (TEXT.empty() || TEXT[USED] != '\0' || !std::isfinite(V))
    RUNERROR("", 0, "a number of years after " + NAME + ", got \"" + TEXT + "\"");
  return V;
}

// One planet by number or by name, in any case.
int PLANET(const std::string& TEXT) {
  std::string LOWER;
  for (char C : TEXT) LOWER += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  for (int N = 1; N <= 8; ++N) {
    std::string NAME = TABPLANETNAME(N);
    for (char& C : NAME) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    if (LOWER == NAME || LOWER == std::to_string(N)) return N;
  }
  RUNERROR("", 0, "planets 1 to 8 or their names, separated by commas, after --planets, got \"" + TEXT + "\"");
}

std::vector<int> PLANETS(const std::string& LIST) {
  bool CHOSEN[9] = {};
  std::size_t START = 0;
  for (;;) {
    const std::size_t COMMA = LIST.find(',', START);
    CHOSEN[PLANET(LIST.substr(START, COMMA == std::string::npos ? std::string::npos : COMMA - START))] = true;
    if (COMMA == std::string::npos) break;
    START = COMMA + 1;
  }
  std::vector<int> P;
  for (int N = 1; N <= 8; ++N)
    if (CHOSEN[N]) P.push_back(N);
  return P;
}

}  // namespace

TTABOPTIONS TABOPTIONS(int ARGC, char** ARGV, const char* HELP) {
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, {"-C", "--step", "--planets", "--from", "--to", "--output"},
                                  {"--cheb", "--long", "--summary"}, HELP);
  if (!O.ARGS.empty()) RUNERROR("", 0, "options only, got \"" + O.ARGS[0] + "\" (try --help)");
  TTABOPTIONS T;
  if (O.VALUES.count("-C")) T.DIR = O.VALUES.at("-C");
  T.SERIES = OPTIONFLAG(O, "--cheb");
  if (O.VALUES.count("--step")) {
    if (!T.SERIES) RUNERROR("", 0, "--step only with --cheb");
    T.STEP = YEARS(O, "--step");
    if (!(T.STEP > 0)) RUNERROR("", 0, "a step above 0 years after --step, got \"" + O.VALUES.at("--step") + "\"");
  }
  if ((T.SPAN.HASFROM = O.VALUES.count("--from") > 0)) T.SPAN.FROM = YEARS(O, "--from");
  if ((T.SPAN.HASTO = O.VALUES.count("--to") > 0)) T.SPAN.TO = YEARS(O, "--to");
  if (T.SPAN.HASFROM && T.SPAN.HASTO && T.SPAN.TO < T.SPAN.FROM)
    RUNERROR("", 0, "a time after --to no earlier than the one after --from");
  T.LAYOUT.PLANETS = O.VALUES.count("--planets") ? PLANETS(O.VALUES.at("--planets"))
                                                 : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
  T.LAYOUT.LONGFORM = OPTIONFLAG(O, "--long");
  T.SUMMARY = OPTIONFLAG(O, "--summary");
  if (T.SUMMARY && T.LAYOUT.LONGFORM) RUNERROR("", 0, "at most one of --long and --summary");
  if (O.VALUES.count("--output")) {
    T.OUTPUT = O.VALUES.at("--output");
    if (T.OUTPUT.empty()) RUNERROR("", 0, "a file name after --output");
  }
  return T;
}
