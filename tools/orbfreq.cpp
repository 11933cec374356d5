// orbfreq — the fundamental secular frequencies and the leading terms of a history.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "freq/unfrqhis.h"
#include "freq/unfrqopt.h"
#include "freq/unfrqrep.h"
#include "freq/unfrqrun.h"
#include "shared/run/undirrea.h"
#include "shared/run/unrunmai.h"

namespace {

const char* const HELP =
    "Usage: orbfreq [options] [PATH...]\n"
    "Frequency analysis of a secular history: the fundamental frequencies g1..g8 and\n"
    "s1..s8 (\"/yr, s5 = 0 the invariable plane) and the leading terms (frequency,\n"
    "amplitude, phase at t = 0) of every planet's z = e exp(i varpi) and\n"
    "zeta = sin(i) exp(i Omega). A PATH is an element file or a working directory,\n"
    "whose xearelem.txt and zearelem.txt (either or both) are joined in time order;\n"
    "the default is the current directory. The records must be equally spaced.\n"
    "\nOptions:\n"
    "  --nbody FILE     read the columns of an N-body run instead: per line t (years),\n"
    "                   then a e s M omega Omega of each planet (AU, radians)\n"
    "  --from YEARS     first time of the window (default: the first record)\n"
    "  --to YEARS       last time of the window (default: the last record)\n"
    "  --terms N        terms per signal, 1 to 50 (default 10)\n"
    "  --window P       order of the cos^p window, 0 to 4 (default 1, Hann)\n"
    "  --band NU        largest |frequency| searched, \"/yr (default 80)\n"
    "  --no-projection  analyse every planet's z and zeta on their own and pick the\n"
    "                   modes by fixed rules, instead of projecting on the\n"
    "                   Laplace-Lagrange eigenvectors first\n"
    "  --axes A1,...,A8 axes (AU) of the Laplace-Lagrange eigenvectors (default: the\n"
    "                   mean axes over the window)\n"
    "  --jobs N         signals analysed at the same time, 1 to 64 (default: one per\n"
    "                   core, at most 16)\n"
    "  --csv            comma-separated values instead of the table\n"
    "  --help           this text\n";

// The files the command reads: of a directory, both element files.
std::vector<std::string> HISTORYPATHS(const TFREQCOMMAND& C) {
  // An N-body file replaces the PATH arguments altogether, as it does in BODY's choice of reader.
  if (!C.NBODY.empty()) return {C.NBODY};
  std::vector<std::string> FILES;
  for (const std::string& P : C.PATHS) {
    std::error_code E;
    // With the error code argument a path that cannot be examined counts as no directory instead
    // of throwing; it stays in the list as a file name.
    if (!std::filesystem::is_directory(P, E)) {
      FILES.push_back(P);
      continue;
    }
    // Both names are listed without a look at whether they exist: "run" gives run/xearelem.txt and
    // run/zearelem.txt.
    for (const char* NAME : {"xearelem.txt", "zearelem.txt"}) FILES.push_back((std::filesystem::path(P) / NAME).string());
  }
  return FILES;
}

void BODY(int ARGC, char** ARGV) {
  const TFREQCOMMAND C = FREQCOMMAND(ARGC, ARGV, HELP);
  THISTORY ALL;
  // READELEMENTHISTORY gets the paths unexpanded, while READUNMIXED gets the file names from
  // HISTORYPATHS. If the reader's choice of files changes, HISTORYPATHS must follow, or the two
  // would speak of different files. ALL is assigned whole, so another pass replaces the history
  // and does not add to it.
  READUNMIXED(HISTORYPATHS(C), [&] { ALL = C.NBODY.empty() ? READELEMENTHISTORY(C.PATHS) : READNBODYHISTORY(C.NBODY); });
  // The window is cut from the history in memory, and H, not ALL, goes on from here, so records
  // outside --from and --to have no part in the frequencies.
  const THISTORY H = SELECTSPAN(ALL, C.FROM, C.TO);
  const TFREQRESULT R = ANALYSEHISTORY(H, C.O);
  // Both forms are made from the same result and options; --csv changes the layout and not the
  // analysis.
  const std::string OUT = C.CSV ? FREQCSV(H.SOURCE, R, C.O) : FREQTEXT(H.SOURCE, R, C.O);
  std::fputs(OUT.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("orbfreq", [&] { BODY(argc, argv); }); }
