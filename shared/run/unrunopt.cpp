#include "shared/run/unrunopt.h"

#include "shared/core/unrunerr.h"
#include "shared/files/unserrec.h"

const char* const RUNOPTIONHELP =
    "  --reference  sum the series term by term, the plain way\n"
    "  --fast       a restructured evaluation, equal to a few units in the last place\n"
    "  --threads N  threads that read the series and form the sums (default: one per core)\n";

const std::vector<std::string> RUNVALUEOPTIONS = {"--threads"};
const std::vector<std::string> RUNFLAGOPTIONS = {"--reference", "--fast"};

TRUNOPTIONS RUNOPTIONS(int ARGC, char** ARGV, const char* HELP) {
  // The help ends with what the series record of the directory says.
  std::string FULLHELP = HELP;
  for (int K = 1; K < ARGC; ++K)
    if (std::string(ARGV[K]) == "--help" || std::string(ARGV[K]) == "-h") FULLHELP += SERIESNOTE();
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, RUNVALUEOPTIONS, RUNFLAGOPTIONS, FULLHELP.c_str());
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
  return R;
}
