// The approximation run end to end on the synthetic term set: the blocks and
// the state record it appends, their agreement with the same integration done
// in process, the accuracy of the series against the integrator's dense
// output, and its refusal of bad input without touching any file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <csignal>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "fit/unchefil.h"
#include "fit/ungetida.h"
#include "fit/unorcheb.h"
#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unevergo.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unrunloo.h"
#include "shared/files/unsecafi.h"
#include "tests/support/untestfx.h"

namespace {

std::string FIXED(long YEARS, const char* FORMAT) {
  char B[32];
  std::snprintf(B, sizeof B, FORMAT, static_cast<double>(YEARS));
  return B;
}

// What the run must produce, computed in this process with the same library
// calls from the last record of a state file.
struct TREFERENCE {
  std::string BLOCKS;  // the coefficient blocks, as text
  long double ENDT;    // end of the last step, days
  TVARALL ENDV;        // state there
  // Worst ratio, over all blocks, components and sample times, of the
  // distance between the file's series and the dense output to its bound.
  double WORSTRATIO;
};

// Integrates from the start (TC years, EV) and checks the blocks of
// D/yearcheb.txt from block FIRSTBLOCK (0 the first) on against the dense output.
// Notes:
//   The bound for component n is what a degree-2 fit on the Lobatto points
//   can miss, 2 (|c_3| + ... + |c_8|) from a degree-8 fit of the same step
//   (the dropped terms plus their aliases), plus the rounding of the three
//   printed coefficients to 15 significant digits, 5e-15 of each at most.
TREFERENCE REFERENCE(const TTEMPDIR& D, long double TC, const TVARALL& EV, int FIRSTBLOCK) {
  TREFERENCE R{};
  char OLD[4096];
  EXPECT_NE(getcwd(OLD, sizeof OLD), nullptr);
  EXPECT_EQ(chdir(D.PATH().c_str()), 0);
  FORFACTOM();
  RESECTXT();
  EXPECT_EQ(chdir(OLD), 0);
  int KP = 0, K8 = 0;
  TPONT PO, PO8;
  TCHER VR, VR8;
  TPOCOEF PC, PC8;
  POINTSFORAPPROX(2, KP, PO, VR, PC);
  POINTSFORAPPROX(8, K8, PO8, VR8, PC8);
  TTEXTIN FC(D.FILE("yearcheb.txt"));
  TCHEBBLOCK B;
  for (int I = 0; I < FIRSTBLOCK; ++I) READCHEBBLOCK(FC, B);
  RUNSTEPS(JULIANC, TC * DAYSINYEAR, EV, 15, 3,
           [&](const TEVERHART& I, long double, const TVARALL&) {
             const long double BEGT = I.TBEG, ENDT = I.TEND;
             const TVARALL& BEGV = I.ZEROV;
             TOCHEBYSHEVCOEF(I, 2, KP, PO, VR, BEGT, ENDT, BEGV, PC);
             R.BLOCKS += FORMATCHEBBLOCK(BEGT / DAYSINYEAR, ENDT / DAYSINYEAR, PC);
             R.ENDT = ENDT;
             R.ENDV = I.VECTV;
             TOCHEBYSHEVCOEF(I, 8, K8, PO8, VR8, BEGT, ENDT, BEGV, PC8);
             READCHEBBLOCK(FC, B);
             EXPECT_EQ(B.TSTART * DAYSINYEAR, BEGT);
             EXPECT_EQ(B.TEND * DAYSINYEAR, ENDT);
             for (long double F : {0.05L, 0.2L, 0.37L, 0.5L, 0.81L, 0.96L}) {
               TVARALL V;
               VARFROMPOLINOM(I, F * JULIANC, BEGV, V);
               for (int N = 1; N <= MAXVAR; ++N) {
                 long double TAIL = 0.0L;
                 for (int M = 3; M <= 8; ++M) TAIL += std::fabs(PC8[M][N]);
                 const long double PRINTED =
                     5e-15L * (std::fabs(B.C[N][0]) + std::fabs(B.C[N][1]) + std::fabs(B.C[N][2]));
                 const long double BOUND = 2.0L * TAIL + PRINTED + 1e-18L;
                 const long double ERR = std::fabs(CHEBVALUE(B, N, (BEGT + F * JULIANC) / DAYSINYEAR) - V[N]);
                 EXPECT_LE(ERR, BOUND) << "component " << N << " in the step from "
                                       << static_cast<double>(BEGT / DAYSINYEAR);
                 R.WORSTRATIO = std::max(R.WORSTRATIO, static_cast<double>(ERR / BOUND));
               }
             }
           });
  EXPECT_TRUE(FC.ATEND()) << "no blocks beyond the run's";
  return R;
}

// A data set: synthetic terms, a state file with one record at year 0 and an
// empty coefficient file.
struct FITDIR : ::testing::Test {
  TTEMPDIR D;
  std::string START;
  void SetUp() override {
    WRITESYNTHETICTERMS(D.PATH());
    START = J2000STATERECORD();
    WRITEFILE(D.FILE("yearnons.txt"), START);
    WRITEFILE(D.FILE("yearcheb.txt"), "");
  }
};

// Checks the layout of COUNT appended blocks, the first starting at FIRST years.
void EXPECTBLOCKS(const std::string& APPENDED, long FIRST, int COUNT) {
  const std::vector<std::string> L = CRLFLINES(APPENDED);
  ASSERT_EQ(L.size(), 50u * COUNT);
  const std::regex FIELDS("(  [ -][0-9]\\.[0-9]{14}e[+-][0-9]{2}){3}");
  for (int B = 0; B < COUNT; ++B) {
    ASSERT_EQ(L[50 * B], FIXED(FIRST + 100 * B, "%14.3f")) << "block " << B;
    ASSERT_EQ(L[50 * B + 1], FIXED(FIRST + 100 * (B + 1), "%14.3f")) << "block " << B;
    for (int I = 0; I < 48; ++I) {
      const std::string& C = L[50 * B + 2 + I];
      ASSERT_EQ(C.size(), 75u) << C;
      ASSERT_EQ(C.substr(0, 6), "  " + std::to_string(I / 8 + 1) + "  " + std::to_string(I % 8 + 1)) << C;
      ASSERT_TRUE(std::regex_match(C.substr(6), FIELDS)) << C;
    }
  }
}

// Checks one appended state record at YEARS, stamped between two clock readings.
void EXPECTSTATERECORD(const std::string& APPENDED, long YEARS, std::time_t BEFORE, std::time_t AFTER) {
  const std::vector<std::string> L = CRLFLINES(APPENDED);
  ASSERT_EQ(L.size(), 17u);
  ASSERT_EQ(L[0].size(), 49u);
  EXPECT_EQ(L[0].substr(0, 26), FIXED(YEARS, "%15.3f") + std::string(11, ' '));
  bool INTIME = false;
  for (std::time_t T = BEFORE; T <= AFTER; ++T) {
    std::tm LOCAL{};
    localtime_r(&T, &LOCAL);
    INTIME = INTIME || L[0].substr(26) == FORMATTIDA(LOCAL);
  }
  EXPECT_TRUE(INTIME) << "stamp \"" << L[0].substr(26) << "\" is the time of the run";
  for (int I = 1; I <= 16; ++I) {
    ASSERT_EQ(L[I].size(), 77u) << L[I];
    EXPECT_EQ(L[I].substr(75), " " + std::to_string((I + 1) / 2));
  }
}

std::string PROGRESS(long FIRST) {
  std::string S;
  for (int K = 0; K < 10; ++K) S += FIXED(FIRST + 1000 * K, "%15.3f") + "\n";
  return S;
}

TEST_F(FITDIR, TwoRunsAppendBlocksAndOneStateRecordEach) {
  std::time_t BEFORE = std::time(nullptr);
  TRUNRESULT R = RUNIN(D.PATH(), ORBFIT_PATH);
  std::time_t AFTER = std::time(nullptr);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.ERR, "");
  EXPECT_EQ(R.OUT, PROGRESS(1000));
  const std::string CHEB = READFILE(D.FILE("yearcheb.txt"));
  EXPECTBLOCKS(CHEB, 0, 101);
  const std::string STATE = READFILE(D.FILE("yearnons.txt"));
  ASSERT_EQ(STATE.substr(0, START.size()), START);
  EXPECTSTATERECORD(STATE.substr(START.size()), 10100, BEFORE, AFTER);

  BEFORE = std::time(nullptr);
  R = RUNIN(D.PATH(), ORBFIT_PATH);
  AFTER = std::time(nullptr);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.OUT, PROGRESS(11100));
  const std::string CHEB2 = READFILE(D.FILE("yearcheb.txt"));
  ASSERT_EQ(CHEB2.substr(0, CHEB.size()), CHEB);
  EXPECTBLOCKS(CHEB2.substr(CHEB.size()), 10100, 101);
  const std::string STATE2 = READFILE(D.FILE("yearnons.txt"));
  ASSERT_EQ(STATE2.substr(0, STATE.size()), STATE);
  EXPECTSTATERECORD(STATE2.substr(STATE.size()), 20200, BEFORE, AFTER);
}

TEST_F(FITDIR, FilesHoldTheInProcessIntegrationAndFitTheDenseOutput) {
  // Same start, same equations, same steps: the blocks and the final record
  // must be the very text the library gives for that integration.
  long double TC;
  TVARALL EV;
  READLASTSTATE(D.FILE("yearnons.txt"), TC, EV);
  ASSERT_EQ(RUNIN(D.PATH(), ORBFIT_PATH).STATUS, 0);
  const TREFERENCE REF = REFERENCE(D, TC, EV, 0);
  EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")), REF.BLOCKS);
  const std::string STATE = READFILE(D.FILE("yearnons.txt"));
  const std::string STAMP = STATE.substr(START.size() + 26, 23);
  EXPECT_EQ(STATE.substr(START.size()), FORMATSTATE(REF.ENDT / DAYSINYEAR, REF.ENDV, STAMP));
  EXPECT_EQ(REF.ENDT, 10100 * DAYSINYEAR);
  // Both parts of the bound are reached: 0.89 of it where the fit's tail
  // dominates (e cos(varpi) of Saturn), 0.95 where the printed digits do
  // (the mean longitudes, some 1e5 radians).
  EXPECT_GT(REF.WORSTRATIO, 0.5) << "the bound is near the measured error";

  // A second run starts from the 17-digit record the first one stored.
  const std::size_t FIRSTLENGTH = READFILE(D.FILE("yearcheb.txt")).size();
  READLASTSTATE(D.FILE("yearnons.txt"), TC, EV);
  EXPECT_EQ(TC, 10100.0L);
  ASSERT_EQ(RUNIN(D.PATH(), ORBFIT_PATH).STATUS, 0);
  const TREFERENCE REF2 = REFERENCE(D, TC, EV, 101);
  EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")).substr(FIRSTLENGTH), REF2.BLOCKS);
  const std::string STATE2 = READFILE(D.FILE("yearnons.txt"));
  EXPECT_EQ(STATE2.substr(STATE.size()),
            FORMATSTATE(REF2.ENDT / DAYSINYEAR, REF2.ENDV, STATE2.substr(STATE.size() + 26, 23)));
}

// A run killed once some blocks are out leaves whole blocks and the old
// state; the next run drops those blocks and leaves exactly the files of a
// run that was never stopped (the time stamp aside). Killed after COUNT
// blocks or more.
void KILLAFTERBLOCKS(const TTEMPDIR& D, std::size_t COUNT, const std::string& START) {
  const std::size_t BLOCKSIZE = 2 * 16 + 48 * 77;
  const pid_t PID = fork();
  if (PID == 0) {
    if (chdir(D.PATH().c_str()) != 0 || !std::freopen("/dev/null", "w", stdout)) _exit(126);
    execl(ORBFIT_PATH, ORBFIT_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  int WS = 0;
  bool ENDED = false;
  while (!(ENDED = waitpid(PID, &WS, WNOHANG) == PID) &&
         std::filesystem::file_size(D.FILE("yearcheb.txt")) < COUNT * BLOCKSIZE)
    usleep(200);
  if (!ENDED) {
    kill(PID, SIGKILL);
    waitpid(PID, &WS, 0);
  }
  ASSERT_TRUE(WIFSIGNALED(WS)) << "the run ended before it was stopped";
  const std::string CHEB = READFILE(D.FILE("yearcheb.txt"));
  ASSERT_EQ(CHEB.size() % BLOCKSIZE, 0u);
  EXPECTBLOCKS(CHEB, 0, static_cast<int>(CHEB.size() / BLOCKSIZE));
  EXPECT_EQ(READFILE(D.FILE("yearnons.txt")), START);
}

TEST_F(FITDIR, RunStoppedEarlyLeavesWholeBlocksAndTheOldState) {
  // Killed once its first blocks are out: each block reached the file whole
  // or not at all, and the final record was not written.
  KILLAFTERBLOCKS(D, 3, START);
}

// The state file without the stamps of its time lines.
std::string WITHOUTSTAMPS(const std::string& STATE) {
  return std::regex_replace(STATE, std::regex("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}  [0-9]{2}h[0-9]{2}m[0-9]{2}s"),
                            "STAMP");
}

TEST_F(FITDIR, AStoppedRunAndItsRerunLeaveTheFilesOfAnUninterruptedRun) {
  TTEMPDIR WHOLE;
  WRITESYNTHETICTERMS(WHOLE.PATH());
  WRITEFILE(WHOLE.FILE("yearnons.txt"), START);
  WRITEFILE(WHOLE.FILE("yearcheb.txt"), "");
  ASSERT_EQ(RUNIN(WHOLE.PATH(), ORBFIT_PATH).STATUS, 0);
  const std::string CHEB = READFILE(WHOLE.FILE("yearcheb.txt"));
  const std::string STATE = WITHOUTSTAMPS(READFILE(WHOLE.FILE("yearnons.txt")));
  const std::size_t BLOCKSIZE = CHEB.size() / 101;

  // Killed for real after 40 blocks.
  KILLAFTERBLOCKS(D, 40, START);
  TRUNRESULT R = RUNIN(D.PATH(), ORBFIT_PATH);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")), CHEB);
  EXPECT_EQ(WITHOUTSTAMPS(READFILE(D.FILE("yearnons.txt"))), STATE);

  // Stopped after 1, 57 and all 101 blocks (a kill just before the final
  // state), the same blocks left as the uninterrupted run wrote them.
  for (std::size_t K : {std::size_t(1), std::size_t(57), std::size_t(101)}) {
    WRITEFILE(D.FILE("yearnons.txt"), START);
    WRITEFILE(D.FILE("yearcheb.txt"), CHEB.substr(0, K * BLOCKSIZE));
    R = RUNIN(D.PATH(), ORBFIT_PATH);
    ASSERT_EQ(R.STATUS, 0) << K << ": " << R.ERR;
    EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")), CHEB) << K;
    EXPECT_EQ(WITHOUTSTAMPS(READFILE(D.FILE("yearnons.txt"))), STATE) << K;
  }

  // Two runs' worth: the rerun of the second run drops only that run's blocks.
  ASSERT_EQ(RUNIN(WHOLE.PATH(), ORBFIT_PATH).STATUS, 0);
  const std::string CHEB2 = READFILE(WHOLE.FILE("yearcheb.txt"));
  WRITEFILE(D.FILE("yearcheb.txt"), CHEB2.substr(0, 140 * BLOCKSIZE));
  ASSERT_EQ(RUNIN(D.PATH(), ORBFIT_PATH).STATUS, 0);
  EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")), CHEB2);
  EXPECT_EQ(WITHOUTSTAMPS(READFILE(D.FILE("yearnons.txt"))),
            WITHOUTSTAMPS(READFILE(WHOLE.FILE("yearnons.txt"))));
}

// The backward fit through orbrun: its blocks run from the start into the
// past, each written with its earlier time first; a run stopped after some
// of them and run again leaves the files of an uninterrupted run, and the
// forward fit's files stay as they were.
TEST_F(FITDIR, TheBackwardFitGoesIntoThePastAndRestartsLikeTheForwardOne) {
  TTEMPDIR WHOLE;
  WRITESYNTHETICTERMS(WHOLE.PATH());
  for (const TTEMPDIR* X : {&WHOLE, &D}) {
    WRITEFILE(X->FILE("yearnons.txt"), START);
    WRITEFILE(X->FILE("yearcheb.txt"), "");
    WRITEFILE(X->FILE("xearnons.txt"), START);
  }
  WRITEFILE(WHOLE.FILE("xearcheb.txt"), "");
  TRUNRESULT R = RUNIN(WHOLE.PATH(), ORBRUN_PATH, {"fit", "--to", "-100", "--threads", "2"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  const std::string CHEB = READFILE(WHOLE.FILE("xearcheb.txt"));
  const std::string STATE = WITHOUTSTAMPS(READFILE(WHOLE.FILE("xearnons.txt")));
  const std::size_t BLOCKSIZE = CHEB.size() / 101;
  EXPECT_EQ(CHEB.substr(0, 32), "      -100.000\r\n         0.000\r\n");
  EXPECT_EQ(CHEB.substr(100 * BLOCKSIZE, 32), "    -10100.000\r\n    -10000.000\r\n");
  EXPECT_EQ(STATE.substr(WITHOUTSTAMPS(START).size(), 15), "     -10100.000");
  EXPECT_EQ(READFILE(WHOLE.FILE("yearcheb.txt")), "");
  EXPECT_EQ(READFILE(WHOLE.FILE("yearnons.txt")), START);
  for (std::size_t K : {std::size_t(57), std::size_t(101)}) {
    WRITEFILE(D.FILE("xearnons.txt"), START);
    WRITEFILE(D.FILE("xearcheb.txt"), CHEB.substr(0, K * BLOCKSIZE));
    R = RUNIN(D.PATH(), ORBRUN_PATH, {"fit", "--to", "-100", "--threads", "2"});
    ASSERT_EQ(R.STATUS, 0) << K << ": " << R.ERR;
    EXPECT_EQ(READFILE(D.FILE("xearcheb.txt")), CHEB) << K;
    EXPECT_EQ(WITHOUTSTAMPS(READFILE(D.FILE("xearnons.txt"))), STATE) << K;
  }
  // A block out of the chain is named, and nothing is written.
  WRITEFILE(D.FILE("xearnons.txt"), START);
  WRITEFILE(D.FILE("xearcheb.txt"), CHEB.substr(BLOCKSIZE, BLOCKSIZE));
  R = RUNIN(D.PATH(), ORBRUN_PATH, {"fit", "--to", "-100", "--threads", "2"});
  EXPECT_EQ(R.STATUS, 1);
  EXPECT_EQ(R.ERR, "orbrun: xearcheb.txt, line 1: expected a block ending at year 0.000, the time of the last state\n");
  EXPECT_EQ(READFILE(D.FILE("xearcheb.txt")), CHEB.substr(BLOCKSIZE, BLOCKSIZE));
}

// One way to spoil a data set, and the message it must give.
struct BADINPUT {
  const char* NAME;
  void (*SPOIL)(const TTEMPDIR&, const std::string& START);
  const char* MESSAGE;  // the line on stderr without "orbfit: " and the line end
  const char* ARG;      // command-line argument, or "" for none
};

std::string REPLACEAT(std::string S, std::size_t POS, const std::string& TO) { return S.replace(POS, TO.size(), TO); }

const BADINPUT BAD[] = {
    {"MissingStateFile",
     [](const TTEMPDIR& D, const std::string&) { std::remove(D.FILE("yearnons.txt").c_str()); },
     "yearnons.txt: cannot open the file for reading", ""},
    {"MissingCoefficientFile",
     [](const TTEMPDIR& D, const std::string&) { std::remove(D.FILE("yearcheb.txt").c_str()); },
     "yearcheb.txt: cannot open the file for appending (No such file or directory)", ""},
    {"UnreadableNumber",
     [](const TTEMPDIR& D, const std::string& S) {
       // Line 4 starts at 49 + 2 + 77 + 2 + 77 + 2 = 209; its second field's first digit is at 209 + 28.
       WRITEFILE(D.FILE("yearnons.txt"), REPLACEAT(S, 209 + 28, "x"));
     },
     nullptr, ""},
    {"RecordCutShort",
     [](const TTEMPDIR& D, const std::string& S) { WRITEFILE(D.FILE("yearnons.txt"), S + S.substr(0, 400)); },
     "yearnons.txt, line 23: expected the mean longitude (radians), found the end of the file right after "
     "\"1.753\": the file was cut", ""},
    {"BlankLineAfterLastRecord",
     [](const TTEMPDIR& D, const std::string& S) { WRITEFILE(D.FILE("yearnons.txt"), S + "\r\n\r\n"); },
     "yearnons.txt, line 20: expected the time of a record (years), found the end of the file", ""},
    {"EmptyStateFile", [](const TTEMPDIR& D, const std::string&) { WRITEFILE(D.FILE("yearnons.txt"), ""); },
     "yearnons.txt, line 1: expected the time of a record (years), found the end of the file", ""},
    {"CoefficientFileWithoutLineEnd",
     [](const TTEMPDIR& D, const std::string&) { WRITEFILE(D.FILE("yearcheb.txt"), "         0.000"); },
     "yearcheb.txt, line 1: expected a line end CR LF", ""},
    {"StrayArgument", [](const TTEMPDIR&, const std::string&) {}, "a known option (try --help), got \"-x\"",
     "-x"},
};

class BADFIT : public FITDIR, public ::testing::WithParamInterface<BADINPUT> {};

TEST_P(BADFIT, FailsWithOneLineAndChangesNothing) {
  GetParam().SPOIL(D, START);
  const auto BEFORE = SNAPSHOT(D.PATH());
  const TRUNRESULT R = RUNIN(D.PATH(), ORBFIT_PATH, *GetParam().ARG ? std::vector<std::string>{GetParam().ARG} : std::vector<std::string>{});
  EXPECT_EQ(R.STATUS, 1);
  EXPECT_EQ(R.OUT, "");
  ASSERT_EQ(std::count(R.ERR.begin(), R.ERR.end(), '\n'), 1) << R.ERR;
  if (GetParam().MESSAGE)
    EXPECT_EQ(R.ERR, std::string("orbfit: ") + GetParam().MESSAGE + "\n");
  else
    EXPECT_TRUE(std::regex_match(R.ERR, std::regex("orbfit: yearnons\\.txt, line 4: expected .*\n"))) << R.ERR;
  EXPECT_EQ(SNAPSHOT(D.PATH()), BEFORE);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BADFIT, ::testing::ValuesIn(BAD),
                         [](const auto& I) { return std::string(I.param.NAME); });

}  // namespace
