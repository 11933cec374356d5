// unsecave — the doubly averaged direct part of the disturbing function of two planets.
// Laplace-Lagrange secular theory to higher degree: the secular part of the expansion
// of the disturbing function (Murray and Dermott, Solar System Dynamics, 1999, ch. 6, 7).
#pragma once
#include <map>
#include <vector>

#include "terms/series/unkeplex.h"
#include "terms/series/unpoisso.h"

// Angles: (varpi_p, Omega_p, varpi_q, Omega_q); small quantities
// (e_p, s_p, e_q, s_q); p the inner planet, q the outer, alpha = a_p / a_q.
// The average over both mean anomalies of 1/|r_p - r_q| is
//   (1/a_q) sum_K sum_mono g(alpha) mono exp(i K.angles),
// with g and its slope dg/dalpha at the given alpha.
struct TSECTERM {
  TSERDEG V;  // g(alpha) of every monomial
  TSERDEG D;  // dg/dalpha
};
struct TSECFUN {
  int DEG;
  TQUAD ALPHA;
  std::map<TANGLES, TSECTERM> TERMS;
};

// What every pair of a given degree shares: the Keplerian averages and the
// powers of the inclination part of the mutual angle.
struct TSECTOOLS {
  int DEG;
  THANSEN H;
  std::vector<TPOISSON> XPOWER;  // X^0 .. X^(DEG/2)
};

// Prepares the shared parts.
//   Given:    DEG  total degree in e and s of both planets, even, 2..10
TSECTOOLS SECTOOLS(int DEG);

// The averaged function of one pair.
//   Given:    ALPHA  a_p / a_q, 0 < ALPHA < 1
//             T      shared parts of the degree
//   Returned: the series, truncated at total degree T.DEG
// Notes:
//   1/Delta = sum_n C(-1/2, n) (-2 r_p r_q X)^n A^(-n-1/2), with
//   A = r_p^2 + r_q^2 - 2 r_p r_q cos(theta_p - theta_q) expanded in
//   exp(i j (theta_p - theta_q)) with Laplace coefficients (unradexp). Every
//   term is then a product of a function of planet p and one of planet q:
//   rho^k exp(i m theta) averages to W(k, m) exp(i m varpi) (unkeplex), so the
//   double average is a sum of products of single averages. X^n has degree
//   2n or more, hence n <= DEG/2, and W(k, m) degree max(k, |m|), which bounds j.
TSECFUN SECULARPAIR(TQUAD ALPHA, const TSECTOOLS& T);
