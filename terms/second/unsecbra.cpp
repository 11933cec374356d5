#include "terms/second/unsecbra.h"

#include <algorithm>
#include <map>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"

namespace {

// One coefficient of a series of (e_p, s_p, e_q, s_q) times exp(i K.angles).
struct TTERM {
  TANGLES K;
  TEXPONENTS E;
  TQUAD C;
};

// A series as a list of terms; the same K and E may come more than once.
using TLIST = std::vector<TTERM>;

// The terms of one K with their monomial codes in the result's table, by
// rising total degree, for products that stop where the truncation does.
struct TSPARSE {
  TANGLES K;
  std::vector<int> CODE, TOTAL;
  std::vector<TQUAD> C;
};

TANGLES NEGATED(const TANGLES& K) { return TANGLES{-K[0], -K[1], -K[2], -K[3]}; }

// The terms of a list added up, grouped by K, without those above degree DEG.
std::vector<TSPARSE> GATHER(const TLIST& L, int DEG) {
  // Codes as in the monomial tables of the degree.
  struct TKEYED {
    TANGLES K;
    int TOTAL, CODE;
    TQUAD C;
  };
  std::vector<TKEYED> X;
  X.reserve(L.size());
  for (const TTERM& T : L) {
    int TOTAL = 0, CODE = 0, BASE = 1;
    for (int V = 0; V < 4; ++V) {
      TOTAL += T.E[V];
      CODE += T.E[V] * BASE;
      BASE *= DEG + 1;
    }
    if (TOTAL <= DEG) X.push_back(TKEYED{T.K, TOTAL, CODE, T.C});
  }
  std::sort(X.begin(), X.end(), [](const TKEYED& A, const TKEYED& B) {
    return A.K != B.K ? A.K < B.K : A.TOTAL != B.TOTAL ? A.TOTAL < B.TOTAL : A.CODE < B.CODE;
  });
  std::vector<TSPARSE> R;
  for (std::size_t I = 0; I < X.size();) {
    TSPARSE S{X[I].K, {}, {}, {}};
    while (I < X.size() && X[I].K == S.K) {
      TQUAD SUM = 0;
      const int CODE = X[I].CODE, TOTAL = X[I].TOTAL;
      for (; I < X.size() && X[I].K == S.K && X[I].CODE == CODE; ++I) SUM += X[I].C;
      if (QZERO(SUM)) continue;
      S.CODE.push_back(CODE);
      S.TOTAL.push_back(TOTAL);
      S.C.push_back(SUM);
    }
    if (!S.C.empty()) R.push_back(std::move(S));
  }
  return R;
}

// An even series kept by its canonical multipliers only.
struct TEVEN {
  int DEG;
  std::map<TANGLES, std::vector<TQUAD>> TERMS;
};

// R := R + F A B for a product whose whole is even: twice its real part
// when REAL (each product term counts at its multipliers and, conjugated, at
// their negatives), or itself when A B is even already (the terms of
// non-canonical multipliers repeat those of canonical ones and are skipped).
// The divisors of the terms of one product: with the rates, the product of
// terms of multipliers K_h (of h) and -K_c (of conj h) counts with the
// weights w_n = (1/(d + K_h.r)^n + 1/(d + K_c.r)^n) / 2 for two powers n
// into two sums; without them, with 1 into one.
struct TDIVISORS {
  TQUAD D;
  TQUAD RATES[MAXANGLE];
  int N;              // the lower power: 1 for the part over d, 2 for the part over d^2
  bool HFIRST;        // whether the first list holds the terms of h
  TEVEN* NEXT;        // the sum of the power N + 1
};

TQUAD DIVWEIGHT(const TDIVISORS& W, const TANGLES& KA, const TANGLES& KB, int N) {
  const TANGLES& KH = W.HFIRST ? KA : KB;
  const TANGLES& KC = W.HFIRST ? KB : KA;
  TQUAD DH = W.D, DC = W.D;
  for (int I = 0; I < MAXANGLE; ++I) DH += KH[I] * W.RATES[I], DC -= KC[I] * W.RATES[I];
  TQUAD PH = 1, PC = 1;
  for (int K = 0; K < N; ++K) PH *= DH, PC *= DC;
  return (1 / PH + 1 / PC) / 2;
}

void ADDPRODUCT(TEVEN& R, TQUAD F, const std::vector<TSPARSE>& A, const std::vector<TSPARSE>& B, bool REAL,
                const TDIVISORS* W = nullptr) {
  const TMONOMIALS& M = MONOMIALS(4, R.DEG);
  for (const TSPARSE& X : A)
    for (const TSPARSE& Y : B) {
      if (X.TOTAL[0] + Y.TOTAL[0] > R.DEG) continue;
      TANGLES K;
      for (int I = 0; I < MAXANGLE; ++I) K[I] = X.K[I] + Y.K[I];
      const bool UP = POICANONICAL(K);
      if (!UP && !REAL) continue;
      if (!UP) K = NEGATED(K);
      // The multipliers 0 are their own negatives: counted twice.
      const TQUAD FK = REAL && K == TANGLES{0, 0, 0, 0} ? 2 * F : F;
      auto IT = R.TERMS.find(K);
      if (IT == R.TERMS.end()) IT = R.TERMS.emplace(K, std::vector<TQUAD>(M.EXP.size(), 0)).first;
      std::vector<TQUAD>& OUT = IT->second;
      if (W) {
        auto NT = W->NEXT->TERMS.find(K);
        if (NT == W->NEXT->TERMS.end()) NT = W->NEXT->TERMS.emplace(K, std::vector<TQUAD>(M.EXP.size(), 0)).first;
        std::vector<TQUAD>& OUTNEXT = NT->second;
        const TQUAD W1 = FK * DIVWEIGHT(*W, X.K, Y.K, W->N), W2 = FK * DIVWEIGHT(*W, X.K, Y.K, W->N + 1);
        for (std::size_t I = 0; I < X.C.size(); ++I) {
          const int LEFT = R.DEG - X.TOTAL[I];
          if (LEFT < Y.TOTAL[0]) break;
          const TQUAD F1 = W1 * X.C[I], F2 = W2 * X.C[I];
          for (std::size_t J = 0; J < Y.C.size() && Y.TOTAL[J] <= LEFT; ++J) {
            const int AT = M.BYCODE[X.CODE[I] + Y.CODE[J]];
            OUT[AT] += F1 * Y.C[J];
            OUTNEXT[AT] += F2 * Y.C[J];
          }
        }
        continue;
      }
      for (std::size_t I = 0; I < X.C.size(); ++I) {
        const int LEFT = R.DEG - X.TOTAL[I];
        if (LEFT < Y.TOTAL[0]) break;
        const TQUAD FX = FK * X.C[I];
        for (std::size_t J = 0; J < Y.C.size() && Y.TOTAL[J] <= LEFT; ++J)
          OUT[M.BYCODE[X.CODE[I] + Y.CODE[J]]] += FX * Y.C[J];
      }
    }
}

// S := S + the even series E, every canonical term also at its negatives.
void ADDEVEN(TPOISSON& S, const TEVEN& E) {
  for (const auto& [K, C] : E.TERMS)
    for (const TANGLES& KK : {K, NEGATED(K)}) {
      auto IT = S.TERMS.find(KK);
      if (IT == S.TERMS.end()) IT = S.TERMS.emplace(KK, SERZERO(S.NV, S.DEG)).first;
      for (std::size_t I = 0; I < C.size(); ++I)
        if (!QZERO(C[I])) IT->second.C[I] += C[I];
      if (KK == K && K == TANGLES{0, 0, 0, 0}) break;
    }
}

// A univariate factor sum_t C_t x_V^P_t as a list of (P_t, C_t).
struct TFACTOR {
  int V;
  std::vector<std::pair<int, TQUAD>> T;
};

// (1 - x^2)^Q, for Q = 1/2 or -1/2, to degree DEG.
TFACTOR ROOTPOWER(int V, TQUAD Q, int DEG) {
  TFACTOR F{V, {}};
  TQUAD C = 1;
  for (int T = 0; 2 * T <= DEG; ++T) {
    F.T.emplace_back(2 * T, T % 2 == 0 ? C : -C);
    C = C * (Q - T) / (T + 1);
  }
  return F;
}

// c (1 - c) / x with c = sqrt(1 - x^2), to degree DEG: x/2 + ...
TFACTOR HALFFACTOR(int V, int DEG) {
  const TFACTOR C = ROOTPOWER(V, TQUAD(1) / 2, DEG + 1);
  std::vector<TQUAD> ONEMINUS(DEG + 1, 0), R(DEG + 1, 0);
  // (1 - c)/x: the coefficients of c shifted down by one power, negated.
  for (const auto& [P, X] : C.T)
    if (P >= 2 && P - 1 <= DEG) ONEMINUS[P - 1] = -X;
  for (const auto& [P, X] : C.T)
    for (int Q = 1; P + Q <= DEG; ++Q) R[P + Q] += X * ONEMINUS[Q];
  TFACTOR F{V, {}};
  for (int P = 0; P <= DEG; ++P)
    if (!QZERO(R[P])) F.T.emplace_back(P, R[P]);
  return F;
}

// The list L times a factor, appended to OUT (terms above DEG skipped).
void APPENDTIMES(const TLIST& L, const TFACTOR& F, int DEG, TLIST& OUT) {
  for (const TTERM& T : L) {
    int TOTAL = 0;
    for (int V = 0; V < 4; ++V) TOTAL += T.E[V];
    for (const auto& [P, X] : F.T) {
      if (TOTAL + P > DEG) break;
      TTERM U = T;
      U.E[F.V] += P;
      U.C = T.C * X;
      OUT.push_back(U);
    }
  }
}

// The harmonic's coefficients: multipliers K, monomial E, g and g'.
struct TCOEF {
  TANGLES K;
  TEXPONENTS E;
  TQUAD G, GP;
};

std::vector<TCOEF> COEFFICIENTS(const THARMFUN& H) {
  std::vector<TCOEF> R;
  for (const auto& [K, T] : H.TERMS) {
    const TMONOMIALS& M = *T.V.M;
    for (std::size_t I = 0; I < T.V.C.size(); ++I)
      if (!QZERO(T.V.C[I]) || !QZERO(T.D.C[I])) R.push_back(TCOEF{K, M.EXP[I], T.V.C[I], T.D.C[I]});
  }
  return R;
}

// E with the exponent of variable V one lower; every derivative by an angle
// whose multiplier is not 0 finds that power by d'Alembert's rules.
TEXPONENTS LOWERED(TEXPONENTS E, int V) {
  if (E[V] < 1) RUNERROR("", 0, "a harmonic whose terms obey d'Alembert's rules");
  --E[V];
  return E;
}

}  // namespace

namespace {

// The bracket of ADDSECONDORDER; with SLOW, every product with the divisors
// of its terms (into U, U2 over d and d^2, V, V3 over d^2 and d^3).
void BRACKET(const THARMFUN& H, const TBRAPAIR& P, int DEG, const TSLOWDIVISOR* SLOW, TPOISSON& U,
             TPOISSON& V, TPOISSON* U2, TPOISSON* V3) {
  for (const TPOISSON* X : {&U, &V})
    if (X->NV != 4 || X->DEG != DEG) RUNERROR("", 0, "a result of four variables and the degree asked for");
  const TQUAD K2 = SQRGAUK, AQ = P.AXIS[1], ALPHA = H.ALPHA;
  const int KJ[2] = {H.KP, H.KQ};
  // Weights of the planets' brackets: m_q B_p + m_p B_q.
  const TQUAD W[2] = {P.MASS[1], P.MASS[0]};
  const std::vector<TCOEF> HC = COEFFICIENTS(H);

  // h and its conjugate.
  TLIST HK, HBAR;
  for (const TCOEF& C : HC) {
    HK.push_back(TTERM{C.K, C.E, C.G / AQ});
    HBAR.push_back(TTERM{NEGATED(C.K), C.E, C.G / AQ});
  }
  const std::vector<TSPARSE> SHK = GATHER(HK, DEG), SHBAR = GATHER(HBAR, DEG);

  // |h|^2 over d^2, from the L-dependence of the divisor.
  TEVEN EU{DEG, {}}, EV{DEG, {}}, EU2{DEG, {}}, EV3{DEG, {}};
  TDIVISORS DU{0, {0, 0, 0, 0}, 1, false, &EU2}, DV{0, {0, 0, 0, 0}, 2, true, &EV3};
  if (SLOW) {
    DU.D = DV.D = SLOW->D;
    for (int I = 0; I < MAXANGLE; ++I) DU.RATES[I] = DV.RATES[I] = SLOW->RATES[I];
  }
  // The h-like list of a product is the second of the U products but for
  // the slow pairs' ones, where it is the first.
  TDIVISORS DUFIRST = DU;
  DUFIRST.HFIRST = true;
  const TDIVISORS* WU = SLOW ? &DU : nullptr;
  const TDIVISORS* WUFIRST = SLOW ? &DUFIRST : nullptr;
  TQUAD CA = 0;
  for (int J = 0; J < 2; ++J) CA += W[J] * KJ[J] * KJ[J] * P.DNDL[J];
  ADDPRODUCT(EV, -K2 * CA, SHK, SHBAR, false, SLOW ? &DV : nullptr);

  // The fast part over d: 2 Re(conj h P) with P = k^2 sum_j w_j k_j dh/dL_j,
  // dh/dL = (2a/L) dh/da - beta (1 - beta)/(L e) dh/de - c (1 - c)/(L beta s) dh/ds.
  TLIST PFAST;
  for (const TCOEF& C : HC) {
    // dh/da_p = g'/a_q^2, dh/da_q = -(g + alpha g')/a_q^2.
    const TQUAD DA[2] = {C.GP / (AQ * AQ), -(C.G + ALPHA * C.GP) / (AQ * AQ)};
    TQUAD X = 0;
    for (int J = 0; J < 2; ++J) X += W[J] * KJ[J] * 2 * P.AXIS[J] / P.ACTION[J] * DA[J];
    PFAST.push_back(TTERM{C.K, C.E, K2 * X});
  }
  for (int J = 0; J < 2; ++J) {
    if (KJ[J] == 0) continue;
    const int EV = 2 * J, SV = 2 * J + 1;
    const TQUAD F = -K2 * W[J] * KJ[J] / P.ACTION[J];
    TLIST DE, DS, DSB;
    for (const TCOEF& C : HC) {
      if (C.E[EV] > 0) DE.push_back(TTERM{C.K, LOWERED(C.E, EV), F * C.E[EV] * C.G / AQ});
      if (C.E[SV] > 0) DS.push_back(TTERM{C.K, LOWERED(C.E, SV), F * C.E[SV] * C.G / AQ});
    }
    APPENDTIMES(DE, HALFFACTOR(EV, DEG), DEG, PFAST);
    APPENDTIMES(DS, HALFFACTOR(SV, DEG), DEG, DSB);
    APPENDTIMES(DSB, ROOTPOWER(EV, -TQUAD(1) / 2, DEG), DEG, PFAST);
  }
  ADDPRODUCT(EU, 1, SHBAR, GATHER(PFAST, DEG), true, WU);

  // The slow pairs of planet j over d: -k^2 (w_j/L_j) 2 Re(beta Y1 + Y23/beta), with
  // Y1 = (D_varpi h / e) de conj h and Y23 = (S1 D_varpi h + c D_Omega h / s) ds conj h,
  // D the multiplier of an angle (d/dangle = i D) and S1 = c (1 - c)/s; the
  // factors go into the first list of each product.
  for (int J = 0; J < 2; ++J) {
    const int EV = 2 * J, SV = 2 * J + 1, WK = 2 * J, OK = 2 * J + 1;
    const TQUAD F = -K2 * W[J] / P.ACTION[J];
    TLIST DWE, DW, DOS, DEBAR, DSBAR, Y1, Z, Y23;
    for (const TCOEF& C : HC) {
      if (C.K[WK] != 0) {
        DWE.push_back(TTERM{C.K, LOWERED(C.E, EV), F * C.K[WK] * C.G / AQ});
        DW.push_back(TTERM{C.K, C.E, F * C.K[WK] * C.G / AQ});
      }
      if (C.K[OK] != 0) DOS.push_back(TTERM{C.K, LOWERED(C.E, SV), F * C.K[OK] * C.G / AQ});
      if (C.E[EV] > 0) DEBAR.push_back(TTERM{NEGATED(C.K), LOWERED(C.E, EV), C.E[EV] * C.G / AQ});
      if (C.E[SV] > 0) DSBAR.push_back(TTERM{NEGATED(C.K), LOWERED(C.E, SV), C.E[SV] * C.G / AQ});
    }
    APPENDTIMES(DWE, ROOTPOWER(EV, TQUAD(1) / 2, DEG), DEG, Y1);
    APPENDTIMES(DW, HALFFACTOR(SV, DEG), DEG, Z);
    APPENDTIMES(DOS, ROOTPOWER(SV, TQUAD(1) / 2, DEG), DEG, Z);
    APPENDTIMES(Z, ROOTPOWER(EV, -TQUAD(1) / 2, DEG), DEG, Y23);
    ADDPRODUCT(EU, 1, GATHER(Y1, DEG), GATHER(DEBAR, DEG), true, WUFIRST);
    ADDPRODUCT(EU, 1, GATHER(Y23, DEG), GATHER(DSBAR, DEG), true, WUFIRST);
  }
  ADDEVEN(U, EU);
  ADDEVEN(V, EV);
  if (SLOW) {
    ADDEVEN(*U2, EU2);
    ADDEVEN(*V3, EV3);
  }
}

}  // namespace

void ADDSECONDORDER(const THARMFUN& H, const TBRAPAIR& P, int DEG, TPOISSON& U, TPOISSON& V) {
  BRACKET(H, P, DEG, nullptr, U, V, nullptr, nullptr);
}

void ADDSECONDORDERSLOW(const THARMFUN& H, const TBRAPAIR& P, int DEG, const TSLOWDIVISOR& SLOW, TSLOWPARTS& X) {
  for (const TPOISSON* S : {&X.U2, &X.V3})
    if (S->NV != 4 || S->DEG != DEG) RUNERROR("", 0, "a result of four variables and the degree asked for");
  BRACKET(H, P, DEG, &SLOW, X.U1, X.V2, &X.U2, &X.V3);
}
