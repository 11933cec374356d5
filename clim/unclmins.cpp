#include "clim/unclmins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include "shared/core/unallcon.h"
#include "shared/core/unangred.h"

const long double YEARSECONDS = 365.24219L * 86400.0L;

namespace {

constexpr long double TWOPI = 2 * PI;

// Samples of the daily insolation over the year, whose neighbourhoods hold
// at most one extremum each: the seasonal curve varies over tens of degrees.
constexpr int SAMPLES = 360;

// An angle in [0, 2 pi); a hair below 0 is 0, not 2 pi.
long double TOTURN(long double X) {
  const long double R = TOPIRANGE(X);
  if (R >= 0) return R;
  const long double U = R + TWOPI;
  return U < TWOPI ? U : 0;
}

// The day's integral of the insolation's geometry: pi rho^2 W / S0.
//   Given:    SINPHI, COSPHI  latitude;  SINDELTA  the Sun's declination
// Notes:
//   With A = sin(phi) sin(delta) and B = cos(phi) cos(delta), cos H0 = -A/B
//   and B sin H0 = sqrt(B^2 - A^2): no tangent, so the poles need no case.
long double DAYGEOMETRY(long double SINPHI, long double COSPHI, long double SINDELTA) {
  const long double A = SINPHI * SINDELTA;
  const long double B = COSPHI * std::sqrt(1 - SINDELTA * SINDELTA);
  if (A >= B) return PI * A;  // polar day
  if (-A >= B) return 0;      // polar night
  return std::acos(-A / B) * A + std::sqrt((B - A) * (B + A));
}

// Mean anomaly of the Earth when the Sun stands at true anomaly V, counted
// on from V itself: it grows with V through every turn.
long double MEANANOMALY(long double E, long double V) {
  const long double U = 2 * std::atan2(std::sqrt(1 - E) * std::sin(V / 2), std::sqrt(1 + E) * std::cos(V / 2));
  return V + TOPIRANGE(U - E * std::sin(U) - V);
}

// True anomaly at mean anomaly M (Kepler's equation by Newton's method).
long double TRUEANOMALY(long double E, long double M) {
  const long double MR = TOPIRANGE(M);
  long double U = MR + E * std::sin(MR);
  for (int K = 0; K < 30; ++K) {
    const long double D = (U - E * std::sin(U) - MR) / (1 - E * std::cos(U));
    U -= D;
    if (std::fabs(D) <= 1e-19L) break;
  }
  return 2 * std::atan2(std::sqrt(1 + E) * std::sin(U / 2), std::sqrt(1 - E) * std::cos(U / 2));
}

// The integral of G over [A, B] by 20-point Gauss-Legendre in s, where
// x = A + (B - A) s^2 (3 - 2 s): the substitution flattens both ends, where
// the geometry has the (x - a)^(3/2) kink of a polar day's beginning or end.
template <class F>
long double SMOOTHINTEGRAL(const F& G, long double A, long double B) {
  using TGAUSS = boost::math::quadrature::gauss<long double, 20>;
  const long double L = B - A;
  return TGAUSS::integrate(
      [&](long double X) {
        const long double S = (X + 1) / 2;
        return G(A + L * S * S * (3 - 2 * S)) * 3 * L * S * (1 - S);
      },
      -1.0L, 1.0L);
}

// The year's curve of daily insolation at one latitude.
class TYEARCURVE {
 public:
  TYEARCURVE(const TSEASONS& S, long double PHI)
      : SEASONS(S),
        SINPHI(std::sin(PHI)),
        COSPHI(std::cos(PHI)),
        SINEPS(std::sin(S.EPSILON)),
        COSP(std::cos(S.VARPI + PI)),
        SINP(std::sin(S.VARPI + PI)) {
    KINKS();
    NODES();
  }

  // Daily insolation at LAMBDA, W/m^2.
  long double W(long double LAMBDA) const { return INSOL(std::sin(LAMBDA), std::cos(LAMBDA)); }

  // The arcs of longitude (START < END, END - START <= 2 pi) where W > TAU.
  std::vector<std::array<long double, 2>> ARCSABOVE(long double TAU) const;

  // Time spent on ARCS, in years.
  long double TIMEOF(const std::vector<std::array<long double, 2>>& ARCS) const;

  // Energy received on ARCS, J/m^2.
  long double ENERGYOF(const std::vector<std::array<long double, 2>>& ARCS) const;

  // The arc of polar night, when there is one (START < END).
  bool POLARNIGHT(std::array<long double, 2>& ARC) const;

  // The least and the greatest W of the year.
  long double LOWEST() const;
  long double HIGHEST() const;

 private:
  const TSEASONS& SEASONS;
  long double SINPHI, COSPHI, SINEPS;
  long double COSP, SINP;  // of the Sun's longitude at perihelion
  std::vector<long double> KINK;  // longitudes where a polar day or night begins or ends, 0..2 pi
  std::vector<std::array<long double, 2>> NODE;  // longitude, W: the samples and the extrema between them

  long double INSOL(long double SINL, long double COSL) const {
    const long double RHO = (1 - SEASONS.E * SEASONS.E) / (1 + SEASONS.E * (COSL * COSP + SINL * SINP));
    return SEASONS.S0 / (PI * RHO * RHO) * DAYGEOMETRY(SINPHI, COSPHI, SINEPS * SINL);
  }
  void KINKS();
  void NODES();
};

void TYEARCURVE::KINKS() {
  if (!(COSPHI < SINEPS)) return;
  const long double A = std::asin(COSPHI / SINEPS);
  KINK = {A, PI - A, PI + A, TWOPI - A};
}

bool TYEARCURVE::POLARNIGHT(std::array<long double, 2>& ARC) const {
  if (KINK.empty()) return false;
  ARC = SINPHI > 0 ? std::array<long double, 2>{KINK[2], KINK[3]} : std::array<long double, 2>{KINK[0], KINK[1]};
  return true;
}

long double TYEARCURVE::LOWEST() const {
  return (*std::min_element(NODE.begin(), NODE.end(), [](const auto& X, const auto& Y) { return X[1] < Y[1]; }))[1];
}

long double TYEARCURVE::HIGHEST() const {
  return (*std::max_element(NODE.begin(), NODE.end(), [](const auto& X, const auto& Y) { return X[1] < Y[1]; }))[1];
}

void TYEARCURVE::NODES() {
  std::array<long double, SAMPLES> L, V;
  for (int I = 0; I < SAMPLES; ++I) {
    L[I] = TWOPI * I / SAMPLES;
    V[I] = W(L[I]);
    NODE.push_back({L[I], V[I]});
  }
  const long double STEP = TWOPI / SAMPLES;
  for (int I = 0; I < SAMPLES; ++I) {
    const long double BEFORE = V[(I + SAMPLES - 1) % SAMPLES], AFTER = V[(I + 1) % SAMPLES];
    const bool MAX = V[I] > BEFORE && V[I] >= AFTER, MIN = V[I] < BEFORE && V[I] <= AFTER;
    if (!MAX && !MIN) continue;
    const long double SIGN = MAX ? -1 : 1;
    const auto R = boost::math::tools::brent_find_minima(
        [&](long double X) { return SIGN * W(X); }, L[I] - STEP, L[I] + STEP, std::numeric_limits<long double>::digits / 2);
    NODE.push_back({TOTURN(R.first), SIGN * R.second});
  }
  std::sort(NODE.begin(), NODE.end(), [](const auto& X, const auto& Y) { return X[0] < Y[0]; });
}

std::vector<std::array<long double, 2>> TYEARCURVE::ARCSABOVE(long double TAU) const {
  // Crossings of TAU between neighbouring nodes, where W is monotonic:
  // longitude and whether W rises through TAU there.
  std::vector<std::pair<long double, bool>> CROSS;
  const std::size_t N = NODE.size();
  for (std::size_t K = 0; K < N; ++K) {
    const auto& A = NODE[K];
    const auto& B = NODE[(K + 1) % N];
    const bool UPA = A[1] > TAU, UPB = B[1] > TAU;
    if (UPA == UPB) continue;
    const long double LB = K + 1 < N ? B[0] : B[0] + TWOPI;
    boost::uintmax_t ITER = 100;
    const auto R = boost::math::tools::toms748_solve([&](long double X) { return W(X) - TAU; }, A[0], LB, A[1] - TAU,
                                                     B[1] - TAU, boost::math::tools::eps_tolerance<long double>(), ITER);
    CROSS.push_back({(R.first + R.second) / 2, UPB});
  }
  std::vector<std::array<long double, 2>> ARCS;
  if (CROSS.empty()) {
    if (NODE[0][1] > TAU) ARCS.push_back({0.0L, TWOPI});
    return ARCS;
  }
  // Crossings alternate; an arc runs from a rising one to the next falling one.
  const std::size_t M = CROSS.size();
  for (std::size_t K = 0; K < M; ++K) {
    if (!CROSS[K].second) continue;
    const long double START = CROSS[K].first;
    long double END = CROSS[(K + 1) % M].first;
    if (END <= START) END += TWOPI;
    ARCS.push_back({START, END});
  }
  return ARCS;
}

long double TYEARCURVE::TIMEOF(const std::vector<std::array<long double, 2>>& ARCS) const {
  long double SUM = 0;
  for (const auto& A : ARCS) {
    if (A[1] - A[0] >= TWOPI) {
      SUM += 1;
      continue;
    }
    const long double P = SEASONS.VARPI + PI;
    SUM += (MEANANOMALY(SEASONS.E, A[1] - P) - MEANANOMALY(SEASONS.E, A[0] - P)) / TWOPI;
  }
  return SUM;
}

long double TYEARCURVE::ENERGYOF(const std::vector<std::array<long double, 2>>& ARCS) const {
  const auto G = [&](long double LAMBDA) { return DAYGEOMETRY(SINPHI, COSPHI, SINEPS * std::sin(LAMBDA)); };
  long double SUM = 0;
  for (const auto& A : ARCS) {
    // Pieces of at most an eighth of a turn, cut at the kinks.
    std::vector<long double> CUT = {A[0]};
    for (int K = 1; K < 8 * 3; ++K)
      if (K * PI / 4 > A[0] && K * PI / 4 < A[1]) CUT.push_back(K * PI / 4);
    for (int TURN = 0; TURN <= 2; ++TURN)
      for (long double K : KINK) {
        const long double X = K + TURN * TWOPI;
        if (X > A[0] && X < A[1]) CUT.push_back(X);
      }
    std::sort(CUT.begin() + 1, CUT.end());
    CUT.push_back(A[1]);
    for (std::size_t K = 0; K + 1 < CUT.size(); ++K) SUM += SMOOTHINTEGRAL(G, CUT[K], CUT[K + 1]);
  }
  return SEASONS.S0 * YEARSECONDS / (2 * PI * PI * std::sqrt(1 - SEASONS.E * SEASONS.E)) * SUM;
}

}  // namespace

long double DISTANCERATIO(const TSEASONS& S, long double LAMBDA) {
  return (1 - S.E * S.E) / (1 + S.E * std::cos(LAMBDA - S.VARPI - PI));
}

long double DAILYINSOLATION(const TSEASONS& S, long double PHI, long double LAMBDA) {
  const long double RHO = DISTANCERATIO(S, LAMBDA);
  return S.S0 / (PI * RHO * RHO) * DAYGEOMETRY(std::sin(PHI), std::cos(PHI), std::sin(S.EPSILON) * std::sin(LAMBDA));
}

long double DAYTOLONGITUDE(const TSEASONS& S, long double DAY) {
  const long double P = S.VARPI + PI;
  const long double M = MEANANOMALY(S.E, -P) + TWOPI * (DAY - 80) / 365;
  return TOTURN(TRUEANOMALY(S.E, M) + P);
}

long double LONGITUDETODAY(const TSEASONS& S, long double LAMBDA) {
  const long double P = S.VARPI + PI;
  const long double D = 80 + 365 * TOTURN(MEANANOMALY(S.E, LAMBDA - P) - MEANANOMALY(S.E, -P)) / TWOPI;
  return D >= 366 ? D - 365 : D;
}

long double ANNUALINSOLATION(const TSEASONS& S, long double PHI) {
  const TYEARCURVE Y(S, PHI);
  return Y.ENERGYOF({{0.0L, TWOPI}}) / YEARSECONDS;
}

TCALORIC CALORICHALFYEARS(const TSEASONS& S, long double PHI) {
  const TYEARCURVE Y(S, PHI);
  const long double TOTAL = Y.ENERGYOF({{0.0L, TWOPI}});
  long double LO = Y.LOWEST(), GLO = 0.5L;
  std::array<long double, 2> NIGHT;
  if (Y.POLARNIGHT(NIGHT)) {
    LO = 0;
    GLO = 0.5L - Y.TIMEOF({NIGHT});
    if (GLO <= 0) return TCALORIC{TOTAL, 0};
  }
  boost::uintmax_t ITER = 200;
  const auto R = boost::math::tools::toms748_solve([&](long double TAU) { return Y.TIMEOF(Y.ARCSABOVE(TAU)) - 0.5L; },
                                                   LO, Y.HIGHEST(), GLO, -0.5L,
                                                   boost::math::tools::eps_tolerance<long double>(), ITER);
  const long double SUMMER = Y.ENERGYOF(Y.ARCSABOVE((R.first + R.second) / 2));
  return TCALORIC{SUMMER, TOTAL - SUMMER};
}

long double ENERGYABOVE(const TSEASONS& S, long double PHI, long double THRESHOLD) {
  const TYEARCURVE Y(S, PHI);
  return Y.ENERGYOF(Y.ARCSABOVE(THRESHOLD));
}
