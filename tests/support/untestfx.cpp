#include "tests/support/untestfx.h"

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

long double DEG(long double X) { return X * PI / 180.0L; }

long double REDUCED(long double X) {
  while (X > PI) X -= 2.0L * PI;
  while (X < -PI) X += 2.0L * PI;
  return X;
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

std::string READFILE(const std::string& PATH) {
  std::ifstream F(PATH, std::ios::binary);
  std::ostringstream S;
  S << F.rdbuf();
  return S.str();
}

void WRITEFILE(const std::string& PATH, const std::string& TEXT) {
  std::ofstream F(PATH, std::ios::binary | std::ios::trunc);
  F << TEXT;
}

TKELALL J2000ELEMENTS() {
  // a, e, I, L, varpi, Omega (degrees) of the mean orbits at J2000.
  static const long double ROW[8][6] = {
      {0.38709927L, 0.20563593L, 7.00497902L, 252.25032350L, 77.45779628L, 48.33076593L},
      {0.72333566L, 0.00677672L, 3.39467605L, 181.97909950L, 131.60246718L, 76.67984255L},
      {1.00000261L, 0.01671123L, -0.00001531L, 100.46457166L, 102.93768193L, 0.0L},
      {1.52371034L, 0.09339410L, 1.84969142L, -4.55343205L, -23.94362959L, 49.55953891L},
      {5.20288700L, 0.04838624L, 1.30439695L, 34.39644051L, 14.72847983L, 100.47390909L},
      {9.53667594L, 0.05386179L, 2.48599187L, 49.95424423L, 92.59887831L, 113.66242448L},
      {19.18916464L, 0.04725744L, 0.77263783L, 313.23810451L, 170.95427630L, 74.01692503L},
      {30.06992276L, 0.00859048L, 1.77004347L, -55.12002969L, 44.96476227L, 131.78422574L}};
  TKELALL E{};
  for (int N = 1; N <= 8; ++N) {
    const long double* R = ROW[N - 1];
    long double NODE = R[5];
    if (R[2] < 0) NODE += 180.0L;
    E[N][1] = R[0];
    E[N][2] = R[1];
    E[N][3] = std::fabs(std::sin(DEG(R[2])));
    E[N][4] = REDUCED(DEG(R[3] - R[4]));
    E[N][5] = REDUCED(DEG(R[4] - NODE));
    E[N][6] = REDUCED(DEG(NODE));
  }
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

TRUNRESULT RUNIN(const std::string& DIR, const std::string& PROGRAM, const std::string& ARG) {
  const std::string OUTFILE = DIR + "/.stdout", ERRFILE = DIR + "/.stderr";
  std::fflush(nullptr);  // or the child repeats what this process still buffers
  const pid_t PID = fork();
  if (PID == 0) {
    if (chdir(DIR.c_str()) != 0) _exit(126);
    if (!std::freopen(OUTFILE.c_str(), "w", stdout) || !std::freopen(ERRFILE.c_str(), "w", stderr)) _exit(126);
    if (ARG.empty())
      execl(PROGRAM.c_str(), PROGRAM.c_str(), static_cast<char*>(nullptr));
    else
      execl(PROGRAM.c_str(), PROGRAM.c_str(), ARG.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int WS = 0;
  waitpid(PID, &WS, 0);
  TRUNRESULT R;
  R.STATUS = WIFEXITED(WS) ? WEXITSTATUS(WS) : 128 + WTERMSIG(WS);
  R.OUT = READFILE(OUTFILE);
  R.ERR = READFILE(ERRFILE);
  std::remove(OUTFILE.c_str());
  std::remove(ERRFILE.c_str());
  return R;
}
