#include "shared/engine/unsecpre.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/engine/unallvar.h"
#include "shared/core/unldpair.h"
#include "shared/engine/unsecapo.h"
#include "shared/core/unsincos.h"
#include "shared/core/unthpool.h"

namespace {

// One row as planet N sees it: where its four e and s powers stand in the
// power tables (11 planet index + exponent: e and s of A, then of B), N's
// share of its exponents and multipliers (TOVALINT), and its argument among
// N's distinct arguments. 16 bytes: the rows stream through the cache.
struct TPREPROW {
  std::uint8_t EA, SA, EB, SB;
  std::int8_t I[3];
  std::int8_t J[3];
  std::uint32_t ARG;
};

// A distinct argument: its planets (index 0..7), multipliers and kind.
struct TPREPARG {
  std::uint8_t PA, PB;
  bool COS;
  std::int8_t MAR[6];
};

// A place in the work on the sines and cosines: argument ARG of planet
// PLANET's table, and an earlier place of the same job whose argument is
// formed by the same operations or by the same products in the other order
// (the other planet's table): where their bits agree, so do the sine and
// cosine, and they are taken from there (-1: none).
struct TTRIGPLACE {
  std::uint8_t PLANET;
  std::uint32_t ARG;
  std::int32_t PARTNER;
};

// One planet's rows and distinct arguments.
struct TPREPPLANET {
  std::vector<TPREPROW> ROWS;
  std::vector<TPREPARG> ARGS;
};

// One planet's tables in the scratch of an evaluation.
struct TPREPSUMS {
  // (AMP a_A^MEC[5]) a_B^MEC[6] of every row, for the axes QAXES.
  std::vector<long double> Q;
  std::vector<TLDPAIR> QP;
  bool QSPLITS = false;
  long double QLO = 0.0L, QHI = 0.0L;  // least and largest |Q| other than 0
  bool QVALID = false;
  long double QAXES[8] = {};
  bool PRODUCTSPLIT = false;  // every product of a row splits exactly (POWERSJOB)
  // Scratch of one evaluation: for each argument its value, X = P T1 and
  // Y = P T2 (T1, T2 the cosine and minus the sine, or the sine and the
  // cosine), whether T1 and T2 split exactly; the power tables as pairs.
  std::vector<long double> U, T1, T2;
  std::vector<TLDPAIR> T1P, T2P;
  std::vector<char> TSPLITS;
  long double EPOWERS[88], SPOWERS[88];  // EPOWER and SPOWER, planet after planet
  TLDPAIR EP[88], SP[88];
  std::vector<TLDPAIR> FP;  // the products of the rows, from the first pass to the second
};

// The work on the sines and cosines in jobs: one per pair of planets (the
// arguments of both planets' tables that have these two planets), then one
// per planet for arguments of a planet with itself.
constexpr int TRIGJOBS = 28 + 8;

}  // namespace

// The rows of a model as FAITHFUL reads them.
struct TPREPROWS {
  TPREPPLANET PLANETS[8];
  std::vector<TTRIGPLACE> TRIGJOB[TRIGJOBS];
};

// The scratch of FAITHFUL, for the rows FOR (held, so that no other rows
// take their address while the scratch is sized for them).
struct TPREPWORK {
  std::shared_ptr<const TPREPROWS> FOR;
  TPREPSUMS PLANETS[8];
};

namespace {

int TRIGJOBOF(int PA, int PB) {  // planets 1..8
  if (PA == PB) return 28 + PA - 1;
  const int I = std::min(PA, PB), J = std::max(PA, PB);
  return (I - 1) * (16 - I) / 2 + (J - I - 1);  // pairs (1,2) .. (7,8) numbered 0 .. 27
}

// An argument as one key: planets A and B, the six multipliers, the kind.
std::uint64_t ARGKEY(int NPA, int NPB, const std::int8_t (&MAR)[6], bool COS) {
  std::uint64_t K = static_cast<std::uint64_t>(NPA) << 4 | static_cast<std::uint64_t>(NPB);
  for (int L = 0; L < 6; ++L) K = K << 8 | static_cast<std::uint8_t>(MAR[L]);
  return K << 1 | (COS ? 1 : 0);
}

void PREPAREPLANET(const TSECTERMS& T, int N, TPREPPLANET& P) {
  const long M = T.MUSECU[N];
  P.ROWS.resize(M);
  std::unordered_map<std::uint64_t, std::uint32_t> SEEN;
  for (long K = 1; K <= M; ++K) {
    const TROWVAR& V = T.FUSECU[N][K];
    TOCHECKTERM(V);
    TPREPROW& R = P.ROWS[K - 1];
    R.EA = static_cast<std::uint8_t>(11 * (V.NPA - 1) + V.MEC[1]);
    R.SA = static_cast<std::uint8_t>(11 * (V.NPA - 1) + V.MEC[2]);
    R.EB = static_cast<std::uint8_t>(11 * (V.NPB - 1) + V.MEC[3]);
    R.SB = static_cast<std::uint8_t>(11 * (V.NPB - 1) + V.MEC[4]);
    TINTRES I, J;
    TOVALINT(N, V, I, J);
    for (int L = 0; L < 3; ++L) {
      R.I[L] = I[L + 1];
      R.J[L] = J[L + 1];
    }
    TPREPARG A;
    A.PA = static_cast<std::uint8_t>(V.NPA - 1);
    A.PB = static_cast<std::uint8_t>(V.NPB - 1);
    A.COS = V.FCS == 'C';
    for (int L = 0; L < 6; ++L) A.MAR[L] = V.MAR[L + 1];
    const auto F = SEEN.try_emplace(ARGKEY(V.NPA, V.NPB, A.MAR, A.COS), static_cast<std::uint32_t>(P.ARGS.size()));
    if (F.second) P.ARGS.push_back(A);
    R.ARG = F.first->second;
  }
}

// A planet's scratch for its rows R.
void SIZESUMS(const TPREPPLANET& R, TPREPSUMS& P) {
  const std::size_t M = R.ROWS.size();
  P.Q.resize(M);
  P.QP.resize(M);
  P.FP.resize(M);
  const std::size_t ARGS = R.ARGS.size();
  for (std::vector<long double>* X : {&P.U, &P.T1, &P.T2}) X->resize(ARGS);
  P.T1P.resize(ARGS);
  P.T2P.resize(ARGS);
  P.TSPLITS.resize(ARGS);
}

// The argument of TOGETARG, the same operations in the same order.
long double ARGUMENT(const TPREPARG& A, const TKELALL& E) {
  const TKELONE& EA = E.A[A.PA];
  const TKELONE& EB = E.A[A.PB];
  long double U = static_cast<long double>(A.MAR[0]) * EA.A[3];
  U = U + static_cast<long double>(A.MAR[1]) * EA.A[4];
  U = U + static_cast<long double>(A.MAR[2]) * EA.A[5];
  U = U + static_cast<long double>(A.MAR[3]) * EB.A[3];
  U = U + static_cast<long double>(A.MAR[4]) * EB.A[4];
  U = U + static_cast<long double>(A.MAR[5]) * EB.A[5];
  return U;
}

// The places of every argument in the jobs on the sines and cosines, each
// with its partner: an earlier place whose argument has the same planets
// and multipliers (kind aside), or else the mirrored ones.
void PLACEARGUMENTS(TPREPROWS& R) {
  std::unordered_map<std::uint64_t, std::int32_t> PLACED[TRIGJOBS];
  std::vector<TTRIGPLACE>* TRIGJOB = R.TRIGJOB;
  for (int N = 1; N <= MAXIPA; ++N)
    for (std::uint32_t K = 0; K < R.PLANETS[N - 1].ARGS.size(); ++K) {
      const TPREPARG& A = R.PLANETS[N - 1].ARGS[K];
      const int JOB = TRIGJOBOF(A.PA + 1, A.PB + 1);
      const std::int8_t MIRROR[6] = {A.MAR[3], A.MAR[4], A.MAR[5], A.MAR[0], A.MAR[1], A.MAR[2]};
      std::int32_t PARTNER = -1;
      const auto SAME = PLACED[JOB].find(ARGKEY(A.PA + 1, A.PB + 1, A.MAR, false));
      const auto OTHER = PLACED[JOB].find(ARGKEY(A.PB + 1, A.PA + 1, MIRROR, false));
      if (SAME != PLACED[JOB].end())
        PARTNER = SAME->second;
      else if (OTHER != PLACED[JOB].end())
        PARTNER = OTHER->second;
      PLACED[JOB].try_emplace(ARGKEY(A.PA + 1, A.PB + 1, A.MAR, false), static_cast<std::int32_t>(TRIGJOB[JOB].size()));
      TRIGJOB[JOB].push_back({static_cast<std::uint8_t>(N), K, PARTNER});
    }
}

// What the jobs of one evaluation work on: the model's prepared rows R and
// terms T, the scratch S with its tables P, the elements and the sums.
struct TSUMS {
  const TPREPROWS* R;
  const TSECTERMS* T;
  const TSECWORK* S;
  TPREPWORK* P;
  const TKELALL* E;
  TKELALL* W;
};

// One job of sines and cosines, of the arguments of TOGETARG by SINCOSQUICK.
void TRIGSJOB(void* CONTEXT, int J) {
  const TSUMS& X = *static_cast<TSUMS*>(CONTEXT);
  const TKELALL& E = *X.E;
  const std::vector<TTRIGPLACE>& PLACES = X.R->TRIGJOB[J];
  // In locals: the stores below (of chars among them) would make the
  // compiler load the context's pointers again for every place.
  const TPREPPLANET* const RP = X.R->PLANETS;
  TPREPSUMS* const SP = X.P->PLANETS;
  for (const TTRIGPLACE& T : PLACES) {
    TPREPSUMS& P = SP[T.PLANET - 1];
    const TPREPARG& A = RP[T.PLANET - 1].ARGS[T.ARG];
    const long double U = ARGUMENT(A, E);
    long double S, C;
    const TTRIGPLACE* O = T.PARTNER >= 0 ? &PLACES[T.PARTNER] : nullptr;
    if (O && std::memcmp(&SP[O->PLANET - 1].U[O->ARG], &U, 10) == 0) {
      const TPREPSUMS& Q = SP[O->PLANET - 1];
      const bool COS = RP[O->PLANET - 1].ARGS[O->ARG].COS;
      S = COS ? -Q.T2[O->ARG] : Q.T1[O->ARG];
      C = COS ? Q.T1[O->ARG] : Q.T2[O->ARG];
    } else if (U == 0.0L) {
      S = U;  // sincosl of +0 or -0
      C = 1.0L;
    } else {
      SINCOSQUICK(U, S, C);
    }
    P.U[T.ARG] = U;
    // X = P cos U, Y = -P sin U = P (-sin U); or X = P sin U, Y = P cos U.
    P.T1[T.ARG] = A.COS ? C : S;
    P.T2[T.ARG] = A.COS ? -S : C;
    bool EXACT = true;
    P.T1P[T.ARG] = PAIRSPLIT(P.T1[T.ARG], EXACT);
    P.T2P[T.ARG] = PAIRSPLIT(P.T2[T.ARG], EXACT);
    P.TSPLITS[T.ARG] = EXACT;
  }
}

// Amplitude times the axis powers of every row, as TOGETAMP forms them.
void AXISPRODUCTS(const TSUMS& X, int N, TPREPSUMS& P, const TKELALL& E) {
  const TAPOWERS& APOWER = X.S->APOWER;
  P.QSPLITS = true;
  P.QLO = LDBL_MAX;
  P.QHI = 0.0L;
  for (std::size_t K = 0; K < P.Q.size(); ++K) {
    const TROWVAR& V = X.T->FUSECU[N][static_cast<long>(K) + 1];
    P.Q[K] = (V.AMP * APOWER.A[V.NPA - 1].A[V.MEC[5] + 30]) * APOWER.A[V.NPB - 1].A[V.MEC[6] + 30];
    P.QP[K] = PAIRSPLIT(P.Q[K], P.QSPLITS);
    const long double QA = std::fabs(P.Q[K]);
    if (QA != 0.0L && std::isless(QA, P.QLO)) P.QLO = QA;
    if (std::isgreater(QA, P.QHI)) P.QHI = QA;
  }
  for (int L = 0; L < 8; ++L) P.QAXES[L] = E.A[L].A[0];
  P.QVALID = true;
}

// The product of TOGETAMP for row R: the amplitude and axis powers, then
// the e and s powers of both planets, in this order.
[[gnu::always_inline]] inline long double PLAINPRODUCT(const TPREPSUMS& P, const TPREPROW& R, std::size_t K) {
  long double F = P.Q[K];
  F = F * P.EPOWERS[R.EA];
  F = F * P.SPOWERS[R.SA];
  F = F * P.EPOWERS[R.EB];
  F = F * P.SPOWERS[R.SB];
  return F;
}

[[gnu::always_inline]] inline long double PAIRPRODUCT(const TPREPSUMS& P, const TPREPROW& R, std::size_t K) {
  long double F = PAIRJOIN(P.QP[K]);
  F = F * PAIRJOIN(P.EP[R.EA]);
  F = F * PAIRJOIN(P.SP[R.SA]);
  F = F * PAIRJOIN(P.EP[R.EB]);
  F = F * PAIRJOIN(P.SP[R.SB]);
  return F;
}

// The sums of DERIVASEC over the prepared rows with SECUFUN's shares, the
// shares of a zero exponent or multiplier left out, in two passes: the
// shares of X = P T1 (by a, e, s: the divisions), then those of Y = P T2
// (by the angles), so that each pass keeps its three sums and its operands
// in the eight x87 registers (a sum kept in memory would cost an 80-bit
// store and load on every row). TVALUES reads the values as extended
// values or as pairs of doubles; both give the same bits.
struct TPLAIN {
  static long double PRODUCT(const TPREPSUMS& P, const TPREPROW& R, std::size_t K) {
    return PLAINPRODUCT(P, R, K);
  }
  static long double T1(const TPREPSUMS& P, std::uint32_t A) { return P.T1[A]; }
  static long double T2(const TPREPSUMS& P, std::uint32_t A) { return P.T2[A]; }
};
struct TPAIRS {
  static long double PRODUCT(const TPREPSUMS& P, const TPREPROW& R, std::size_t K) {
    return PAIRPRODUCT(P, R, K);
  }
  static long double T1(const TPREPSUMS& P, std::uint32_t A) { return PAIRJOIN(P.T1P[A]); }
  static long double T2(const TPREPSUMS& P, std::uint32_t A) { return PAIRJOIN(P.T2P[A]); }
};

// The first pass; with KEEP it hands each row's product to the second pass
// as a pair of doubles (PRODUCTSPLIT: every product then splits exactly).
template <class TVALUES, bool KEEP>
void PASSONE(const TPREPPLANET& RP, TPREPSUMS& P, const TKELONE& EN, TKELONE& W) {
  const std::size_t M = RP.ROWS.size();
  const TPREPROW* ROWS = RP.ROWS.data();
  TLDPAIR* FP = P.FP.data();
  const long double A = EN.A[0], EC = EN.A[1], SI = EN.A[2];
  long double Z1 = 0.0L, Z2 = 0.0L, Z3 = 0.0L;
  for (std::size_t K = 0; K < M; ++K) {
    const TPREPROW& R = ROWS[K];
    const long double F = TVALUES::PRODUCT(P, R, K);
    if (KEEP) {
      FP[K].HI = static_cast<double>(F);
      FP[K].LO = static_cast<double>(F - static_cast<long double>(FP[K].HI));
    }
    const long double X = F * TVALUES::T1(P, R.ARG);
    if (R.I[0] != 0) Z1 = (static_cast<long double>(R.I[0]) * X) / A + Z1;
    if (R.I[1] != 0) Z2 = (static_cast<long double>(R.I[1]) * X) / EC + Z2;
    if (R.I[2] != 0) Z3 = (static_cast<long double>(R.I[2]) * X) / SI + Z3;
  }
  W.A[0] = Z1;
  W.A[1] = Z2;
  W.A[2] = Z3;
}

// The second pass, with the products kept by the first or formed again.
template <class TVALUES, bool KEPT>
void PASSTWO(const TPREPPLANET& RP, const TPREPSUMS& P, TKELONE& W) {
  const std::size_t M = RP.ROWS.size();
  const TPREPROW* ROWS = RP.ROWS.data();
  const TLDPAIR* FP = P.FP.data();
  long double Z4 = 0.0L, Z5 = 0.0L, Z6 = 0.0L;
  for (std::size_t K = 0; K < M; ++K) {
    const TPREPROW& R = ROWS[K];
    const long double F = KEPT ? PAIRJOIN(FP[K]) : TVALUES::PRODUCT(P, R, K);
    const long double Y = F * TVALUES::T2(P, R.ARG);
    if (R.J[0] != 0) Z4 = static_cast<long double>(R.J[0]) * Y + Z4;
    if (R.J[1] != 0) Z5 = static_cast<long double>(R.J[1]) * Y + Z5;
    if (R.J[2] != 0) Z6 = static_cast<long double>(R.J[2]) * Y + Z6;
  }
  W.A[3] = Z4;
  W.A[4] = Z5;
  W.A[5] = Z6;
  W.A[6] = 0.0L;
  W.A[7] = 0.0L;
}

// Per planet, before its sums: the products of amplitude and axis powers
// (again only when the axes changed), the power tables as extended values
// and as pairs, and whether all the pairs are exact.
void POWERSJOB(const TSUMS& X, int N) {
  const TKELALL& E = *X.E;
  const TESPOWERS& EPOWER = X.S->EPOWER;
  const TESPOWERS& SPOWER = X.S->SPOWER;
  TPREPSUMS& P = X.P->PLANETS[N - 1];
  bool SAMEAXES = P.QVALID;
  for (int L = 0; L < 8 && SAMEAXES; ++L) SAMEAXES = P.QAXES[L] == E.A[L].A[0];
  if (!SAMEAXES) AXISPRODUCTS(X, N, P, E);
  // Every product of a row splits exactly when it is 0 or between 2^-1000
  // and 2^1000 in size: bounded by the least and largest |Q| and powers.
  long double PLO = 1.0L, PHI = 1.0L;
  for (int L = 0; L < 8; ++L)
    for (int J = 0; J <= 10; ++J) {
      P.EPOWERS[11 * L + J] = EPOWER.A[L].A[J];
      P.SPOWERS[11 * L + J] = SPOWER.A[L].A[J];
      for (long double X : {EPOWER.A[L].A[J], SPOWER.A[L].A[J]}) {
        const long double XA = std::fabs(X);
        if (XA != 0.0L && std::isless(XA, PLO)) PLO = XA;  // quiet comparisons: NaN passes
        if (std::isgreater(XA, PHI)) PHI = XA;
      }
    }
  // By binary exponents (X in [2^(K-1), 2^K) for frexp's K): a product of
  // bounds would underflow or overflow for e or s near 0 (2^-8000 stands
  // for an exact 0), and frexp raises no flag, not even for 0.
  int QLOK, QHIK, PLOK, PHIK;
  std::frexp(P.QLO, &QLOK);
  std::frexp(P.QHI, &QHIK);
  std::frexp(PLO, &PLOK);
  std::frexp(PHI, &PHIK);
  bool SPLITS = P.QSPLITS && QHIK + 4 * PHIK <= 1000 && (QLOK - 1) + 4 * (PLOK - 1) >= -1000;
  for (int I = 0; I < 88 && SPLITS; ++I) {
    P.EP[I] = PAIRSPLIT(P.EPOWERS[I], SPLITS);
    P.SP[I] = PAIRSPLIT(P.SPOWERS[I], SPLITS);
  }
  P.PRODUCTSPLIT = SPLITS;
}

// Whether planet P reads pairs: its products and powers, and every T1, T2.
bool READSPAIRS(const TPREPSUMS& P) {
  bool SPLITS = P.PRODUCTSPLIT;
  for (char X : P.TSPLITS) SPLITS = SPLITS && X;
  return SPLITS;
}

// First hand-off: the sines and cosines, and the powers of each planet.
void FIRSTJOB(void* CONTEXT, int K) {
  if (K < TRIGJOBS)
    TRIGSJOB(CONTEXT, K);
  else
    POWERSJOB(*static_cast<TSUMS*>(CONTEXT), K - TRIGJOBS + 1);
}

// Second hand-off, one thread: both passes of planet K + 1, the products kept.
void ROWSJOB(void* CONTEXT, int K) {
  const TSUMS& X = *static_cast<TSUMS*>(CONTEXT);
  const TKELALL& E = *X.E;
  TKELONE& W = (*X.W)[K + 1];
  const TPREPPLANET& RP = X.R->PLANETS[K];
  TPREPSUMS& P = X.P->PLANETS[K];
  if (READSPAIRS(P)) {
    PASSONE<TPAIRS, true>(RP, P, E.A[K], W);
    PASSTWO<TPAIRS, true>(RP, P, W);
  } else {
    PASSONE<TPLAIN, false>(RP, P, E.A[K], W);
    PASSTWO<TPLAIN, false>(RP, P, W);
  }
}

// Second hand-off, several threads: pass K % 2 of planet K / 2 + 1, each
// pass forming the products itself, so that sixteen jobs share the threads.
void PASSJOB(void* CONTEXT, int K) {
  const TSUMS& X = *static_cast<TSUMS*>(CONTEXT);
  const TKELALL& E = *X.E;
  TKELONE& W = (*X.W)[K / 2 + 1];
  const TPREPPLANET& RP = X.R->PLANETS[K / 2];
  TPREPSUMS& P = X.P->PLANETS[K / 2];
  const bool PAIRS = READSPAIRS(P);
  if (K % 2 == 0) {
    if (PAIRS)
      PASSONE<TPAIRS, false>(RP, P, E.A[K / 2], W);
    else
      PASSONE<TPLAIN, false>(RP, P, E.A[K / 2], W);
  } else {
    if (PAIRS)
      PASSTWO<TPAIRS, false>(RP, P, W);
    else
      PASSTWO<TPLAIN, false>(RP, P, W);
  }
}

}  // namespace

void TOPREPROWS(TSECMODEL& M) {
  // A planet per job; a fault is raised once all are done, the first
  // planet's, as preparing planet after planet would meet it.
  struct TJOBS {
    const TSECTERMS* T;
    TPREPROWS* R;
    std::exception_ptr FAULTS[MAXIPA];
  };
  const std::shared_ptr<TPREPROWS> R = std::make_shared<TPREPROWS>();
  TJOBS J{&M.T, R.get(), {}};
  POOLRUN(
      MAXIPA,
      [](void* CONTEXT, int K) {
        TJOBS& J = *static_cast<TJOBS*>(CONTEXT);
        try {
          PREPAREPLANET(*J.T, K + 1, J.R->PLANETS[K]);
        } catch (...) {
          J.FAULTS[K] = std::current_exception();
        }
      },
      &J);
  for (const std::exception_ptr& F : J.FAULTS)
    if (F) std::rethrow_exception(F);
  PLACEARGUMENTS(*R);
  M.PREP = R;
}

void DERIVAPREP(TSECWORK& S, const TKELALL& E, TKELALL& W) {
  const TPREPROWS* R = S.MODEL->PREP.get();
  if (!R) RUNERROR("", 0, "rows prepared for the faithful evaluation (TOPREPROWS) before it");
  if (!S.PREP || S.PREP->FOR != S.MODEL->PREP) {
    S.PREP = std::make_shared<TPREPWORK>();
    S.PREP->FOR = S.MODEL->PREP;
    for (int N = 0; N < MAXIPA; ++N) SIZESUMS(R->PLANETS[N], S.PREP->PLANETS[N]);
  }
  TSUMS X{R, &S.MODEL->T, &S, S.PREP.get(), &E, &W};
  WORKRUN(S, TRIGJOBS + MAXIPA, FIRSTJOB, &X);
  if (WORKTHREADS(S) == 1)
    WORKRUN(S, MAXIPA, ROWSJOB, &X);
  else
    WORKRUN(S, 2 * MAXIPA, PASSJOB, &X);
}

void TOPREPROWS() { TOPREPROWS(DEFAULTMODEL); }

void DERIVAPREP(const TKELALL& E, TKELALL& W) { DERIVAPREP(DEFAULTWORK, E, W); }
