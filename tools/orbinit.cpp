// orbinit — makes a ready working directory: the J2000 start state and the secular-term files.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "fit/ungetida.h"
#include "shared/core/unallcon.h"
#include "shared/run/undirlok.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unoptarg.h"
#include "shared/core/unrunerr.h"
#include "shared/run/unrunmai.h"
#include "shared/files/unserrec.h"
#include "shared/engine/untheleg.h"
#include "shared/files/unworkdi.h"
#include "terms/set/undirset.h"
#include "terms/set/ungenopt.h"
#include "terms/set/ungenrec.h"
#include "terms/set/ungenter.h"
#include "terms/start/unjstart.h"
#include "terms/start/unoscmea.h"
#include "terms/set/unownsta.h"

namespace fs = std::filesystem;

namespace {

const char* const HELP =
    "Usage: orbinit [options] DIR\n"
    "Makes DIR (created if missing) a working directory for orbfwd, orbrev and orbfit:\n"
    "zearelem.txt and xearelem.txt holding the mean elements of the planets at J2000.0\n"
    "(by default the true mean elements of Simon et al. 1994)\n"
    "as the record of year 0, yearnons.txt and xearnons.txt holding the same state as\n"
    "an integration vector for the fit forward and backward, empty yearcheb.txt and\n"
    "xearcheb.txt, the 56 secular-term files rocoIIJJ.txt for the axes of that state\n"
    "(with the second-order terms of nine pairs of planets) and the series record\n"
    "series.txt saying how they were made.\n"
    "Either all of them are written or DIR is left unchanged, even if the program is\n"
    "killed.\n"
    "\nOptions:\n"
    "  --degree D    even total degree in e and s of the term files, 2 to 10 (default 8)\n"
    "  --jobs N      threads for the term files, 1 to 64 (default 2)\n"
    "  --start NAME  the table of J2000 elements: simon1994 (default), or jpl-table1,\n"
    "                JPL's Table 1 taken as mean elements (with --no-relativity\n"
    "                --plain-divisors the default data set of earlier versions, byte\n"
    "                for byte)\n"
    "  --table FILE  start from a table of elements at J2000 of one's own: lines\n"
    "                \"PLANET a e I L varpi Omega\" (AU, degrees, J2000 ecliptic), mean\n"
    "                elements (osculating with --osculating)\n"
    "  --vectors FILE  start from heliocentric state vectors at J2000: a line \"frame\n"
    "                ecliptic\" (J2000 ecliptic and equinox) or \"frame equator\" (ICRF),\n"
    "                then lines \"PLANET x y z vx vy vz\" (AU, AU/day); their osculating\n"
    "                elements are taken to mean elements\n"
    "  --osculating  take the J2000 elements as heliocentric osculating elements, as a\n"
    "                direct integration does, and start from their mean elements; the\n"
    "                term files are then made for the mean axes\n"
    "  --no-relativity  leave the relativistic precession of the perihelia out of the\n"
    "                term files (--relativity, the default, puts it in)\n"
    "  --first-order term files without the second-order terms\n"
    "  --plain-divisors  divide the second-order terms by k.n alone, without the\n"
    "                secular rates of the perihelia and nodes (the earlier theory)\n"
    "  --force       replace the history, term files and series record of a directory\n"
    "                that already has them; the old ones move into a new folder\n"
    "                DIR/backup-YYYYMMDD-HHMMSS\n"
    "  --no-backup   with --force: delete the old files instead\n"
    "  --help        this text\n";

// The files of a working directory that orbinit writes, those already in DIR.
std::vector<std::string> PRESENTFILES(const fs::path& DIR) {
  std::vector<std::string> PRESENT;
  for (const std::string& NAME : WORKINGFILES()) {
    std::error_code E;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is not overwritten unnoticed.
    if (fs::exists(fs::symlink_status(DIR / NAME, E))) PRESENT.push_back(NAME);
  }
  return PRESENT;
}

// Works in a fixed order: check the options, lock and inspect DIR, settle the start elements,
// build the files in memory, and write them in one call at the end. A bad option or an unreadable
// table thus stops the run before any of the working files is replaced.
void BODY(int ARGC, char** ARGV) {
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, {"--degree", "--jobs", "--start", "--table", "--vectors"},
                                  {"--force", "--no-backup", "--osculating", "--relativity", "--no-relativity",
                                   "--first-order", "--plain-divisors"},
                                  HELP);
  if (O.ARGS.size() != 1) RUNERROR("", 0, "one directory to make (try --help)");
  const std::string DIR = DIRECTORYPATH(O.ARGS[0]);
  // G is not complete yet: its RATES depend on the start elements and are filled in further down,
  // before the terms are generated.
  TGENOPTIONS G = GENOPTIONSOF(O);
  const bool FORCE = OPTIONFLAG(O, "--force");
  if (OPTIONFLAG(O, "--no-backup") && !FORCE) RUNERROR("", 0, "--no-backup only with --force");
  std::error_code E;
  std::vector<std::string> PRESENT;
  std::optional<TDIRLOCK> LOCK;  // no run may work on the files while they are replaced
  if (fs::is_directory(DIR, E)) {
    // The lock comes before the look at the files, so the list cannot go stale through another run
    // that takes the same lock. LOCK lives until BODY returns, which covers the writing too. A
    // directory that does not exist yet has nothing to lock, and PRESENT stays empty.
    LOCK.emplace(DIR);
    PRESENT = PRESENTFILES(DIR);
  }
  if (!PRESENT.empty() && !FORCE)
    RUNERROR((fs::path(DIR) / PRESENT[0]).string(), 0,
             "expected a directory without history, term files or series record (--force replaces them "
             "and keeps the old ones in a backup folder)");

  // Each count is 0 or 1, so a sum above 1 means that two sources of the start state were named.
  // With none, the built-in SIMON1994 is used.
  if (O.VALUES.count("--start") + O.VALUES.count("--table") + O.VALUES.count("--vectors") > 1)
    RUNERROR("", 0, "at most one of --start, --table and --vectors");
  // The same setup serves the reading of state vectors, through its MASSES, and the later step to
  // mean elements, so both work with one set of masses.
  TMAPSETUP M;
  M.JOBS = G.JOBS;
  TKELALL EA;
  std::string START;
  if (O.VALUES.count("--table")) {
    READELEMENTTABLE(O.VALUES.at("--table"), EA);
    START = "the elements of " + O.VALUES.at("--table");
  } else if (O.VALUES.count("--vectors")) {
    READSTATEVECTORS(O.VALUES.at("--vectors"), M.MASSES, EA);
    START = "the state vectors of " + O.VALUES.at("--vectors");
  } else {
    const TBUILTINSTART B = O.VALUES.count("--start") ? BUILTINSTARTNAMED(O.VALUES.at("--start")) : SIMON1994;
    STARTJ2000(EA, B);
    START = BUILTINSTARTNAME(B);
  }
  // State vectors describe the motion at one instant, so --vectors implies osculating elements
  // even without the flag.
  const bool OSCULATING = OPTIONFLAG(O, "--osculating") || O.VALUES.count("--vectors");
  int ITERATIONS = 0;
  if (OSCULATING) {
    // A copy, because EA receives the mean elements while the osculating ones are still the input.
    const TKELALL OSC = EA;
    ITERATIONS = OSCULATINGTOMEANELEMENTS(OSC, M, EA);
  }
  // Must follow the step to mean elements, since the rates are to belong to the state that is
  // written, and come before GENERATETERMS, which reads them from G.
  G.RATES = SLOWANGLERATES(EA, G.RELATIVITY);
  TVARALL EV;
  // EV is the same state as EA in the form of an integration vector, so the element files and the
  // state files start from one set of values.
  SINGUNELM(EA, EV);
  TAXES AXES;
  // Slot 1 is the semi-major axis. Taken after the conversion, so with --osculating the term files
  // are made for the mean axes.
  for (int N = 1; N <= MAXIPA; ++N) AXES[N] = EA[N][1];
  TTERMSET S = GENERATETERMS(AXES, G);
  // Taken once, so both state files and the series record carry the same stamp even if the clock
  // moves on in between.
  const std::string STAMP = STRCURTIDA();
  // One text for both directions: the forward and backward histories then share their record of
  // year 0 byte for byte.
  const std::string RECORD = FORMATELEMENTS(0, EA);
  S.FILES.emplace_back("zearelem.txt", RECORD);
  S.FILES.emplace_back("xearelem.txt", RECORD);
  S.FILES.emplace_back("yearnons.txt", FORMATSTATE(0, EV, STAMP));
  // Written empty instead of left out, so that with --force the series of an earlier history does
  // not stay beside the new start state.
  S.FILES.emplace_back("yearcheb.txt", "");
  S.FILES.emplace_back("xearnons.txt", FORMATSTATE(0, EV, STAMP));
  S.FILES.emplace_back("xearcheb.txt", "");
  TSERIESRECORD SR = GENERATEDRECORD(G, AXES, "orbinit", STAMP, "the start records");
  // Keeps the origin of the start state with the term files. With --table my.txt the entry reads
  // "the elements of my.txt taken as mean elements".
  SR.OPTIONS.emplace_back("start", START +
                                       (OSCULATING ? " taken as osculating, to mean elements in " +
                                                         std::to_string(ITERATIONS) + " iterations"
                                                   : " taken as mean elements"));
  S.FILES.emplace_back(SERIESRECORD, FORMATSERIESRECORD(SR));
  // The name stays empty when there is nothing to move or when --no-backup was given; the closing
  // message mentions a backup folder only for a name that is not empty.
  const std::string BACKUP = !PRESENT.empty() && !OPTIONFLAG(O, "--no-backup") ? NEWBACKUPNAME(DIR) : "";
  // All texts are complete by now and go out as one set, with the series record among them, so
  // that the terms and the record describing them change together.
  WRITEFILESET(DIR, S.FILES, BACKUP);
  if (OSCULATING)
    std::printf("%s: %s taken as osculating, to mean elements in %d iterations, ", DIR.c_str(), START.c_str(),
                ITERATIONS);
  else
    std::printf("%s: %s, ", DIR.c_str(), START.c_str());
  std::printf("term files of degree %d%s", G.DEG, G.RELATIVITY ? " with relativity" : "");
  if (!BACKUP.empty()) std::printf("; the old files are in %s", (fs::path(DIR) / BACKUP).c_str());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) { return RUNMAIN("orbinit", [&] { BODY(argc, argv); }); }
