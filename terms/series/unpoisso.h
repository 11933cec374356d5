// unpoisso — Poisson series: truncated polynomials times exponentials of angle combinations.
#pragma once
#include <array>
#include <map>

#include "terms/series/unserdeg.h"

constexpr int MAXANGLE = 4;
using TANGLES = std::array<int, MAXANGLE>;  // integer multipliers of up to four angles

// A sum of P_k(x) exp(i K.phi) over multiplier vectors K, every P_k a
// truncated polynomial of one shape. Only real functions even in all the
// angles are built here, so the coefficients stay real and the terms of K
// and -K are equal; cos(K.phi) is the pair exp(iK.phi)/2 + exp(-iK.phi)/2.
struct TPOISSON {
  int NV;
  int DEG;
  std::map<TANGLES, TSERDEG> TERMS;
};

// The empty series of a shape.
TPOISSON POIZERO(int NV, int DEG);

// P := P + A exp(i K.phi).
void POIADDTERM(TPOISSON& P, const TANGLES& K, const TSERDEG& A);

// P := P + A cos(K.phi), as the two exponential terms.
void POIADDCOSINE(TPOISSON& P, const TANGLES& K, const TSERDEG& A);

// The product A B, truncated at the common degree (same shape).
TPOISSON POIPRODUCT(const TPOISSON& A, const TPOISSON& B);

// The polynomial of exp(i K.phi), zero where the series has none.
TSERDEG POITERM(const TPOISSON& P, const TANGLES& K);

// True for the multipliers that stand for themselves and their negatives in
// a series even in the angles: the first non-zero one positive, or all zero.
bool POICANONICAL(const TANGLES& K);

// Value at the small quantities X and the angles PHI.
TQUAD POIVALUE(const TPOISSON& P, const TQUAD* X, const TQUAD* PHI);
