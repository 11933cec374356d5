#include "shared/run/unrundrv.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/core/unallcon.h"
#include "shared/run/undirlok.h"
#include "shared/run/unoptarg.h"
#include "shared/run/unprogre.h"
#include "shared/core/unrunerr.h"

namespace {

constexpr long double MAXTARGET = 1e12L;  // years either way

// The signal that asked the work to stop at the end of the current run, and
// the one that asked it to stop at once; 0 while none has.
volatile std::sig_atomic_t STOPSIGNAL = 0;
volatile std::sig_atomic_t STOPNOW = 0;

// After a second signal, a third ends the process as it would without a handler.
void ONSTOP(int SIG) {
  if (STOPSIGNAL == 0) {
    STOPSIGNAL = SIG;
    return;
  }
  STOPNOW = SIG;
  struct sigaction SA;
  std::memset(&SA, 0, sizeof SA);
  SA.sa_handler = SIG_DFL;
  sigaction(SIGINT, &SA, nullptr);
  sigaction(SIGTERM, &SA, nullptr);
}

// SIGINT and SIGTERM only note that the work should stop, for the life of
// the object. A signal ignored on entry (a job started in the background by
// a shell without job control) stays ignored.
class TSTOPSIGNALS {
 public:
  TSTOPSIGNALS() {
    STOPSIGNAL = 0;
    STOPNOW = 0;
    struct sigaction SA;
    std::memset(&SA, 0, sizeof SA);
    SA.sa_handler = ONSTOP;
    // Interrupted reads and writes go on.
    SA.sa_flags = SA_RESTART;
    sigemptyset(&SA.sa_mask);
    for (int K = 0; K < 2; ++K) {
      sigaction(SIGNALS[K], nullptr, &OLD[K]);
      if (OLD[K].sa_handler != SIG_IGN) sigaction(SIGNALS[K], &SA, nullptr);
    }
  }
  ~TSTOPSIGNALS() {
    for (int K = 0; K < 2; ++K) sigaction(SIGNALS[K], &OLD[K], nullptr);
  }
  TSTOPSIGNALS(const TSTOPSIGNALS&) = delete;
  TSTOPSIGNALS& operator=(const TSTOPSIGNALS&) = delete;

 private:
  static constexpr int SIGNALS[2] = {SIGINT, SIGTERM};
  struct sigaction OLD[2];
};

// The value of --to, years.
// Notes:
//   Converted with the floating-point traps held, so that a number too large
//   for any format is refused as a bad target rather than trapped.
long double TARGETOF(const std::string& TEXT) {
  static const std::regex DECIMAL("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
  long double V = 0.0L;
  bool GOOD = std::regex_match(TEXT, DECIMAL);
  if (GOOD) {
    std::size_t USED;
    bool RANGE;
    V = HELDSTRTOLD(TEXT, USED, RANGE);
    GOOD = !RANGE && std::fabs(V) <= MAXTARGET;
  }
  if (!GOOD) RUNERROR("", 0, "a number of years from -1e12 to 1e12 after --to, got \"" + TEXT + "\"");
  return V;
}

// The run named on the command line.
TDRIVEMODE MODEOF(const std::string& NAME) {
  if (NAME == "forward") return TDRIVEMODE::FORWARD;
  if (NAME == "backward") return TDRIVEMODE::BACKWARD;
  if (NAME == "fit") return TDRIVEMODE::FIT;
  RUNERROR("", 0, "a run of forward, backward or fit (try --help), got \"" + NAME + "\"");
}

// True while AT has not reached TARGET going in the direction SENSE.
bool SHORTOF(long double AT, long double TARGET, int SENSE) { return SENSE * (TARGET - AT) > 0.0L; }

const char* SIGNALNAME(int SIG) { return SIG == SIGINT ? "SIGINT" : "SIGTERM"; }

// The length of a file, bytes; -1 when it is not there (the run reports that).
long long FILESIZE(const std::string& NAME) {
  struct stat ST;
  return stat(NAME.c_str(), &ST) == 0 ? ST.st_size : -1;
}

void CUTBACK(const std::string& NAME, long long SIZE) {
  if (truncate(NAME.c_str(), static_cast<off_t>(SIZE)) != 0)
    RUNERROR(NAME, 0, std::string("cannot cut the file back (") + std::strerror(errno) + ")");
}

}  // namespace

TDRIVEROPTIONS DRIVEROPTIONS(int ARGC, char** ARGV, const char* HELP) {
  std::vector<std::string> WITHVALUE = RUNVALUEOPTIONS;
  WITHVALUE.insert(WITHVALUE.end(), {"--to", "-C"});
  const TOPTIONS O = PARSEOPTIONS(ARGC, ARGV, WITHVALUE, RUNFLAGOPTIONS, HELP);
  if (O.ARGS.empty()) RUNERROR("", 0, "a run: forward, backward or fit (try --help)");
  if (O.ARGS.size() > 1) RUNERROR("", 0, "one run only (try --help), got \"" + O.ARGS[1] + "\"");
  TDRIVEROPTIONS R;
  R.MODE = MODEOF(O.ARGS[0]);
  const auto TO = O.VALUES.find("--to");
  if (TO == O.VALUES.end()) RUNERROR("", 0, "a target --to YEARS (try --help)");
  R.TARGET = TARGETOF(TO->second);
  const auto DIR = O.VALUES.find("-C");
  if (DIR != O.VALUES.end()) R.DIR = DIR->second;
  R.RUN = RUNOPTIONSOF(O);
  if (R.MODE == TDRIVEMODE::FIT && O.VALUES.count("--every"))
    RUNERROR("", 0, "--every only for a forward or backward run: the fit keeps blocks of 100 years");
  return R;
}

int DRIVERUNS(const TDRIVENRUN& RUN, const TDRIVEROPTIONS& O) {
  if (chdir(O.DIR.c_str()) != 0)
    RUNERROR(O.DIR, 0, std::string("cannot enter the directory (") + std::strerror(errno) + ")");
  const TDIRLOCK LOCK;
  const char* const HISTORY = RUN.FILE.c_str();
  const char* const WAY = RUN.SENSE > 0 ? "forward" : "backward";
  long double FIRST, START;
  RUN.READHISTORY(FIRST, START);
  if (SHORTOF(O.TARGET, FIRST, RUN.SENSE))
    RUNERROR("", 0, std::string("a target ") + (RUN.SENSE > 0 ? "at or after" : "at or before") + " year " +
                        YEARSTEXT(FIRST) + ", where " + HISTORY + " starts, for a " + WAY + " run, got " +
                        YEARSTEXT(O.TARGET));
  if (!SHORTOF(START, O.TARGET, RUN.SENSE)) {
    std::printf("%s already reaches year %s (target %s): nothing to run\n", HISTORY, YEARSTEXT(START).c_str(),
                YEARSTEXT(O.TARGET).c_str());
    return 0;
  }

  const TSTOPSIGNALS SIGNALS;
  PREPARERUNS(O.RUN);
  TPROGRESS P(START, O.TARGET, isatty(STDOUT_FILENO) == 1);
  long double AT = START;
  int RUNS = 0;
  bool NOTED = false;
  while (SHORTOF(AT, O.TARGET, RUN.SENSE) && STOPSIGNAL == 0) {
    const long double FROM = AT;
    const long long SIZE = FILESIZE(RUN.GROWS);
    const bool WHOLE = RUN.ONERUN(
        [&](long double ENDT) {
          AT = ENDT / DAYSINYEAR;
          P.STEP(AT);
          if (STOPSIGNAL != 0 && !NOTED) {
            P.NOTE(std::string(SIGNALNAME(STOPSIGNAL)) +
                   ": finishing this run, so that the history ends where a run ends; a second one stops at once");
            NOTED = true;
          }
        },
        [] { return STOPNOW == 0; });
    if (!WHOLE) {
      // Its records go: the same command writes them again, bit for bit.
      if (SIZE >= 0) CUTBACK(RUN.GROWS, SIZE);
      P.END();
      std::fprintf(stderr,
                   "orbrun: stopped at once by %s: the unfinished run is taken back; %s ends at year %s (target "
                   "%s); the same command continues from there\n",
                   SIGNALNAME(STOPNOW), HISTORY, YEARSTEXT(FROM).c_str(), YEARSTEXT(O.TARGET).c_str());
      return 128 + STOPNOW;
    }
    ++RUNS;
    P.RUN(AT);
  }
  P.END();
  if (SHORTOF(AT, O.TARGET, RUN.SENSE)) {
    std::fprintf(stderr,
                 "orbrun: stopped by %s: %s ends at year %s (target %s); the same command continues from there\n",
                 SIGNALNAME(STOPSIGNAL), HISTORY, YEARSTEXT(AT).c_str(), YEARSTEXT(O.TARGET).c_str());
    return 128 + STOPSIGNAL;
  }
  std::printf("%s ends at year %s (target %s): %d run%s, %s years in %s\n", HISTORY, YEARSTEXT(AT).c_str(),
              YEARSTEXT(O.TARGET).c_str(), RUNS, RUNS == 1 ? "" : "s", YEARSTEXT(std::fabs(AT - START)).c_str(),
              DURATIONTEXT(P.SECONDS()).c_str());
  return 0;
}
