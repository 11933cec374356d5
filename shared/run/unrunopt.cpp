/*
 * Turns a command line into the settings of a run: evaluation path, threads, step and record
 * spacing. RUNOPTIONS parses the words and passes the result to RUNOPTIONSOF, which a program with
 * further options can call on its own parsed line. The spacing is settled before the step, because
 * the run length that follows from it is the longest step allowed.
 */
#include "shared/run/unrunopt.h"

#include "shared/core/unrunerr.h"
#include "shared/files/unserrec.h"

const char* const RUNOPTIONHELP =
    "  --reference  sum the series term by term, the plain way\n"
    "  --fast       a restructured evaluation, equal to a few units in the last place\n"
    "  --threads N  threads that read the series and form the sums (default: as many as\n"
    "               the cores that other work leaves free, up to one per core)\n"
    "  --step YEARS the integrator's step, a multiple of 100 years up to a run (default 100);\n"
    "               a longer step gives the records from its polynomial\n";

const char* const EVERYOPTIONHELP =
    "  --every YEARS  a record every YEARS, a multiple of 100 up to 10100 (default 100), the\n"
    "               spacing of the file; a run makes the fewest records that cover 10,100 years\n";

const std::vector<std::string> RUNVALUEOPTIONS = {"--threads", "--step", "--every"};

namespace {

// The value of NAME, years: a multiple of 100 from 100 to MOST (WHAT says
// why the most), 100 when not given.
int CENTURIES(const TOPTIONS& O, const std::string& NAME, long MOST, const std::string& WHAT) {
  const auto IT = O.VALUES.find(NAME);
  if (IT == O.VALUES.end()) return 100;
  const std::string& S = IT->second;
  long V = 0;
  // At most six characters, all digits: std::stol can then neither throw nor overflow, and a sign
  // or a blank is refused. "250" passes here but fails the multiple-of-100 test below.
  bool GOOD = !S.empty() && S.size() <= 6;
  for (char C : S) GOOD = GOOD && C >= '0' && C <= '9';
  if (GOOD) V = std::stol(S);
  if (!GOOD || V < 100 || V > MOST || V % 100 != 0)
    RUNERROR("", 0, "a multiple of 100 years from 100 to " + std::to_string(MOST) + WHAT + " after " + NAME +
                        ", got \"" + S + "\"");
  return static_cast<int>(V);
}

}  // namespace

// The division rounds up: at EVERY 300, (10100 + 299) / 300 gives 34 records, which cover 10200
// years.
int RECORDSPERRUN(int EVERY) { return (RUNYEARS + EVERY - 1) / EVERY; }
const std::vector<std::string> RUNFLAGOPTIONS = {"--reference", "--fast"};

TRUNOPTIONS RUNOPTIONS(int ARGC, char** ARGV, const char* HELP, bool SPACING) {
  // The help ends with what the series record of the directory says.
  std::string FULLHELP = HELP;
  for (int K = 1; K < ARGC; ++K)
    if (std::string(ARGV[K]) == "--help" || std::string(ARGV[K]) == "-h") FULLHELP += SERIESNOTE();
  std::vector<std::string> WITHVALUE = RUNVALUEOPTIONS;
  // This relies on --every being the last entry; with it gone, CENTURIES finds no value and the
  // spacing stays 100.
  if (!SPACING) WITHVALUE.pop_back();  // --every
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, WITHVALUE, RUNFLAGOPTIONS, FULLHELP.c_str());
  if (!O.ARGS.empty()) RUNERROR("", 0, "no operands (try --help), got \"" + O.ARGS[0] + "\"");
  return RUNOPTIONSOF(O);
}

TRUNOPTIONS RUNOPTIONSOF(const TOPTIONS& O) {
  if (OPTIONFLAG(O, "--reference") && OPTIONFLAG(O, "--fast"))
    RUNERROR("", 0, "at most one of --reference and --fast");
  TRUNOPTIONS R;
  if (OPTIONFLAG(O, "--reference")) R.PATH = TSECPATH::REFERENCE;
  if (OPTIONFLAG(O, "--fast")) R.PATH = TSECPATH::FAST;
  R.THREADS = static_cast<int>(OPTIONINTEGER(O, "--threads", 1, 256, 0));
  R.PLAN.EVERY = CENTURIES(O, "--every", RUNYEARS, "");
  // The length can exceed RUNYEARS: spacing 300 gives 34 * 300 = 10200, so a step of 10200 is
  // accepted there, while at spacing 100 the limit is 10100.
  const int LENGTH = RECORDSPERRUN(R.PLAN.EVERY) * R.PLAN.EVERY;
  R.PLAN.STEP = CENTURIES(O, "--step", LENGTH,
                          R.PLAN.EVERY == 100 ? " (a run)"
                                              : " (a run at --every " + std::to_string(R.PLAN.EVERY) + ")");
  return R;
}
