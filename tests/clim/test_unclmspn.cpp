// The spin axis: the equations in obliquity and precession against the
// precession of the axis as a vector in the fixed frame, the independence
// of the times asked, and the options of the precession constant.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <boost/numeric/odeint.hpp>

#include "clim/unclmspn.h"
#include "shared/core/unallcon.h"
#include "tests/shared/unldnear.h"
#include "shared/core/unangred.h"
#include "tests/clim/unclmfix.h"

namespace {

using TVEC = std::array<long double, 3>;

TVEC CROSS(const TVEC& A, const TVEC& B) {
  return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}
long double DOT(const TVEC& A, const TVEC& B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// The orbit's frame at T: the J2000 ecliptic turned about the node line by
// the inclination. Columns e1, e2, e3 (e3 the orbit's normal).
std::array<TVEC, 3> ORBITFRAME(long double T) {
  const std::complex<long double> Z = MODEORBIT(T).ZETA;  // sin(i/2) exp(i Omega)
  const long double S = std::abs(Z), CI = 1 - 2 * S * S, SI = 2 * S * std::sqrt(1 - S * S);
  const long double UX = S > 0 ? Z.real() / S : 1, UY = S > 0 ? Z.imag() / S : 0;  // node line
  std::array<TVEC, 3> F;
  for (int K = 0; K < 3; ++K) {
    const TVEC X = {K == 0 ? 1.0L : 0.0L, K == 1 ? 1.0L : 0.0L, K == 2 ? 1.0L : 0.0L};
    const TVEC UXX = CROSS({UX, UY, 0}, X);
    const long double UD = UX * X[0] + UY * X[1];
    for (int J = 0; J < 3; ++J) F[K][J] = X[J] * CI + SI * UXX[J] + (1 - CI) * UD * (J == 0 ? UX : J == 1 ? UY : 0);
  }
  return F;
}

TEST(SpinAxis, ObliquityAndPrecessionFollowTheAxisIntegratedAsAVectorInTheFixedFrame) {
  // The torque turns the axis w about the orbit's normal n:
  // dw/dt = (alpha (w.n) - p_g) (w x n), with alpha of the orbit's e.
  const TEARTHORBIT ORBIT(MODEHISTORY(-100000, 100, 2001));
  const TSPINMODEL M = DEFAULTSPINMODEL(std::abs(MODEORBIT(0).Z));
  const auto VECTOR = [&](const TVEC& W, TVEC& DW, long double T) {
    const TVEC N = ORBITFRAME(T)[2];
    const long double RATE = PRECESSIONCONSTANT(M, T, std::abs(MODEORBIT(T).Z)) * DOT(W, N) - M.GEODESIC;
    const TVEC C = CROSS(W, N);
    for (int J = 0; J < 3; ++J) DW[J] = RATE * C[J];
  };
  const std::vector<long double> TIMES = {-100000, -23456.7L, -50, 0, 250.5L, 59999, 100000};
  const std::vector<TSPINSTATE> S = SPINHISTORY(ORBIT, M, TIMES);
  // Outward from J2000, where the axis is the pole of obliquity EPSILON0
  // and psi = 0 in the orbit's frame: the times before J2000 backward.
  for (const std::vector<std::size_t>& ORDER : {std::vector<std::size_t>{3, 4, 5, 6}, std::vector<std::size_t>{2, 1, 0}}) {
    const std::array<TVEC, 3> F0 = ORBITFRAME(0);
    TVEC W;
    for (int J = 0; J < 3; ++J) W[J] = std::sin(M.EPSILON0) * F0[1][J] + std::cos(M.EPSILON0) * F0[2][J];
    boost::numeric::odeint::runge_kutta_fehlberg78<TVEC, long double, TVEC, long double> RK;
    long double T = 0;
    for (const std::size_t I : ORDER) {
      while (T != TIMES[I]) {
        const long double H = TIMES[I] > T ? std::min(25.0L, TIMES[I] - T) : std::max(-25.0L, TIMES[I] - T);
        RK.do_step(VECTOR, W, T, H);
        T = std::fabs(TIMES[I] - T - H) < 1e-9L ? TIMES[I] : T + H;
      }
      const std::array<TVEC, 3> F = ORBITFRAME(T);
      // The equinox of date, the ascending node of the orbit on the
      // equator, lies at longitude -psi in the orbit's frame.
      const TVEC G = CROSS(W, F[2]);
      const long double PSI = std::atan2(-DOT(G, F[1]), DOT(G, F[0]));
      // Measured: 2.4e-13 and 9e-13 at 100 kyr, the error of the 100-year
      // fourth-order steps.
      EXPECT_LDNEAR(S[I].EPSILON, std::acos(DOT(W, F[2])), 5e-13L) << TIMES[I];
      EXPECT_LDNEAR(TOPIRANGE(S[I].PSI - PSI), 0, 2e-12L) << TIMES[I];
    }
  }
}

TEST(SpinAxis, ATimeHasTheSameStateWhateverElseIsAsked) {
  const TEARTHORBIT ORBIT(MODEHISTORY(-20000, 100, 401));
  const TSPINMODEL M = DEFAULTSPINMODEL(0.0167L);
  std::vector<long double> DENSE;
  for (long double T = -20000; T <= 20000; T += 250) DENSE.push_back(T);
  const std::vector<TSPINSTATE> ALL = SPINHISTORY(ORBIT, M, DENSE);
  const std::vector<TSPINSTATE> ONE = SPINHISTORY(ORBIT, M, {-12250, 7750});
  EXPECT_EQ(ONE[0].EPSILON, ALL[31].EPSILON);
  EXPECT_EQ(ONE[0].PSI, ALL[31].PSI);
  EXPECT_EQ(ONE[1].EPSILON, ALL[111].EPSILON);
  EXPECT_EQ(ONE[1].PSI, ALL[111].PSI);
}

TEST(SpinAxis, ThePrecessionConstantIsThePublishedOneAtJ2000AndScalesWithTheEllipticity) {
  TSPINMODEL M = DEFAULTSPINMODEL(0.0167L);
  EXPECT_LDNEAR(M.ALPHA / ARCSEC, 54.94062986L, 1e-15L);
  EXPECT_LDNEAR(PRECESSIONCONSTANT(M, 0, 0.0167L), M.ALPHA, 1e-30L);
  // A rounder orbit weakens the Sun's share (a third): (1 - e^2)^(3/2).
  EXPECT_LDNEAR(PRECESSIONCONSTANT(M, 0, 0) / M.ALPHA - 1, (1 - M.LUNAR) * (std::pow(1 - 0.0167L * 0.0167L, 1.5L) - 1),
              1e-18L);
  EXPECT_LDNEAR(M.LUNAR, 0.6836L, 5e-4L);
  M.ELLIPTICITY = 1.002L;
  EXPECT_LDNEAR(PRECESSIONCONSTANT(M, -1e6L, 0.03L), 1.002L * PRECESSIONCONSTANT(DEFAULTSPINMODEL(0.0167L), -1e6L, 0.03L),
              3e-22L);
}

TEST(SpinAxis, ARecedingMoonSlowsThePrecessionByTheDistanceCubed) {
  // Over T, a Moon receding at r takes about (3/2) alpha_Moon cos(eps) (r/a) T^2
  // off psi: less precession in the future, more in the past.
  const TEARTHORBIT ORBIT(MODEHISTORY(-1000000, 1000, 2001));
  TSPINMODEL M = DEFAULTSPINMODEL(std::abs(MODEORBIT(0).Z));
  const std::vector<long double> T = {-1e6L, 1e6L};
  const std::vector<TSPINSTATE> FIXED = SPINHISTORY(ORBIT, M, T);
  M.RECESSION = 3.82e-5L;  // km per year
  const std::vector<TSPINSTATE> TIDAL = SPINHISTORY(ORBIT, M, T);
  const long double WANT = 1.5L * M.LUNAR * M.ALPHA * std::cos(M.EPSILON0) * 3.82e-5L / 384399 * 1e12L;
  EXPECT_LDNEAR((TIDAL[1].PSI - FIXED[1].PSI) / -WANT, 1, 0.05L);
  EXPECT_LDNEAR((TIDAL[0].PSI - FIXED[0].PSI) / -WANT, 1, 0.05L);
}

}  // namespace
