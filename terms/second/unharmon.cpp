#include "terms/second/unharmon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <tuple>

#include "shared/core/unrunerr.h"
#include "terms/series/unlaplac.h"
#include "terms/series/unmutinc.h"
#include "terms/series/unradexp.h"

namespace {

// Sum over k, l of G_kl W_KP(k, MP)(e_p) W_KQ(l, MQ)(e_q): the harmonic of
// G(rho_p, rho_q) exp(i MP f_p + i MQ f_q), as a series in (e_p, e_q), for G
// the radial factor (GV) and its slope in alpha (GD) at once. Returned as
// dense tables A[a][c] of e_p^a e_q^c.
void HARMONICRADIAL(const TSERDEG& GV, const TSERDEG& GD, const THARMTOOLS& T, int MP, int MQ,
                    std::vector<TQUAD>& AV, std::vector<TQUAD>& AD) {
  const int DEG = T.DEG, W = DEG + 1;
  AV.assign(W * W, 0);
  AD.assign(W * W, 0);
  const TMONOMIALS& M = *GV.M;
  for (std::size_t I = 0; I < GV.C.size(); ++I) {
    const TQUAD GI = GV.C[I], GDI = GD.C[I];
    if (QZERO(GI) && QZERO(GDI)) continue;
    const TSERDEG* WP = HANSENWJ(T.HP, M.EXP[I][0], MP);
    const TSERDEG* WQ = HANSENWJ(T.HQ, M.EXP[I][1], MQ);
    if (!WP || !WQ) continue;
    for (int A = 0; A <= DEG; ++A) {
      const TQUAD CA = WP->C[A];
      if (QZERO(CA)) continue;
      const TQUAD VA = GI * CA, DA = GDI * CA;
      for (int C = 0; A + C <= DEG; ++C) {
        const TQUAD CQ = WQ->C[C];
        if (QZERO(CQ)) continue;
        AV[A * W + C] += VA * CQ;
        AD[A * W + C] += DA * CQ;
      }
    }
  }
}

// The non-zero coefficients of a series as a series of four variables
// (variable v of A is variable MAP[v]), by rising total degree.
struct TSPLIST {
  std::vector<int> CODE, TOTAL;
  std::vector<TQUAD> C;
};

// The same for a table A[a][c] of e_p^a e_q^c (a + c <= DEG).
TSPLIST SPARSEOF(const std::vector<TQUAD>& A, int DEG, const TMONOMIALS& M4) {
  TSPLIST S;
  const int W = DEG + 1;
  for (int TOTAL = 0; TOTAL <= DEG; ++TOTAL)
    for (int P = 0; P <= TOTAL; ++P) {
      const TQUAD X = A[P * W + TOTAL - P];
      if (QZERO(X)) continue;
      S.CODE.push_back(M4.CODE[SERINDEX(M4, TEXPONENTS{P, 0, TOTAL - P, 0})]);
      S.TOTAL.push_back(TOTAL);
      S.C.push_back(X);
    }
  return S;
}

TSPLIST SPARSEOF(const TSERDEG& A, const TMONOMIALS& M4, const TEXPONENTS& MAP) {
  std::vector<std::pair<int, int>> ORDER;  // (total, index)
  for (std::size_t I = 0; I < A.C.size(); ++I)
    if (!QZERO(A.C[I])) ORDER.emplace_back(A.M->TOTAL[I], static_cast<int>(I));
  std::sort(ORDER.begin(), ORDER.end());
  TSPLIST S;
  for (const auto& [TOTAL, I] : ORDER) {
    TEXPONENTS E{};
    for (int V = 0; V < A.M->NV; ++V) E[MAP[V]] += A.M->EXP[I][V];
    const int K = SERINDEX(M4, E);
    if (K < 0) continue;
    S.CODE.push_back(M4.CODE[K]);
    S.TOTAL.push_back(TOTAL);
    S.C.push_back(A.C[I]);
  }
  return S;
}

// OUT := OUT + F A B for coefficients of the table M, truncated at its degree.
void ADDPRODUCTTO(std::vector<TQUAD>& OUT, const TMONOMIALS& M, TQUAD F, const TSPLIST& A, const TSPLIST& B) {
  for (std::size_t I = 0; I < A.C.size(); ++I) {
    const int LEFT = M.DEG - A.TOTAL[I];
    const TQUAD FA = F * A.C[I];
    for (std::size_t J = 0; J < B.C.size() && B.TOTAL[J] <= LEFT; ++J)
      OUT[M.BYCODE[A.CODE[I] + B.CODE[J]]] += FA * B.C[J];
  }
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
  // The mutual-angle series depend on the degree alone: made once per degree.
  static std::mutex LOCK;
  static std::map<int, std::shared_ptr<const TMUTUAL>> MUTUAL;
  std::shared_ptr<const TMUTUAL> X;
  {
    std::lock_guard<std::mutex> G(LOCK);
    auto& M = MUTUAL[DEG];
    if (!M) {
      auto N = std::make_shared<TMUTUAL>(TMUTUAL{MUTUALXPOWERS(DEG / 2, DEG), MUTUALX(DEG)});
      POIADDCOSINE(N->XONE, TANGLES{1, -1, 0, 0}, SERCONST(2, DEG, 1));
      M = N;
    }
    X = M;
  }
  return THARMTOOLS{KP, KQ, DEG, HANSENHARMONIC(DEG, KP), HANSENHARMONIC(DEG, KQ), X};
}

THARMRADIAL HARMRADIAL(TQUAD ALPHA, int DEG, int KMAX) {
  if (!(ALPHA > 0 && ALPHA < 1)) RUNERROR("", 0, "an axis ratio between 0 and 1");
  if (DEG < 0 || KMAX < 0) RUNERROR("", 0, "a degree and a largest multiplier of 0 or more");
  THARMRADIAL R{ALPHA, DEG, KMAX, {}};
  for (int N = 0; N <= DEG / 2; ++N)
    // |MP - KP| <= DEG and |MQ - KQ| <= DEG bound |j| by DEG + n + min(|KP|, |KQ|).
    R.R.push_back(RADIALEXPANSION(LAPLACETABLE(ALPHA, 2 * N + 1, DEG + N + KMAX, DEG + 1), N, DEG));
  return R;
}

THARMFUN HARMONICPAIR(TQUAD ALPHA, const THARMTOOLS& T) {
  return HARMONICPAIR(HARMRADIAL(ALPHA, T.DEG, std::min(std::abs(T.KP), std::abs(T.KQ))), T);
}

THARMFUN HARMONICPAIR(const THARMRADIAL& RS, const THARMTOOLS& T) {
  const int DEG = T.DEG, KP = T.KP, KQ = T.KQ;
  if (RS.DEG < DEG || RS.KMAX < std::min(std::abs(KP), std::abs(KQ)))
    RUNERROR("", 0, "radial expansions of the harmonic's degree and multipliers");
  const TQUAD ALPHA = RS.ALPHA;
  THARMFUN F{KP, KQ, DEG, ALPHA, {}};
  const TEXPONENTS TOSP{1, 3, 0, 0};
  const TMONOMIALS& M4 = MONOMIALS(4, DEG);
  std::vector<TQUAD> AV, AD;

  // Direct part.
  TQUAD ALPHAN = 1, NALPHAN1 = 0;  // alpha^n and n alpha^(n-1)
  for (int N = 0; N <= DEG / 2; ++N) {
    const TQUAD CN = MUTUALXFACTOR(N);
    const TQUAD FV = CN * ALPHAN, FD = CN * NALPHAN1;
    const int JMAX = DEG + N + std::min(std::abs(KP), std::abs(KQ));
    const TRADIAL& R = RS.R[N];
    // The averaged radial factors depend on |j|, m_p and m_q alone.
    std::map<std::tuple<int, int, int>, std::pair<TSPLIST, TSPLIST>> CACHE;
    for (const auto& [KX, PS] : T.X->XPOWER[N].TERMS) {
      const int DS = SERMINDEGREE(PS);
      if (DS > DEG) continue;
      const TSPLIST PS4 = SPARSEOF(PS, M4, TOSP);
      for (int J = -JMAX; J <= JMAX; ++J) {
        const int MP = KX[0] + J, MQ = KX[1] - J;
        if (std::abs(MP - KP) + std::abs(MQ - KQ) + DS > DEG) continue;
        const auto KEY = std::make_tuple(std::abs(J), MP, MQ);
        auto IT = CACHE.find(KEY);
        if (IT == CACHE.end()) {
          HARMONICRADIAL(R.V[std::abs(J)], R.D[std::abs(J)], T, MP, MQ, AV, AD);
          IT = CACHE.emplace(KEY, std::make_pair(SPARSEOF(AV, DEG, M4), SPARSEOF(AD, DEG, M4))).first;
        }
        TSECTERM& OUT = TERMOF(F, TANGLES{MP - KP, KX[2], MQ - KQ, KX[3]});
        ADDPRODUCTTO(OUT.V.C, M4, FV, PS4, IT->second.first);
        ADDPRODUCTTO(OUT.D.C, M4, FD, PS4, IT->second.first);
        ADDPRODUCTTO(OUT.D.C, M4, FV, PS4, IT->second.second);
      }
    }
    NALPHAN1 = (N + 1) * ALPHAN;
    ALPHAN *= ALPHA;
  }

  // Indirect part: KP KQ alpha^(-1/2) times the harmonic of (1 + rho_p)(1 + rho_q)(cos + X).
  if (KP != 0 && KQ != 0) {
    const TQUAD ROOT = QSQRT(ALPHA);
    const TQUAD FV = KP * KQ / ROOT, FD = -FV / (2 * ALPHA);
    for (const auto& [KX, PS] : T.X->XONE.TERMS) {
      const int MP = KX[0], MQ = KX[1], DS = SERMINDEGREE(PS);
      if (std::abs(MP - KP) + std::abs(MQ - KQ) + DS > DEG) continue;
      // (1 + rho_p) exp(i MP f_p) and the same for q, as series in (e_p, e_q).
      TSERDEG G = SERZERO(2, DEG);
      G.C[0] = 1;
      SERADDTO(G, TEXPONENTS{1, 0, 0, 0}, 1);
      SERADDTO(G, TEXPONENTS{0, 1, 0, 0}, 1);
      SERADDTO(G, TEXPONENTS{1, 1, 0, 0}, 1);
      HARMONICRADIAL(G, G, T, MP, MQ, AV, AD);
      const TSPLIST B = SPARSEOF(AV, DEG, M4), PS4 = SPARSEOF(PS, M4, TOSP);
      TSECTERM& OUT = TERMOF(F, TANGLES{MP - KP, KX[2], MQ - KQ, KX[3]});
      ADDPRODUCTTO(OUT.V.C, M4, FV, PS4, B);
      ADDPRODUCTTO(OUT.D.C, M4, FD, PS4, B);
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
      if (QZERO(T.V.C[I]) && QZERO(T.D.C[I])) continue;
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
