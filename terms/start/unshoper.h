// unshoper — the short-period terms of a pair of planets at first order in the masses.
#pragma once
#include <functional>
#include <vector>

#include "terms/start/unnonpos.h"

// The gradients of the two heliocentric disturbing functions of a pair on a
// grid of both mean longitudes,
//   R_ij = GM_j (1/|r_i - r_j| - r_i . r_j / r_j^3)   (planet i disturbed by j)
// and R_ji likewise, each in the six elements of the disturbed planet.
struct TPAIRGRID {
  int NODES;
  std::vector<long double> GI;  // GI[6 (N t_i + t_j) + m] = dR_ij/d(element m + 1 of i)
  std::vector<long double> GJ;  // GJ[6 (N t_i + t_j) + m] = dR_ji/d(element m + 1 of j)
};

// Fills the grid.
//   Given:    XI, XJ    elements of the two planets
//             GMI, GMJ  their gravitational parameters k^2 m, AU^3/day^2
//             NODES     points per mean longitude, a power of two
//   Returned: G         gradients at lambda_i + 2 pi t_i / N, lambda_j + 2 pi t_j / N
//                       (t = 0..N-1), the other elements as given; AU^2/day^2
void PAIRGRID(const TNONSING& XI, const TNONSING& XJ, long double GMI, long double GMJ, int NODES,
              TPAIRGRID& G);

// Weights that turn grid values into time integrals of their short-period part.
//   K1[N t_i + t_j] = (1/N^2) sum_{k != 0} exp(-2 pi i k.t / N) / (i k.nu)
//   K2[N t_i + t_j] = (1/N^2) sum_{k != 0} exp(-2 pi i k.t / N) / (i k.nu)^2
// over k = (k_i, k_j), |k_i|, |k_j| < N/2.
struct TKERNEL {
  int NODES;
  std::vector<long double> K1, K2;
};

// Builds the weights.
//   Given:    NUI, NUJ  rates of the two mean longitudes, rad/day (unequal)
//             NODES     points per mean longitude, a power of two
//   Returned: the weights, day and day^2
// Notes:
//   For f on the grid with Fourier coefficients c_k, sum_t K1(t) f(t) is
//   sum_{k != 0} c_k exp(i k.lambda) / (i k.nu): the zero-mean time integral of
//   the short-period part of f along lambda = lambda_0 + nu t, at lambda_0.
//   K2 gives the integral of that integral. The Nyquist multipliers +-N/2
//   are left out, so that both weights are real.
TKERNEL SHORTKERNEL(long double NUI, long double NUJ, int NODES);

// Average of component M of a grid's gradients.
long double GRIDMEAN(const std::vector<long double>& G, int NODES, int M);

// Weighted sum of component M of a grid's gradients: sum_t W(t) G(t).
long double GRIDSUM(const std::vector<long double>& G, const std::vector<long double>& W, int NODES, int M);

// Runs WORK(I, J) for the 28 pairs I < J of planets, JOBS at a time.
//   Given:    JOBS  threads, 1 or more
//             WORK  the work of one pair; pairs share nothing but what WORK
//                   writes into slots of its own
// Notes:
//   The pairs are the tasks of PARALLEL: a fault stops the handing out of
//   further pairs and is raised again once all threads are done.
void EACHPAIR(int JOBS, const std::function<void(int I, int J)>& WORK);
