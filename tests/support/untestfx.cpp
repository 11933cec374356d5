/*
 * Builds the surroundings the tests work in and runs programs there: scratch directories tied to
 * an object's life, small data sets computed from formulas, and child processes whose status and
 * output come back as values. For a data set, the J2000 elements give axis ratios, these give
 * Laplace coefficients, and TERMLINE and TERMFILE turn the results into text that WRITEFILE stores
 * beside the start records. The current directory belongs to the whole process, so TINSIDEDIR
 * objects must be nested, while RUNINWITH changes it in the child alone.
 */
#include "tests/support/untestfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/core/unallcon.h"
#include "shared/engine/unsecsys.h"
#include "shared/files/unhisfil.h"
#include "shared/engine/untheleg.h"
#include "terms/start/unjstart.h"

namespace {

// Laplace coefficient b_s^(j)(alpha) by the trapezoid rule on the periodic integrand.
long double LAPLACE(long double S, int J, long double ALPHA) {
  // For a smooth periodic integrand the error falls roughly as ALPHA^K. Even at 0.72, about the
  // ratio of the Venus and Earth axes, 512 nodes leave it far below long double rounding. ALPHA
  // must stay below 1.
  const int K = 512;
  long double SUM = 0.0L;
  for (int I = 0; I < K; ++I) {
    const long double PSI = 2.0L * PI * I / K;
    SUM += std::cos(J * PSI) * std::pow(1.0L - 2.0L * ALPHA * std::cos(PSI) + ALPHA * ALPHA, -S);
  }
  // The coefficient is twice the mean of the integrand over a full turn: ALPHA = 0 with J = 0
  // gives 2, which is why the constant term of a file takes B0 / 2.
  return 2.0L * SUM / K;
}

}  // namespace

TTEMPDIR::TTEMPDIR() : TTEMPDIR(false) {}

TTEMPDIR::TTEMPDIR(bool INMEMORY) {
  const char* BASE = std::getenv("TMPDIR");
  // /dev/shm is taken only when asked for and when entries can be created in it; an unset or empty
  // TMPDIR falls through to /tmp.
  std::string TEMPLATE = std::string(INMEMORY && access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm"
                                     : BASE && *BASE                              ? BASE
                                                                                  : "/tmp") +
                         "/orbtest-XXXXXX";
  // mkdtemp replaces the six X's in place, so TEMPLATE holds the real path only after this call.
  if (!mkdtemp(TEMPLATE.data())) throw std::runtime_error("cannot make a temporary directory");
  DIR = TEMPLATE;
}

TTEMPDIR::~TTEMPDIR() {
  // The error code form keeps a failed removal from throwing out of the destructor.
  std::error_code EC;
  std::filesystem::remove_all(DIR, EC);
}

// OLD is read before the change. If the change throws, no object exists and no destructor runs.
TINSIDEDIR::TINSIDEDIR(const std::string& DIR) : OLD(std::filesystem::current_path().string()) {
  std::filesystem::current_path(DIR);
}

TINSIDEDIR::~TINSIDEDIR() {
  std::error_code EC;
  std::filesystem::current_path(OLD, EC);
}

std::vector<std::string> CRLFLINES(const std::string& TEXT) {
  std::vector<std::string> LINES;
  std::size_t START = 0;
  while (START < TEXT.size()) {
    const std::size_t END = TEXT.find("\r\n", START);
    if (END == std::string::npos) {
      ADD_FAILURE() << "text does not end with CR LF";
      break;
    }
    LINES.push_back(TEXT.substr(START, END - START));
    // Catches a stray CR or LF inside a line: "a\r\r\n" is cut at the last pair and leaves "a\r"
    // here.
    EXPECT_EQ(LINES.back().find_first_of("\r\n"), std::string::npos) << LINES.back();
    START = END + 2;
  }
  return LINES;
}

std::map<std::string, std::string> SNAPSHOT(const std::string& DIR) {
  std::map<std::string, std::string> FILES;
  for (const auto& E : std::filesystem::directory_iterator(DIR))
    FILES[E.path().filename().string()] =
        E.is_regular_file() ? READFILE(E.path().string()) : "(not a regular file)";
  return FILES;
}

bool EXISTS(const std::string& PATH) { return std::filesystem::exists(PATH); }

TRUNERROR ERROROF(const std::function<void()>& BODY) {
  try {
    BODY();
  } catch (const TRUNERROR& E) {
    return E;
  } catch (...) {
    ADD_FAILURE() << "the body threw something other than a TRUNERROR";
    return {"", -1, ""};
  }
  ADD_FAILURE() << "the body ended without an error";
  return {"", -1, ""};
}

std::string READFILE(const std::string& PATH) {
  std::ifstream F(PATH, std::ios::binary);
  std::ostringstream S;
  // For a file that did not open nothing is inserted, so S stays empty and the result is "".
  S << F.rdbuf();
  return S.str();
}

void WRITEFILE(const std::string& PATH, const std::string& TEXT) {
  std::ofstream F(PATH, std::ios::binary | std::ios::trunc);
  F << TEXT;
  if (!F) throw std::runtime_error("cannot write " + PATH);
}

std::string WITHFIELD(std::string TEXT, int LINE, int FIELD, const std::string& VALUE) {
  std::size_t P = 0;
  // Each pass moves P just past one CR LF, so TEXT needs at least LINE - 1 line ends.
  for (int K = 1; K < LINE; ++K) P = TEXT.find("\r\n", P) + 2;
  // VALUE may have at most 25 characters, as the padding count is unsigned. "1.5" gets 22 spaces
  // in front; the length of TEXT is unchanged, so the other fields keep their places.
  return TEXT.replace(P + 25 * FIELD, 25, std::string(25 - VALUE.size(), ' ') + VALUE);
}

long double LD(TQUAD X) { return static_cast<long double>(X); }

TKELALL J2000ELEMENTS() {
  TKELALL E{};
  STARTJ2000(E, JPLTABLE1);
  return E;
}

std::array<long double, 8> J2000AXES() {
  const TKELALL E = J2000ELEMENTS();
  std::array<long double, 8> A;
  for (int N = 1; N <= 8; ++N) A[N - 1] = E[N][1];
  return A;
}

TKELONE PLANETELEMENTS(long double A, long double E, long double S, long double OMEGA, long double NODE) {
  TKELONE X{};
  X[1] = A;
  X[2] = E;
  X[3] = S;
  X[5] = OMEGA;
  X[6] = NODE;
  return X;
}

TGENOPTIONS FIRSTORDER(int DEG, int JOBS) {
  TGENOPTIONS O;
  O.DEG = DEG;
  O.JOBS = JOBS;
  O.SECONDORDER = false;
  return O;
}

::testing::AssertionResult KEEPSROWRULES(const TROWVAR& R, int DEG) {
  if (R.FCS != 'C') return ::testing::AssertionFailure() << "kind " << R.FCS << ", expected C";
  if (R.MAR[1] != 0 || R.MAR[4] != 0)
    return ::testing::AssertionFailure() << "mean anomaly multipliers " << R.MAR[1] << ", " << R.MAR[4];
  if (R.MAR[3] + R.MAR[6] != 0)
    return ::testing::AssertionFailure() << "rotation about the z axis: node multipliers " << R.MAR[3] << ", "
                                         << R.MAR[6];
  // e exponent >= |omega multiplier|, s exponent >= |Omega - omega|, same parity.
  const int CHECK[4][2] = {{R.MEC[1], R.MAR[2]}, {R.MEC[2], R.MAR[3] - R.MAR[2]},
                           {R.MEC[3], R.MAR[5]}, {R.MEC[4], R.MAR[6] - R.MAR[5]}};
  // With varpi = omega + Omega, an angle m omega + n Omega is m varpi + (n - m) Omega, so e is
  // paired with m and s with n - m. Multipliers 0 1 1 0 -1 -1 with exponents 1 0 1 0 give the
  // pairs (1, 1), (0, 0), (1, -1), (0, 0), which pass.
  for (const auto& C : CHECK) {
    if (C[0] < std::abs(C[1]))
      return ::testing::AssertionFailure() << "exponent " << C[0] << " below |" << C[1] << "|";
    if ((C[0] - C[1]) % 2 != 0)
      return ::testing::AssertionFailure() << "exponent " << C[0] << " and multiplier " << C[1]
                                           << " of different parity";
  }
  const int DEGREE = R.MEC[1] + R.MEC[2] + R.MEC[3] + R.MEC[4];
  // The four paired multipliers add up to MAR[3] + MAR[6] = 0, so matching parities already make
  // the degree even; the upper limit is what this test adds.
  if (DEGREE > DEG || DEGREE % 2 != 0)
    return ::testing::AssertionFailure() << "degree " << DEGREE << ", expected an even one up to " << DEG;
  return ::testing::AssertionSuccess();
}

std::string TERMLINE(int I, int J, long double AMP, const int (&MEC)[6], const int (&MAR)[6], char KIND) {
  char B[256];
  // Twenty-one significant digits bring an 80-bit long double back exactly when read. N is the
  // running offset in B; a line whose numbers fit their widths takes 87 characters with its CR LF.
  int N = std::snprintf(B, sizeof B, "%2d %2d %28.20Le", I, J, AMP);
  for (int K = 0; K < 6; ++K) N += std::snprintf(B + N, sizeof B - N, " %3d", MEC[K]);
  for (int K = 0; K < 6; ++K) N += std::snprintf(B + N, sizeof B - N, " %3d", MAR[K]);
  std::snprintf(B + N, sizeof B - N, "  %c\r\n", KIND);
  return B;
}

std::string TERMFILE(int COUNT, const std::string& TERMS) {
  return "synthetic secular terms of a test\r\nline two\r\nblock of terms\r\nfree line\r\n" +
         std::to_string(COUNT) + "\r\n" + TERMS + "end of secular terms\r\n";
}

void WRITESYNTHETICTERMS(const std::string& DIR) {
  const TKELALL E = J2000ELEMENTS();
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) {
      if (I == J) continue;
      const bool IOUTER = E[I][1] > E[J][1];
      // Inner axis over outer in both orders of the pair, so ALPHA stays below 1 and the files of
      // (I, J) and (J, I) get the same coefficients.
      const long double ALPHA = IOUTER ? E[J][1] / E[I][1] : E[I][1] / E[J][1];
      // The exponent -1 goes to the axis of the outer planet, the other axis getting 0.
      const int AI = IOUTER ? -1 : 0, AJ = IOUTER ? 0 : -1;
      const long double B0 = LAPLACE(0.5L, 0, ALPHA), B1 = LAPLACE(1.5L, 1, ALPHA),
                        B2 = LAPLACE(1.5L, 2, ALPHA);
      std::string T;
      T += TERMLINE(I, J, B0 / 2, {0, 0, 0, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, ALPHA / 8 * B1, {2, 0, 0, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, ALPHA / 8 * B1, {0, 0, 2, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      // The s terms carry -1/8, -1/8 and, in the last line, +1/4 of ALPHA B1. They cancel when
      // both planets have the same s and node, since a shared tilt of the orbits must not change
      // the function.
      T += TERMLINE(I, J, -ALPHA / 8 * B1, {0, 2, 0, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, -ALPHA / 8 * B1, {0, 0, 0, 2, AI, AJ}, {0, 0, 0, 0, 0, 0});
      // The exponents stand in the order e_I, s_I, e_J, s_J, a_I, a_J; the multipliers 1 1 and -1
      // -1 on omega and Omega make varpi_I - varpi_J.
      T += TERMLINE(I, J, -ALPHA / 4 * B2, {1, 0, 1, 0, AI, AJ}, {0, 1, 1, 0, -1, -1});
      T += TERMLINE(I, J, ALPHA / 4 * B1, {0, 1, 0, 1, AI, AJ}, {0, 0, 1, 0, 0, -1});
      char NAME[32];
      std::snprintf(NAME, sizeof NAME, "/roco%02d%02d.txt", I, J);
      WRITEFILE(DIR + NAME, TERMFILE(7, T));
    }
}

std::string J2000ELEMENTRECORD() { return FORMATELEMENTS(0.0L, J2000ELEMENTS()); }

std::string J2000STATERECORD() {
  FORFACTOM();
  TVARALL EV;
  SINGUNELM(J2000ELEMENTS(), EV);
  return FORMATSTATE(0.0L, EV, "  01.01.2000  12h00m00s");
}

void WRITESYNTHETICDATASET(const std::string& DIR) {
  WRITESYNTHETICTERMS(DIR);
  const std::string START = J2000ELEMENTRECORD();
  WRITEFILE(DIR + "/zearelem.txt", START);
  WRITEFILE(DIR + "/xearelem.txt", START);
  WRITEFILE(DIR + "/yearnons.txt", J2000STATERECORD());
  WRITEFILE(DIR + "/yearcheb.txt", "");
}

std::vector<char*> ARGVOF(const std::string& PROGRAM, const std::vector<std::string>& ARGS) {
  // The casts only meet the char* type that execvp asks for; execvp does not change the strings.
  std::vector<char*> ARGV{const_cast<char*>(PROGRAM.c_str())};
  for (const std::string& A : ARGS) ARGV.push_back(const_cast<char*>(A.c_str()));
  ARGV.push_back(nullptr);
  return ARGV;
}

void EXPECTONELINEFAILURE(const TRUNRESULT& R, const std::string& PROGRAM) {
  EXPECT_NE(R.STATUS, 0);
  EXPECT_EQ(R.ERR.rfind(PROGRAM + ": ", 0), 0u) << R.ERR;
  // The first newline must be the last character, which rules out a second line and an unfinished
  // one. With empty output both sides are npos and agree, so it is the prefix test above that
  // fails then.
  EXPECT_EQ(R.ERR.find('\n'), R.ERR.size() - 1) << R.ERR;
}

TRUNRESULT RUNIN(const std::string& DIR, const std::string& PROGRAM, const std::vector<std::string>& ARGS) {
  return RUNINWITH(DIR, PROGRAM, ARGS, {});
}

TRUNRESULT RUNINWITH(const std::string& DIR, const std::string& PROGRAM, const std::vector<std::string>& ARGS,
                     const std::function<void()>& CHILD) {
  // The output goes to a directory of its own, so the one under test holds
  // only what the program leaves there.
  TTEMPDIR OUT;
  const std::string O = OUT.FILE("out"), E = OUT.FILE("err");
  std::vector<char*> ARGV = ARGVOF(PROGRAM, ARGS);
  std::fflush(nullptr);  // or the child repeats what this process still buffers
  const pid_t PID = fork();
  if (PID == 0) {
    // Status 126 marks a failed setup and 127 below a program that could not be started, as in a
    // shell. _exit skips the exit handlers and stdio buffers copied from the test process.
    if (chdir(DIR.c_str()) != 0 || !std::freopen(O.c_str(), "w", stdout) || !std::freopen(E.c_str(), "w", stderr))
      _exit(126);
    if (CHILD) CHILD();
    // Returns only on failure, so the next line is reached only when the program did not start.
    execvp(PROGRAM.c_str(), ARGV.data());
    _exit(127);
  }
  int WS = 0;
  // The child must have ended before its files are read, or the output could be incomplete.
  waitpid(PID, &WS, 0);
  // A child killed by signal 9 gives 137. Both files are read into the result before OUT is
  // destroyed and removes them.
  return TRUNRESULT{WIFEXITED(WS) ? WEXITSTATUS(WS) : 128 + WTERMSIG(WS), READFILE(O), READFILE(E)};
}
