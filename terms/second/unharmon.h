// unharmon — one harmonic of the mean longitudes in the perturbation of two planets.
#pragma once
#include <complex>
#include <map>
#include <memory>
#include <vector>

#include "shared/core/unalltyp.h"
#include "terms/series/unkeplex.h"
#include "terms/series/unpoisso.h"
#include "terms/series/unradexp.h"
#include "terms/first/unsecave.h"

// Angles (varpi_p, Omega_p, varpi_q, Omega_q), small quantities (e_p, s_p,
// e_q, s_q), p the inner planet, q the outer, alpha = a_p / a_q, as in
// unsecave. The perturbation of the pair per unit of k^2 m_p m_q,
//   F = 1/|r_p - r_q| - v_p.v_q / k^2,
// (the direct part and the indirect part of canonical heliocentric
// variables, v = p/m) has, for the multipliers (KP, KQ) of the mean
// longitudes lambda = M + varpi, the harmonic h exp(i (KP lambda_p + KQ lambda_q)) with
//   h = (1/a_q) sum_K sum_mono g(alpha) mono exp(i K.angles),
// g and its slope dg/dalpha as in TSECTERM. The harmonic of (-KP, -KQ) is
// the complex conjugate: the same terms with every K negated.
struct THARMFUN {
  int KP, KQ;
  int DEG;
  TQUAD ALPHA;
  std::map<TANGLES, TSECTERM> TERMS;
};

// The inclination part of the mutual angle (unmutinc) at one degree.
struct TMUTUAL {
  std::vector<TPOISSON> XPOWER;  // X^0 .. X^(DEG/2)
  TPOISSON XONE;                 // cos(theta_p - theta_q) + X, the mutual angle's cosine
};

// What every pair shares for one harmonic and degree.
struct THARMTOOLS {
  int KP, KQ;
  int DEG;
  THANSENJ HP, HQ;                      // W_KP(k, m), W_KQ(k, m)
  std::shared_ptr<const TMUTUAL> X;     // shared by all harmonics of the degree
};

// Prepares the shared parts.
//   Given:    KP, KQ  multipliers of the mean longitudes, not both 0
//             DEG     total degree in e and s, 0..14
THARMTOOLS HARMTOOLS(int KP, int KQ, int DEG);

// The radial expansions of one pair (unradexp), which all its harmonics share.
struct THARMRADIAL {
  TQUAD ALPHA;
  int DEG;                  // degree in (rho_p, rho_q)
  int KMAX;                 // largest min(|KP|, |KQ|) of the harmonics served
  std::vector<TRADIAL> R;   // R[n] for s = n + 1/2, n = 0 .. DEG/2
};

// Prepares the radial expansions.
//   Given:    ALPHA  a_p / a_q, 0 < ALPHA < 1
//             DEG    the highest degree of the harmonics to serve
//             KMAX   the largest min(|KP|, |KQ|) among them
THARMRADIAL HARMRADIAL(TQUAD ALPHA, int DEG, int KMAX);

// The harmonic of one pair.
//   Given:    R      radial expansions of the pair, R.DEG >= T.DEG and
//                    R.KMAX >= min(|T.KP|, |T.KQ|)
//             T      shared parts of the harmonic
//   Returned: the series, truncated at total degree T.DEG
// Notes:
//   The direct part is built as the average of unsecave, with the
//   single-planet averages W(k, m) replaced by the Fourier coefficients
//   W_j(k, m): exp(i m theta) rho^k contributes W_j(k, m) exp(i (m - j) varpi)
//   to the harmonic j of lambda. The indirect part follows from the
//   positions: r = sum c_j exp(i j M) gives v = n sum i j c_j exp(i j M), so
//   with n^2 a^3 = k^2 the harmonic of -v_p.v_q / k^2 is
//   KP KQ / sqrt(a_p a_q) times that of r_p.r_q / (a_p a_q)
//   = (1 + rho_p)(1 + rho_q) (cos(theta_p - theta_q) + X).
THARMFUN HARMONICPAIR(const THARMRADIAL& R, const THARMTOOLS& T);

// The same with radial expansions of its own.
THARMFUN HARMONICPAIR(TQUAD ALPHA, const THARMTOOLS& T);

// Value of the harmonic's series and its derivatives.
//   Given:    F       the series
//             EP, EQ  elements of p and q (slots 1 a AU, 2 e, 3 s, 5 omega,
//                     6 Omega radians); a_p / a_q must be F.ALPHA
//   Returned: H       h, 1/AU
//             DH      DH[1..5] its derivatives in a, e, s, varpi, Omega of p,
//                     DH[6..10] those of q
void HARMONICVALUE(const THARMFUN& F, const TKELONE& EP, const TKELONE& EQ, std::complex<long double>& H,
                   TARRAY<std::complex<long double>, 1, 10>& DH);
