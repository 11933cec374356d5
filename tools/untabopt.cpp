/*
 * Turns the command line into the settings of a table run. PARSEOPTIONS separates the words, and
 * TABOPTIONS then converts each value and refuses bad ones and combinations that contradict each
 * other. YEARS and PLANETS do the conversions for times and planet lists. Only the settings are
 * filled in here; no table data is read.
 */
#include "tools/untabopt.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "shared/run/unoptarg.h"
#include "shared/core/unrunerr.h"

namespace {

// A finite number of years after an option.
long double YEARS(const TOPTIONS& O, const std::string& NAME) {
  // at() throws when the option is absent, so callers test count() first.
  const std::string& TEXT = O.VALUES.at(NAME);
  std::size_t USED;
  bool RANGE;
  const long double V = HELDSTRTOLD(TEXT, USED, RANGE);
  // The whole text must be used up: for "12abc" the character at USED is a letter, so it is
  // refused. Infinite values and NaN are refused as well.
  if (TEXT.empty() || TEXT[USED] != '\0' || !std::isfinite(V))
    RUNERROR("", 0, "a number of years after " + NAME + ", got \"" + TEXT + "\"");
  return V;
}

// One planet by number or by name, in any case.
int PLANET(const std::string& TEXT) {
  std::string LOWER;
  // The cast to unsigned char is required, as tolower is undefined for negative character values.
  for (char C : TEXT) LOWER += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  for (int N = 1; N <= 8; ++N) {
    std::string NAME = TABPLANETNAME(N);
    for (char& C : NAME) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    // The match is exact apart from case: "EARTH" and "3" both give 3, but "03" or a name with a
    // space is refused.
    if (LOWER == NAME || LOWER == std::to_string(N)) return N;
  }
  RUNERROR("", 0, "planets 1 to 8 or their names, separated by commas, after --planets, got \"" + TEXT + "\"");
}

std::vector<int> PLANETS(const std::string& LIST) {
  // Flags by planet number, with index 0 unused. They drop repeats and restore the order: "5,3,3"
  // gives 3, 5.
  bool CHOSEN[9] = {};
  std::size_t START = 0;
  for (;;) {
    const std::size_t COMMA = LIST.find(',', START);
    // The last piece runs to the end of the list. A trailing comma leaves an empty piece, which
    // PLANET refuses.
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
  const TOPTIONS O =
      PARSEOPTIONS(ARGC, ARGV, {"-C", "--step", "--planets", "--from", "--to", "--output", "--time-unit", "--plane"},
                   {"--cheb", "--long", "--summary", "--ages"}, HELP);
  if (!O.ARGS.empty()) RUNERROR("", 0, "options only, got \"" + O.ARGS[0] + "\" (try --help)");
  TTABOPTIONS T;
  if (O.VALUES.count("-C")) T.DIR = O.VALUES.at("-C");
  T.SERIES = OPTIONFLAG(O, "--cheb");
  // An assignment, not a comparison: it records whether --step was given and tests that at once.
  if ((T.HASSTEP = O.VALUES.count("--step") > 0)) {
    T.STEP = YEARS(O, "--step");
    if (!(T.STEP > 0)) RUNERROR("", 0, "a step above 0 years after --step, got \"" + O.VALUES.at("--step") + "\"");
  }
  if ((T.SPAN.HASFROM = O.VALUES.count("--from") > 0)) T.SPAN.FROM = YEARS(O, "--from");
  if ((T.SPAN.HASTO = O.VALUES.count("--to") > 0)) T.SPAN.TO = YEARS(O, "--to");
  // Equal ends pass, giving a range of a single time.
  if (T.SPAN.HASFROM && T.SPAN.HASTO && T.SPAN.TO < T.SPAN.FROM)
    RUNERROR("", 0, "a time after --to no earlier than the one after --from");
  T.LAYOUT.PLANETS = O.VALUES.count("--planets") ? PLANETS(O.VALUES.at("--planets"))
                                                 : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
  T.LAYOUT.LONGFORM = OPTIONFLAG(O, "--long");
  T.SUMMARY = OPTIONFLAG(O, "--summary");
  if (T.SUMMARY && T.LAYOUT.LONGFORM) RUNERROR("", 0, "at most one of --long and --summary");
  T.LAYOUT.TIME.AGES = OPTIONFLAG(O, "--ages");
  // Ages default to kyr. This must stay ahead of --time-unit, which overrides it: --ages with
  // --time-unit Myr ends in Myr.
  if (T.LAYOUT.TIME.AGES) {
    T.LAYOUT.TIME.UNIT = "kyr";
    T.LAYOUT.TIME.YEARS = 1000.0L;
  }
  if (O.VALUES.count("--time-unit")) {
    const std::string& U = O.VALUES.at("--time-unit");
    if (U == "yr" || U == "kyr" || U == "Myr") {
      T.LAYOUT.TIME.UNIT = U;
      T.LAYOUT.TIME.YEARS = U == "yr" ? 1.0L : U == "kyr" ? 1000.0L : 1e6L;
    } else {
      RUNERROR("", 0, "a time unit of yr, kyr or Myr after --time-unit, got \"" + U + "\"");
    }
  }
  // The summary prints plain years from J2000, so even --time-unit yr is refused with it.
  if (T.SUMMARY && (T.LAYOUT.TIME.AGES || O.VALUES.count("--time-unit")))
    RUNERROR("", 0, "--time-unit and --ages for the CSV table, not with --summary");
  if (O.VALUES.count("--plane")) {
    const std::string& P = O.VALUES.at("--plane");
    if (P != "ecliptic" && P != "invariable")
      RUNERROR("", 0, "a plane of ecliptic or invariable after --plane, got \"" + P + "\"");
    T.LAYOUT.INVARIABLE = P == "invariable";
  }
  if (O.VALUES.count("--output")) {
    T.OUTPUT = O.VALUES.at("--output");
    if (T.OUTPUT.empty()) RUNERROR("", 0, "a file name after --output");
  }
  return T;
}
