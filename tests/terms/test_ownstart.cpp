// orbinit from a start of one's own: a table of elements, state vectors in
// either frame, and the faults of such files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "shared/core/unallcon.h"
#include "terms/start/unjstart.h"
#include "terms/start/unlonrat.h"
#include "tests/support/untestfx.h"

namespace fs = std::filesystem;

namespace {

// The rows mix what the reader has to accept: CR LF ends, a blank line, whole-line and trailing
// comments, planets out of order and given by number or by name in any case. The columns are a, e,
// i, mean longitude, longitude of perihelion and node, the angles in degrees.
const char* const SIMONTABLE =
    "# the true mean elements at J2000 (Simon et al. 1994), in another order\r\n"
    "epoch 2451545.0\r\n"
    "neptune 30.1103868694 0.0094557470 1.76995259 304.34866548 48.12027554 131.78405702\r\n"
    "1 0.3870983098 0.2056317526 7.00498625 252.25090552 77.45611904 48.33089304\r\n"
    "Venus   0.7233298200 0.0067719164 3.39466189 181.97980085 131.56370300 76.67992019   # comment\r\n"
    "3 1.0000010178 0.0167086342 0.0 100.46645683 102.93734808 174.87317577\r\n"
    "\r\n"
    "mars 1.5236793419 0.0934006477 1.84972648 355.43299958 336.06023395 49.55809321\r\n"
    "5 5.2026032092 0.0484979255 1.30326698 34.35151874 14.33120687 100.46440702\r\n"
    "SATURN 9.5549091915 0.0555481426 2.48887878 50.07744430 93.05723748 113.66550252\r\n"
    "7 19.2184460618 0.0463812221 0.77319689 314.05500511 173.00529106 74.00595701\r\n";

// Position and velocity on the ellipse of element functions (a, e, s, M, omega, Omega).
void STATEOF(const TKELONE& X, long double MU, long double R[3], long double V[3]) {
  const long double A = X[1], E = X[2], M = X[4], W = X[5], N = X[6];
  long double EA = M;
  // Newton's method on Kepler's equation EA - E sin EA = M, started at M. The 60 steps are fixed,
  // with no convergence test; the divisor stays positive because E is below 1.
  for (int K = 0; K < 60; ++K) EA -= (EA - E * std::sin(EA) - M) / (1 - E * std::cos(EA));
  // B is the ratio of the minor to the major axis, RR the distance from the Sun, and F the factor
  // sqrt(MU A) / RR that both velocity components share.
  const long double B = std::sqrt(1 - E * E), RR = A * (1 - E * std::cos(EA)), F = std::sqrt(MU * A) / RR;
  const long double PX = A * (std::cos(EA) - E), PY = A * B * std::sin(EA), VX = -F * std::sin(EA),
                    VY = F * B * std::cos(EA);
  const long double CW = std::cos(W), SW = std::sin(W), CN = std::cos(N), SN = std::sin(N);
  // X[3] holds the sine of the inclination, not the angle, so the cosine is taken as the positive
  // root. That limits the function to prograde orbits, with i below 90 degrees.
  const long double SI = X[3], CI = std::sqrt(1 - SI * SI);
  // P is the unit vector towards the perihelion, Q the one a quarter turn ahead of it in the
  // orbital plane.
  const long double P[3] = {CW * CN - SW * SN * CI, CW * SN + SW * CN * CI, SW * SI};
  const long double Q[3] = {-SW * CN - CW * SN * CI, -SW * SN + CW * CN * CI, CW * SI};
  for (int K = 0; K < 3; ++K) R[K] = PX * P[K] + PY * Q[K], V[K] = VX * P[K] + VY * Q[K];
}

// 21 significant digits bring a long double with a 64-bit mantissa back unchanged from text; the
// stream's default of 6 would swamp the tolerance of the comparison.
std::string FIELD(long double X) {
  std::ostringstream S;
  S.precision(21);
  S << X;
  return S.str();
}

TEST(OwnStart, ATableOfTheDefaultElementsMakesTheDefaultSet) {
  TTEMPDIR D;
  WRITEFILE(D.FILE("simon.txt"), SIMONTABLE);
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "default"}).STATUS, 0);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "--table", "simon.txt", "own"});
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  EXPECT_EQ(R.OUT, "own: the elements of simon.txt, term files of degree 2 with relativity\n");
  for (const auto& [NAME, TEXT] : SNAPSHOT(D.FILE("default"))) {
    // series.txt names the source of the start and the two state files carry the time of writing,
    // so these three differ between equal starts. The other files must match byte for byte.
    if (NAME != "series.txt" && NAME != "yearnons.txt" && NAME != "xearnons.txt") {
      EXPECT_EQ(READFILE(D.FILE("own/" + NAME)), TEXT) << NAME;
    }
  }
  EXPECT_NE(READFILE(D.FILE("own/series.txt")).find("start       the elements of simon.txt taken as mean elements"),
            std::string::npos);
}

TEST(OwnStart, StateVectorsInEitherFrameStartFromTheMeanElementsOfTheirOrbits) {
  // The vectors of the default table's elements taken as osculating, given in
  // the ICRF equator: the start is that of the table with --osculating, to the
  // rounding of the rotation and the conversion (measured 7e-17 in every
  // number of the record, relative for the axes).
  TTEMPDIR D;
  WRITEFILE(D.FILE("simon.txt"), SIMONTABLE);
  TKELALL E;
  STARTJ2000(E, SIMON1994);
  const TMASSES M = HELIOMASSES();
  // 84381.448 arcseconds are 23.43929 degrees, the obliquity that turns ecliptic axes into
  // equatorial ones.
  const long double EPS = 84381.448L / 3600 * PI / 180, C = std::cos(EPS), S = std::sin(EPS);
  std::string TEXT = "frame equator\n";
  for (int N = 1; N <= 8; ++N) {
    long double R[3], V[3];
    STATEOF(E[N], M.MU[N], R, V);
    TEXT += std::to_string(N);
    // Position and velocity get the same turn about the x axis, the inverse of EQUATORTOECLIPTIC:
    // the ecliptic pole (0, 0, 1) becomes (0, -S, C). The order x, y, z, then the velocity is that
    // of the file's columns.
    for (const long double* X : {R, V})
      TEXT += " " + FIELD(X[0]) + " " + FIELD(C * X[1] - S * X[2]) + " " + FIELD(S * X[1] + C * X[2]);
    TEXT += "\n";
  }
  WRITEFILE(D.FILE("state.txt"), TEXT);
  const std::vector<std::string> COMMON = {"--degree", "2", "--no-relativity", "--first-order"};
  std::vector<std::string> A = COMMON, B = COMMON;
  // A table counts as mean elements unless --osculating is given, whereas vectors are taken as
  // osculating without an option. Leaving it out here would compare two different starts.
  A.insert(A.end(), {"--table", "simon.txt", "--osculating", "table"});
  B.insert(B.end(), {"--vectors", "state.txt", "vectors"});
  ASSERT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, A).STATUS, 0);
  const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, B);
  ASSERT_EQ(R.STATUS, 0) << R.ERR;
  // Finding the text at position 0 tests the beginning only; what follows "in " is left open.
  EXPECT_EQ(R.OUT.rfind("vectors: the state vectors of state.txt taken as osculating, to mean elements in ", 0), 0u)
      << R.OUT;
  const auto NUMBERS = [](const std::string& T) {
    std::istringstream S(T);
    std::vector<long double> V;
    for (long double Z; S >> Z;) V.push_back(Z);
    return V;
  };
  const auto X = NUMBERS(READFILE(D.FILE("table/zearelem.txt"))), Y = NUMBERS(READFILE(D.FILE("vectors/zearelem.txt")));
  // 57 numbers fit one record: the time and seven values for each of eight planets. Both sizes are
  // asserted before the loop below indexes Y by the size of X.
  ASSERT_EQ(X.size(), 57u);
  ASSERT_EQ(Y.size(), 57u);
  // The largest deviation, absolute for numbers up to 1 in size and relative above: Neptune's axis
  // of 30.11 is divided by itself, while a small sine is not blown up by its own smallness.
  long double WORST = 0;
  for (std::size_t K = 0; K < X.size(); ++K)
    WORST = std::fmax(WORST, std::fabs(X[K] - Y[K]) / std::fmax(1.0L, std::fabs(X[K])));
  EXPECT_LT(WORST, 1e-15L);
}

TEST(OwnStart, AFaultyFileIsOneLineNamingItsLineAndNothingIsWritten) {
  const std::string VENUS = "2 0.72333 0.0068 3.39 181.98 131.56 76.68\n";
  const std::string REST = "3 1.0 0.0167 0 100.47 102.94 174.87\n4 1.52 0.093 1.85 355.43 336.06 49.56\n"
                           "5 5.2 0.048 1.30 34.35 14.33 100.46\n6 9.55 0.056 2.49 50.08 93.06 113.67\n"
                           "7 19.2 0.046 0.77 314.06 173.01 74.01\n8 30.1 0.0095 1.77 304.35 48.12 131.78\n";
  const std::string MERCURY = "1 0.387 0.2056 7.0 252.25 77.46 48.33\n";
  // The Earth-Moon barycentre's state as it stands at J2000 (AU, AU/day),
  // and the same in km and km/s.
  const std::string EARTHAU = "-1.7716e-01 9.6722e-01 -1.0385e-06 -1.72031e-02 -3.16400e-03 2.2686e-08";
  const std::string EARTHKM = "-2.6503e7 1.4470e8 -155.4 -29.786 -5.4781 3.9e-5";
  // Only the velocity is in km/s here, so the position passes and the velocity message is the one
  // reached. 29.786 km/s is about 0.0172 AU/day, the value in EARTHAU.
  const std::string EARTHKMS = "-1.7716e-01 9.6722e-01 -1.0385e-06 -29.786 -5.4781 3.9e-5";
  std::string VECTORS = "frame ecliptic\n";
  // The third entry is empty because WITHEARTH puts the Earth's line in its place.
  const char* const OTHERS[] = {
      "1 -1.30097e-01 -4.47286e-01 -2.45981e-02 2.13664e-02 -6.44811e-03 -2.48789e-03",
      "2 -7.18302e-01 -3.26554e-02 4.10143e-02 7.98168e-04 -2.02952e-02 -3.23458e-04",
      "", "4 1.39072e+00 -1.33820e-02 -3.44671e-02 6.71143e-04 1.51872e-02 3.01665e-04",
      "5 4.00108e+00 2.93886e+00 -1.01755e-01 -4.56844e-03 6.44294e-03 7.55716e-05",
      "6 6.40677e+00 6.56977e+00 -3.69174e-01 -4.29220e-03 3.89039e-03 1.02952e-04",
      "7 1.44324e+01 -1.37348e+01 -2.37974e-01 2.67805e-03 2.67256e-03 -2.47669e-05",
      "8 1.68121e+01 -2.49917e+01 1.27099e-01 2.57928e-03 1.77689e-03 -9.59140e-05"};
  const auto WITHEARTH = [&](const std::string& EARTH, const std::string& FRAME) {
    std::string T = FRAME;
    for (int N = 0; N < 8; ++N) T += (N == 2 ? "3 " + EARTH : std::string(OTHERS[N])) + "\n";
    return T;
  };
  // LINE counts from 1. A missing planet is reported on the last line, 7 once Neptune's is cut
  // off, and a duplicate on its second occurrence. In the escape case the speed is 0.0277 AU/day
  // against an escape speed of 0.0245 at 0.983 AU; the retrograde case is the Earth with its
  // velocity reversed.
  struct {
    const char* OPTION;
    std::string TEXT;
    long LINE;
    const char* SAYS;
  } CASES[] = {
      {"--table", MERCURY + VENUS + REST.substr(0, REST.rfind("8 ")), 7, "Neptune (8) is missing"},
      {"--table", MERCURY + VENUS + VENUS + REST, 3, "Venus is also on line 2"},
      {"--table", MERCURY + "2 0.72333 1.05 3.39 181.98 131.56 76.68\n" + REST, 2, "eccentricity at least 0 and below 1"},
      {"--table", MERCURY + "2 0.72333 0.0068 3.39 181.98 131,56 76.68\n" + REST, 2, "got \"131,56\""},
      {"--table", MERCURY + "2 0.3 0.0068 3.39 181.98 131.56 76.68\n" + REST, 2, "above that of Mercury"},
      {"--table", "epoch 2460000.5\n" + MERCURY + VENUS + REST, 1, "another epoch is not supported"},
      {"--table", MERCURY + "pluto 39.5 0.25 17.1 238.9 224.1 110.3\n" + VENUS + REST, 2, "got \"pluto\""},
      {"--vectors", WITHEARTH(EARTHAU, ""), 1, "\"frame ecliptic\""},
      {"--vectors", WITHEARTH(EARTHKM, "frame ecliptic\n"), 4, "(in km?)"},
      {"--vectors", WITHEARTH(EARTHKMS, "frame ecliptic\n"), 4, "(in km/s?)"},
      {"--vectors", WITHEARTH("-1.7716e-01 9.6722e-01 0 -2.72e-02 -5e-03 0", "frame ecliptic\n"), 4,
       "escape speed"},
      {"--vectors", WITHEARTH("-1.7716e-01 9.6722e-01 0 1.72031e-02 3.16400e-03 0", "frame ecliptic\n"), 4,
       "retrograde"},
  };
  TTEMPDIR D;
  // All cases share one directory, so "out" must stay absent throughout: a run that left it behind
  // would also fail the check of each later case.
  for (const auto& C : CASES) {
    SCOPED_TRACE(C.SAYS);
    WRITEFILE(D.FILE("start.txt"), C.TEXT);
    const TRUNRESULT R = RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", C.OPTION, "start.txt", "out"});
    EXPECTONELINEFAILURE(R, "orbinit");
    EXPECT_NE(R.ERR.find("start.txt, line " + std::to_string(C.LINE) + ":"), std::string::npos) << R.ERR;
    EXPECT_NE(R.ERR.find(C.SAYS), std::string::npos) << R.ERR;
    EXPECT_FALSE(fs::exists(D.FILE("out")));
  }
  // The same Earth in AU and AU/day is a start.
  WRITEFILE(D.FILE("start.txt"), WITHEARTH(EARTHAU, "frame ecliptic\n"));
  // This shows that the other seven planets' lines are acceptable, so the refusals above come from
  // the Earth's line or the missing frame. It has to follow the loop, since it creates "out".
  EXPECT_EQ(RUNIN(D.PATH(), ORBINIT_PATH, {"--degree", "2", "--first-order", "--vectors", "start.txt", "out"}).STATUS,
            0);
}

}  // namespace
