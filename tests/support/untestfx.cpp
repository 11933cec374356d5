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

#include "shared/unallcon.h"
#include "terms/unjstart.h"

namespace {

// Laplace coefficient b_s^(j)(alpha) by the trapezoid rule on the periodic integrand.
long double LAPLACE(long double S, int J, long double ALPHA) {
  const int K = 512;
  long double SUM = 0.0L;
  for (int I = 0; I < K; ++I) {
    const long double PSI = 2.0L * PI * I / K;
    SUM += std::cos(J * PSI) * std::pow(1.0L - 2.0L * ALPHA * std::cos(PSI) + ALPHA * ALPHA, -S);
  }
  return 2.0L * SUM / K;
}

}  // namespace

TTEMPDIR::TTEMPDIR() {
  const char* BASE = std::getenv("TMPDIR");
  std::string TEMPLATE = std::string(BASE && *BASE ? BASE : "/tmp") + "/orbtest-XXXXXX";
  if (!mkdtemp(TEMPLATE.data())) throw std::runtime_error("cannot make a temporary directory");
  DIR = TEMPLATE;
}

TTEMPDIR::~TTEMPDIR() {
  std::error_code EC;
  std::filesystem::remove_all(DIR, EC);
}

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
  S << F.rdbuf();
  return S.str();
}

void WRITEFILE(const std::string& PATH, const std::string& TEXT) {
  std::ofstream F(PATH, std::ios::binary | std::ios::trunc);
  F << TEXT;
  if (!F) throw std::runtime_error("cannot write " + PATH);
}

TKELALL J2000ELEMENTS() {
  TKELALL E{};
  STARTJ2000(E);
  return E;
}

std::string TERMLINE(int I, int J, long double AMP, const int (&MEC)[6], const int (&MAR)[6], char KIND) {
  char B[256];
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
      const long double ALPHA = IOUTER ? E[J][1] / E[I][1] : E[I][1] / E[J][1];
      const int AI = IOUTER ? -1 : 0, AJ = IOUTER ? 0 : -1;
      const long double B0 = LAPLACE(0.5L, 0, ALPHA), B1 = LAPLACE(1.5L, 1, ALPHA),
                        B2 = LAPLACE(1.5L, 2, ALPHA);
      std::string T;
      T += TERMLINE(I, J, B0 / 2, {0, 0, 0, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, ALPHA / 8 * B1, {2, 0, 0, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, ALPHA / 8 * B1, {0, 0, 2, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, -ALPHA / 8 * B1, {0, 2, 0, 0, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, -ALPHA / 8 * B1, {0, 0, 0, 2, AI, AJ}, {0, 0, 0, 0, 0, 0});
      T += TERMLINE(I, J, -ALPHA / 4 * B2, {1, 0, 1, 0, AI, AJ}, {0, 1, 1, 0, -1, -1});
      T += TERMLINE(I, J, ALPHA / 4 * B1, {0, 1, 0, 1, AI, AJ}, {0, 0, 1, 0, 0, -1});
      char NAME[32];
      std::snprintf(NAME, sizeof NAME, "/roco%02d%02d.txt", I, J);
      WRITEFILE(DIR + NAME, TERMFILE(7, T));
    }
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
  std::vector<char*> ARGV{const_cast<char*>(PROGRAM.c_str())};
  for (const std::string& A : ARGS) ARGV.push_back(const_cast<char*>(A.c_str()));
  ARGV.push_back(nullptr);
  std::fflush(nullptr);  // or the child repeats what this process still buffers
  const pid_t PID = fork();
  if (PID == 0) {
    if (chdir(DIR.c_str()) != 0 || !std::freopen(O.c_str(), "w", stdout) || !std::freopen(E.c_str(), "w", stderr))
      _exit(126);
    if (CHILD) CHILD();
    execvp(PROGRAM.c_str(), ARGV.data());
    _exit(127);
  }
  int WS = 0;
  waitpid(PID, &WS, 0);
  return TRUNRESULT{WIFEXITED(WS) ? WEXITSTATUS(WS) : 128 + WTERMSIG(WS), READFILE(O), READFILE(E)};
}
