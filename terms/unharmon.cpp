#include "terms/unharmon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "shared/unrunerr.h"
#include "terms/unlaplac.h"
#include "terms/unmutinc.h"
#include "terms/unradexp.h"

namespace {

// C(-1/2, n) (-2)^n = binomial(2n, n) / 2^n.
TQUAD SERIESFACTOR(int N) {
  TQUAD C = 1;
  for (int I = 1; I <= N; ++I) C = C * (2 * I - 1) / I;
  return C;
}

// Sum over k, l of G_kl W_KP(k, MP)(e_p) W_KQ(l, MQ)(e_q): the harmonic of
// G(rho_p, rho_q) exp(i MP f_p + i MQ f_q), in (e_p, e_q).
TSERDEG HARMONICRADIAL(const TSERDEG& G, const THARMTOOLS& T, int MP, int MQ) {
  const int DEG = T.DEG;
  TSERDEG B = SERZERO(2, DEG);
  const TMONOMIALS& M = *G.M;
  for (std::size_t I = 0; I < G.C.size(); ++I) {
    if (G.C[I] == 0) continue;
    const TSERDEG* WP = HANSENWJ(T.HP, M.EXP[I][0], MP);
    const TSERDEG* WQ = HANSENWJ(T.HQ, M.EXP[I][1], MQ);
    if (!WP || !WQ) continue;
    for (int A = 0; A <= DEG; ++A) {
      const TQUAD CA = WP->C[A];
      if (CA == 0) continue;
      for (int C = 0; A + C <= DEG; ++C)
        if (WQ->C[C] != 0) SERADDTO(B, TEXPONENTS{A, C, 0, 0}, G.C[I] * CA * WQ->C[C]);
    }
  }
  return B;
}

TSECTERM& TERMOF(THARMFUN& F, const TANGLES& K) {
  auto IT = F.TERMS.find(K);
  if (IT == F.TERMS.end()) IT = F.TERMS.emplace(K, TSECTERM{SERZERO(4, F.DEG), SERZERO(4, F.DEG)}).first;
  return IT->second;
}

}  // namespace

THARMTOOLS HARMTOOLS(int KP, int KQ, int DEG) {
  if (DEG < 0 || DEG > 14) RUNERROR("", 0, "a degree from 0 to 14");
  if (KP == 0 && KQ == 0) RUNERROR("", 0, "a harmonic of the mean longitudes other than (0, 0)");
  THARMTOOLS T{KP, KQ, DEG, HANSENHARMONIC(DEG, KP), HANSENHARMONIC(DEG, KQ), MUTUALXPOWERS(DEG / 2, DEG),
               MUTUALX(DEG)};
  POIADDCOSINE(T.XONE, TANGLES{1, -1, 0, 0}, SERCONST(2, DEG, 1));
  return T;
}

THARMFUN HARMONICPAIR(TQUAD ALPHA, const THARMTOOLS& T) {
  if (!(ALPHA > 0 && ALPHA < 1)) RUNERROR("", 0, "an axis ratio between 0 and 1");
  const int DEG = T.DEG, KP = T.KP, KQ = T.KQ;
  THARMFUN F{KP, KQ, DEG, ALPHA, {}};
  const TEXPONENTS TOEP{0, 2, 0, 0}, TOSP{1, 3, 0, 0};

  // Direct part.
  TQUAD ALPHAN = 1, NALPHAN1 = 0;  // alpha^n and n alpha^(n-1)
  for (int N = 0; N <= DEG / 2; ++N) {
    const TQUAD CN = SERIESFACTOR(N);
    const TQUAD FV = CN * ALPHAN, FD = CN * NALPHAN1;
    // |MP - KP| <= DEG and |MQ - KQ| <= DEG bound |j| by DEG + n + min(|KP|, |KQ|).
    const int JMAX = DEG + N + std::min(std::abs(KP), std::abs(KQ));
    const TRADIAL R = RADIALEXPANSION(LAPLACETABLE(ALPHA, 2 * N + 1, JMAX, DEG + 1), N, DEG);
    std::map<std::tuple<int, int, int>, TSECTERM> CACHE;
    for (const auto& [KX, PS] : T.XPOWER[N].TERMS) {
      const int DS = SERMINDEGREE(PS);
      if (DS > DEG) continue;
      const TSERDEG PS4 = SEREMBED(PS, 4, TOSP);
      for (int J = -JMAX; J <= JMAX; ++J) {
        const int MP = KX[0] + J, MQ = KX[1] - J;
        if (std::abs(MP - KP) + std::abs(MQ - KQ) + DS > DEG) continue;
        const auto KEY = std::make_tuple(std::abs(J), MP, MQ);
        auto IT = CACHE.find(KEY);
        if (IT == CACHE.end()) {
          TSECTERM B{SEREMBED(HARMONICRADIAL(R.V[std::abs(J)], T, MP, MQ), 4, TOEP),
                     SEREMBED(HARMONICRADIAL(R.D[std::abs(J)], T, MP, MQ), 4, TOEP)};
          IT = CACHE.emplace(KEY, std::move(B)).first;
        }
        TSECTERM& OUT = TERMOF(F, TANGLES{MP - KP, KX[2], MQ - KQ, KX[3]});
        SERADDPRODUCT(OUT.V, FV, IT->second.V, PS4);
        SERADDPRODUCT(OUT.D, FD, IT->second.V, PS4);
        SERADDPRODUCT(OUT.D, FV, IT->second.D, PS4);
      }
    }
    NALPHAN1 = (N + 1) * ALPHAN;
    ALPHAN *= ALPHA;
  }

  // Indirect part: KP KQ alpha^(-1/2) times the harmonic of (1 + rho_p)(1 + rho_q)(cos + X).
  if (KP != 0 && KQ != 0) {
    const TQUAD ROOT = QSQRT(ALPHA);
    const TQUAD FV = KP * KQ / ROOT, FD = -FV / (2 * ALPHA);
    for (const auto& [KX, PS] : T.XONE.TERMS) {
      const int MP = KX[0], MQ = KX[1], DS = SERMINDEGREE(PS);
      if (std::abs(MP - KP) + std::abs(MQ - KQ) + DS > DEG) continue;
      // (1 + rho_p) exp(i MP f_p) and the same for q, as series in (e_p, e_q).
      TSERDEG G = SERZERO(2, DEG);
      G.C[0] = 1;
      SERADDTO(G, TEXPONENTS{1, 0, 0, 0}, 1);
      SERADDTO(G, TEXPONENTS{0, 1, 0, 0}, 1);
      SERADDTO(G, TEXPONENTS{1, 1, 0, 0}, 1);
      const TSERDEG B = SERPRODUCT(SEREMBED(HARMONICRADIAL(G, T, MP, MQ), 4, TOEP), SEREMBED(PS, 4, TOSP));
      TSECTERM& OUT = TERMOF(F, TANGLES{MP - KP, KX[2], MQ - KQ, KX[3]});
      SERAXPY(OUT.V, FV, B);
      SERAXPY(OUT.D, FD, B);
    }
  }
  return F;
}

void HARMONICVALUE(const THARMFUN& F, const TKELONE& EP, const TKELONE& EQ, std::complex<long double>& H,
                   TARRAY<std::complex<long double>, 1, 10>& DH) {
  const TQUAD AP = EP[1], AQ = EQ[1];
  const TQUAD X[4] = {EP[2], EP[3], EQ[2], EQ[3]};
  const TQUAD PHI[4] = {TQUAD(EP[5]) + EP[6], EP[6], TQUAD(EQ[5]) + EQ[6], EQ[6]};
  const TQUAD ALPHA = AP / AQ;
  // Sums of h, its derivatives in alpha and in the four small quantities,
  // and the multiplier-weighted sums for the angles; real and imaginary parts.
  TQUAD V[2] = {}, VA[2] = {}, VX[4][2] = {}, VPHI[4][2] = {};
  for (const auto& [K, T] : F.TERMS) {
    TQUAD ARG = 0;
    for (int I = 0; I < 4; ++I) ARG += K[I] * PHI[I];
    const TQUAD C = QCOS(ARG), S = QSIN(ARG);
    const TMONOMIALS& M = *T.V.M;
    for (std::size_t I = 0; I < T.V.C.size(); ++I) {
      if (T.V.C[I] == 0 && T.D.C[I] == 0) continue;
      TQUAD MONO = 1, DMONO[4];
      for (int V2 = 0; V2 < 4; ++V2)
        for (int P = 0; P < M.EXP[I][V2]; ++P) MONO *= X[V2];
      for (int V2 = 0; V2 < 4; ++V2) {
        // d/dx of x^p times the rest, without dividing by x.
        TQUAD D = M.EXP[I][V2];
        for (int W = 0; W < 4; ++W)
          for (int P = 0; P < M.EXP[I][W] - (W == V2 ? 1 : 0); ++P) D *= X[W];
        DMONO[V2] = M.EXP[I][V2] == 0 ? TQUAD(0) : D;
      }
      const TQUAD G = T.V.C[I], GP = T.D.C[I];
      V[0] += G * MONO * C;
      V[1] += G * MONO * S;
      VA[0] += GP * MONO * C;
      VA[1] += GP * MONO * S;
      for (int V2 = 0; V2 < 4; ++V2) {
        VX[V2][0] += G * DMONO[V2] * C;
        VX[V2][1] += G * DMONO[V2] * S;
        // d/dphi of exp(i K.phi) = i K exp(i K.phi).
        VPHI[V2][0] -= K[V2] * G * MONO * S;
        VPHI[V2][1] += K[V2] * G * MONO * C;
      }
    }
  }
  auto Z = [&](const TQUAD* P) { return std::complex<long double>(P[0] / AQ, P[1] / AQ); };
  H = Z(V);
  // h = g/a_q: d/da_p = g'/a_q^2, d/da_q = -(g + alpha g')/a_q^2.
  const TQUAD DAP[2] = {VA[0] / AQ, VA[1] / AQ};
  const TQUAD DAQ[2] = {-(V[0] + ALPHA * VA[0]) / AQ, -(V[1] + ALPHA * VA[1]) / AQ};
  DH[1] = Z(DAP);
  DH[2] = Z(VX[0]);
  DH[3] = Z(VX[1]);
  DH[4] = Z(VPHI[0]);
  DH[5] = Z(VPHI[1]);
  DH[6] = Z(DAQ);
  DH[7] = Z(VX[2]);
  DH[8] = Z(VX[3]);
  DH[9] = Z(VPHI[2]);
  DH[10] = Z(VPHI[3]);
}
