// unkeplex — Keplerian expansions: mean-anomaly averages of powers of the radius and of exp(i m f).
#pragma once
#include <vector>

#include "terms/series/unserdeg.h"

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

// The Fourier coefficients in the mean anomaly of the same functions,
//   W_j(k, m) = <rho^k exp(i m f) exp(-i j M)>,
// as series in e to degree DEG, for one harmonic j, k = 0..DEG and
// m = j - DEG .. j + DEG. They are real, W_j(k, m) = W_-j(k, -m), and no
// power of e in W_j(k, m) is below max(k, |m - j|) or of the other parity
// than m - j; W_0 are the averages above.
struct THANSENJ {
  int DEG;
  int J;
  std::vector<std::vector<TSERDEG>> W;  // W[k][m - j + DEG]
};

// Builds the table of one harmonic.
//   Given:    DEG  truncation degree in e
//             J    the harmonic of the mean anomaly
//   Returned: the table of W_J(k, m)
// Notes:
//   exp(-i j M) = exp(-i j E) exp(i j e sin E), and the last factor is the
//   exponential of (j e / 2)(exp(iE) - exp(-iE)), a Poisson series in e and
//   E with real coefficients; the rest is as for the averages, and the
//   coefficient of exp(i j E) is the result. Negative m come from the table
//   of -j with m and j both negated.
THANSENJ HANSENHARMONIC(int DEG, int J);

// W_J(k, m) from the table of harmonic J.
//   Returned: the series, or nullptr where max(k, |m - J|) exceeds the
//             degree (the series is zero there)
const TSERDEG* HANSENWJ(const THANSENJ& H, int K, int M);
