/*
 * Turns the command line into a TENSOPTIONS and settles it against the record of an existing
 * ensemble. ENSOPTIONS checks the values and notes in GIVEN which record settings were named by
 * the user. AGREEWITHRECORD compares just those with the record and then takes the record's
 * settings over, so a setting left out follows the ensemble and not the default.
 */
#include "ens/unensopt.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "ens/unensfil.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unforstr.h"
#include "shared/run/unoptarg.h"

namespace {

constexpr long double MAXTARGET = 1e10L;  // years either way, as the files hold times

// A multiple of 100 years from 100 to MOST.
int CENTURIESOF(const std::string& NAME, const std::string& S, long MOST) {
  long V = 0;
  // At most 8 characters, all digits, keep stol from overflowing. Signs, blanks and fractions are
  // refused: 100 and 2500 pass, while 250, +100 and 1e3 do not.
  bool GOOD = !S.empty() && S.size() <= 8;
  for (char C : S) GOOD = GOOD && C >= '0' && C <= '9';
  if (GOOD) V = std::stol(S);
  if (!GOOD || V < 100 || V > MOST || V % 100 != 0)
    RUNERROR("", 0, "a multiple of 100 years from 100 to " + std::to_string(MOST) + " after " + NAME + ", got \"" +
                        S + "\"");
  return static_cast<int>(V);
}

long double REALOF(const std::string& NAME, const std::string& S, long double LO, long double HI,
                   const std::string& RANGE) {
  std::size_t USED = 0;
  bool RANGEERR = false;
  const long double X = S.empty() ? 0.0L : HELDSTRTOLD(S, USED, RANGEERR);
  // The range is tested as a negated whole because comparisons with a NaN are false, so a NaN is
  // refused too. USED short of the length means trailing characters, as in 0.5x.
  if (S.empty() || USED != S.size() || RANGEERR || !(X >= LO && X <= HI))
    RUNERROR("", 0, "a number " + RANGE + " after " + NAME + ", got \"" + S + "\"");
  return X;
}

std::string REALTEXT(long double X) {
  char B[48];
  // 21 significant digits tell any two 80-bit extended reals apart, so AGREEWITHRECORD can compare
  // distances as text.
  std::snprintf(B, sizeof B, "%.21Lg", X);
  return B;
}

}  // namespace

TENSOPTIONS ENSOPTIONS(int ARGC, char** ARGV, const char* HELP) {
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV,
                                  {"--from", "--members", "--perturb", "--seed", "--to", "--step", "--every",
                                   "--threads", "--lyapunov", "--distance", "--thresholds", "--isa"},
                                  {"--reference", "--faithful", "--fast", "--batch", "--backward"}, HELP);
  if (O.ARGS.size() != 1) RUNERROR("", 0, "one ensemble directory (try --help)");
  TENSOPTIONS R;
  // Trailing slashes go, so runs/e1// becomes runs/e1; a lone / stays.
  R.DIR = O.ARGS[0];
  while (R.DIR.size() > 1 && R.DIR.back() == '/') R.DIR.pop_back();
  const auto HAS = [&](const char* NAME) { return O.VALUES.count(NAME) > 0; };
  // at throws for an option that was not given, so HAS must be asked first.
  const auto VALUE = [&](const char* NAME) { return O.VALUES.at(NAME); };
  const auto GIVE = [&](const char* FIELD) { R.GIVEN.emplace_back(FIELD); };
  if (HAS("--from")) {
    R.REC.FROM = VALUE("--from");
    while (R.REC.FROM.size() > 1 && R.REC.FROM.back() == '/') R.REC.FROM.pop_back();
    GIVE("from");
  }
  if (HAS("--members")) {
    R.REC.MEMBERS = OPTIONINTEGER(O, "--members", 1, 1000000, 0);
    GIVE("members");
  }
  if (HAS("--perturb")) {
    R.REC.PERTURB = VALUE("--perturb");
    GIVE("perturb");
  }
  if (HAS("--seed")) {
    const std::string S = VALUE("--seed");
    char* END = nullptr;
    // strtoull reports an overflow through errno alone, which it does not clear on success, so
    // errno is zeroed first. A leading minus is refused because strtoull would wrap -1 to
    // 18446744073709551615.
    errno = 0;
    R.REC.SEED = std::strtoull(S.c_str(), &END, 10);
    if (S.empty() || S[0] == '-' || *END != '\0' || errno != 0)
      RUNERROR("", 0, "a seed from 0 to 18446744073709551615 after --seed, got \"" + S + "\"");
    GIVE("seed");
  }
  int PATHS = 0;
  for (const char* F : {"--reference", "--faithful", "--fast", "--batch"})
    if (OPTIONFLAG(O, F)) {
      // The record holds the flag without its dashes, --fast as fast. PATHS counts the flags so
      // that two of them are refused.
      R.REC.EVALUATION = std::string(F).substr(2);
      ++PATHS;
    }
  if (PATHS > 1) RUNERROR("", 0, "at most one of --reference, --faithful, --fast and --batch");
  if (PATHS == 1) GIVE("evaluation");
  // The default is set without a GIVE, so it does not clash with an ensemble made with another
  // evaluation.
  R.REC.EVALUATION = PATHS == 1 ? R.REC.EVALUATION : "faithful";
  if (OPTIONFLAG(O, "--backward")) {
    // There is no flag for forward, so a backward ensemble can be continued without repeating
    // --backward, and GIVEN holds a direction only when it is backward.
    R.REC.SENSE = -1;
    GIVE("direction");
  }
  if (HAS("--every")) {
    R.REC.EVERY = CENTURIESOF("--every", VALUE("--every"), 1000000);
    GIVE("every");
  }
  if (HAS("--step")) {
    R.REC.STEP = CENTURIESOF("--step", VALUE("--step"), 1000000);
    GIVE("step");
  }
  if (HAS("--lyapunov")) {
    R.REC.LYAPUNOV = OPTIONINTEGER(O, "--lyapunov", 0, 1000000, 0);
    GIVE("lyapunov");
  }
  if (HAS("--distance")) {
    R.REC.DISTANCE = REALOF("--distance", VALUE("--distance"), 1e-15L, 1e-3L, "from 1e-15 to 1e-3");
    GIVE("distance");
  }
  if (HAS("--to")) {
    // The target is not put in GIVEN and not compared with the record, so each run may set its
    // own.
    R.HASTARGET = true;
    R.TARGET = REALOF("--to", VALUE("--to"), -MAXTARGET, MAXTARGET, "of years from -1e10 to 1e10");
  }
  R.THREADS = static_cast<int>(OPTIONINTEGER(O, "--threads", 1, 256, 0));
  if (HAS("--thresholds")) {
    // A list replaces the default thresholds entirely. Commas become blanks for WORDSOF, which
    // skips empty words, so 0.1,,0.3 gives two thresholds.
    R.THRESHOLDS.clear();
    std::string S = VALUE("--thresholds");
    for (char& C : S)
      if (C == ',') C = ' ';
    for (const std::string& W : WORDSOF(S)) R.THRESHOLDS.push_back(REALOF("--thresholds", W, 0.0L, 1.0L, "list of eccentricities from 0 to 1"));
    // A list of commas alone has no words; REALOF is called with an empty one just to raise its
    // usual error.
    if (R.THRESHOLDS.empty()) REALOF("--thresholds", "", 0.0L, 1.0L, "list of eccentricities from 0 to 1");
  }
  if (HAS("--isa")) {
    R.ISA = VALUE("--isa");
    if (R.ISA != "avx512" && R.ISA != "avx2" && R.ISA != "generic")
      RUNERROR("", 0, "an instruction set avx512, avx2 or generic after --isa, got \"" + R.ISA + "\"");
  }
  return R;
}

void AGREEWITHRECORD(TENSOPTIONS& O, const TENSRECORD& R, const std::string& NAME) {
  const auto GIVEN = [&](const char* F) { return std::find(O.GIVEN.begin(), O.GIVEN.end(), F) != O.GIVEN.end(); };
  // Both sides are compared as text, which also serves the message; a setting not in GIVEN is
  // passed over even where its default differs.
  const auto AGREE = [&](const char* F, const std::string& OURS, const std::string& THEIRS) {
    if (GIVEN(F) && OURS != THEIRS)
      RUNERROR(NAME, 0, std::string("expected the ") + F + " of the ensemble, " + THEIRS + ", got " + OURS +
                            " (an ensemble keeps the settings it was made with)");
  };
  AGREE("members", std::to_string(O.REC.MEMBERS), std::to_string(R.MEMBERS));
  AGREE("perturb", O.REC.PERTURB, R.PERTURB);
  AGREE("seed", std::to_string(O.REC.SEED), std::to_string(R.SEED));
  AGREE("evaluation", O.REC.EVALUATION, R.EVALUATION);
  AGREE("direction", O.REC.SENSE > 0 ? "forward" : "backward", R.SENSE > 0 ? "forward" : "backward");
  AGREE("step", std::to_string(O.REC.STEP), std::to_string(R.STEP));
  AGREE("every", std::to_string(O.REC.EVERY), std::to_string(R.EVERY));
  AGREE("lyapunov", std::to_string(O.REC.LYAPUNOV), std::to_string(R.LYAPUNOV));
  AGREE("distance", REALTEXT(O.REC.DISTANCE), REALTEXT(R.DISTANCE));
  // The assignment below overwrites the whole record, so the user's own path to the data set is
  // saved first and put back if it was given.
  const std::string FROM = O.REC.FROM;
  O.REC = R;
  if (GIVEN("from")) O.REC.FROM = FROM;  // checked by its fingerprint
}
