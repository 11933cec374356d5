#include "terms/series/unkeplex.h"

#include <cstdlib>

#include "shared/core/unrunerr.h"
#include "terms/series/unpoisso.h"

namespace {

// Poisson series in e and the eccentric anomaly E (one variable, one angle).
TANGLES EANGLE(int K) { return TANGLES{K, 0, 0, 0}; }

TSERDEG ECONST(int DEG, TQUAD X) { return SERCONST(1, DEG, X); }

TSERDEG EMONO(int DEG, int P, TQUAD X) {
  TSERDEG A = SERZERO(1, DEG);
  SERADDTO(A, TEXPONENTS{P, 0, 0, 0}, X);
  return A;
}

// (1 + RHO)^Q for any integer Q, by the binomial series in RHO (degree >= 1 in e).
TPOISSON BINOMIALPOWER(const TPOISSON& RHO, int Q, int DEG) {
  TPOISSON SUM = POIZERO(1, DEG);
  POIADDTERM(SUM, EANGLE(0), ECONST(DEG, 1));
  TPOISSON POWER = SUM;
  TQUAD BINOM = 1;
  for (int T = 1; T <= DEG; ++T) {
    BINOM = BINOM * (Q - T + 1) / T;
    if (BINOM == 0) break;
    POWER = POIPRODUCT(POWER, RHO);
    for (const auto& [K, A] : POWER.TERMS) {
      TSERDEG S = SERZERO(1, DEG);
      SERAXPY(S, BINOM, A);
      POIADDTERM(SUM, K, S);
    }
  }
  return SUM;
}

// E-free part of the product A B: the average over E.
TSERDEG AVERAGEPRODUCT(const TPOISSON& A, const TPOISSON& B, int DEG) {
  TSERDEG R = SERZERO(1, DEG);
  for (const auto& [K, PA] : A.TERMS) {
    auto IT = B.TERMS.find(EANGLE(-K[0]));
    if (IT != B.TERMS.end()) SERADDPRODUCT(R, 1, PA, IT->second);
  }
  return R;
}

// Coefficient of exp(i J E) in the product A B.
TSERDEG HARMONICPRODUCT(const TPOISSON& A, const TPOISSON& B, int J, int DEG) {
  TSERDEG R = SERZERO(1, DEG);
  for (const auto& [K, PA] : A.TERMS) {
    auto IT = B.TERMS.find(EANGLE(J - K[0]));
    if (IT != B.TERMS.end()) SERADDPRODUCT(R, 1, PA, IT->second);
  }
  return R;
}

// rho = -e cos E and (r/a) exp(if) as Poisson series in e and E.
void KEPLERPIECES(int DEG, TPOISSON& RHO, TPOISSON& RF) {
  const TSERDEG BETA = ECCBETA(DEG);
  RHO = POIZERO(1, DEG);
  POIADDCOSINE(RHO, EANGLE(1), EMONO(DEG, 1, -1));
  // (r/a) exp(if) = ((1 + beta)/2) exp(iE) + ((1 - beta)/2) exp(-iE) - e.
  RF = POIZERO(1, DEG);
  TSERDEG UP = ECONST(DEG, TQUAD(1) / 2), DOWN = ECONST(DEG, TQUAD(1) / 2);
  SERAXPY(UP, TQUAD(1) / 2, BETA);
  SERAXPY(DOWN, -TQUAD(1) / 2, BETA);
  POIADDTERM(RF, EANGLE(1), UP);
  POIADDTERM(RF, EANGLE(-1), DOWN);
  POIADDTERM(RF, EANGLE(0), EMONO(DEG, 1, -1));
}

// The constant 1 as a series.
TPOISSON EONE(int DEG) {
  TPOISSON P = POIZERO(1, DEG);
  POIADDTERM(P, EANGLE(0), ECONST(DEG, 1));
  return P;
}

// rho^0 .. rho^DEG.
std::vector<TPOISSON> RHOPOWERS(const TPOISSON& RHO, int DEG) {
  std::vector<TPOISSON> P{EONE(DEG)};
  for (int K = 1; K <= DEG; ++K) P.push_back(POIPRODUCT(P[K - 1], RHO));
  return P;
}

// (1 + rho)^(1 - m) ((r/a) exp(if))^m for m = 0 .. MMAX.
std::vector<TPOISSON> RADIALFACTORS(const TPOISSON& RHO, const TPOISSON& RF, int MMAX, int DEG) {
  std::vector<TPOISSON> R;
  TPOISSON RFPOW = EONE(DEG);
  for (int M = 0; M <= MMAX; ++M) {
    if (M > 0) RFPOW = POIPRODUCT(RFPOW, RF);
    R.push_back(POIPRODUCT(BINOMIALPOWER(RHO, 1 - M, DEG), RFPOW));
  }
  return R;
}

// exp(i J e sin E) = exp((J e / 2)(exp(iE) - exp(-iE))), truncated at DEG.
TPOISSON KEPLERPHASE(int J, int DEG) {
  TPOISSON X = POIZERO(1, DEG);
  POIADDTERM(X, EANGLE(1), EMONO(DEG, 1, TQUAD(J) / 2));
  POIADDTERM(X, EANGLE(-1), EMONO(DEG, 1, -TQUAD(J) / 2));
  TPOISSON SUM = POIZERO(1, DEG);
  POIADDTERM(SUM, EANGLE(0), ECONST(DEG, 1));
  TPOISSON POWER = SUM;
  for (int N = 1; N <= DEG && J != 0; ++N) {
    POWER = POIPRODUCT(POWER, X);
    for (auto& [K, A] : POWER.TERMS) {
      TSERDEG S = SERZERO(1, DEG);
      SERAXPY(S, TQUAD(1) / N, A);
      A = S;
    }
    for (const auto& [K, A] : POWER.TERMS) POIADDTERM(SUM, K, A);
  }
  return SUM;
}

}  // namespace

TSERDEG ECCBETA(int DEG) {
  // sqrt(1 - x) = sum C(1/2, t) (-x)^t with x = e^2.
  TSERDEG B = SERZERO(1, DEG);
  TQUAD C = 1;
  for (int T = 0; 2 * T <= DEG; ++T) {
    SERADDTO(B, TEXPONENTS{2 * T, 0, 0, 0}, (T % 2 == 0 ? C : -C));
    C = C * (TQUAD(1) / 2 - T) / (T + 1);
  }
  return B;
}

THANSEN HANSENTABLE(int DEG) {
  TPOISSON RHO, RF;
  KEPLERPIECES(DEG, RHO, RF);
  const std::vector<TPOISSON> RHOPOW = RHOPOWERS(RHO, DEG);

  THANSEN H{DEG, std::vector<std::vector<TSERDEG>>(DEG + 1)};
  for (const TPOISSON& RADIAL : RADIALFACTORS(RHO, RF, DEG, DEG))
    for (int K = 0; K <= DEG; ++K) H.W[K].push_back(AVERAGEPRODUCT(RHOPOW[K], RADIAL, DEG));
  return H;
}

const TSERDEG* HANSENW(const THANSEN& H, int K, int M) {
  const int AM = std::abs(M);
  if (K < 0 || K > H.DEG || AM > H.DEG) return nullptr;
  return &H.W[K][AM];
}

THANSENJ HANSENHARMONIC(int DEG, int J) {
  if (DEG < 0) RUNERROR("", 0, "a degree of 0 or more");
  TPOISSON RHO, RF;
  KEPLERPIECES(DEG, RHO, RF);
  const std::vector<TPOISSON> RHOPOW = RHOPOWERS(RHO, DEG);
  const TPOISSON PHASE[2] = {KEPLERPHASE(J, DEG), KEPLERPHASE(-J, DEG)};

  THANSENJ H{DEG, J, std::vector<std::vector<TSERDEG>>(DEG + 1, std::vector<TSERDEG>(2 * DEG + 1))};
  const std::vector<TPOISSON> RADIALS = RADIALFACTORS(RHO, RF, std::abs(J) + DEG, DEG);
  for (int M = 0; M < static_cast<int>(RADIALS.size()); ++M) {
    const TPOISSON& RADIAL = RADIALS[M];
    // W_J(k, M) for M in the table, and W_J(k, -M) = W_-J(k, M).
    for (int SIGN = 0; SIGN < 2; ++SIGN) {
      const int JJ = SIGN == 0 ? J : -J, MM = SIGN == 0 ? M : -M;
      if (std::abs(MM - J) > DEG || (SIGN == 1 && M == 0)) continue;
      const TPOISSON WEIGHTED = POIPRODUCT(RADIAL, PHASE[SIGN]);
      for (int K = 0; K <= DEG; ++K) H.W[K][MM - J + DEG] = HARMONICPRODUCT(RHOPOW[K], WEIGHTED, JJ, DEG);
    }
  }
  return H;
}

const TSERDEG* HANSENWJ(const THANSENJ& H, int K, int M) {
  if (K < 0 || K > H.DEG || std::abs(M - H.J) > H.DEG) return nullptr;
  return &H.W[K][M - H.J + H.DEG];
}
