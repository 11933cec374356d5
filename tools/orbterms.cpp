// orbterms — writes the 56 secular-term files "rocoIIJJ.txt" and their series record into a directory.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "fit/ungetida.h"
#include "shared/core/unallcon.h"
#include "shared/run/undirlok.h"
#include "shared/run/undirrea.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unoptarg.h"
#include "shared/core/unrunerr.h"
#include "shared/run/unrunmai.h"
#include "shared/files/unserrec.h"
#include "shared/files/unworkdi.h"
#include "terms/set/undirset.h"
#include "terms/set/ungenopt.h"
#include "terms/set/ungenrec.h"
#include "terms/set/ungenter.h"
#include "terms/start/unjstart.h"

namespace fs = std::filesystem;

namespace {

// An option is known to the program only if it stands both here and in the lists that BODY hands
// to PARSEOPTIONS. Apart from --help, the two agree name for name, so a new option needs both
// edits.
const char* const HELP =
    "Usage: orbterms [options] DIR\n"
    "Writes the 56 secular-term files rocoIIJJ.txt for the runs into DIR (created if\n"
    "missing): the doubly averaged direct interaction of every ordered pair of\n"
    "planets, truncated at a total degree in e and s, exact at the semi-major axes\n"
    "of a start state, with the secular terms of second order in the masses of nine\n"
    "pairs (the near-commensurable Jupiter-Saturn, Saturn-Uranus and Uranus-Neptune,\n"
    "Mercury, Venus, Earth and Mars each with Jupiter, Venus-Earth and Earth-Mars)\n"
    "and the relativistic precession of the perihelia;\n"
    "and the series record series.txt saying so. Either all files\n"
    "are written or DIR is left unchanged, even if the program is killed. A directory\n"
    "whose history has grown beyond its start records is refused without --force.\n"
    "\nOptions:\n"
    "  --degree D      even total degree in e and s, 2 to 10 (default 8)\n"
    "  --elements FILE take the axes from the last record of an elements file\n"
    "                  (zearelem.txt, xearelem.txt)\n"
    "  --state FILE    take the axes from the last record of a state file (yearnons.txt)\n"
    "  --start NAME    the axes of a built-in J2000 table: simon1994 (the default),\n"
    "                  or jpl-table1\n"
    "  --no-relativity leave out the relativistic precession of the perihelia\n"
    "                  (--relativity, the default, puts it in)\n"
    "  --first-order   leave out the second-order terms\n"
    "  --plain-divisors  divide the second-order terms by k.n alone, without the\n"
    "                  secular rates of the perihelia and nodes at the start\n"
    "  --jobs N        threads, 1 to 64 (default 2)\n"
    "  --force         replace the series under a history; the history stays, the old\n"
    "                  term files and series record move into DIR/backup-YYYYMMDD-HHMMSS,\n"
    "                  and the new record names the records from which the new series hold\n"
    "  --no-backup     with --force: delete the old term files instead\n"
    "  --help          this text\n";

// The last record of each history of DIR, as the place from which new series hold.
std::string HISTORYENDS(const fs::path& DIR) {
  // Entries are joined in a fixed order: the two element files, then the state file. A file that
  // is not there adds nothing, so with only xearelem.txt and yearnons.txt present the text holds
  // two entries and one comma.
  std::string S;
  for (const char* NAME : {"zearelem.txt", "xearelem.txt"}) {
    const fs::path P = DIR / NAME;
    std::error_code E;
    // With an error code the test does not throw, and a path that cannot be examined counts as
    // absent.
    if (!fs::exists(P, E)) continue;
    long double T;
    TKELALL EA;
    READLASTELEMENTS(P.string(), T, EA);
    // The separator goes in front of every entry but the first. The conversion of NAME to a string
    // is needed because two character pointers cannot be added.
    S += (S.empty() ? "" : ", ") + std::string(NAME) + " after year " + FIXEDPOINT(T, 0, 5);
  }
  std::error_code E;
  if (fs::exists(DIR / "yearnons.txt", E)) {
    long double T;
    TVARALL EV;
    READLASTSTATE((DIR / "yearnons.txt").string(), T, EV);
    S += (S.empty() ? "" : ", ") + std::string("yearnons.txt after year ") + FIXEDPOINT(T, 0, 3);
  }
  return S;
}

// Runs in a fixed order: check the options, lock the directory and look for histories, read the
// axes, generate the terms in memory, and only then hand all texts to WRITEFILESET. Keep anything
// that can fail ahead of that call, so that a failure leaves the old series in place.
void BODY(int ARGC, char** ARGV) {
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, {"--degree", "--elements", "--state", "--jobs", "--start"},
                                  {"--force", "--no-backup", "--relativity", "--no-relativity", "--first-order",
                                   "--plain-divisors"},
                                  HELP);
  if (O.ARGS.size() != 1) RUNERROR("", 0, "one directory to write into (try --help)");
  const std::string DIR = DIRECTORYPATH(O.ARGS[0]);
  // Not const, because the branch for built-in start tables below still fills in G.RATES before
  // the terms are generated.
  TGENOPTIONS G = GENOPTIONSOF(O);
  // Each count is 0 or 1, so a sum above 1 means that two sources of the axes were named. None at
  // all is allowed and selects the built-in default.
  if (O.VALUES.count("--elements") + O.VALUES.count("--state") + O.VALUES.count("--start") > 1)
    RUNERROR("", 0, "at most one of --elements, --state and --start");
  const bool FORCE = OPTIONFLAG(O, "--force");
  if (OPTIONFLAG(O, "--no-backup") && !FORCE) RUNERROR("", 0, "--no-backup only with --force");

  std::error_code E;
  bool HISTORY = false;
  // Declared outside the block so that the lock object lives until BODY returns, past
  // WRITEFILESET. It stays empty when DIR is not yet a directory.
  std::optional<TDIRLOCK> LOCK;  // no run may work on the files while they are replaced
  if (fs::is_directory(DIR, E)) {
    LOCK.emplace(DIR);
    for (const std::string& NAME : HISTORYFILES) {
      const fs::path P = fs::path(DIR) / NAME;
      if (!HOLDSHISTORY(P.string())) continue;
      // Without --force the first file with a history ends the run. With it the loop goes on and
      // only notes that a history exists.
      if (!FORCE)
        RUNERROR(P.string(), 0,
                 "expected no history beyond the start record under the series to replace (--force "
                 "replaces the series all the same and keeps the old ones in a backup folder)");
      // Decides two things further down: which starting point the record names, and whether a
      // backup folder is wanted.
      HISTORY = true;
    }
  }

  TAXES AXES;
  std::string AXESFROM;
  if (O.VALUES.count("--elements")) {
    long double T;
    TKELALL EA;
    const std::string FILE = O.VALUES.at("--elements");
    // T and EA are declared outside and captured by reference, so what the callback reads is still
    // there after READUNMIXED returns.
    READUNMIXED({FILE}, [&] { READLASTELEMENTS(FILE, T, EA); });
    // Entry 1 of a planet's elements is taken as its axis, whereas the state vector below holds
    // the eight axes in its own first entries, EV[1] to EV[8].
    for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EA[N][1];
    AXESFROM = "the last record of " + O.VALUES.at("--elements");
  } else if (O.VALUES.count("--state")) {
    long double T;
    TVARALL EV;
    const std::string FILE = O.VALUES.at("--state");
    READUNMIXED({FILE}, [&] { READLASTSTATE(FILE, T, EV); });
    for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EV[N];
    AXESFROM = "the last record of " + O.VALUES.at("--state");
  } else {
    const TBUILTINSTART START =
        O.VALUES.count("--start") ? BUILTINSTARTNAMED(O.VALUES.at("--start")) : SIMON1994;
    TKELALL EA;
    STARTJ2000(EA, START);
    for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EA[N][1];
    // The rates come from the same elements as the axes and must be set before GENERATETERMS and
    // GENERATEDRECORD read G. The other two branches leave G.RATES as GENOPTIONSOF returned it.
    G.RATES = SLOWANGLERATES(EA, G.RELATIVITY);
    AXESFROM = BUILTINSTARTNAME(START);
  }
  TTERMSET S = GENERATETERMS(AXES, G);
  const std::string FROM = HISTORY ? HISTORYENDS(DIR) : "the start records";
  TSERIESRECORD SR = GENERATEDRECORD(G, AXES, "orbterms", STRCURTIDA(), FROM);
  SR.OPTIONS.emplace_back("axes-of", AXESFROM);
  // The record joins the term files in S.FILES, so that one WRITEFILESET call puts out both and
  // the record cannot describe a different set.
  S.FILES.emplace_back(SERIESRECORD, FORMATSERIESRECORD(SR));
  // A name is made only when a history was found and --no-backup is absent. With --force on a
  // directory without a history it stays empty, and the closing message then mentions no backup.
  const std::string BACKUP = HISTORY && !OPTIONFLAG(O, "--no-backup") ? NEWBACKUPNAME(DIR) : "";
  WRITEFILESET(DIR, S.FILES, BACKUP);
  std::printf("degree %d, terms per planet:", G.DEG);
  for (int N = 1; N <= MAXIPA; ++N) std::printf(" %ld", S.ROWS[N]);
  // The temporary path lives until the printf call ends, so its c_str() stays valid for the
  // output.
  if (!BACKUP.empty()) std::printf("; the old term files are in %s", (fs::path(DIR) / BACKUP).c_str());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("orbterms", [&] { BODY(argc, argv); }); }
