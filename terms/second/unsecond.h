// unsecond — the secular terms of second order in the masses of the pairs near a commensurability.
// The second-order secular theory of the near-commensurable pairs, after D. Brouwer and
// A. J. J. van Woerkom, Astron. Pap. Amer. Ephem. 13, 81 (1950), who took in those of
// the great inequality of Jupiter and Saturn.
#pragma once
#include <array>
#include <vector>

#include "shared/core/unalltyp.h"
#include "terms/second/unmeanmo.h"
#include "terms/second/unslowra.h"
#include "terms/first/unsecave.h"

// Multipliers (KP, KQ) of the mean longitudes of the inner planet p and the
// outer planet q of a pair; the harmonic stands for itself and its conjugate.
using THARMONIC = std::array<int, 2>;

// The harmonics whose second-order terms the term files carry.
//   Given:    I, J  the planets of a pair, in either order
//   Returned: the harmonics, empty for a pair that has none
std::vector<THARMONIC> SECONDHARMONICS(int I, int J);

// The second-order function of a pair in two parts: F, homogeneous of
// degree -1 in the axes as the first-order rows are (coefficients g(alpha)/a_>
// with their slope in alpha, exponential form), and FLAT, the rest, with no
// dependence on the axes (1/AU).
struct TSECONDFUN {
  TSECFUN F;
  TPOISSON FLAT;
};

// The second-order secular function of one pair at a set of mean axes.
//   Given:    AXES       mean semi-major axes of all eight planets, AU
//             I, J       the pair
//             HARMONICS  the harmonics to take
//             DEG        total degree in e and s, even, 2..10
//             JOBS       threads to use, 1 or more
//   Returned: the function per unit of k^2 m of the other planet, the same
//             for both planets (as the files hold the first order)
// Notes:
//   Each harmonic gives U/d + V/d^2 (unsecbra) with d = k.n from
//   MEANMOTIONS at AXES. U and V hold no divisor and are homogeneous in the
//   two axes (degrees -5/2 and -4): their slope in a_p is a central
//   difference of the whole computation at fixed a_q (relative step 1e-12 in
//   quadruple precision), the one in a_q follows from homogeneity; the
//   divisors, which make the terms vary with the axes hundreds of times
//   faster than the first order, enter through central differences of the
//   mean motions. The function is homogeneous of degree -1 in the two axes
//   but for the other planets' share in the divisors; FLAT carries that
//   share, w = f + a_p df/da_p + a_q df/da_q, so that the rows give value and
//   both slopes. The rounding residue of the bracket's cancellations is
//   dropped: the coefficients that rotation invariance and d'Alembert's
//   rules forbid, and those below 1e-24 of the largest (the true ones lie
//   above 1e-10).
//   With RATES, the divisor of each term is k.n + K.r, K its multipliers of
//   (varpi_p, Omega_p, varpi_q, Omega_q) and r their rates (unsecbra,
//   ADDSECONDORDERSLOW); the rates are held fixed in the slopes.
TSECONDFUN SECONDPAIR(const TQPLANETS& AXES, int I, int J, const std::vector<THARMONIC>& HARMONICS, int DEG,
                      int JOBS, const TSLOWRATES* RATES = nullptr);

// The value of the same function at AXES alone, without the slopes.
TPOISSON SECONDVALUE(const TQPLANETS& AXES, int I, int J, const std::vector<THARMONIC>& HARMONICS, int DEG,
                     int JOBS, const TSLOWRATES* RATES = nullptr);

// The rows of file (I, J).
//   Given:    S       the second-order function of the pair
//             I, J    the planets of the file
//             AI, AJ  their axes, AU (those S was built for)
//   Returned: cosine rows, amplitudes without the mass factor of the reader
std::vector<TROWVAR> SECONDROWS(const TSECONDFUN& S, int I, int J, long double AI, long double AJ);
