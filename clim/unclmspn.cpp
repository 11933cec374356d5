#include "clim/unclmspn.h"

#include <array>
#include <cmath>

#include <boost/numeric/odeint.hpp>

#include "shared/core/unallcon.h"
#include "shared/core/unsincos.h"

namespace {

// IAU 2006 precession (Capitaine, Wallace & Chapront 2003).
constexpr long double ALPHAJ2000 = 54.94062986L * ARCSEC;    // 5494.062986"/cy, first order
constexpr long double GEODESICJ2000 = 0.01919882L * ARCSEC;  // 1.919882"/cy
constexpr long double EPSILONJ2000 = 84381.406L * ARCSEC;

// The Sun and the Moon for the Moon's share of the torque (IAU 2009 system;
// the Moon's mean orbit).
constexpr long double SUNOVEREARTH = 332946.0487L;  // GM_Sun / GM_Earth
constexpr long double EARTHOVERMOON = 81.30056L;   // GM_Earth / GM_Moon
constexpr long double AUKM = 149597870.7L;
constexpr long double MOONAXISKM = 384399.0L;
constexpr long double MOONE = 0.0549L;
constexpr long double MOONI = 5.145L * PI / 180;

// The longest step of the spin integration, years: within 6e-13 rad in the
// obliquity and 2e-11 rad in psi over 5 Myr of steps of 25 years.
constexpr long double MAXSPINSTEP = 100.0L;

using TSTATE = std::array<long double, 2>;  // epsilon, psi

}  // namespace

TSPINMODEL DEFAULTSPINMODEL(long double E0) {
  return TSPINMODEL{ALPHAJ2000, GEODESICJ2000, EPSILONJ2000, 0.0L, 1.0L, E0, LUNARSHARE(E0)};
}

long double LUNARSHARE(long double E0) {
  const long double R = AUKM / MOONAXISKM;
  const long double MOON = R * R * R / (SUNOVEREARTH * EARTHOVERMOON) / std::pow(1 - MOONE * MOONE, 1.5L) *
                           (1 - 1.5L * std::sin(MOONI) * std::sin(MOONI));
  const long double SUN = 1 / std::pow(1 - E0 * E0, 1.5L);
  return MOON / (MOON + SUN);
}

long double PRECESSIONCONSTANT(const TSPINMODEL& M, long double T, long double E) {
  const long double X = (1 - M.E0 * M.E0) / (1 - E * E);
  const long double D = MOONAXISKM / (MOONAXISKM + M.RECESSION * T);
  return M.ELLIPTICITY * M.ALPHA * ((1 - M.LUNAR) * X * std::sqrt(X) + M.LUNAR * D * D * D);
}

TSPINSTATE SPINRATES(const TSPINMODEL& M, long double T, const TSPINSTATE& S, const TORBITPOINT& PL) {
  const long double C = PL.Q * PL.PDOT - PL.P * PL.QDOT;
  const long double ROOT = std::sqrt(1 - PL.P * PL.P - PL.Q * PL.Q);
  const long double A = 2 * (PL.QDOT + PL.P * C) / ROOT;
  const long double B = 2 * (PL.PDOT - PL.Q * C) / ROOT;
  long double SP, CP, SE, CE;
  // Reduced by parts below 1e5 rad (psi reaches it after some 400 Myr), by
  // the library beyond.
  if (std::fabs(S.PSI) < 1e5L) {
    SINCOSQUICK(S.PSI, SP, CP);
  } else {
    SP = std::sin(S.PSI), CP = std::cos(S.PSI);
  }
  SINCOSQUICK(S.EPSILON, SE, CE);
  const long double ALPHA = PRECESSIONCONSTANT(M, T, std::hypot(PL.K, PL.H));
  return TSPINSTATE{A * CP - B * SP, ALPHA * CE - CE / SE * (A * SP + B * CP) - 2 * C - M.GEODESIC};
}

std::vector<TSPINSTATE> SPINHISTORY(const TEARTHORBIT& ORBIT, const TSPINMODEL& M,
                                    const std::vector<long double>& TIMES) {
  const auto SYSTEM = [&](const TSTATE& X, TSTATE& DXDT, long double T) {
    const TSPINSTATE R = SPINRATES(M, T, TSPINSTATE{X[0], X[1]}, ORBIT.AT(T));
    DXDT = {R.EPSILON, R.PSI};
  };
  boost::numeric::odeint::runge_kutta4<TSTATE, long double, TSTATE, long double> STEPPER;
  const long double H = ORBIT.SPACING() / std::ceil(ORBIT.SPACING() / MAXSPINSTEP);
  std::vector<TSPINSTATE> OUT(TIMES.size());
  // Outward from J2000: the times after it in increasing order, then those
  // before it in decreasing order.
  std::size_t SPLIT = 0;
  while (SPLIT < TIMES.size() && TIMES[SPLIT] < 0) ++SPLIT;
  for (const int DIR : {+1, -1}) {
    TSTATE X = {M.EPSILON0, 0.0L};
    long J = 0;
    const long COUNT = DIR > 0 ? static_cast<long>(TIMES.size() - SPLIT) : static_cast<long>(SPLIT);
    for (long N = 0; N < COUNT; ++N) {
      const std::size_t I = DIR > 0 ? SPLIT + N : SPLIT - 1 - N;
      const long double T = TIMES[I];
      while (DIR * (J + DIR) * H <= DIR * T) {
        STEPPER.do_step(SYSTEM, X, J * H, DIR * H);
        J += DIR;
      }
      TSTATE Y = X;
      if (T != J * H) STEPPER.do_step(SYSTEM, Y, J * H, T - J * H);
      OUT[I] = TSPINSTATE{Y[0], Y[1]};
    }
  }
  return OUT;
}
