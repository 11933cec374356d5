/*
 * Handles Poisson series as maps from angle multipliers to truncated power series, in exponential
 * form. Sums and products merge terms with equal multipliers, and evaluation counts on K and -K
 * carrying equal coefficients.
 */
#include "terms/series/unpoisso.h"

#include "shared/core/unrunerr.h"

TPOISSON POIZERO(int NV, int DEG) { return TPOISSON{NV, DEG, {}}; }

void POIADDTERM(TPOISSON& P, const TANGLES& K, const TSERDEG& A) {
  // Shapes are compared by address, so equal NV and DEG must yield the same MONOMIALS object.
  if (A.M != &MONOMIALS(P.NV, P.DEG)) RUNERROR("", 0, "a term of the shape of its Poisson series");
  auto IT = P.TERMS.find(K);
  if (IT == P.TERMS.end())
    P.TERMS.emplace(K, A);
  else
    SERAXPY(IT->second, 1, A);
}

void POIADDCOSINE(TPOISSON& P, const TANGLES& K, const TSERDEG& A) {
  TSERDEG HALF = SERZERO(P.NV, P.DEG);
  SERAXPY(HALF, TQUAD(1) / 2, A);
  TANGLES MINUS;
  for (int I = 0; I < MAXANGLE; ++I) MINUS[I] = -K[I];
  POIADDTERM(P, K, HALF);
  // For K = 0 both halves land on one key and add up to A.
  POIADDTERM(P, MINUS, HALF);
}

TPOISSON POIPRODUCT(const TPOISSON& A, const TPOISSON& B) {
  if (A.NV != B.NV || A.DEG != B.DEG) RUNERROR("", 0, "Poisson series of the same shape in a product");
  TPOISSON R = POIZERO(A.NV, A.DEG);
  for (const auto& [KA, PA] : A.TERMS) {
    const int DA = SERMINDEGREE(PA);
    for (const auto& [KB, PB] : B.TERMS) {
      // Lowest degrees add in a product: with DEG = 4, factors starting at 3 and 2 are skipped
      // before an entry for K is created.
      if (DA + SERMINDEGREE(PB) > A.DEG) continue;
      TANGLES K;
      for (int I = 0; I < MAXANGLE; ++I) K[I] = KA[I] + KB[I];
      auto IT = R.TERMS.find(K);
      if (IT == R.TERMS.end()) IT = R.TERMS.emplace(K, SERZERO(A.NV, A.DEG)).first;
      SERADDPRODUCT(IT->second, 1, PA, PB);
    }
  }
  return R;
}

TSERDEG POITERM(const TPOISSON& P, const TANGLES& K) {
  auto IT = P.TERMS.find(K);
  return IT == P.TERMS.end() ? SERZERO(P.NV, P.DEG) : IT->second;
}

TQUAD POIVALUE(const TPOISSON& P, const TQUAD* X, const TQUAD* PHI) {
  TQUAD SUM = 0;
  for (const auto& [K, A] : P.TERMS) {
    TQUAD ARG = 0;
    for (int I = 0; I < MAXANGLE; ++I) ARG += K[I] * PHI[I];
    // The imaginary parts of K and -K cancel, so only the cosine remains.
    SUM += SERVALUE(A, X) * QCOS(ARG);
  }
  return SUM;
}

// The first nonzero multiplier decides, so exactly one of K and -K passes: {0, 1, -2, 0} does, {0,
// -1, 2, 0} does not. All zeros pass.
bool POICANONICAL(const TANGLES& K) {
  for (int X : K)
    if (X != 0) return X > 0;
  return true;
}
