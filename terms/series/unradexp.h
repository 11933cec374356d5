// unradexp — the radial expansion of one Laplace term about the two mean axes.
#pragma once
#include <vector>

#include "terms/series/unlaplac.h"
#include "terms/series/unserdeg.h"

// For the inner planet p and the outer planet q, r = a (1 + rho), and
// s = n + 1/2, the factor of exp(i j (theta_p - theta_q)) in
//   (r_p r_q)^n (r_p^2 + r_q^2 - 2 r_p r_q cos(theta_p - theta_q))^(-s)
// is  alpha^n / a_q  times
//   G_j(rho_p, rho_q) = (1 + rho_p)^n (1 + rho_q)^(-n-1) sum_k alpha^k F^(k)(alpha)/k! eps^k,
// with F = b_s^(j)/2 and 1 + eps = (1 + rho_p)/(1 + rho_q).
// G_j is a series in (rho_p, rho_q); V holds it at the given alpha and D its
// derivative in alpha, so that every amplitude built from it carries its slope.
struct TRADIAL {
  int N;
  std::vector<TSERDEG> V;  // V[j], j = 0..JMAX; G_{-j} = G_j
  std::vector<TSERDEG> D;  // d/dalpha of V[j]
};

// Builds G_j for j = 0..JMAX.
//   Given:    L    Laplace table for s = N + 1/2 with k up to DEG + 1 and j up to JMAX
//             N    the power n
//             DEG  truncation degree in (rho_p, rho_q)
//   Returned: the expansion
TRADIAL RADIALEXPANSION(const TLAPLACE& L, int N, int DEG);
