// The driver end to end: the same files as separate runs, its progress lines,
// interruption and continuation, one run per directory, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/files/unhisfil.h"
#include "tests/support/untestfx.h"

namespace {

// A line of 18 bytes and eight pairs of 79 and 77 make 1266 bytes in 17 lines, the same 17 that
// RECORDTIMES steps by. A change of the format has to change both, or the waits for a file size
// end at the wrong step.
const std::size_t RECORDSIZE = 18 + 8 * (79 + 77);  // a record of an element file
// Two lines of 16 bytes and 48 of 77 make 3728 bytes, the block the fit keeps for 100 years.
const std::size_t BLOCKSIZE = 2 * 16 + 48 * 77;     // a block of the coefficient file

// A data set: synthetic terms, the J2000 state at year 0 in all three
// histories and an empty coefficient file.
struct DRIVERDIR : ::testing::Test {
  // googletest builds a new fixture for each test, so a test may spoil or extend its data set
  // without another one seeing it.
  TTEMPDIR D;
  void SetUp() override { WRITESYNTHETICDATASET(D.PATH()); }
};

// The files of a directory with the wall-clock stamps of the state records
// (checked for their form) replaced by one text.
std::map<std::string, std::string> WITHOUTSTAMPS(const std::string& DIR) {
  std::map<std::string, std::string> FILES = SNAPSHOT(DIR);
  // A stamp of another form doesn't match and stays in the text, so it still shows up as a
  // difference when two directories are compared.
  const std::regex STAMP("  [0-3][0-9]\\.[01][0-9]\\.[0-9]{4}  [0-2][0-9]h[0-5][0-9]m[0-6][0-9]s\r\n");
  FILES["yearnons.txt"] = std::regex_replace(FILES["yearnons.txt"], STAMP, "  STAMP\r\n");
  return FILES;
}

// The times of the records of an element file, years.
std::vector<long> RECORDTIMES(const std::string& TEXT) {
  const std::vector<std::string> L = CRLFLINES(TEXT);
  EXPECT_EQ(L.size() % 17, 0u);
  std::vector<long> T;
  // stol skips leading blanks and stops at the decimal point, so "100.000" gives 100. The bound
  // leaves out an incomplete last record, which the check above has already reported without
  // ending the test.
  for (std::size_t K = 0; K + 17 <= L.size(); K += 17) T.push_back(std::stol(L[K]));
  return T;
}

// A program started in the background with its output kept in files.
class TBACKGROUND {
 public:
  // The argument array is built and stdio flushed before the fork. Output still buffered at that
  // point would exist in both processes, and the child's freopen would write it a second time.
  TBACKGROUND(const std::string& DIR, const std::string& PROGRAM, const std::vector<std::string>& ARGS) {
    std::vector<char*> ARGV = ARGVOF(PROGRAM, ARGS);
    std::fflush(nullptr);
    PID = fork();
    if (PID == 0) {
      if (chdir(DIR.c_str()) != 0 || !std::freopen(OUT.FILE("out").c_str(), "w", stdout) ||
          !std::freopen(OUT.FILE("err").c_str(), "w", stderr))
        _exit(126);
      // execv returns only when it fails. _exit then ends the child without the exit handlers and
      // buffers it inherited from the test process; 126 stands for a failed setup, 127 for a
      // program that couldn't be started.
      execv(PROGRAM.c_str(), ARGV.data());
      _exit(127);
    }
  }
  // Reached with PID still set when an assertion leaves the test early. The body runs before OUT
  // is destroyed, so the program has ended and been collected before the directory with its output
  // goes.
  ~TBACKGROUND() {
    if (PID > 0) {
      kill(PID, SIGKILL);
      waitpid(PID, nullptr, 0);
    }
  }
  // A copy would hold the same PID, and two destructors would signal and collect one process.
  TBACKGROUND(const TBACKGROUND&) = delete;
  TBACKGROUND& operator=(const TBACKGROUND&) = delete;

  // Waits until FILE holds at least SIZE bytes; false when the program ended first.
  bool AWAITSIZE(const std::string& FILE, std::size_t SIZE) {
    // FILE has to exist already, since file_size throws otherwise. The size is looked at before
    // the process, so a program that wrote enough and then ended still gives true.
    while (std::filesystem::file_size(FILE) < SIZE) {
      // With WNOHANG waitpid returns 0 while the program runs. Once it returns PID the process is
      // collected and its number may be reused, so PID is cleared to keep STOP and the destructor
      // from signalling a stranger; WS keeps the status for STOP.
      if (waitpid(PID, &WS, WNOHANG) == PID) {
        PID = -1;
        return false;
      }
      usleep(1000);
    }
    return true;
  }
  // Sends SIG and waits for the end.
  TRUNRESULT STOP(int SIG) { return STOP(std::vector<int>{SIG}); }
  // Sends the signals in turn and waits for the end.
  TRUNRESULT STOP(const std::vector<int>& SIGNALS) {
    if (PID > 0) {
      // The signals go out without a pause, so the program may find both pending and take them in
      // either order.
      for (int SIG : SIGNALS) kill(PID, SIG);
      // Waiting before the files are read makes sure that the output is complete.
      waitpid(PID, &WS, 0);
      PID = -1;
    }
    // A program killed by a signal and one that exits with 128 plus its number read alike here:
    // SIGINT, number 2, gives 130 both ways.
    return {WIFEXITED(WS) ? WEXITSTATUS(WS) : 128 + WTERMSIG(WS), READFILE(OUT.FILE("out")),
            READFILE(OUT.FILE("err"))};
  }

 private:
  TTEMPDIR OUT;
  pid_t PID = -1;
  int WS = 0;
};

// A run repeated by the driver and by its own program.
struct REPEATED {
  const char* NAME;
  const char* MODE;
  const char* PROGRAM;
  const char* TARGET;
  const char* HISTORY;  // the file named by the driver's lines
  const char* FIRST;    // the history's end after the first run
  // This is regular expression text, hence the escaped point: 10100 of 15000 years is 67.3 %, and
  // 11000 of 15000 is 73.3 %.
  const char* SHARE;    // of the target then, as the progress line shows it
  const char* REACHED;  // the history's end after two runs
  std::vector<std::string> OPTIONS;  // run options, given to both alike
};

// googletest finds this function by its name and signature and uses it in messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const REPEATED& R, std::ostream* OS) { *OS << R.NAME; }

// A run covers 10100 years, so a target of 15000 lies between the first end, 10100, and the
// second, 20200. With a record every 1000 years the ends are 11000 and 22000, whole multiples of
// that spacing. A new case needs a target between its FIRST and REACHED, because the test starts
// the single program exactly twice.
const REPEATED TWORUNS[] = {
    {"forward", "forward", ORBFWD_PATH, "15000", "zearelem.txt", "10100", "67\\.3", "20200", {}},
    {"backward", "backward", ORBREV_PATH, "-15000", "xearelem.txt", "-10100", "67\\.3", "-20200", {"--reference"}},
    {"fit", "fit", ORBFIT_PATH, "15000", "yearnons.txt", "10100", "67\\.3", "20200", {"--fast", "--threads", "2"}},
    {"forwardLongStep", "forward", ORBFWD_PATH, "15000", "zearelem.txt", "10100", "67\\.3", "20200",
     {"--step", "1000"}},
    {"backwardCoarse", "backward", ORBREV_PATH, "-15000", "xearelem.txt", "-11000", "73\\.3", "-22000",
     {"--fast", "--step", "4000", "--every", "1000"}},
    {"fitLongStep", "fit", ORBFIT_PATH, "15000", "yearnons.txt", "10100", "67\\.3", "20200",
     {"--fast", "--step", "2000"}},
};

class SAMEASRUNS : public ::testing::TestWithParam<REPEATED> {};

TEST_P(SAMEASRUNS, TwoRunsInOneProcessWriteWhatTwoProgramRunsWrite) {
  const REPEATED& C = GetParam();
  TTEMPDIR BYPROGRAM, BYDRIVER;
  WRITESYNTHETICDATASET(BYPROGRAM.PATH());
  WRITESYNTHETICDATASET(BYDRIVER.PATH());
  // The second start knows the first one's result only through the files. The driver does both
  // runs in one process, so anything left in memory from its first run that affects the second
  // would appear as a difference between the directories.
  for (int K = 0; K < 2; ++K) ASSERT_EQ(RUNIN(BYPROGRAM.PATH(), C.PROGRAM, C.OPTIONS).STATUS, 0);
  std::vector<std::string> ARGS = {C.MODE, "--to", C.TARGET};
  ARGS.insert(ARGS.end(), C.OPTIONS.begin(), C.OPTIONS.end());
  const TRUNRESULT R = RUNIN(BYDRIVER.PATH(), ORBRUN_PATH, ARGS);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.ERR, "");
  EXPECT_EQ(WITHOUTSTAMPS(BYDRIVER.PATH()), WITHOUTSTAMPS(BYPROGRAM.PATH()));
  // Off a terminal: a line per run in place of the runs' own lines, then where the history ends.
  const std::string H = C.HISTORY, T = C.TARGET, E = C.REACHED;
  // Speed and durations depend on the machine, so their form alone is matched; years, shares and
  // the number of runs are fixed text.
  const std::string RATE = "[0-9.e+]+ years/s, ";
  // regex_match has to consume the whole output, so an extra or missing line fails. The share is
  // 100.0 although 20200 lies past 15000. E[0] == '-' counts as 0 or 1, so substr drops the sign
  // of a backward end: "-20200" gives "20200" years covered.
  const std::string LINES = "year " + std::string(C.FIRST) + " of " + T + " \\(from 0\\): " + C.SHARE + "% done, " +
                            RATE + "[0-9dhms]+ left\n" +
                            "year " + E + " of " + T + " \\(from 0\\): 100\\.0% done, " + RATE + "0s left\n" + H +
                            " ends at year " + E + " \\(target " + T + "\\): 2 runs, " + E.substr(E[0] == '-') +
                            " years in [0-9dhms]+\n";
  EXPECT_TRUE(std::regex_match(R.OUT, std::regex(LINES))) << R.OUT;
}

// The name becomes part of the test's name, so it has to be unique in the table and hold nothing
// but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, SAMEASRUNS, ::testing::ValuesIn(TWORUNS),
                         [](const auto& I) { return std::string(I.param.NAME); });

// A run interrupted by one signal or two and resumed by the same command.
struct INTERRUPTED {
  const char* MODE;
  const char* TARGET;
  const char* GROWS;      // the file a run appends to step by step
  std::size_t UNIT;       // its bytes per step
  std::vector<int> SIGNALS;
  const char* HISTORY;
};

void PrintTo(const INTERRUPTED& C, std::ostream* OS) { *OS << C.MODE << " " << C.SIGNALS.size(); }

// A target of 50000 takes five runs of 10100 years, ending at 50500, so a stop in the second run
// leaves work for the repeated command. The pairs of signals come in both orders.
const INTERRUPTED STOPS[] = {
    {"forward", "50000", "zearelem.txt", RECORDSIZE, {SIGINT}, "zearelem.txt"},
    {"backward", "-50000", "xearelem.txt", RECORDSIZE, {SIGTERM}, "xearelem.txt"},
    {"fit", "50000", "yearcheb.txt", BLOCKSIZE, {SIGINT}, "yearnons.txt"},
    {"forward", "50000", "zearelem.txt", RECORDSIZE, {SIGTERM, SIGINT}, "zearelem.txt"},
    {"backward", "-50000", "xearelem.txt", RECORDSIZE, {SIGINT, SIGTERM}, "xearelem.txt"},
    {"fit", "50000", "yearcheb.txt", BLOCKSIZE, {SIGTERM, SIGINT}, "yearnons.txt"},
};

class RESUMED : public ::testing::TestWithParam<INTERRUPTED> {};

// Stopped in the middle of a run, by one signal at the end of that run or by
// two at once, and continued: the files an uninterrupted command writes,
// byte for byte (the time stamps of the state records aside).
TEST_P(RESUMED, TheSameCommandEndsWithTheFilesOfAnUninterruptedOne) {
  const INTERRUPTED& C = GetParam();
  TTEMPDIR WHOLE, BROKEN;
  WRITESYNTHETICDATASET(WHOLE.PATH());
  WRITESYNTHETICDATASET(BROKEN.PATH());
  const std::vector<std::string> ARGS = {C.MODE, "--to", C.TARGET, "--threads", "1"};
  ASSERT_EQ(RUNIN(WHOLE.PATH(), ORBRUN_PATH, ARGS).STATUS, 0);
  TRUNRESULT R;
  {
    // The wait below is for 150 steps of 100 years, about year 15000, inside the second run from
    // 10100 to 20200. The braces end RUN's life before the files are used again, and a failed
    // assertion in them still kills the program through the destructor.
    TBACKGROUND RUN(BROKEN.PATH(), ORBRUN_PATH, ARGS);
    // Half-way through the second run.
    ASSERT_TRUE(RUN.AWAITSIZE(BROKEN.FILE(C.GROWS), READFILE(BROKEN.FILE(C.GROWS)).size() + 150 * C.UNIT))
        << "ended before it was stopped";
    R = RUN.STOP(C.SIGNALS);
  }
  // Two signals sent together may be taken in either order.
  std::smatch M;
  // One signal lets the run finish, while a second one abandons it, and the message tells which
  // happened. The first group captures the signal's name, the next one the year where the history
  // ends.
  const std::string LINE = C.SIGNALS.size() == 1
                               ? "orbrun: stopped by (SIG[A-Z]+): " + std::string(C.HISTORY)
                               : "orbrun: stopped at once by (SIG[A-Z]+): the unfinished run is taken back; " +
                                     std::string(C.HISTORY);
  // M keeps iterators into R.ERR, so R must stay unchanged as long as M is read; the repeated
  // command's result therefore goes into AGAIN.
  ASSERT_TRUE(std::regex_match(R.ERR, M,
                               std::regex(LINE + " ends at year (-?[0-9]+) \\(target " + C.TARGET +
                                          "\\); the same command continues from there\n")))
      << R.ERR;
  // The message names the signal that ended the program, which with two signals need not be the
  // one sent last.
  const int LAST = M[1] == "SIGINT" ? SIGINT : SIGTERM;
  EXPECT_TRUE(LAST == C.SIGNALS.back() || (C.SIGNALS.size() == 2 && LAST == C.SIGNALS[0])) << M[1];
  // That is 130 for SIGINT and 143 for SIGTERM.
  EXPECT_EQ(R.STATUS, 128 + LAST);
  // With two signals the one taken first is the other one: if the message names SIGTERM, SIGINT
  // came first and the note below must name SIGINT.
  const int TAKENFIRST = C.SIGNALS.size() == 1 ? LAST : LAST == SIGINT ? SIGTERM : SIGINT;
  const std::string FIRST = TAKENFIRST == SIGINT ? "SIGINT" : "SIGTERM";
  // After one signal the second run is finished, so the history ends at 20200; after two it is
  // taken back to the end of the first, 10100. A backward target turns the sign.
  EXPECT_EQ(std::stol(M[2]), (C.SIGNALS.size() == 1 ? 20200 : 10100) * (C.TARGET[0] == '-' ? -1 : 1))
      << "where a run ends";
  const std::string NOTE =
      FIRST + ": finishing this run, so that the history ends where a run ends; a second one stops at once\n";
  // The note is searched for rather than matched, because progress lines with varying speeds stand
  // around it.
  EXPECT_NE(R.OUT.find(NOTE), std::string::npos) << R.OUT;
  const TRUNRESULT AGAIN = RUNIN(BROKEN.PATH(), ORBRUN_PATH, ARGS);
  ASSERT_EQ(AGAIN.STATUS, 0) << AGAIN.ERR;
  EXPECT_EQ(WITHOUTSTAMPS(BROKEN.PATH()), WITHOUTSTAMPS(WHOLE.PATH()));
}

// Each mode occurs twice in STOPS, so the suffix is needed to keep the test names apart.
INSTANTIATE_TEST_SUITE_P(Stops, RESUMED, ::testing::ValuesIn(STOPS), [](const auto& I) {
  return std::string(I.param.MODE) + (I.param.SIGNALS.size() == 1 ? "OneSignal" : "TwoSignals");
});

TEST_F(DRIVERDIR, WhileOneRunWorksEveryOtherEndsAtOnce) {
  // The target is far off, so that this run is still at work while the four other programs are
  // tried.
  TBACKGROUND RUN(D.PATH(), ORBRUN_PATH, {"forward", "--to", "1000000"});
  // The data set starts with one record, so three records mean that two new ones are written and
  // the run is under way.
  ASSERT_TRUE(RUN.AWAITSIZE(D.FILE("zearelem.txt"), 3 * RECORDSIZE)) << "ended before the others started";
  // The lock is no file that could be deleted: the directory holds the data set alone.
  std::vector<std::string> NAMES;
  for (const auto& E : std::filesystem::directory_iterator(D.PATH())) NAMES.push_back(E.path().filename());
  // A lock file would make this 61. The number has to follow when WRITESYNTHETICDATASET writes
  // more or fewer files.
  EXPECT_EQ(NAMES.size(), 60u);
  EXPECT_EQ(std::count_if(NAMES.begin(), NAMES.end(), [](const std::string& N) { return N[0] == '.'; }), 0);
  // zearelem.txt is left out because the background run keeps appending to it; these three must
  // stay as they are.
  const std::map<std::string, std::string> OTHERS = {{"xearelem.txt", READFILE(D.FILE("xearelem.txt"))},
                                                     {"yearnons.txt", READFILE(D.FILE("yearnons.txt"))},
                                                     {"yearcheb.txt", READFILE(D.FILE("yearcheb.txt"))}};
  const struct {
    const char* PROGRAM;
    const char* NAME;
    std::vector<std::string> ARGS;
  } SECOND[] = {
      {ORBFWD_PATH, "orbfwd", {}},
      {ORBREV_PATH, "orbrev", {}},
      {ORBFIT_PATH, "orbfit", {}},
      {ORBRUN_PATH, "orbrun", {"backward", "--to", "-100"}},
  };
  // The programs include one that would extend the same history and others that would write
  // different files: the refusal goes by directory, not by file.
  for (const auto& S : SECOND) {
    const TRUNRESULT R = RUNIN(D.PATH(), S.PROGRAM, S.ARGS);
    EXPECT_EQ(R.STATUS, 1) << S.NAME;
    EXPECT_EQ(R.OUT, "") << S.NAME;
    EXPECT_EQ(R.ERR, std::string(S.NAME) +
                         ": another program is working in this directory; wait for it to end\n");
  }
  for (const auto& F : OTHERS) EXPECT_EQ(READFILE(D.FILE(F.first)), F.second) << F.first;
  EXPECT_EQ(RUN.STOP(SIGINT).STATUS, 130);
  // The history is read after STOP has waited for the end, so no record is half written.
  const std::vector<long> T = RECORDTIMES(READFILE(D.FILE("zearelem.txt")));
  // Record K must lie at year 100 K. A second writer would have left a year twice or out of order.
  for (std::size_t K = 0; K < T.size(); ++K) ASSERT_EQ(T[K], 100 * static_cast<long>(K)) << "one history";
}

TEST_F(DRIVERDIR, ATargetAlreadyReachedRunsNothing) {
  const auto BEFORE = SNAPSHOT(D.PATH());
  // Year 0 is where the history already ends, so the smallest backward target is met before a run
  // starts.
  const TRUNRESULT R = RUNIN(D.PATH(), ORBRUN_PATH, {"backward", "--to", "0", "-C", D.PATH()});
  EXPECT_EQ(R.STATUS, 0);
  EXPECT_EQ(R.ERR, "");
  EXPECT_EQ(R.OUT, "xearelem.txt already reaches year 0 (target 0): nothing to run\n");
  EXPECT_EQ(SNAPSHOT(D.PATH()), BEFORE);
}

TEST_F(DRIVERDIR, HelpNamesTheRunsAndTheTarget) {
  const TRUNRESULT R = RUNIN(D.PATH(), ORBRUN_PATH, {"--help"});
  EXPECT_EQ(R.STATUS, 0);
  // rfind with position 0 tests the start of the text alone, so the rest of the help may change
  // freely.
  EXPECT_EQ(R.OUT.rfind("Usage: orbrun forward|backward|fit --to YEARS", 0), 0u) << R.OUT;
}

// Mars started at e = 0.895: the runs go on past 0.9 with one warning, and
// what they write every reader reads and the next run continues.
TEST(HighEccentricity, WhatTheRunsWriteEveryReaderReadsAndTheNextRunContinues) {
  TTEMPDIR D;
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "work"}).STATUS, 0);
  const std::string W = D.FILE("work");
  // Both histories get the new eccentricity, so that the forward and backward files start from the
  // same state.
  for (const char* NAME : {"zearelem.txt", "xearelem.txt"})
    WRITEFILE(W + "/" + NAME, WITHFIELD(READFILE(W + "/" + NAME), 8, 1, "8.9500000000000000e-01"));
  const TRUNRESULT R = RUNIN(W, ORBRUN_PATH, {"forward", "--to", "50000", "--threads", "1"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  // The whole of stderr has to match, so a second warning in a later step or run would fail here.
  EXPECT_TRUE(std::regex_match(R.ERR, std::regex("orbrun: the eccentricity of planet 4 passed 0\\.15 at year 100\\.000 "
                                                 "\\(0\\.89[0-9]+\\): beyond it the series of degree 8 are off by "
                                                 "more than 1 % \\(docs/limits\\.md\\); the run goes on while it "
                                                 "stays below 1\n")))
      << R.ERR;
  long double EMAX = 0.0L;
  // E[4][2] is the eccentricity of planet 4, the value replaced above; its largest value over the
  // history is kept.
  READELEMENTRECORDS(W + "/zearelem.txt", [&](long double, const TKELALL& E, long) { EMAX = std::max(EMAX, E[4][2]); });
  // Without this check the readers below could pass on a history that stayed under 0.9 and prove
  // nothing about higher values.
  EXPECT_GT(EMAX, 0.9L) << "the case of the limit the readers had";
  // The driver's five runs end at 50500, the first run end past 50000; this one continues to
  // 60600.
  const TRUNRESULT F = RUNIN(W, ORBFWD_PATH, {"--threads", "1"});
  EXPECT_EQ(F.STATUS, 0) << F.ERR;
  const TRUNRESULT T = RUNIN(W, ORBTABLE_PATH, {"--summary", "--planets", "mars"});
  EXPECT_EQ(T.STATUS, 0) << T.ERR;
  // 60600 years at a record per century, with year 0 counted, make 607 epochs. The literal is 41
  // characters long, and the length given to substr must follow if it changes.
  EXPECT_EQ(T.OUT.substr(0, 41), "607 epochs from 0 to 60600 years from J20") << T.OUT;
  const TRUNRESULT Q = RUNIN(W, ORBFREQ_PATH, {"--terms", "1", "--no-projection"});
  EXPECT_EQ(Q.STATUS, 0) << Q.ERR;
}

// A command or a data set the driver must refuse, and its message.
struct REFUSED {
  const char* NAME;
  std::vector<std::string> ARGS;
  // Lambdas without captures convert to this plain function pointer, so a case can reach nothing
  // but the directory it is given.
  void (*SPOIL)(const TTEMPDIR&);
  const char* MESSAGE;  // the line on stderr without "orbrun: " and the line end
};

void PrintTo(const REFUSED& R, std::ostream* OS) { *OS << R.NAME; }

// Stands in the table where the data set stays whole, so that the test can call SPOIL without
// testing for null.
void NOTHING(const TTEMPDIR&) {}

// The targets include texts strtold accepts as they stand: "0x10" is 16 and "inf" is infinity,
// while 1e5000 lies beyond even an 80-bit long double, which ends near 1.2e4932. The steps fail on
// different grounds: 250 is no multiple of 100, and 20000 is one but exceeds 10100.
const REFUSED BAD[] = {
    {"NoRun", {"--to", "100"}, NOTHING, "a run: forward, backward or fit (try --help)"},
    {"UnknownRun", {"sideways", "--to", "100"}, NOTHING,
     "a run of forward, backward or fit (try --help), got \"sideways\""},
    {"TwoRuns", {"forward", "fit", "--to", "100"}, NOTHING, "one run only (try --help), got \"fit\""},
    {"NoTarget", {"forward"}, NOTHING, "a target --to YEARS (try --help)"},
    {"TargetNotANumber", {"forward", "--to", "10k"}, NOTHING,
     "a number of years from -1e12 to 1e12 after --to, got \"10k\""},
    {"TargetTooFar", {"forward", "--to", "2e12"}, NOTHING,
     "a number of years from -1e12 to 1e12 after --to, got \"2e12\""},
    {"TargetNotFinite", {"fit", "--to", "inf"}, NOTHING,
     "a number of years from -1e12 to 1e12 after --to, got \"inf\""},
    {"TargetBeyondEveryFormat", {"fit", "--to", "1e5000"}, NOTHING,
     "a number of years from -1e12 to 1e12 after --to, got \"1e5000\""},
    {"TargetInHexadecimal", {"forward", "--to", "0x10"}, NOTHING,
     "a number of years from -1e12 to 1e12 after --to, got \"0x10\""},
    {"BothPaths", {"forward", "--to", "100", "--reference", "--fast"}, NOTHING,
     "at most one of --reference and --fast"},
    {"BadThreads", {"forward", "--to", "100", "--threads", "0"}, NOTHING,
     "an integer from 1 to 256 after --threads, got \"0\""},
    {"StepNotOfWholeCenturies", {"forward", "--to", "100", "--step", "250"}, NOTHING,
     "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"250\""},
    {"StepLongerThanARun", {"fit", "--to", "100", "--step", "20000"}, NOTHING,
     "a multiple of 100 years from 100 to 10100 (a run) after --step, got \"20000\""},
    {"NegativeSpacing", {"backward", "--to", "-100", "--every", "-1000"}, NOTHING,
     "a multiple of 100 years from 100 to 10100 after --every, got \"-1000\""},
    {"ZeroSpacing", {"forward", "--to", "100", "--every", "0"}, NOTHING,
     "a multiple of 100 years from 100 to 10100 after --every, got \"0\""},
    {"SpacingOfTheFit", {"fit", "--to", "100", "--every", "1000"}, NOTHING,
     "--every only for a forward or backward run: the fit keeps blocks of 100 years"},
    {"AnotherSpacingThanTheFile", {"forward", "--to", "30000", "--every", "1000"},
     [](const TTEMPDIR& D) {
       const TKELALL E = J2000ELEMENTS();
       // It takes two records to show a spacing; these lie 100 years apart and so contradict the
       // 1000 asked for.
       WRITEFILE(D.FILE("zearelem.txt"), FORMATELEMENTS(0.0L, E) + FORMATELEMENTS(100.0L, E));
     },
     "zearelem.txt: expected a record every 1000 years (--every), found one every 100 years; continue the file "
     "with --every 100"},
    {"NoSuchDirectory", {"forward", "--to", "100", "-C", "no-such-dir"}, NOTHING,
     "no-such-dir: cannot enter the directory (No such file or directory)"},
    {"MissingHistory", {"backward", "--to", "-100"},
     [](const TTEMPDIR& D) { std::remove(D.FILE("xearelem.txt").c_str()); },
     "xearelem.txt: cannot open the file for reading"},
    {"HistoryCutShort", {"fit", "--to", "100"},
     [](const TTEMPDIR& D) {
       const std::string S = READFILE(D.FILE("yearnons.txt"));
       WRITEFILE(D.FILE("yearnons.txt"), S + S.substr(0, 400));
     },
     "yearnons.txt, line 23: expected the mean longitude (radians), found the end of the file right after "
     "\"1.753\": the file was cut"},
    {"HistoryRunningTheOtherWay", {"fit", "--to", "100"},
     [](const TTEMPDIR& D) {
       const std::string S = READFILE(D.FILE("yearnons.txt"));
       // The new time is 15 characters wide, just as many as substr(15) drops, so the remainder of
       // the record keeps its layout and the year is its one difference.
       WRITEFILE(D.FILE("yearnons.txt"), S + "       -100.000" + S.substr(15));
     },
     "yearnons.txt, line 18: expected the second record after the first (year 0.00000), found year -100.00000"},
    {"ElementsRunningTheOtherWay", {"forward", "--to", "100"},
     [](const TTEMPDIR& D) {
       WRITEFILE(D.FILE("zearelem.txt"), READFILE(D.FILE("zearelem.txt")) + FORMATELEMENTS(-100.0L, J2000ELEMENTS()));
     },
     "zearelem.txt, line 18: expected the second record after the first (year 0.00000), found year -100.00000"},
    {"TargetBehindTheStart", {"backward", "--to", "5000"}, NOTHING,
     "a target at or before year 0, where xearelem.txt starts, for a backward run, got 5000"},
    {"MissingCoefficientFile", {"fit", "--to", "100"},
     [](const TTEMPDIR& D) { std::remove(D.FILE("yearcheb.txt").c_str()); },
     "yearcheb.txt: cannot open the file for appending (No such file or directory)"},
    {"MissingTermFile", {"forward", "--to", "100"},
     [](const TTEMPDIR& D) { std::remove(D.FILE("roco0503.txt").c_str()); },
     "roco0503.txt: cannot open the file for reading"},
};

// DRIVERDIR already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base. SetUp has written the data set before the test
// body starts.
class BADDRIVE : public DRIVERDIR, public ::testing::WithParamInterface<REFUSED> {};

TEST_P(BADDRIVE, FailsWithOneLineAndChangesNothing) {
  GetParam().SPOIL(D);
  // Taken after SPOIL, so the snapshot holds the spoilt state and the comparison at the end shows
  // the driver's own changes alone.
  const auto BEFORE = SNAPSHOT(D.PATH());
  const TRUNRESULT R = RUNIN(D.PATH(), ORBRUN_PATH, GetParam().ARGS);
  EXPECT_EQ(R.STATUS, 1);
  EXPECT_EQ(R.OUT, "");
  // The text is compared exactly, which also rules out a second line of error output.
  EXPECT_EQ(R.ERR, std::string("orbrun: ") + GetParam().MESSAGE + "\n");
  EXPECT_EQ(SNAPSHOT(D.PATH()), BEFORE);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BADDRIVE, ::testing::ValuesIn(BAD),
                         [](const auto& I) { return std::string(I.param.NAME); });

}  // namespace
