// orbinit — makes a ready working directory: the J2000 start state and the secular-term files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "fit/ungetida.h"
#include "shared/unallcon.h"
#include "shared/unhisfil.h"
#include "shared/unrunerr.h"
#include "shared/untheleg.h"
#include "terms/undirset.h"
#include "terms/ungenter.h"
#include "terms/unjstart.h"
#include "shared/unoptarg.h"

namespace {

const char* const HELP =
    "usage: orbinit [options] DIR\n"
    "Makes DIR (created if missing) a working directory for orbfwd, orbrev and orbfit:\n"
    "zearelem.txt and xearelem.txt holding the mean elements of the planets at J2000.0\n"
    "as the record of year 0, yearnons.txt holding the same state as an integration\n"
    "vector, an empty yearcheb.txt, and the 56 secular-term files rocoIIJJ.txt for the\n"
    "J2000 axes (with the second-order terms of the near-commensurable pairs). Either\n"
    "all of them are written or DIR is left unchanged.\n"
    "options:\n"
    "  --degree D  even total degree in e and s of the term files, 2 to 10 (default 10)\n"
    "  --jobs N    threads for the term files, 1 to 64 (default 2)\n"
    "  --force     replace the history files of a directory that already has them\n"
    "  --first-order\n"
    "              term files without the second-order terms\n"
    "  --help      this text\n";

const char* const HISTORY[] = {"zearelem.txt", "xearelem.txt", "yearnons.txt", "yearcheb.txt"};

void BODY(int ARGC, char** ARGV) {
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, {"--degree", "--jobs"}, {"--force", "--first-order"}, HELP);
  if (O.ARGS.size() != 1) RUNERROR("", 0, "one directory to make (try --help)");
  const std::string DIR = O.ARGS[0];
  const long DEG = OPTIONINTEGER(O, "--degree", 2, 10, DEFAULTDEGREE);
  if (DEG % 2 != 0) RUNERROR("", 0, "an even degree after --degree, got " + std::to_string(DEG));
  const long JOBS = OPTIONINTEGER(O, "--jobs", 1, 64, 2);
  if (!OPTIONFLAG(O, "--force"))
    for (const char* NAME : HISTORY) {
      std::error_code E;
      const std::filesystem::path P = std::filesystem::path(DIR) / NAME;
      if (std::filesystem::exists(P, E))
        RUNERROR(P.string(), 0, "no history in the directory to make (it has one; --force replaces it)");
    }

  TKELALL EA;
  STARTJ2000(EA);
  TVARALL EV;
  SINGUNELM(EA, EV);
  TAXES AXES;
  for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EA[N][1];
  TTERMSET S = GENERATETERMS(AXES, {static_cast<int>(DEG), static_cast<int>(JOBS), !OPTIONFLAG(O, "--first-order")});
  const std::string RECORD = FORMATELEMENTS(0, EA);
  S.FILES.emplace_back("zearelem.txt", RECORD);
  S.FILES.emplace_back("xearelem.txt", RECORD);
  S.FILES.emplace_back("yearnons.txt", FORMATSTATE(0, EV, STRCURTIDA()));
  S.FILES.emplace_back("yearcheb.txt", "");
  WRITEFILESET(DIR, S.FILES);
  std::printf("%s: J2000 start state, term files of degree %ld\n", DIR.c_str(), DEG);
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("orbinit", [&] { BODY(argc, argv); }); }
