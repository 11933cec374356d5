// The runs under hostile conditions, end to end: file-size limits, closed
// standard streams and pipes, inputs at and beyond the bounds, broken
// coefficient files, histories out of time order, mislabelled, cut or with
// other line ends, a stale scratch folder, odd file kinds, too little
// memory, a clock in the year 10000. Each case ends as a run that works and leaves the right files, or
// as one line naming the program (and the file and line where there is
// one), a non-zero status, and the files unchanged or, for a failure during
// the integration, holding whole records and blocks only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <map>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fit/unchefil.h"
#include "shared/files/unhisfil.h"
#include "tests/support/untestfx.h"

namespace {

constexpr std::size_t RECORD = 1266;  // an element record with a 16-character time line
constexpr std::size_t BLOCK = 3728;   // a coefficient block with 14-character time lines

// A data set: synthetic terms, the J2000 record at year 0 in both element
// files and in the state file, an empty coefficient file.
struct HOSTILEDIR : ::testing::Test {
  TTEMPDIR D;
  std::string START, STATE;
  void SetUp() override {
    WRITESYNTHETICDATASET(D.PATH());
    START = J2000ELEMENTRECORD();
    STATE = J2000STATERECORD();
  }
};

// TEXT with its first line replaced by LINE.
std::string WITHFIRSTLINE(const std::string& TEXT, const std::string& LINE) {
  return LINE + TEXT.substr(TEXT.find("\r\n"));
}

// COUNT blocks of plausible coefficients, 100 years each from FROM.
std::string BLOCKS(long FROM, int COUNT) {
  std::string S;
  for (int B = 0; B < COUNT; ++B) {
    TPOCOEF PC;
    for (int M = 0; M <= 2; ++M)
      for (int N = 1; N <= 48; ++N) PC[M][N] = (M == 0 ? 1.0L : 1e-3L) * std::sin(0.7L * N + M + B);
    S += FORMATCHEBBLOCK(FROM + 100.0L * B, FROM + 100.0L * (B + 1), PC);
  }
  return S;
}

// The state of STATE in a state file of two records, one run apart, the
// last at YEARS.
std::string STATEUNTIL(const std::string& STATE, long YEARS) {
  long double T;
  TVARALL EV;
  TTEMPDIR S;
  WRITEFILE(S.FILE("s"), STATE);
  READLASTSTATE(S.FILE("s"), T, EV);
  return FORMATSTATE(YEARS - 10100, EV, "  01.01.2000  12h00m00s") + FORMATSTATE(YEARS, EV, "  01.01.2000  12h00m00s");
}

std::string LINESOF(const std::string& TEXT, std::size_t FIRST, std::size_t COUNT) {
  std::size_t A = 0;
  for (std::size_t K = 1; K < FIRST; ++K) A = TEXT.find("\r\n", A) + 2;
  std::size_t B = A;
  for (std::size_t K = 0; K < COUNT; ++K) B = TEXT.find("\r\n", B) + 2;
  return TEXT.substr(A, B - A);
}

// An element file of whole records after its start: the records appended
// number APPENDED (or any when -1), and the last ends at a 100-year step.
void EXPECTWHOLERECORDS(const std::string& PATH, long APPENDED) {
  const std::string F = READFILE(PATH);
  EXPECT_EQ(F.size() % RECORD, 0u) << PATH;
  if (APPENDED >= 0) {
    EXPECT_EQ(F.size() / RECORD, static_cast<std::size_t>(APPENDED + 1)) << PATH;
  }
  const std::vector<std::string> L = CRLFLINES(F);
  const std::string LAST = L[L.size() - 17];
  EXPECT_TRUE(std::regex_match(LAST, std::regex(" *-?[0-9]+00\\.00000"))) << LAST;
}

enum class TPROGRAM { ORBFWD, ORBREV, ORBFIT, ORBINIT };

const char* PATHOF(TPROGRAM P) {
  switch (P) {
    case TPROGRAM::ORBFWD:
      return ORBFWD_PATH;
    case TPROGRAM::ORBREV:
      return ORBREV_PATH;
    case TPROGRAM::ORBFIT:
      return ORBFIT_PATH;
    case TPROGRAM::ORBINIT:
      return ORBINIT_PATH;
  }
  return "";
}

void LIMIT(int RESOURCE, rlim_t VALUE) {
  const rlimit R{VALUE, VALUE};
  setrlimit(RESOURCE, &R);
}

struct HOSTILECASE {
  const char* NAME;
  TPROGRAM PROGRAM;
  std::function<void(const TTEMPDIR&, const HOSTILEDIR&)> SPOIL;
  std::function<void()> CHILD;  // in the child, before the program starts
  int STATUS;
  std::string ERR;  // the whole of stderr as a regular expression
  // After the run; nullptr: every file is as it was.
  std::function<void(const TTEMPDIR&, const HOSTILEDIR&)> CHECK;
  std::vector<std::string> ARGS = {};
  const char* NOTUNDERASAN = nullptr;  // why the case cannot run under AddressSanitizer
};

void PrintTo(const HOSTILECASE& C, std::ostream* OS) { *OS << C.NAME; }

const auto NOTHING = [](const TTEMPDIR&, const HOSTILEDIR&) {};

// Sets field FIELD of line LINE of FILE (an element or state file).
std::function<void(const TTEMPDIR&, const HOSTILEDIR&)> SETFIELD(const char* FILE, int LINE, int FIELD,
                                                                 const char* VALUE) {
  return [=](const TTEMPDIR& D, const HOSTILEDIR&) {
    WRITEFILE(D.FILE(FILE), WITHFIELD(READFILE(D.FILE(FILE)), LINE, FIELD, VALUE));
  };
}

// The coefficient file of three blocks over 0..300 and a state file ending
// at 300, spoiled by EDIT.
std::function<void(const TTEMPDIR&, const HOSTILEDIR&)> CHEBFILE(
    std::function<std::string(const std::string&)> EDIT, long LASTSTATE = 300) {
  return [=](const TTEMPDIR& D, const HOSTILEDIR& H) {
    WRITEFILE(D.FILE("yearnons.txt"), STATEUNTIL(H.STATE, LASTSTATE));
    WRITEFILE(D.FILE("yearcheb.txt"), EDIT(BLOCKS(0, 3)));
  };
}

// An element file of J2000 records at the given times.
std::function<void(const TTEMPDIR&, const HOSTILEDIR&)> HISTORY(std::vector<long> TIMES) {
  return [=](const TTEMPDIR& D, const HOSTILEDIR&) {
    std::string S;
    for (long T : TIMES) S += FORMATELEMENTS(T, J2000ELEMENTS());
    WRITEFILE(D.FILE("zearelem.txt"), S);
  };
}

// The run completed: 101 records appended to zearelem.txt.
const auto FULLRUN = [](const TTEMPDIR& D, const HOSTILEDIR&) {
  EXPECTWHOLERECORDS(D.FILE("zearelem.txt"), 101);
};

// A term that pulls Mercury's eccentricity vector steadily along h (and its
// inclination with it), so that the orbit leaves the domain some 4,000
// years into the run.
void PULLMERCURY(const TTEMPDIR& D, const HOSTILEDIR&) {
  WRITEFILE(D.FILE("roco0102.txt"),
            TERMFILE(1, TERMLINE(1, 2, 13.3L, {1, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0})));
}

// The warning of a run that passes the point where the series lose accuracy.
const std::string PASSEDACCURACY =
    "(orbf[a-z]+: the (eccentricity|sine of the inclination) of planet [1-8] passed 0\\.[0-9]+ at year [0-9.]+ "
    "\\(0\\.[0-9]+\\): beyond it the series of degree 8 are off by more than 1 % \\(docs/limits\\.md\\); the run "
    "goes on while it stays below 1\n)?";

const char* const LEFTTHEDOMAIN =
    "(expected the (eccentricity|sine of the inclination) of planet 1 below 1, reached [-0-9.e+]+|"
    "floating-point fault: [a-z ]+)\n$";

const HOSTILECASE CASES[] = {
    // 1. A file-size limit: the write fails, is cut back and reported.
    {"FileSizeLimitForward", TPROGRAM::ORBFWD, NOTHING, [] { LIMIT(RLIMIT_FSIZE, 65536); }, 1,
     "^orbfwd: zearelem\\.txt: cannot append a record \\(File too large\\)\n$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       EXPECTWHOLERECORDS(D.FILE("zearelem.txt"), 65536 / RECORD - 1);
     }},
    {"FileSizeLimitFit", TPROGRAM::ORBFIT, NOTHING, [] { LIMIT(RLIMIT_FSIZE, 65536); }, 1,
     "^orbfit: yearcheb\\.txt: cannot append a record \\(File too large\\)\n$",
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")).size(), 65536 / BLOCK * BLOCK);
       EXPECT_EQ(READFILE(D.FILE("yearnons.txt")), H.STATE);
       // The next run takes the file: it drops the blocks beyond the state and writes a whole run.
       ASSERT_EQ(RUNIN(D.PATH(), ORBFIT_PATH).STATUS, 0);
       EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")).size(), 101 * BLOCK);
     }},
    // 2. Closed standard streams never become a history.
    {"ClosedStandardOutput", TPROGRAM::ORBFWD, NOTHING, [] { close(1); }, 0, "^$", FULLRUN},
    {"ClosedStandardOutputFit", TPROGRAM::ORBFIT, NOTHING, [] { close(1); }, 0, "^$",
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")).size(), 101 * BLOCK);
       EXPECT_EQ(READFILE(D.FILE("yearnons.txt")).size(), 2 * H.STATE.size());
     }},
    {"ClosedStandardErrorAtAFault", TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR&) { std::remove(D.FILE("roco0102.txt").c_str()); },
     [] { close(2); }, 1, "^$", nullptr},
    {"OutputIntoAClosedPipe", TPROGRAM::ORBFWD, NOTHING,
     [] {
       int P[2];
       if (pipe(P) != 0 || close(P[0]) != 0 || dup2(P[1], 1) != 1) _exit(125);
     },
     1,
     "^orbfwd: zearelem\\.txt: the run stopped after its record of year 900\\.00000: expected standard "
     "output to take the progress lines \\(Broken pipe\\)\n$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) { EXPECTWHOLERECORDS(D.FILE("zearelem.txt"), 9); }},
    // 3. Circular and coplanar orbits run; values the engine cannot take are refused.
    {"CircularOrbit",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 6, 1, "0.0000000000000000e+00"),
     {},
     0,
     "^$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       EXPECTWHOLERECORDS(D.FILE("zearelem.txt"), 101);
       long double T;
       TKELALL E;
       READLASTELEMENTS(D.FILE("zearelem.txt"), T, E);
       EXPECT_GT(E[3][2], 1e-4L) << "the other planets force an eccentricity";
     }},
    {"CoplanarOrbit",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 10, 2, "0.0000000000000000e+00"),
     {},
     0,
     "^$",
     FULLRUN},
    {"MinusZero",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 4, 1, "-0.0000000000000000e+00"),
     {},
     0,
     "^$",
     FULLRUN},
    {"EccentricityWhoseSquareUnderflows",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 4, 1, "1e-4001"),
     {},
     0,
     "^$",
     FULLRUN},
    {"CircularAndCoplanarState",
     TPROGRAM::ORBFIT,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       WRITEFILE(D.FILE("yearnons.txt"),
                 WITHFIELD(WITHFIELD(WITHFIELD(WITHFIELD(H.STATE, 4, 2, "0.0"), 5, 0, "-0.0"), 5, 1, "0.0"),
                           5, 2, "0.0"));
     },
     {},
     0,
     "^$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")).size(), 101 * BLOCK);
     }},
    {"NearlyParabolic",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 6, 1, "0.9999999999"),
     {},
     1,
     "^orbfwd: zearelem\\.txt: the run stopped at its start, year 0\\.00000: expected the eccentricity of "
     "planet 3 below 1, reached [0-9.]+\n$",
     nullptr},
    {"SubnormalAxis",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 2, 0, "1e-4950"),
     {},
     1,
     "^orbfwd: zearelem\\.txt, line 2: expected the semi-major axis from 0\\.1 to 1000 AU, found .*e-4950\n$",
     nullptr},
    {"TinyAxis",
     TPROGRAM::ORBREV,
     SETFIELD("xearelem.txt", 4, 0, "1e-300"),
     {},
     1,
     "^orbrev: xearelem\\.txt, line 4: expected the semi-major axis from 0\\.1 to 1000 AU, found 1e-300\n$",
     nullptr},
    {"HugeAxis",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 6, 0, "1e4900"),
     {},
     1,
     "^orbfwd: zearelem\\.txt, line 6: expected the semi-major axis from 0\\.1 to 1000 AU, found "
     "1e\\+4900\n$",
     nullptr},
    {"HugeComponentInTheStateFile",
     TPROGRAM::ORBFIT,
     SETFIELD("yearnons.txt", 2, 2, "1e4931"),
     {},
     1,
     "^orbfit: yearnons\\.txt, line 3: expected the eccentricity of planet 1 at least 0 and below 1, found "
     "components "
     "1e\\+4931 and .*\n$",
     nullptr},
    {"StateLeavesTheDomainInTheRun",
     TPROGRAM::ORBFWD,
     PULLMERCURY,
     {},
     1,
     "^" + PASSEDACCURACY + "orbfwd: zearelem\\.txt: the run stopped after its record of year [0-9]+00\\.00000: " +
         LEFTTHEDOMAIN,
     [](const TTEMPDIR& D, const HOSTILEDIR&) { EXPECTWHOLERECORDS(D.FILE("zearelem.txt"), -1); }},
    {"StateLeavesTheDomainInTheFit",
     TPROGRAM::ORBFIT,
     PULLMERCURY,
     {},
     1,
     "^" + PASSEDACCURACY + "orbfit: yearcheb\\.txt: the run stopped after its block ending at year [0-9]+00\\.000: " +
         LEFTTHEDOMAIN,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       EXPECT_EQ(READFILE(D.FILE("yearcheb.txt")).size() % BLOCK, 0u);
       EXPECT_EQ(READFILE(D.FILE("yearnons.txt")), H.STATE);
     }},
    // 4. Angles and times have bounds; within them the steps stay exact.
    {"AngleOf1e20",
     TPROGRAM::ORBFWD,
     SETFIELD("zearelem.txt", 3, 0, "1e20"),
     {},
     1,
     "^orbfwd: zearelem\\.txt, line 3: expected the mean anomaly \\(radians\\) within -1000\\.\\.1000, found "
     "1e\\+20\n$",
     nullptr},
    {"StartTimeOf1e17Years",
     TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       WRITEFILE(D.FILE("zearelem.txt"), WITHFIRSTLINE(H.START, "1e17"));
     },
     {},
     1,
     "^orbfwd: zearelem\\.txt, line 1: expected the time of a record \\(years\\) within -1e10\\.\\.1e10, "
     "found "
     "100000000000000000\n$",
     nullptr},
    {"StartTimeOf1e200Years",
     TPROGRAM::ORBFIT,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       WRITEFILE(D.FILE("yearnons.txt"), WITHFIRSTLINE(H.STATE, "1e200"));
     },
     {},
     1,
     "^orbfit: yearnons\\.txt, line 1: expected the time of a record \\(years\\) within .*, found "
     "1e\\+200\n$",
     nullptr},
    {"StartTimeNearTheBound",
     TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       WRITEFILE(D.FILE("zearelem.txt"), WITHFIRSTLINE(H.START, "9999989900.00000"));
     },
     {},
     0,
     "^$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       const std::vector<std::string> L = CRLFLINES(READFILE(D.FILE("zearelem.txt")));
       ASSERT_EQ(L.size(), 17u * 102);
       for (int R = 1; R <= 101; ++R) EXPECT_EQ(L[17 * R], std::to_string(9999989900L + 100L * R) + ".00000");
     }},
    // 5. The coefficient file: whole blocks ending at the last state, or a refusal with the line.
    {"CoefficientFileCutAtALineEnd",
     TPROGRAM::ORBFIT,
     CHEBFILE([](const std::string& S) { return LINESOF(S, 1, 120); }),
     {},
     1,
     "^orbfit: yearcheb\\.txt, line 120: expected a block to end here with its coefficient line of kind 6 "
     "and "
     "planet 8 as the run writes it \\(75 characters\\)\n$",
     nullptr},
    {"CoefficientLineDropped",
     TPROGRAM::ORBFIT,
     CHEBFILE([](const std::string& S) { return LINESOF(S, 1, 79) + LINESOF(S, 81, 70); }),
     {},
     1,
     "^orbfit: yearcheb\\.txt, line [0-9]+: expected .*\n$",
     nullptr},
    {"CoefficientLineRepeated",
     TPROGRAM::ORBFIT,
     CHEBFILE([](const std::string& S) { return LINESOF(S, 1, 80) + LINESOF(S, 80, 71); }),
     {},
     1,
     "^orbfit: yearcheb\\.txt, line [0-9]+: expected .*\n$",
     nullptr},
    {"BlankLineBetweenBlocks",
     TPROGRAM::ORBFIT,
     CHEBFILE([](const std::string& S) { return LINESOF(S, 1, 50) + "\r\n" + LINESOF(S, 51, 100); }),
     {},
     1,
     "^orbfit: yearcheb\\.txt, line 51: expected a block to end here with .*\n$",
     nullptr},
    {"GapBetweenBlocks",
     TPROGRAM::ORBFIT,
     CHEBFILE(
         [](const std::string& S) { return LINESOF(S, 1, 51) + "       190.000\r\n" + LINESOF(S, 53, 98); }),
     {},
     1,
     "^orbfit: yearcheb\\.txt, line 52: expected a block ending at year 200\\.000, where the next one "
     "starts, found "
     "190\\.000\n$",
     nullptr},
    {"LastBlockBeforeTheLastState",
     TPROGRAM::ORBFIT,
     CHEBFILE([](const std::string& S) { return S; }, 400),
     {},
     1,
     "^orbfit: yearcheb\\.txt, line 102: expected the last block to end at year 400\\.000, the time of the "
     "last "
     "state, found 300\\.000\n$",
     nullptr},
    {"OverlappingBlocksOfAnEarlierRerun",
     TPROGRAM::ORBFIT,
     CHEBFILE([](const std::string& S) { return S + LINESOF(S, 1, 50); }),
     {},
     1,
     "^orbfit: yearcheb\\.txt, line 152: expected the last block to end at year 300\\.000, .*found "
     "100\\.000\n$",
     nullptr},
    {"BlocksBeyondTheLastStateAreDropped",
     TPROGRAM::ORBFIT,
     CHEBFILE([](const std::string& S) { return S + BLOCKS(300, 2); }),
     {},
     0,
     "^$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       const std::string F = READFILE(D.FILE("yearcheb.txt"));
       EXPECT_EQ(F.substr(0, 3 * BLOCK), BLOCKS(0, 3));
       EXPECT_EQ(F.size(), 104 * BLOCK);
       EXPECT_EQ(LINESOF(F, 151, 2), "       300.000\r\n       400.000\r\n");
       EXPECT_NE(F.substr(3 * BLOCK, BLOCK), BLOCKS(300, 1)) << "the dropped block is written anew";
     }},
    // 6. Histories the runs did not write: out of time order, mislabelled, cut, with other line ends.
    {"RecordRepeated", TPROGRAM::ORBFWD, HISTORY({0, 0}), {}, 1,
     "^orbfwd: zearelem\\.txt, line 18: expected the second record after the first \\(year 0\\.00000\\), found year "
     "0\\.00000\n$",
     nullptr},
    {"RecordsSwapped", TPROGRAM::ORBFWD, HISTORY({0, 100, 300, 200}), {}, 1,
     "^orbfwd: zearelem\\.txt, line 35: expected the record of year 200\\.00000, a record every 100 years as from "
     "the first, found year 300\\.00000\n$",
     nullptr},
    {"StepOf50Years", TPROGRAM::ORBFWD, HISTORY({0, 100, 150}), {}, 1,
     "^orbfwd: zearelem\\.txt, line 35: expected the record of year 200\\.00000, a record every 100 years as from "
     "the first, found year 150\\.00000\n$",
     nullptr},
    {"BackwardFileRunningForward", TPROGRAM::ORBREV,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       WRITEFILE(D.FILE("xearelem.txt"), FORMATELEMENTS(0, J2000ELEMENTS()) + FORMATELEMENTS(100, J2000ELEMENTS()));
     },
     {}, 1,
     "^orbrev: xearelem\\.txt, line 18: expected the second record before the first \\(year 0\\.00000\\), found "
     "year 100\\.00000\n$",
     nullptr},
    {"StateRecordRepeated", TPROGRAM::ORBFIT,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) { WRITEFILE(D.FILE("yearnons.txt"), H.STATE + H.STATE); }, {}, 1,
     "^orbfit: yearnons\\.txt, line 18: expected the second record after the first \\(year 0\\.00000\\), found "
     "year 0\\.00000\n$",
     nullptr},
    {"PlanetNineOnMercurysLine", TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       std::string S = H.START;
       S.replace(S.find(" 1\r\n"), 2, " 9");
       WRITEFILE(D.FILE("zearelem.txt"), S);
     },
     {}, 1, "^orbfwd: zearelem\\.txt, line 2: expected the planet number 1, found 9\n$", nullptr},
    {"CutInsideANumber", TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       // The second record ends within Mars's eccentricity, 9.33...e-02, after "9.33".
       const std::string R = FORMATELEMENTS(100, J2000ELEMENTS());
       const std::string MARS = LINESOF(R, 1, 7);
       WRITEFILE(D.FILE("zearelem.txt"), H.START + MARS + R.substr(MARS.size(), 25 + 7));
     },
     {}, 1,
     "^orbfwd: zearelem\\.txt, line 25: expected the eccentricity of planet 4, found the end of the file right "
     "after \"9\\.33\": the file was cut\n$",
     nullptr},
    {"LineEndsOfLFAlone", TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR& H) {
       WRITEFILE(D.FILE("zearelem.txt"), std::regex_replace(H.START, std::regex("\r\n"), "\n"));
     },
     {}, 1,
     "^orbfwd: zearelem\\.txt, line 1: expected the line to end in CR LF, as the records this run would append "
     "end\n$",
     nullptr},
    {"StaleScratchFolder", TPROGRAM::ORBREV,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       // What a replacement killed before its commit leaves.
       mkdir(D.FILE(".orbsec-new-Ab12Cd").c_str(), 0755);
       WRITEFILE(D.FILE(".orbsec-new-Ab12Cd/zearelem.txt"), "half a set");
     },
     {}, 0, "^$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       EXPECTWHOLERECORDS(D.FILE("xearelem.txt"), 101);
       EXPECT_FALSE(EXISTS(D.FILE(".orbsec-new-Ab12Cd")));
     }},
    // 7. and 8. Odd file kinds, files that are one another, little memory, the clock.
    {"FIFOAsHistory",
     TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       std::remove(D.FILE("zearelem.txt").c_str());
       mkfifo(D.FILE("zearelem.txt").c_str(), 0644);
     },
     {},
     1,
     "^orbfwd: zearelem\\.txt: expected a regular file, found a FIFO\n$",
     nullptr},
    {"DirectoryAsHistory",
     TPROGRAM::ORBREV,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       std::remove(D.FILE("xearelem.txt").c_str());
       mkdir(D.FILE("xearelem.txt").c_str(), 0755);
     },
     {},
     1,
     "^orbrev: xearelem\\.txt: expected a regular file, found a directory\n$",
     nullptr},
    {"DeviceAsHistory",
     TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       std::remove(D.FILE("zearelem.txt").c_str());
       symlink("/dev/zero", D.FILE("zearelem.txt").c_str());
     },
     {},
     1,
     "^orbfwd: zearelem\\.txt: expected a regular file, found a device\n$",
     nullptr},
    {"CoefficientFileIsTheElementFile",
     TPROGRAM::ORBFIT,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       std::remove(D.FILE("yearcheb.txt").c_str());
       symlink("zearelem.txt", D.FILE("yearcheb.txt").c_str());
     },
     {},
     1,
     "^orbfit: yearcheb\\.txt: expected a file of its own, found the same file as zearelem\\.txt\n$",
     nullptr},
    {"BackwardFileIsTheForwardFile",
     TPROGRAM::ORBREV,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       std::remove(D.FILE("xearelem.txt").c_str());
       link(D.FILE("zearelem.txt").c_str(), D.FILE("xearelem.txt").c_str());
     },
     {},
     1,
     "^orbrev: xearelem\\.txt: expected a file of its own, found the same file as zearelem\\.txt\n$",
     nullptr},
    {"OutOfMemory", TPROGRAM::ORBFWD,
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       // A history far larger than the memory the run may have (sparse: no disk used).
       if (truncate(D.FILE("zearelem.txt").c_str(), 1L << 30) != 0) ADD_FAILURE() << "cannot make the file";
     },
     [] { LIMIT(RLIMIT_AS, 256L << 20); }, 1, "^orbfwd: out of memory\n$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) {
       struct stat ST;
       ASSERT_EQ(stat(D.FILE("zearelem.txt").c_str(), &ST), 0);
       EXPECT_EQ(ST.st_size, 1L << 30);
     },
     {},
     "AddressSanitizer reserves terabytes of address space for its shadow memory: no program of it starts "
     "under a limit of 256 MiB"},
    {"ClockInTheYear10000", TPROGRAM::ORBFIT, NOTHING,
     [] {
       // faketime runs the program under a clock in the year 10000.
       execlp("faketime", "faketime", "10000-01-02 00:00:00", ORBFIT_PATH, static_cast<char*>(nullptr));
       _exit(124);
     },
     1, "^orbfit: a clock year from 0 to 9999 for the time stamp, got 10000\n$", nullptr, {},
     "faketime preloads its library ahead of AddressSanitizer's runtime, which must come first"},
    {"NewDirectoryWithTrailingSlash",
     TPROGRAM::ORBINIT,
     NOTHING,
     {},
     0,
     "^$",
     [](const TTEMPDIR& D, const HOSTILEDIR&) { EXPECT_EQ(SNAPSHOT(D.FILE("new")).size(), 63u); },
     {"--degree", "2", "new/"}},
};

class HOSTILE : public HOSTILEDIR, public ::testing::WithParamInterface<HOSTILECASE> {};

TEST_P(HOSTILE, WorksOrFailsWithOneLine) {
  const HOSTILECASE& C = GetParam();
#ifdef __SANITIZE_ADDRESS__
  if (C.NOTUNDERASAN) GTEST_SKIP() << C.NOTUNDERASAN;
#endif
  C.SPOIL(D, *this);
  std::map<std::string, std::string> BEFORE;
  if (!C.CHECK) BEFORE = SNAPSHOT(D.PATH());
  const TRUNRESULT R = RUNINWITH(D.PATH(), PATHOF(C.PROGRAM), C.ARGS, [&] {
    alarm(60);  // a run that blocks or hangs ends, and fails the case
    if (C.CHILD) C.CHILD();
  });
  EXPECT_EQ(R.STATUS, C.STATUS) << R.ERR;
  EXPECT_TRUE(std::regex_match(R.ERR, std::regex(C.ERR))) << R.ERR;
  if (C.CHECK)
    C.CHECK(D, *this);
  else
    EXPECT_EQ(SNAPSHOT(D.PATH()), BEFORE);
  EXPECT_FALSE(EXISTS(D.FILE(".orbsec-replace")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HOSTILE, ::testing::ValuesIn(CASES),
                         [](const auto& I) { return std::string(I.param.NAME); });

}  // namespace
