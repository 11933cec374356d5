/*
 * Supplies made-up planetary histories to tests: a closed formula turns a time into elements, so
 * the same time gives the same state wherever it is asked for. WRITEHISTORY formats one such state
 * per time and hands the joined text to WRITETEXT, which opens the name as given. A test that uses
 * bare file names therefore calls ENTERFRESHDIR first, and the directory it makes stays until the
 * process ends.
 */
#include "tests/viewer/unfixhis.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "shared/files/unhisfil.h"
#include "shared/core/unrunerr.h"

namespace {

constexpr long double PI = 3.141592653589793238462643383279502884L;

// Mean elements near the present: a (AU), e, inclination, omega, Omega (degrees).
struct TMEAN {
  long double A, E, I, W, N;
};
const TMEAN MEAN[8] = {{0.387098L, 0.205630L, 7.005L, 29.12L, 48.33L},
                       {0.723332L, 0.006772L, 3.395L, 54.88L, 76.68L},
                       {1.000001L, 0.016709L, 1.578L, 114.21L, 348.74L},
                       {1.523679L, 0.093400L, 1.850L, 286.50L, 49.56L},
                       {5.202600L, 0.048400L, 1.303L, 273.87L, 100.46L},
                       {9.554900L, 0.053900L, 2.485L, 339.39L, 113.66L},
                       {19.21840L, 0.047300L, 0.773L, 96.99L, 74.01L},
                       {30.11000L, 0.008600L, 1.770L, 273.19L, 131.78L}};

// An angle in degrees as radians in (-pi, pi].
long double WRAPPED(long double DEG) {
  // fmod keeps the sign of DEG, so R starts within one turn of zero and a single correction is
  // enough: 270 degrees gives 3 pi / 2, which becomes -pi / 2.
  long double R = std::fmod(DEG, 360.0L) * PI / 180.0L;
  if (R > PI) R -= 2.0L * PI;
  if (R <= -PI) R += 2.0L * PI;
  return R;
}

}  // namespace

TKELALL FIXTUREELEMENTS(long double T) {
  TKELALL EA{};
  for (int N = 1; N <= 8; ++N) {
    const TMEAN& P = MEAN[N - 1];
    const long double PHASE = 2.0L * PI * T / (60000.0L + 15000.0L * N) + N;
    TKELONE& EP = EA[N];
    EP[1] = P.A * (1.0L + 2e-6L * std::sin(PHASE / 3.0L));
    EP[2] = P.E * (1.0L + 0.35L * std::sin(PHASE));
    EP[3] = std::sin((P.I * (1.0L + 0.25L * std::cos(PHASE * 0.7L))) * PI / 180.0L);
    // Kepler's third law: the period is A^1.5 years, so the mean anomaly gains 360 / A^1.5 degrees
    // a year, about 360 for planet 3.
    EP[4] = WRAPPED(T * 360.0L / std::pow(P.A, 1.5L) + 40.0L * N);
    EP[5] = WRAPPED(P.W + T * (0.004L + 0.0005L * N));
    EP[6] = WRAPPED(P.N - T * (0.002L + 0.0003L * N));
  }
  return EA;
}

void WRITEHISTORY(const std::string& NAME, const std::vector<long double>& TIMES) {
  std::string TEXT;
  for (long double T : TIMES) TEXT += FORMATELEMENTS(T, FIXTUREELEMENTS(T));
  WRITETEXT(NAME, TEXT);
}

void WRITETEXT(const std::string& NAME, const std::string& TEXT) {
  std::ofstream F(NAME, std::ios::binary);
  F << TEXT;
  if (!F.flush()) RUNERROR(NAME, 0, "cannot write the fixture file");
}

// The directories made for this process, removed when it ends.
struct TFRESHDIRS {
  std::vector<std::filesystem::path> MADE;
  ~TFRESHDIRS() {
    std::error_code EC;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), EC);
    for (const auto& D : MADE) std::filesystem::remove_all(D, EC);
  }
};

std::string ENTERFRESHDIR(const std::string& TAG) {
  namespace fs = std::filesystem;
  static TFRESHDIRS DIRS;
  const fs::path DIR = fs::temp_directory_path() / ("orbview-" + TAG + "-" + std::to_string(getpid()));
  // The name repeats for the same TAG within one process, so what an earlier call left there has
  // to go first.
  fs::remove_all(DIR);
  fs::create_directories(DIR);
  fs::current_path(DIR);
  DIRS.MADE.push_back(DIR);
  return DIR.string();
}
