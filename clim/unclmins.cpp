#include "clim/unclmins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include "shared/core/unallcon.h"
#include "shared/core/unangred.h"
#include "shared/core/unsincos.h"

const long double YEARSECONDS = 365.24219L * 86400.0L;

namespace {

constexpr long double TWOPI = 2 * PI;

// Samples of the daily insolation over the year, every 2 degrees, whose
// neighbourhoods hold at most one extremum each: the seasonal curve varies
// over tens of degrees (its two maxima in the tropics merge as the latitude
// nears the obliquity, and so does the dip between them).
constexpr int SAMPLES = 180;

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
  long double SV, CV, SU, CU;
  SINCOSQUICK(V / 2, SV, CV);
  const long double U = 2 * std::atan2(std::sqrt(1 - E) * SV, std::sqrt(1 + E) * CV);
  SINCOSQUICK(U, SU, CU);
  return V + TOPIRANGE(U - E * SU - V);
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

// The sample longitudes of the curve, with their sines and cosines.
struct TSAMPLES {
  std::array<long double, SAMPLES> L, SIN, COS;
  TSAMPLES() {
    for (int I = 0; I < SAMPLES; ++I) {
      L[I] = TWOPI * I / SAMPLES;
      SINCOSQUICK(L[I], SIN[I], COS[I]);
    }
  }
};
const TSAMPLES& SAMPLEPOINTS() {
  static const TSAMPLES S;
  return S;
}

}  // namespace

long double DISTANCERATIO(const TSEASONS& S, long double LAMBDA) {
  long double SL, CL, SP, CP;
  SINCOSQUICK(LAMBDA, SL, CL);
  SINCOSQUICK(S.VARPI + PI, SP, CP);
  return (1 - S.E * S.E) / (1 + S.E * (CL * CP + SL * SP));
}

long double DAILYINSOLATION(const TSEASONS& S, long double PHI, long double LAMBDA) {
  const long double RHO = DISTANCERATIO(S, LAMBDA);
  long double SF, CF, SE, CE, SL, CL;
  SINCOSQUICK(PHI, SF, CF);
  SINCOSQUICK(S.EPSILON, SE, CE);
  SINCOSQUICK(LAMBDA, SL, CL);
  return S.S0 / (PI * RHO * RHO) * DAYGEOMETRY(SF, CF, SE * SL);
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

TLATITUDEYEAR::TLATITUDEYEAR(const TSEASONS& S, long double PHI) : SEASONS(S) {
  long double C;
  SINCOSQUICK(PHI, SINPHI, COSPHI);
  SINCOSQUICK(S.EPSILON, SINEPS, C);
  SINCOSQUICK(S.VARPI + PI, SINP, COSP);
  if (COSPHI < SINEPS) {
    const long double A = std::asin(COSPHI / SINEPS);
    KINK = {A, PI - A, PI + A, TWOPI - A};
  }
}

long double TLATITUDEYEAR::W(long double SL, long double CL) const {
  const long double RHO = (1 - SEASONS.E * SEASONS.E) / (1 + SEASONS.E * (CL * COSP + SL * SINP));
  return SEASONS.S0 / (PI * RHO * RHO) * DAYGEOMETRY(SINPHI, COSPHI, SINEPS * SL);
}

long double TLATITUDEYEAR::W(long double LAMBDA) const {
  long double SL, CL;
  SINCOSQUICK(LAMBDA, SL, CL);
  return W(SL, CL);
}

const std::vector<TLATITUDEYEAR::TARC>& TLATITUDEYEAR::NODES() const {
  if (!NODE.empty()) return NODE;
  const TSAMPLES& P = SAMPLEPOINTS();
  std::array<long double, SAMPLES> V;
  for (int I = 0; I < SAMPLES; ++I) V[I] = W(P.SIN[I], P.COS[I]);
  // Each discrete extremum refined between its neighbours: the location to
  // 2^-24 of a turn is plenty, since a node only splits the curve into
  // monotonic runs.
  std::vector<TARC> EXTREMA;
  const long double STEP = TWOPI / SAMPLES;
  for (int I = 0; I < SAMPLES; ++I) {
    const long double BEFORE = V[(I + SAMPLES - 1) % SAMPLES], AFTER = V[(I + 1) % SAMPLES];
    const bool MAX = V[I] > BEFORE && V[I] >= AFTER, MIN = V[I] < BEFORE && V[I] <= AFTER;
    if (!MAX && !MIN) continue;
    const long double SIGN = MAX ? -1 : 1;
    const auto R = boost::math::tools::brent_find_minima([&](long double X) { return SIGN * W(X); }, P.L[I] - STEP,
                                                         P.L[I] + STEP, 24);
    EXTREMA.push_back({TOTURN(R.first), SIGN * R.second});
  }
  std::sort(EXTREMA.begin(), EXTREMA.end(), [](const TARC& X, const TARC& Y) { return X[0] < Y[0]; });
  std::size_t K = 0;
  for (int I = 0; I < SAMPLES; ++I) {
    for (; K < EXTREMA.size() && EXTREMA[K][0] < P.L[I]; ++K) NODE.push_back(EXTREMA[K]);
    NODE.push_back({P.L[I], V[I]});
  }
  for (; K < EXTREMA.size(); ++K) NODE.push_back(EXTREMA[K]);
  return NODE;
}

std::vector<TLATITUDEYEAR::TARC> TLATITUDEYEAR::ARCSABOVE(long double TAU) const {
  const std::vector<TARC>& N = NODES();
  // Crossings of TAU between neighbouring nodes, where W is monotonic:
  // longitude and whether W rises through TAU there.
  std::vector<std::pair<long double, bool>> CROSS;
  for (std::size_t K = 0; K < N.size(); ++K) {
    const TARC& A = N[K];
    const TARC& B = N[(K + 1) % N.size()];
    const bool UPA = A[1] > TAU, UPB = B[1] > TAU;
    if (UPA == UPB) continue;
    const long double LB = K + 1 < N.size() ? B[0] : B[0] + TWOPI;
    boost::uintmax_t ITER = 100;
    const auto R = boost::math::tools::toms748_solve([&](long double X) { return W(X) - TAU; }, A[0], LB, A[1] - TAU,
                                                     B[1] - TAU, boost::math::tools::eps_tolerance<long double>(), ITER);
    CROSS.push_back({(R.first + R.second) / 2, UPB});
  }
  std::vector<TARC> ARCS;
  if (CROSS.empty()) {
    if (N[0][1] > TAU) ARCS.push_back({0.0L, TWOPI});
    return ARCS;
  }
  // Crossings alternate; an arc runs from a rising one to the next falling one.
  for (std::size_t K = 0; K < CROSS.size(); ++K) {
    if (!CROSS[K].second) continue;
    const long double START = CROSS[K].first;
    long double END = CROSS[(K + 1) % CROSS.size()].first;
    if (END <= START) END += TWOPI;
    ARCS.push_back({START, END});
  }
  return ARCS;
}

long double TLATITUDEYEAR::TIMEOF(const std::vector<TARC>& ARCS) const {
  const long double P = SEASONS.VARPI + PI;
  long double SUM = 0;
  for (const TARC& A : ARCS)
    SUM += A[1] - A[0] >= TWOPI ? 1
                                : (MEANANOMALY(SEASONS.E, A[1] - P) - MEANANOMALY(SEASONS.E, A[0] - P)) / TWOPI;
  return SUM;
}

long double TLATITUDEYEAR::ENERGYOF(const std::vector<TARC>& ARCS) const {
  const auto G = [&](long double LAMBDA) {
    long double SL, CL;
    SINCOSQUICK(LAMBDA, SL, CL);
    return DAYGEOMETRY(SINPHI, COSPHI, SINEPS * SL);
  };
  long double SUM = 0;
  for (const TARC& A : ARCS) {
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

long double TLATITUDEYEAR::YEARENERGY() const {
  if (TOTAL < 0) TOTAL = ENERGYOF({{0.0L, TWOPI}});
  return TOTAL;
}

long double TLATITUDEYEAR::ANNUAL() const { return YEARENERGY() / YEARSECONDS; }

TCALORIC TLATITUDEYEAR::CALORIC() const {
  const long double TOTAL = YEARENERGY();
  const std::vector<TARC>& N = NODES();
  const auto BYW = [](const TARC& X, const TARC& Y) { return X[1] < Y[1]; };
  long double LO = (*std::min_element(N.begin(), N.end(), BYW))[1], GLO = 0.5L;
  if (!KINK.empty()) {
    // The polar night: W = 0 there, so the year above 0 is what is left.
    const TARC NIGHT = SINPHI > 0 ? TARC{KINK[2], KINK[3]} : TARC{KINK[0], KINK[1]};
    LO = 0;
    GLO = 0.5L - TIMEOF({NIGHT});
    if (GLO <= 0) return TCALORIC{TOTAL, 0};
  }
  boost::uintmax_t ITER = 200;
  const auto R = boost::math::tools::toms748_solve([&](long double TAU) { return TIMEOF(ARCSABOVE(TAU)) - 0.5L; }, LO,
                                                   (*std::max_element(N.begin(), N.end(), BYW))[1], GLO, -0.5L,
                                                   boost::math::tools::eps_tolerance<long double>(), ITER);
  const long double SUMMER = ENERGYOF(ARCSABOVE((R.first + R.second) / 2));
  return TCALORIC{SUMMER, TOTAL - SUMMER};
}

long double TLATITUDEYEAR::ABOVE(long double THRESHOLD) const { return ENERGYOF(ARCSABOVE(THRESHOLD)); }
