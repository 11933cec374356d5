/*
 * Turns the argument list into one TFREQCOMMAND: the shared parser separates options, flags and
 * plain arguments, then the values are converted, checked and stored. Input that fails a check
 * goes to RUNERROR with a text saying what was expected.
 */
#include "freq/unfrqopt.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>
#include <algorithm>

#include "shared/run/unoptarg.h"
#include "shared/core/unrunerr.h"

namespace {

long double OPTIONREAL(const TOPTIONS& O, const std::string& NAME, long double DEFAULT) {
  auto IT = O.VALUES.find(NAME);
  if (IT == O.VALUES.end()) return DEFAULT;
  long double X;
  if (!TOREAL(IT->second, X)) RUNERROR("", 0, "a number after " + NAME + ", got \"" + IT->second + "\"");
  return X;
}

}  // namespace

TFREQCOMMAND FREQCOMMAND(int ARGC, char** ARGV, const char* HELP) {
  const TOPTIONS P = PARSEOPTIONS(ARGC, ARGV, {"--nbody", "--from", "--to", "--terms", "--window", "--band", "--axes", "--jobs"},
                                  {"--no-projection", "--csv"}, HELP);
  TFREQCOMMAND C;
  const long double INF = std::numeric_limits<long double>::infinity();
  C.FROM = OPTIONREAL(P, "--from", -INF);
  C.TO = OPTIONREAL(P, "--to", INF);
  // Negated so that a NaN bound fails too; equal bounds pass, as the window is inclusive.
  if (!(C.FROM <= C.TO)) RUNERROR("", 0, "--from no later than --to");
  C.O.NTERMS = static_cast<int>(OPTIONINTEGER(P, "--terms", 1, 50, 10));
  C.O.WINDOWP = static_cast<int>(OPTIONINTEGER(P, "--window", 0, 4, 1));
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. On 32 cores
  // the default is 16 jobs.
  const long CORES = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
  C.O.JOBS = static_cast<int>(OPTIONINTEGER(P, "--jobs", 1, 64, std::min(16L, CORES)));
  C.O.BAND = OPTIONREAL(P, "--band", 80);
  if (!(C.O.BAND > 0)) RUNERROR("", 0, "a frequency above 0 after --band");
  C.O.PROJECT = !OPTIONFLAG(P, "--no-projection");
  C.CSV = OPTIONFLAG(P, "--csv");
  if (P.VALUES.count("--axes")) {
    const std::string& S = P.VALUES.at("--axes");
    std::size_t START = 0;
    // Fields 1..7 must end at a comma and the eighth takes the rest, so a list of seven fails at N
    // = 7, where find gives npos.
    for (int N = 1; N <= 8; ++N) {
      const std::size_t COMMA = N < 8 ? S.find(',', START) : S.size();
      long double A;
      if (COMMA == std::string::npos || !TOREAL(S.substr(START, COMMA - START), A) || !(A > 0) ||
          (N == 8 && COMMA != S.size()))
        RUNERROR("", 0, "eight axes above 0 (AU), separated by commas, after --axes, got \"" + S + "\"");
      C.O.AXES[N] = A;
      START = COMMA + 1;
    }
    C.O.GIVENAXES = true;
  }
  if (P.VALUES.count("--nbody")) {
    if (!P.ARGS.empty()) RUNERROR("", 0, "either --nbody FILE or element files, not both");
    C.NBODY = P.VALUES.at("--nbody");
  }
  // With --nbody PATHS still becomes ".", so a caller has to look at NBODY first.
  C.PATHS = P.ARGS.empty() ? std::vector<std::string>{"."} : P.ARGS;
  return C;
}
