// unkeplex — Keplerian expansions: mean-anomaly averages of powers of the radius and of exp(i m f).
#pragma once
#include <vector>

#include "terms/unserdeg.h"

// The series of sqrt(1 - e^2) in e, truncated at degree DEG.
TSERDEG ECCBETA(int DEG);

// The averages W(k, m) = <rho^k exp(i m f)> over the mean anomaly, with
// rho = r/a - 1 and f the true anomaly, as series in e to degree DEG, for
// k = 0..DEG and |m| <= DEG (they are real and even in m; the lowest power of e
// in W(k, m) is max(k, |m|), of the parity of m).
struct THANSEN {
  int DEG;
  std::vector<std::vector<TSERDEG>> W;  // W[k][|m|]
};

// Builds the table.
//   Given:    DEG  truncation degree in e
//   Returned: the table of W(k, m)
// Notes:
//   With dM = (r/a) dE, (r/a) exp(if) = cos E - e + i sqrt(1 - e^2) sin E and
//   rho = -e cos E, W(k, m) = <(1 + rho)^(1 - m) rho^k ((r/a) exp(if))^m> over E
//   for m >= 0: a product of Poisson series in e and E whose E-free part is
//   the average. These are the Hansen coefficients X_0^{n,m} for n = 0 taken
//   with powers of rho in place of powers of r/a.
THANSEN HANSENTABLE(int DEG);

// W(k, m) from the table, for either sign of m.
//   Returned: the series, or nullptr where max(k, |m|) exceeds the degree
//             (the series is zero there)
const TSERDEG* HANSENW(const THANSEN& H, int K, int M);
