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
#include "terms/unoscmea.h"
#include "shared/unoptarg.h"

namespace {

const char* const HELP =
    "usage: orbinit [options] DIR\n"
    "Makes DIR (created if missing) a working directory for orbfwd, orbrev and orbfit:\n"
    "zearelem.txt and xearelem.txt holding the mean elements of the planets at J2000.0\n"
    "as the record of year 0, yearnons.txt holding the same state as an integration\n"
    "vector, an empty yearcheb.txt, and the 56 secular-term files rocoIIJJ.txt for the\n"
    "axes of that state. Either all of them are written or DIR is left unchanged.\n"
    "options:\n"
    "  --degree D  even total degree in e and s of the term files, 2 to 10 (default 10)\n"
    "  --jobs N    threads for the term files, 1 to 64 (default 2)\n"
    "  --osculating  take the J2000 elements as heliocentric osculating elements, as a\n"
    "              direct integration does, and start from their mean elements; the\n"
    "              term files are then made for the mean axes\n"
    "  --relativity  add the relativistic precession of every perihelion to the term files\n"
    "  --force     replace the history files of a directory that already has them\n"
    "  --help      this text\n";

const char* const HISTORY[] = {"zearelem.txt", "xearelem.txt", "yearnons.txt", "yearcheb.txt"};

void BODY(int ARGC, char** ARGV) {
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, {"--degree", "--jobs"}, {"--force", "--osculating", "--relativity"}, HELP);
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
  const bool OSCULATING = OPTIONFLAG(O, "--osculating");
  int ITERATIONS = 0;
  if (OSCULATING) {
    TMAPSETUP M;
    M.JOBS = static_cast<int>(JOBS);
    const TKELALL OSC = EA;
    ITERATIONS = OSCULATINGTOMEANELEMENTS(OSC, M, EA);
  }
  TVARALL EV;
  SINGUNELM(EA, EV);
  TAXES AXES;
  for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EA[N][1];
  TGENOPTIONS G;
  G.DEG = static_cast<int>(DEG);
  G.JOBS = static_cast<int>(JOBS);
  G.RELATIVITY = OPTIONFLAG(O, "--relativity");
  TTERMSET S = GENERATETERMS(AXES, G);
  const std::string RECORD = FORMATELEMENTS(0, EA);
  S.FILES.emplace_back("zearelem.txt", RECORD);
  S.FILES.emplace_back("xearelem.txt", RECORD);
  S.FILES.emplace_back("yearnons.txt", FORMATSTATE(0, EV, STRCURTIDA()));
  S.FILES.emplace_back("yearcheb.txt", "");
  WRITEFILESET(DIR, S.FILES);
  if (OSCULATING)
    std::printf("%s: mean elements of the J2000 state taken as osculating (%d iterations), ", DIR.c_str(),
                ITERATIONS);
  else
    std::printf("%s: J2000 start state, ", DIR.c_str());
  std::printf("term files of degree %ld%s\n", DEG, G.RELATIVITY ? " with relativity" : "");
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("orbinit", [&] { BODY(argc, argv); }); }
