// unbatcod — the kernel of the batch evaluation, written once and compiled
// for each instruction set (unbat512, unbat256, unbatgen): the right-hand
// side of the secular equations as the restructured evaluation forms it,
// and the long-step Everhart integrator, on eight lanes of doubles.
// Notes:
//   Every operation is IEEE arithmetic on each lane by itself (no fused
//   multiply-add: the build contracts none), in the same order on every
//   set, so a lane's bits depend neither on the set nor on the other lanes.
//   The code is in an unnamed namespace: each set's source has a copy of
//   its own, which the linker never merges with another set's.
#pragma once
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ens/unbatker.h"
#include "shared/engine/unevergo.h"

namespace {

using TL = double __attribute__((vector_size(8 * BATCHLANES)));
using TM = long long __attribute__((vector_size(8 * BATCHLANES)));

inline TL SPLAT(double X) { return TL{} + X; }

inline TL ROOT(TL X) {
  TL R;
  for (int L = 0; L < BATCHLANES; ++L) R[L] = __builtin_sqrt(X[L]);
  return R;
}

inline TL ABS(TL X) {
  TL R;
  for (int L = 0; L < BATCHLANES; ++L) R[L] = __builtin_fabs(X[L]);
  return R;
}

// Stand-in for an e or s of exactly 0: its first power divides back
// exactly, its square is a normal number, its cube is 0 (as 2^-8000 is in
// extended precision).
constexpr double ZEROSTANDIN = 0x1p-500;

struct TCL {
  TL C, S;
};
inline TCL TIMES(const TCL& A, const TCL& B) { return {A.C * B.C - A.S * B.S, A.S * B.C + A.C * B.S}; }

struct TPOWL {
  TL P, PE, PS;  // e^i s^j and its derivatives by e and s
};

// One planet's elements as the equations take them.
struct TPLANETL {
  TL A, E, S, N;           // axis, e and s (stand-ins for 0), mean motion
  TL CV, SV, CO, SO;       // cos and sin of varpi and of Omega
  TL CW, SW;               // of omega = varpi - Omega
  TL DAO1, DET1, DET2, DES2, DES3;  // the derivative triples (PARTIDO)
  TM SZERO;                // lanes where s = 0
};

class TKERNEL {
 public:
  explicit TKERNEL(TBATCHJOB& J)
      : J(J), M(*J.MONOS), KW(2 * M.KMAX + 1), TE(8 * 121), CPOW(16 * static_cast<std::size_t>(KW)) {
    for (int L = 0; L < BATCHLANES; ++L) LIVE[L] = J.FAILED[L] ? 0 : -1;
  }

  void SEGMENT();

 private:
  // Right-hand side.
  void ELEMENTS(const TL* V, TPLANETL* P);
  void POWERS(const TPLANETL* P);
  void ANGLES(const TPLANETL* P, bool TURNED);
  template <bool LANEK>
  void SUMS(TL (*W)[6]);
  void EQUATIONS(const TPLANETL* P, const TL (*W)[6], TL* F);
  void RIGHTHAND(const TL* V, TL* F);
  void LANEFAILED(int LANE, const std::string& WHY);

  // Integrator.
  void COEFROMRECUR(double H);
  void COEFROMALPHA(int ICUR, TM KEEP);
  void VARFROMPOLINOM(double D, TL* V) const;
  void INCREMENT(double H, TL* D) const;
  void ALPHAS(int K, const TL* FI, const TL* FUNB, TM KEEP);
  void SWEEP(const TL* FUNB, TM KEEP);
  void PREDICTFULL(double OFFSET, const TL* FUNB);
  void STEPLONG(double H);
  void REVIVE();

  TBATCHJOB& J;
  const TBATCHMONOS& M;
  const int KW;
  std::vector<TPOWL> TE;  // e^i s^j of planet N at (N - 1) 121 + 11 i + j
  std::vector<TCL> CPOW;  // exp(i k x) at CPOWPLACE
  TM LIVE;                // lanes in use that have not failed

  // The integrator's state (as TEVERHART holds it), days from the segment's start.
  double TBEG = 0.0, TEND = 0.0, POLYSTEP = 0.0;
  TL ZEROV[48], VECTV[48];
  double DIFT[9] = {}, COEF[9][9] = {};
  TL ALFA[9][48], CE[9][48];
};

void TKERNEL::LANEFAILED(int LANE, const std::string& WHY) {
  if (LIVE[LANE] == 0) return;
  LIVE[LANE] = 0;
  J.FAILED[LANE] = true;
  J.WHY[LANE] = WHY;
}

std::string NUMBERTEXT(double X) {
  char B[48];
  std::snprintf(B, sizeof B, "%.17g", X);
  return B;
}

void TKERNEL::ELEMENTS(const TL* V, TPLANETL* P) {
  for (int N = 0; N < 8; ++N) {
    TPLANETL& X = P[N];
    const TL K = V[16 + N], H = V[24 + N], Q = V[32 + N], S = V[40 + N];
    X.A = V[N];
    TL E = ROOT(K * K + H * H), SI = ROOT(Q * Q + S * S);
    // The domain of the equations, as the extended evaluation checks it.
    for (int L = 0; L < BATCHLANES; ++L) {
      if (LIVE[L] == 0) continue;
      const std::string PLANET = " of planet " + std::to_string(N + 1);
      if (!(X.A[L] >= 0.1 && X.A[L] <= 1000.0))
        LANEFAILED(L, "expected the semi-major axis" + PLANET + " from 0.1 to 1000 AU, reached " + NUMBERTEXT(X.A[L]));
      else if (!(E[L] >= 0.0 && E[L] < 1.0))
        LANEFAILED(L, "expected the eccentricity" + PLANET + " below 1, reached " + NUMBERTEXT(E[L]));
      else if (!(SI[L] >= 0.0 && SI[L] < 1.0))
        LANEFAILED(L, "expected the sine of the inclination" + PLANET + " below 1, reached " + NUMBERTEXT(SI[L]));
    }
    const TM EZ = E == 0.0, SZ = SI == 0.0;
    // The angle of (0, 0) is -pi/2, as DATANP gives it.
    X.CV = EZ ? SPLAT(0.0) : K / E;
    X.SV = EZ ? SPLAT(-1.0) : H / E;
    X.CO = SZ ? SPLAT(0.0) : Q / SI;
    X.SO = SZ ? SPLAT(-1.0) : S / SI;
    X.CW = X.CV * X.CO + X.SV * X.SO;
    X.SW = X.SV * X.CO - X.CV * X.SO;
    X.E = EZ ? SPLAT(ZEROSTANDIN) : E;
    X.S = SZ ? SPLAT(ZEROSTANDIN) : SI;
    X.SZERO = SZ;
    const TL MU = SPLAT(J.FAMUP[N]);
    X.N = ROOT(MU / ((X.A * X.A) * X.A));
    const TL L = ROOT(X.A * MU), QE = 1.0 - X.E * X.E, R = ROOT(QE), G = R * L, Z = 1.0 - X.S * X.S, C = ROOT(Z);
    X.DAO1 = (X.A * 2.0) / L;
    X.DET1 = QE / L;
    X.DET2 = -R / L;
    X.DES2 = Z / G;
    X.DES3 = -C / G;
  }
}

void TKERNEL::POWERS(const TPLANETL* P) {
  for (int N = 0; N < 8; ++N) {
    TL EP[11], SP[11];
    EP[0] = SP[0] = SPLAT(1.0);
    for (int K = 1; K <= 10; ++K) {
      EP[K] = P[N].E * EP[K - 1];
      SP[K] = P[N].S * SP[K - 1];
    }
    for (std::uint8_t IE : M.USED[N]) {
      const int I = IE / 11, K = IE % 11;
      TPOWL& T = TE[static_cast<std::size_t>(N * 121 + IE)];
      T.P = EP[I] * SP[K];
      T.PE = I > 0 ? (static_cast<double>(I) * EP[I - 1]) * SP[K] : SPLAT(0.0);
      T.PS = K > 0 ? (static_cast<double>(K) * SP[K - 1]) * EP[I] : SPLAT(0.0);
    }
  }
}

void TKERNEL::ANGLES(const TPLANETL* P, bool TURNED) {
  for (int N = 1; N <= 8; ++N) {
    const TPLANETL& X = P[N - 1];
    // Turned: where s = 0 the node goes to 0 and the perihelion stays.
    const TCL W = TURNED ? TCL{X.SZERO ? X.CV : X.CW, X.SZERO ? X.SV : X.SW} : TCL{X.CW, X.SW};
    const TCL O = TURNED ? TCL{X.SZERO ? SPLAT(1.0) : X.CO, X.SZERO ? SPLAT(0.0) : X.SO} : TCL{X.CO, X.SO};
    for (int L = 1; L <= 2; ++L) {
      TCL* Z = &CPOW[CPOWPLACE(M.KMAX, N, L, 0)];
      Z[0] = {SPLAT(1.0), SPLAT(0.0)};
      if (M.KMAX == 0) continue;
      Z[1] = L == 1 ? W : O;
      for (int K = 2; K <= M.KMAX; ++K) Z[K] = TIMES(Z[K - 1], Z[1]);
      for (int K = 1; K <= M.KMAX; ++K) Z[-K] = {Z[K].C, -Z[K].S};
    }
  }
}

template <bool LANEK>
void TKERNEL::SUMS(TL (*W)[6]) {
  for (int N = 0; N < 8; ++N)
    for (int K = 0; K < 6; ++K) W[N][K] = SPLAT(0.0);
  const TL* KL = reinterpret_cast<const TL*>(J.K);
  for (const TBATCHPAIR& P : M.PAIRS) {
    const TPOWL* T[2] = {&TE[static_cast<std::size_t>((P.PLANET[0] - 1) * 121)],
                         &TE[static_cast<std::size_t>((P.PLANET[1] - 1) * 121)]};
    for (std::uint32_t G = P.FIRST; G < P.FIRST + P.COUNT; ++G) {
      const TBATCHGROUP& A = M.GROUPS[G];
      TCL Z = {SPLAT(1.0), SPLAT(0.0)};
      for (int F = 0; F < A.FACTORS; ++F) Z = F == 0 ? CPOW[A.FACTOR[0]] : TIMES(Z, CPOW[A.FACTOR[F]]);
      const TL TT = A.COS ? Z.C : Z.S, DT = A.COS ? -Z.S : Z.C;
      for (int D = 0; D < 2; ++D) {
        const TPOWL* OWN = T[D];
        const TPOWL* OTHER = T[1 - D];
        TL B0 = SPLAT(0.0), BA = B0, BE = B0, BS = B0;
        for (std::uint32_t I = A.FIRST; I < A.FIRST + A.COUNT; ++I) {
          const TPOWL& PO = OWN[M.IE[I][static_cast<std::size_t>(D)]];
          const TL EO = OTHER[M.IE[I][static_cast<std::size_t>(1 - D)]].P;
          TL K0, KA;
          if (LANEK) {
            K0 = KL[4 * I + 2 * D];
            KA = KL[4 * I + 2 * D + 1];
          } else {
            K0 = SPLAT(J.K[4 * I + 2 * D]);
            KA = SPLAT(J.K[4 * I + 2 * D + 1]);
          }
          const TL GK = K0 * EO;
          B0 = GK * PO.P + B0;
          BA = (KA * EO) * PO.P + BA;
          BE = GK * PO.PE + BE;
          BS = GK * PO.PS + BS;
        }
        TL* WN = W[P.PLANET[D] - 1];
        WN[0] = TT * BA + WN[0];
        WN[1] = TT * BE + WN[1];
        WN[2] = TT * BS + WN[2];
        const TL Y = DT * B0;
        for (int L = 0; L < 3; ++L)
          if (A.MUL[D][L] != 0) WN[3 + L] = static_cast<double>(A.MUL[D][L]) * Y + WN[3 + L];
      }
    }
  }
}

void TKERNEL::EQUATIONS(const TPLANETL* P, const TL (*W)[6], TL* F) {
  for (int N = 0; N < 8; ++N) {
    const TPLANETL& X = P[N];
    const TL* R = W[N];  // by a, e, s, M, omega, Omega
    TL Y = X.N - X.DAO1 * R[0];
    Y = Y - ((X.DET2 + X.DET1) / X.E) * R[1];
    Y = Y - ((X.DES3 + X.DES2) / X.S) * R[2];
    F[N] = X.DAO1 * R[3];
    F[N + 8] = Y;
    const TL XE = (R[3] * X.DET1 + R[4] * X.DET2) / X.E;
    const TL YE = R[1] * X.DET2;
    const TL ZE = ((X.DES3 + X.DES2) * X.E / X.S) * R[2];
    F[N + 16] = (ZE + YE) * X.SV + X.CV * XE;
    F[N + 24] = X.SV * XE - (ZE + YE) * X.CV;
    const TL XS = (R[4] * X.DES2 + R[5] * X.DES3) / X.S;
    const TL YS = R[2] * X.DES3;
    F[N + 32] = X.CO * XS + X.SO * YS;
    F[N + 40] = X.SO * XS - X.CO * YS;
  }
}

void TKERNEL::RIGHTHAND(const TL* V, TL* F) {
  ++J.EVALUATIONS;
  TPLANETL P[8];
  ELEMENTS(V, P);
  POWERS(P);
  ANGLES(P, false);
  TL W[8][6];
  if (J.LANEK)
    SUMS<true>(W);
  else
    SUMS<false>(W);
  EQUATIONS(P, W, F);
  // Where s = 0, d(s sin Omega)/dt from a second evaluation with the node
  // turned to 0 (as EQUPLANAR makes it).
  bool ANY = false;
  for (int N = 0; N < 8; ++N)
    for (int L = 0; L < BATCHLANES; ++L) ANY = ANY || (P[N].SZERO[L] != 0 && LIVE[L] != 0);
  if (!ANY) return;
  TPLANETL T[8];
  for (int N = 0; N < 8; ++N) {
    T[N] = P[N];
    T[N].CW = P[N].SZERO ? P[N].CV : P[N].CW;
    T[N].SW = P[N].SZERO ? P[N].SV : P[N].SW;
    T[N].CO = P[N].SZERO ? SPLAT(1.0) : P[N].CO;
    T[N].SO = P[N].SZERO ? SPLAT(0.0) : P[N].SO;
  }
  ANGLES(P, true);
  TL WT[8][6], G[48];
  if (J.LANEK)
    SUMS<true>(WT);
  else
    SUMS<false>(WT);
  EQUATIONS(T, WT, G);
  for (int N = 0; N < 8; ++N) F[N + 40] = P[N].SZERO ? G[N + 40] : F[N + 40];
}

void TKERNEL::COEFROMRECUR(double H) {
  DIFT[1] = 0.0;
  for (int K = 2; K <= 8; ++K) DIFT[K] = H * static_cast<double>(STEPRADA[K]);
  for (int K = 1; K <= 8; ++K)
    for (int I = 1; I <= 8; ++I) COEF[K][I] = K == I ? 1.0 : 0.0;
  for (int K = 2; K <= 8; ++K) COEF[K][1] = -DIFT[K] * COEF[K - 1][1];
  for (int K = 3; K <= 8; ++K)
    for (int I = 2; I <= K - 1; ++I) COEF[K][I] = COEF[K - 1][I - 1] - DIFT[K] * COEF[K - 1][I];
}

void TKERNEL::COEFROMALPHA(int ICUR, TM KEEP) {
  for (int N = 0; N < 48; ++N)
    for (int I = 2; I <= ICUR; ++I) {
      TL B = ALFA[I][N];
      for (int K = I + 1; K <= 8; ++K) B = B + ALFA[K][N] * COEF[K - 1][I - 1];
      CE[I][N] = KEEP ? CE[I][N] : B;
    }
}

void TKERNEL::VARFROMPOLINOM(double D, TL* V) const {
  for (int N = 0; N < 48; ++N) {
    TL W = static_cast<double>(DIMCOEFV[8]) * CE[8][N];
    for (int K = 7; K >= 1; --K) W = static_cast<double>(DIMCOEFV[K]) * CE[K][N] + D * W;
    V[N] = ZEROV[N] + D * W;
  }
}

void TKERNEL::INCREMENT(double H, TL* D) const {
  for (int N = 0; N < 48; ++N) {
    TL W = static_cast<double>(DIMCOEFV[8]) * CE[8][N];
    for (int K = 7; K >= 1; --K) W = static_cast<double>(DIMCOEFV[K]) * CE[K][N] + H * W;
    D[N] = H * W;
  }
}

void TKERNEL::ALPHAS(int K, const TL* FI, const TL* FUNB, TM KEEP) {
  const double RI = 1.0 / DIFT[K];
  double RD[9];
  for (int I = 3; I <= K; ++I) RD[I] = 1.0 / (DIFT[K] - DIFT[I - 1]);
  for (int N = 0; N < 48; ++N) {
    TL A = (FI[N] - FUNB[N]) * RI;
    for (int I = 3; I <= K; ++I) A = (A - ALFA[I - 1][N]) * RD[I];
    ALFA[K][N] = KEEP ? ALFA[K][N] : A;
  }
}

void TKERNEL::SWEEP(const TL* FUNB, TM KEEP) {
  TL Y[48], FI[48];
  for (int K = 2; K <= 8; ++K) {
    VARFROMPOLINOM(DIFT[K], Y);
    RIGHTHAND(Y, FI);
    ALPHAS(K, FI, FUNB, KEEP);
    COEFROMALPHA(K, KEEP);
  }
}

void TKERNEL::PREDICTFULL(double OFFSET, const TL* FUNB) {
  TL G[9][48];
  for (int K = 2; K <= 8; ++K) {
    const double X = OFFSET + DIFT[K];
    for (int N = 0; N < 48; ++N) {
      TL P = CE[8][N];
      for (int I = 7; I >= 1; --I) P = CE[I][N] + X * P;
      G[K][N] = P;
    }
  }
  const TM NONE = TM{} == 1;
  for (int K = 2; K <= 8; ++K) ALPHAS(K, G[K], FUNB, NONE);
  for (int N = 0; N < 48; ++N) CE[1][N] = FUNB[N];
  COEFROMALPHA(8, NONE);
}

// EVERGRATORLONG on every lane; a lane stops its sweeps when it has settled.
void TKERNEL::STEPLONG(double H) {
  const double OFFSET = POLYSTEP;
  TBEG = TEND;
  for (int N = 0; N < 48; ++N) ZEROV[N] = VECTV[N];
  COEFROMRECUR(H);
  TL FUNB[48];
  RIGHTHAND(ZEROV, FUNB);
  if (OFFSET != 0.0)
    PREDICTFULL(OFFSET, FUNB);
  else
    for (int N = 0; N < 48; ++N) CE[1][N] = FUNB[N];
  TL LAST[48], NOW[48];
  INCREMENT(H, LAST);
  TM SETTLED = ~LIVE;
  for (int SWEEPS = 0; SWEEPS < MAXSWEEPS; ++SWEEPS) {
    bool ALL = true;
    for (int L = 0; L < BATCHLANES; ++L) ALL = ALL && SETTLED[L] != 0;
    if (ALL) break;
    SWEEP(FUNB, SETTLED);
    INCREMENT(H, NOW);
    TM NOWSETTLED = ~(TM{});
    for (int N = 0; N < 48; ++N) {
      const TL A = ABS(ZEROV[N]), B = ABS(ZEROV[N] + NOW[N]);
      const TL SIZE = A > B ? A : B;
      NOWSETTLED = NOWSETTLED & (ABS(NOW[N] - LAST[N]) <= 1e-15 * SIZE);
      LAST[N] = NOW[N];
    }
    SETTLED = SETTLED | NOWSETTLED;
  }
  TEND = TBEG + H;
  VARFROMPOLINOM(H, VECTV);
  POLYSTEP = H;
}

// A lane that failed, or never held a solution, takes a live lane's
// state, so that it computes on sound numbers (its results are not used).
void TKERNEL::REVIVE() {
  for (int L = 0; L < BATCHLANES; ++L)
    if (J.FAILED[L]) LIVE[L] = 0;
  int FROM = -1;
  for (int L = 0; L < BATCHLANES && FROM < 0; ++L)
    if (LIVE[L] != 0) FROM = L;
  if (FROM < 0) return;
  for (int L = 0; L < BATCHLANES; ++L) {
    if (LIVE[L] != 0) continue;
    for (int N = 0; N < 48; ++N) {
      ZEROV[N][L] = ZEROV[N][FROM];
      VECTV[N][L] = VECTV[N][FROM];
      for (int K = 1; K <= 8; ++K) {
        ALFA[K][N][L] = ALFA[K][N][FROM];
        CE[K][N][L] = CE[K][N][FROM];
      }
    }
  }
}

void TKERNEL::SEGMENT() {
  for (int N = 0; N < 48; ++N)
    for (int L = 0; L < BATCHLANES; ++L) VECTV[N][L] = J.V0[N][L];
  for (int K = 0; K <= 8; ++K)
    for (int N = 0; N < 48; ++N) ALFA[K][N] = CE[K][N] = SPLAT(0.0);
  REVIVE();
  const TSEGPLAN& P = J.PLAN;
  const double YEAR = J.SENSE * 365.25;
  double OUT[48][BATCHLANES];
  const auto GIVE = [&](long Y, bool RECORD, long AT) {
    TL V[48];
    if (Y == AT)
      for (int N = 0; N < 48; ++N) V[N] = VECTV[N];
    else
      VARFROMPOLINOM(static_cast<double>(Y) * YEAR - TBEG, V);
    for (int N = 0; N < 48; ++N)
      for (int L = 0; L < BATCHLANES; ++L) OUT[N][L] = V[N][L];
    J.AT(Y, RECORD, OUT);
  };
  long AT = 0, K = 0;
  while (K < P.RECORDS) {
    bool ANY = false;
    for (int L = 0; L < BATCHLANES; ++L) ANY = ANY || !J.FAILED[L];
    if (!ANY) break;
    REVIVE();
    const long H = SEGMENTSTEP(P, AT);
    STEPLONG(static_cast<double>(H) * YEAR);
    const long BEFORE = AT;
    AT += H;
    for (long Y = (BEFORE / SAMPLEYEARS + 1) * SAMPLEYEARS; Y <= AT; Y += SAMPLEYEARS) GIVE(Y, false, AT);
    while (K < P.RECORDS && (K + 1) * P.EVERY <= AT) {
      ++K;
      GIVE(K * P.EVERY, true, AT);
    }
  }
  for (int N = 0; N < 48; ++N)
    for (int L = 0; L < BATCHLANES; ++L) J.VEND[N][L] = VECTV[N][L];
}

// The segment with the floating-point faults masked: a lane that meets one
// runs on through infinities and NaNs and fails at its next check, while
// the others go on.
class TMASKED {
 public:
  TMASKED() { feholdexcept(&ENV); }
  ~TMASKED() { fesetenv(&ENV); }
  TMASKED(const TMASKED&) = delete;
  TMASKED& operator=(const TMASKED&) = delete;

 private:
  fenv_t ENV;
};

inline void RUNBATCHSEGMENT(TBATCHJOB& J) {
  const TMASKED MASKED;
  TKERNEL KERNEL(J);
  KERNEL.SEGMENT();
}

}  // namespace
