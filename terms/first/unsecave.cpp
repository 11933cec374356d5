/*
 * Builds the averaged series of a planet pair by splitting every term into a factor in the
 * eccentricities and one in the inclinations. SECTOOLS makes the tables that depend on the degree
 * alone, so one result serves many pairs. SECULARPAIR then loops over the power n, the terms of
 * X^n and the index j, and adds each product to a map keyed by the angle multipliers.
 * AVERAGERADIAL supplies the eccentricity factor, once for the value and once for the slope in
 * alpha.
 */
#include "terms/first/unsecave.h"

#include <cstdlib>
#include <tuple>

#include "shared/core/unrunerr.h"
#include "terms/series/unlaplac.h"
#include "terms/series/unmutinc.h"
#include "terms/series/unradexp.h"

namespace {

// Sum over k, l of G_kl W(k, MP)(e_p) W(l, MQ)(e_q): the average over both
// mean anomalies of G(rho_p, rho_q) exp(i MP f_p + i MQ f_q), in (e_p, e_q).
TSERDEG AVERAGERADIAL(const TSERDEG& G, const THANSEN& H, int MP, int MQ, int DEG) {
  TSERDEG B = SERZERO(2, DEG);
  const TMONOMIALS& M = *G.M;
  for (std::size_t I = 0; I < G.C.size(); ++I) {
    if (QZERO(G.C[I])) continue;
    const int K = M.EXP[I][0], L = M.EXP[I][1];
    const TSERDEG* WP = HANSENW(H, K, MP);
    const TSERDEG* WQ = HANSENW(H, L, MQ);
    // A null table counts as a zero average, so the term adds nothing.
    if (!WP || !WQ) continue;
    for (int A = 0; A <= DEG; ++A) {
      const TQUAD CA = WP->C[A];
      if (QZERO(CA)) continue;
      for (int C = 0; A + C <= DEG; ++C)
        if (!QZERO(WQ->C[C])) SERADDTO(B, TEXPONENTS{A, C, 0, 0}, G.C[I] * CA * WQ->C[C]);
    }
  }
  return B;
}

}  // namespace

TSECTOOLS SECTOOLS(int DEG) {
  if (DEG < 2 || DEG > 10 || DEG % 2 != 0) RUNERROR("", 0, "an even degree from 2 to 10");
  return TSECTOOLS{DEG, HANSENTABLE(DEG), MUTUALXPOWERS(DEG / 2, DEG)};
}

TSECFUN SECULARPAIR(TQUAD ALPHA, const TSECTOOLS& T) {
  const int DEG = T.DEG;
  TSECFUN F{DEG, ALPHA, {}};
  TQUAD ALPHAN = 1, NALPHAN1 = 0;  // alpha^n and n alpha^(n-1)
  for (int N = 0; N <= DEG / 2; ++N) {
    const TQUAD CN = MUTUALXFACTOR(N);
    const TQUAD FV = CN * ALPHAN, FD = CN * NALPHAN1;
    const int JMAX = DEG + N;
    const TRADIAL R = RADIALEXPANSION(LAPLACETABLE(ALPHA, 2 * N + 1, JMAX, DEG + 1), N, DEG);
    // The averaged radial factor depends on |j|, |m_p|, |m_q| only.
    std::map<std::tuple<int, int, int>, TSECTERM> CACHE;
    for (const auto& [KX, PS] : T.XPOWER[N].TERMS) {
      const int DS = SERMINDEGREE(PS);
      if (DS > DEG) continue;
      // The inclination series goes to variables 1 and 3 (s_p, s_q) and the radial one to 0 and 2
      // (e_p, e_q), so their product never mixes the two kinds.
      const TSERDEG PS4 = SEREMBED(PS, 4, TEXPONENTS{1, 3, 0, 0});
      for (int J = -JMAX; J <= JMAX; ++J) {
        const int MP = KX[0] + J, MQ = KX[1] - J;
        // The lowest degree of the product is already above the truncation here: with DEG = 4, MP
        // = 2, MQ = -2 and DS = 2 it would be 6.
        if (std::abs(MP) + std::abs(MQ) + DS > DEG) continue;
        const auto KEY = std::make_tuple(std::abs(J), std::abs(MP), std::abs(MQ));
        auto IT = CACHE.find(KEY);
        if (IT == CACHE.end()) {
          const TEXPONENTS TOEP{0, 2, 0, 0};
          TSECTERM B{SEREMBED(AVERAGERADIAL(R.V[std::abs(J)], T.H, MP, MQ, DEG), 4, TOEP),
                     SEREMBED(AVERAGERADIAL(R.D[std::abs(J)], T.H, MP, MQ, DEG), 4, TOEP)};
          IT = CACHE.emplace(KEY, std::move(B)).first;
        }
        const TANGLES K{MP, KX[2], MQ, KX[3]};
        auto OUT = F.TERMS.find(K);
        if (OUT == F.TERMS.end()) OUT = F.TERMS.emplace(K, TSECTERM{SERZERO(4, DEG), SERZERO(4, DEG)}).first;
        SERADDPRODUCT(OUT->second.V, FV, IT->second.V, PS4);
        // Product rule for alpha^n times the radial factor: this line takes the slope of alpha^n,
        // the next the slope of the radial factor.
        SERADDPRODUCT(OUT->second.D, FD, IT->second.V, PS4);
        SERADDPRODUCT(OUT->second.D, FV, IT->second.D, PS4);
      }
    }
    // Must precede the update of ALPHAN, which it needs at the old power: after n = 1 it gives 2
    // alpha, and ALPHAN then becomes alpha^2.
    NALPHAN1 = (N + 1) * ALPHAN;
    ALPHAN *= ALPHA;
  }
  return F;
}
