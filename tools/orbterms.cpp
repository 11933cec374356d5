// orbterms — writes the 56 secular-term files "rocoIIJJ.txt" into a directory.
#include <cstdio>
#include <string>

#include "shared/unallcon.h"
#include "shared/unhisfil.h"
#include "shared/unrunerr.h"
#include "terms/undirset.h"
#include "terms/ungenter.h"
#include "terms/unjstart.h"
#include "shared/unoptarg.h"

namespace {

const char* const HELP =
    "usage: orbterms [options] DIR\n"
    "Writes the 56 secular-term files rocoIIJJ.txt for the runs into DIR (created if\n"
    "missing): the doubly averaged direct interaction of every ordered pair of\n"
    "planets, truncated at a total degree in e and s, exact at the semi-major axes\n"
    "of a start state. Either all 56 files are written or DIR is left unchanged.\n"
    "options:\n"
    "  --degree D      even total degree in e and s, 2 to 10 (default 10)\n"
    "  --elements FILE take the axes from the last record of an elements file\n"
    "                  (zearelem.txt, xearelem.txt)\n"
    "  --state FILE    take the axes from the last record of a state file (yearnons.txt)\n"
    "                  (default: the mean axes at J2000.0)\n"
    "  --relativity    add the relativistic precession of every perihelion\n"
    "  --jobs N        threads, 1 to 64 (default 2)\n"
    "  --help          this text\n";

void BODY(int ARGC, char** ARGV) {
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, {"--degree", "--elements", "--state", "--jobs"}, {"--relativity"}, HELP);
  if (O.ARGS.size() != 1) RUNERROR("", 0, "one directory to write into (try --help)");
  const long DEG = OPTIONINTEGER(O, "--degree", 2, 10, DEFAULTDEGREE);
  if (DEG % 2 != 0) RUNERROR("", 0, "an even degree after --degree, got " + std::to_string(DEG));
  const long JOBS = OPTIONINTEGER(O, "--jobs", 1, 64, 2);
  if (O.VALUES.count("--elements") && O.VALUES.count("--state"))
    RUNERROR("", 0, "at most one of --elements and --state");

  TAXES AXES;
  if (O.VALUES.count("--elements")) {
    long double T;
    TKELALL EA;
    READLASTELEMENTS(O.VALUES.at("--elements"), T, EA);
    for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EA[N][1];
  } else if (O.VALUES.count("--state")) {
    long double T;
    TVARALL EV;
    READLASTSTATE(O.VALUES.at("--state"), T, EV);
    for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EV[N];
  } else {
    TKELALL EA;
    STARTJ2000(EA);
    for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EA[N][1];
  }
  TGENOPTIONS G;
  G.DEG = static_cast<int>(DEG);
  G.JOBS = static_cast<int>(JOBS);
  G.RELATIVITY = OPTIONFLAG(O, "--relativity");
  const TTERMSET S = GENERATETERMS(AXES, G);
  WRITEFILESET(O.ARGS[0], S.FILES);
  std::printf("degree %ld, terms per planet:", DEG);
  for (int N = 1; N <= MAXIPA; ++N) std::printf(" %ld", S.ROWS[N]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("orbterms", [&] { BODY(argc, argv); }); }
