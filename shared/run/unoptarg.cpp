/*
 * Sorts a command line into operands, options with values and flags, and converts texts to
 * numbers. PARSEOPTIONS keeps the values as text; OPTIONINTEGER and OPTIONFLAG look them up later
 * by name. TOREAL judges the outcome of HELDSTRTOLD, which leaves the floating-point state as it
 * found it.
 */
#include "shared/run/unoptarg.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fenv.h>

#include "shared/core/unrunerr.h"

namespace {

bool KNOWN(const std::vector<std::string>& LIST, const std::string& X) {
  return std::find(LIST.begin(), LIST.end(), X) != LIST.end();
}

}  // namespace

TOPTIONS PARSEOPTIONS(int ARGC, char** ARGV, const std::vector<std::string>& WITHVALUE,
                      const std::vector<std::string>& FLAGS, const char* HELP) {
  TOPTIONS O;
  bool OPERANDSONLY = false;
  for (int K = 1; K < ARGC; ++K) {
    std::string A = ARGV[K];
    // A lone "-" is an operand, but "-5" counts as an option unless "--" came before it.
    if (OPERANDSONLY || A.size() < 2 || A[0] != '-') {
      O.ARGS.push_back(A);
      continue;
    }
    if (A == "--") {
      OPERANDSONLY = true;
      continue;
    }
    if (A == "--help" || A == "-h") {
      std::fputs(HELP, stdout);
      std::exit(0);
    }
    std::string VALUE;
    bool HASVALUE = false;
    // The first "=" splits, so "--x=a=b" has the value "a=b".
    const std::size_t EQ = A.find('=');
    if (EQ != std::string::npos) {
      VALUE = A.substr(EQ + 1);
      A = A.substr(0, EQ);
      HASVALUE = true;
    }
    if (KNOWN(WITHVALUE, A)) {
      if (!HASVALUE) {
        if (K + 1 >= ARGC) RUNERROR("", 0, "a value after " + A + " (try --help)");
        // The next argument is taken as it stands, even one that begins with "-".
        VALUE = ARGV[++K];
      }
      if (!O.VALUES.emplace(A, VALUE).second) RUNERROR("", 0, "the option " + A + " at most once");
    } else if (KNOWN(FLAGS, A) && !HASVALUE) {
      if (KNOWN(O.FLAGS, A)) RUNERROR("", 0, "the option " + A + " at most once");
      O.FLAGS.push_back(A);
    } else {
      // A flag given with "=" ends here too.
      RUNERROR("", 0, "a known option (try --help), got \"" + std::string(ARGV[K]) + "\"");
    }
  }
  return O;
}

long OPTIONINTEGER(const TOPTIONS& O, const std::string& NAME, long LO, long HI, long DEFAULT) {
  auto IT = O.VALUES.find(NAME);
  if (IT == O.VALUES.end()) return DEFAULT;
  const char* S = IT->second.c_str();
  char* END = nullptr;
  errno = 0;
  const long V = std::strtol(S, &END, 10);
  // An empty text leaves END at its terminator, so it needs a test of its own.
  if (*S == '\0' || *END != '\0' || errno != 0 || V < LO || V > HI)
    RUNERROR("", 0, "an integer from " + std::to_string(LO) + " to " + std::to_string(HI) + " after " +
                        NAME + ", got \"" + IT->second + "\"");
  return V;
}

long double HELDSTRTOLD(const std::string& TEXT, std::size_t& USED, bool& RANGE) {
  fenv_t ENV;
  // Clears the exception flags and holds traps off; fesetenv below drops whatever the conversion
  // raised.
  feholdexcept(&ENV);
  char* END = nullptr;
  errno = 0;
  const long double X = std::strtold(TEXT.c_str(), &END);
  RANGE = errno == ERANGE;
  fesetenv(&ENV);
  USED = static_cast<std::size_t>(END - TEXT.c_str());
  return X;
}

bool TOREAL(const std::string& TEXT, long double& X) {
  // strtold would skip leading blanks, so they are refused first.
  if (TEXT.empty() || TEXT.find_first_of(" \t\n") != std::string::npos) return false;
  std::size_t USED;
  bool RANGE;
  X = HELDSTRTOLD(TEXT, USED, RANGE);
  // strtold also accepts "inf" and "nan", which isfinite refuses.
  return TEXT[USED] == '\0' && !RANGE && std::isfinite(X);
}

bool OPTIONFLAG(const TOPTIONS& O, const std::string& NAME) { return KNOWN(O.FLAGS, NAME); }
