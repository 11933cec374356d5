#include "shared/engine/unsecmon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/engine/unallvar.h"
#include "shared/core/unldpair.h"
#include "shared/engine/unsecapo.h"
#include "shared/engine/unsecura.h"
#include "shared/core/unthpool.h"

namespace {

// Monomials per piece of work: small enough to spread the 28 pairs over
// many threads, large enough that a piece costs far more than taking it.
constexpr std::size_t PIECE = 192;
constexpr int SIDES = 2;  // 0: the pair's lower planet, 1: its higher one

// One planet's share of a monomial: constants of the run (the sums over the
// group's rows of this planet's table of amplitude times axis powers, K0,
// and of their derivatives by the planet's own axis, KA) and where its
// powers e^i s^j stand in the planet's table of them (11 i + j).
struct TSIDE {
  long double K0 = 0.0L, KA = 0.0L;
  std::uint8_t IE = 0;
};

// e^i s^j of one planet with its derivatives by e and by s.
struct TPOWERS {
  long double P, PE, PS;
};

struct TSIDEPAIR {
  TLDPAIR K0, KA;
};
struct TPOWERPAIR {
  TLDPAIR P, PE, PS;
};

struct TMONO {
  TSIDE S[SIDES];
};
struct TMONOPAIR {
  TSIDEPAIR S[SIDES];
  std::uint8_t IE[SIDES];
};

// An argument of a pair and its kind, with its monomials MONOS[FIRST .. FIRST + COUNT).
// exp(iU) is the product of its factors exp(i k x), the lower planet's
// first: places in the table of such powers (CPOW).
struct TARGGROUP {
  std::uint32_t FIRST = 0, COUNT = 0;
  bool COS = true;
  int MUL[SIDES][3] = {};  // multipliers of M, omega, Omega of each planet
  std::uint32_t FACTOR[6] = {};
  std::uint8_t FACTORS = 0, LOFACTORS = 0;
};

// A complex number cos + i sin.
struct TCOMPLEX {
  long double C, S;
};

// A piece of work: consecutive arguments of one pair.
struct TPIECE {
  int PLANET[SIDES];
  std::uint32_t FIRST, COUNT;  // GROUPS[FIRST .. FIRST + COUNT)
};

// A row's place in the constants: which monomial and side it adds to, and
// the exponents of its planets' axes (A and B of the row).
struct TFOLDROW {
  std::uint32_t MONO;
  std::uint8_t SIDE;
  std::uint8_t NPA, NPB;
  std::int8_t PA, PB;     // exponents of a_A and a_B
  std::int8_t OWNA;       // 1 when the table's planet is A, 0 when it is B
  long double AMP;
};

}  // namespace

// The monomials of a model's pairs as FAST reads them; the constants K0 and
// KA of the monomials are left 0, for the scratch to fold.
struct TMONOROWS {
  std::vector<TMONO> MONOS;
  std::vector<TARGGROUP> GROUPS;
  std::vector<TPIECE> PIECES;
  std::vector<TFOLDROW> FOLD;
  std::vector<long> ODD[8];  // rows of each planet evaluated one by one
  int KMAX[3] = {};          // largest multiplier of M, omega, Omega
  std::vector<std::uint8_t> USED[8];  // the places 11 i + j of e^i s^j used, per planet
};

// The scratch of FAST, for the monomials FOR (held, so that no others take
// their address while the scratch is sized for them).
struct TMONOWORK {
  std::shared_ptr<const TMONOROWS> FOR;
  // The monomials with their constants, for the axes FOLDAXES.
  std::vector<TMONO> MONOS;
  std::vector<TMONOPAIR> MONOPAIRS;  // the same as pairs of doubles
  bool KSPLIT = false;               // every constant splits exactly
  bool FOLDED = false;
  long double FOLDAXES[8] = {};
  // Scratch of one evaluation.
  TPOWERS TE[8][121];                            // e^i s^j of each planet, 11 i + j
  TPOWERPAIR TEP[8][121];
  bool TSPLIT[8];
  // exp(i k x) for the angles x = M, omega, Omega of every planet and k
  // from -KMAX to KMAX of that angle, at CPOWAT(N, L, k).
  std::vector<TCOMPLEX> CPOW;
  std::vector<TKELONE> PIECELO, PIECEHI;        // slots 1..6 of both planets, per piece
  std::vector<const TKELONE*> SUMSOF[8];        // each planet's sums among them, piece by piece
  TKELONE ODDSUMS[8];
};

namespace {

// What the jobs of one evaluation work on: the model's monomials R and terms
// T, the scratch S with its tables P, the elements.
struct TMONOJOBS {
  const TMONOROWS* R;
  const TSECTERMS* T;
  const TSECWORK* S;
  TMONOWORK* P;
  const TKELALL* E;
};

std::uint32_t CPOWAT(const TMONOROWS& R, int N, int L, int K) {  // planet 1..8, angle 0..2
  std::uint32_t AT = 0;
  for (int A = 0; A < L; ++A) AT += 8 * (2 * R.KMAX[A] + 1);
  return AT + static_cast<std::uint32_t>((N - 1) * (2 * R.KMAX[L] + 1) + R.KMAX[L] + K);
}

// a_N^K for K from -31 to 30 from the power tables.
long double APOW(const TAPOWERS& APOWER, int N, int K) {
  if (K < -30) return APOWER.A[N - 1].A[0] / APOWER.A[N - 1].A[31];
  return APOWER.A[N - 1].A[K + 30];
}

// The constants of every monomial from the rows, for the axes of the power tables.
void FOLDCONSTANTS(const TMONOROWS& RS, const TAPOWERS& APOWER, TMONOWORK& SET, const TKELALL& E) {
  for (TMONO& M : SET.MONOS)
    for (TSIDE& S : M.S) S.K0 = S.KA = 0.0L;
  for (const TFOLDROW& R : RS.FOLD) {
    TSIDE& S = SET.MONOS[R.MONO].S[R.SIDE];
    S.K0 = S.K0 + (R.AMP * APOW(APOWER, R.NPA, R.PA)) * APOW(APOWER, R.NPB, R.PB);
    const int P = R.OWNA ? R.PA : R.PB;
    if (P != 0)
      S.KA = S.KA + static_cast<long double>(P) * ((R.AMP * APOW(APOWER, R.NPA, R.PA - R.OWNA)) *
                                                   APOW(APOWER, R.NPB, R.PB - (1 - R.OWNA)));
  }
  SET.KSPLIT = true;
  SET.MONOPAIRS.resize(SET.MONOS.size());
  for (std::size_t K = 0; K < SET.MONOS.size(); ++K)
    for (int D = 0; D < SIDES; ++D) {
      SET.MONOPAIRS[K].S[D].K0 = PAIRSPLIT(SET.MONOS[K].S[D].K0, SET.KSPLIT);
      SET.MONOPAIRS[K].S[D].KA = PAIRSPLIT(SET.MONOS[K].S[D].KA, SET.KSPLIT);
      SET.MONOPAIRS[K].IE[D] = SET.MONOS[K].S[D].IE;
    }
  for (int L = 0; L < 8; ++L) SET.FOLDAXES[L] = E.A[L].A[0];
  SET.FOLDED = true;
}

// Per planet: the products e^i s^j and the complex powers of its angles.
void PLANETJOB(void* CONTEXT, int K) {
  const TMONOJOBS& X = *static_cast<TMONOJOBS*>(CONTEXT);
  const TMONOROWS& R = *X.R;
  TMONOWORK& SET = *X.P;
  const int N = K + 1;
  const TKELONE& EN = (*X.E)[N];
  const long double* EP = X.S->EPOWER.A[K].A;
  const long double* SP = X.S->SPOWER.A[K].A;
  bool EXACT = true;
  for (std::uint8_t IE : R.USED[K]) {
    const int I = IE / 11, J = IE % 11;
    TPOWERS& T = SET.TE[K][IE];
    T.P = EP[I] * SP[J];
    T.PE = I > 0 ? (static_cast<long double>(I) * EP[I - 1]) * SP[J] : 0.0L;
    T.PS = J > 0 ? (static_cast<long double>(J) * SP[J - 1]) * EP[I] : 0.0L;
    SET.TEP[K][IE].P = PAIRSPLIT(T.P, EXACT);
    SET.TEP[K][IE].PE = PAIRSPLIT(T.PE, EXACT);
    SET.TEP[K][IE].PS = PAIRSPLIT(T.PS, EXACT);
  }
  SET.TSPLIT[K] = EXACT;
  for (int A = 0; A < 3; ++A) {
    if (R.KMAX[A] == 0) continue;
    TCOMPLEX* Z = &SET.CPOW[CPOWAT(R, N, A, 0)];
    Z[0] = {1.0L, 0.0L};
    sincosl(EN.A[3 + A], &Z[1].S, &Z[1].C);
    for (int M = 2; M <= R.KMAX[A]; ++M)
      Z[M] = {Z[M - 1].C * Z[1].C - Z[M - 1].S * Z[1].S, Z[M - 1].S * Z[1].C + Z[M - 1].C * Z[1].S};
    for (int M = 1; M <= R.KMAX[A]; ++M) Z[-M] = {Z[M].C, -Z[M].S};
  }
}

long double VALUE(long double X) { return X; }
long double VALUE(const TLDPAIR& X) { return PAIRJOIN(X); }
std::uint8_t INDEX(const TMONO& M, int D) { return M.S[D].IE; }
std::uint8_t INDEX(const TMONOPAIR& M, int D) { return M.IE[D]; }

// The four sums of side D over the monomials of one argument: of K0 e^i s^j
// (times the other planet's powers), of KA e^i s^j and of K0 times the
// derivatives of e^i s^j by e and by s.
template <class TMONOS, class TPOWERTABLE>
[[gnu::always_inline]] inline void BUCKETS(const TMONOS* MONO, std::uint32_t COUNT, const TPOWERTABLE* OWN,
                                           const TPOWERTABLE* OTHER, int D, long double (&B)[4]) {
  long double B0 = 0.0L, BA = 0.0L, BE = 0.0L, BS = 0.0L;
  for (std::uint32_t I = 0; I < COUNT; ++I) {
    const auto& SO = MONO[I].S[D];
    const auto& PO = OWN[INDEX(MONO[I], D)];
    const long double EO = VALUE(OTHER[INDEX(MONO[I], 1 - D)].P);
    const long double P0 = VALUE(PO.P);
    const long double G = VALUE(SO.K0) * EO;
    B0 = G * P0 + B0;
    BA = (VALUE(SO.KA) * EO) * P0 + BA;
    BE = G * VALUE(PO.PE) + BE;
    BS = G * VALUE(PO.PS) + BS;
  }
  B[0] = B0;
  B[1] = BA;
  B[2] = BE;
  B[3] = BS;
}

// The largest number of arguments in a piece: PIECE monomials at least one each.
constexpr std::size_t MOSTGROUPS = PIECE;

// One piece: the sums over its arguments and monomials for both planets.
// Notes:
//   First the factor of each argument's kind and its derivative, the powers
//   of the lower planet kept while consecutive arguments share them; then,
//   side by side, the four sums of each argument, and last their products
//   with the factors added up, three sums at a time so that they stay in
//   registers (twelve sums kept in memory would cost a load and a store of
//   80 bits each for every argument).
void PIECEJOB(const TMONOJOBS& X, int K) {
  const TMONOROWS& R = *X.R;
  TMONOWORK& SET = *X.P;
  const TPIECE& P = R.PIECES[K];
  const bool PAIRS = SET.KSPLIT && SET.TSPLIT[P.PLANET[0] - 1] && SET.TSPLIT[P.PLANET[1] - 1];
  const TARGGROUP* GROUPS = R.GROUPS.data() + P.FIRST;
  const std::uint32_t COUNT = P.COUNT;
  long double T[MOSTGROUPS], DT[MOSTGROUPS], B[MOSTGROUPS][4];
  const TCOMPLEX* CPOW = SET.CPOW.data();
  TCOMPLEX LO{1.0L, 0.0L};  // the product of the lower planet's factors
  for (std::uint32_t G = 0; G < COUNT; ++G) {
    const TARGGROUP& A = GROUPS[G];
    // At most three factors: compared in line (std::equal would call memcmp).
    bool SAMELO = G > 0 && A.LOFACTORS == GROUPS[G - 1].LOFACTORS;
    for (int L = 0; SAMELO && L < A.LOFACTORS; ++L) SAMELO = A.FACTOR[L] == GROUPS[G - 1].FACTOR[L];
    int F = 0;
    if (!SAMELO) {
      LO = {1.0L, 0.0L};
      if (A.LOFACTORS > 0) LO = CPOW[A.FACTOR[F++]];
      for (; F < A.LOFACTORS; ++F) {
        const TCOMPLEX& X = CPOW[A.FACTOR[F]];
        LO = {LO.C * X.C - LO.S * X.S, LO.S * X.C + LO.C * X.S};
      }
    }
    TCOMPLEX Z = LO;
    F = A.LOFACTORS;
    if (A.LOFACTORS == 0 && A.FACTORS > 0) Z = CPOW[A.FACTOR[F++]];
    for (; F < A.FACTORS; ++F) {
      const TCOMPLEX& X = CPOW[A.FACTOR[F]];
      Z = {Z.C * X.C - Z.S * X.S, Z.S * X.C + Z.C * X.S};
    }
    T[G] = A.COS ? Z.C : Z.S;
    DT[G] = A.COS ? -Z.S : Z.C;
  }
  TKELONE* OUT[SIDES] = {&SET.PIECELO[K], &SET.PIECEHI[K]};
  for (int D = 0; D < SIDES; ++D) {
    for (std::uint32_t G = 0; G < COUNT; ++G) {
      const TARGGROUP& A = GROUPS[G];
      if (PAIRS)
        BUCKETS(SET.MONOPAIRS.data() + A.FIRST, A.COUNT, SET.TEP[P.PLANET[D] - 1], SET.TEP[P.PLANET[1 - D] - 1], D, B[G]);
      else
        BUCKETS(SET.MONOS.data() + A.FIRST, A.COUNT, SET.TE[P.PLANET[D] - 1], SET.TE[P.PLANET[1 - D] - 1], D, B[G]);
    }
    long double W0 = 0.0L, W1 = 0.0L, W2 = 0.0L;
    for (std::uint32_t G = 0; G < COUNT; ++G) {
      W0 = T[G] * B[G][1] + W0;
      W1 = T[G] * B[G][2] + W1;
      W2 = T[G] * B[G][3] + W2;
    }
    long double W3 = 0.0L, W4 = 0.0L, W5 = 0.0L;
    for (std::uint32_t G = 0; G < COUNT; ++G) {
      const int* MUL = GROUPS[G].MUL[D];
      const long double Y = DT[G] * B[G][0];
      if (MUL[0] != 0) W3 = static_cast<long double>(MUL[0]) * Y + W3;
      if (MUL[1] != 0) W4 = static_cast<long double>(MUL[1]) * Y + W4;
      if (MUL[2] != 0) W5 = static_cast<long double>(MUL[2]) * Y + W5;
    }
    TKELONE& W = *OUT[D];
    W.A[0] = W0;
    W.A[1] = W1;
    W.A[2] = W2;
    W.A[3] = W3;
    W.A[4] = W4;
    W.A[5] = W5;
  }
}

// The rows of planet N that are evaluated one by one, as DERIVASEC does.
void ODDJOB(const TMONOJOBS& X, int N) {
  TKELONE Z;
  TONULDER(Z);
  for (long K : X.R->ODD[N - 1]) TOSECDER(*X.S, N, *X.E, X.T->FUSECU[N][K], Z);
  X.P->ODDSUMS[N - 1] = Z;
}

void SUMSJOB(void* CONTEXT, int K) {
  const TMONOJOBS& X = *static_cast<TMONOJOBS*>(CONTEXT);
  const int PIECES = static_cast<int>(X.R->PIECES.size());
  if (K < PIECES)
    PIECEJOB(X, K);
  else
    ODDJOB(X, K - PIECES + 1);
}

// Row V of planet N seen from the pair: the table's planet ("own") and the
// other one, each with exponents of (a, e, s) and multipliers.
struct TSHARE {
  int PLANET;
  int A, E, S;
  int MUL[3];
};

bool SHARES(int N, const TROWVAR& V, TSHARE& OWN, TSHARE& OTHER, bool& OWNA) {
  const bool A = V.NPA == N, B = V.NPB == N;
  if (A == B) return false;  // both planets N, or neither
  OWNA = A;
  TSHARE SA{V.NPA, V.MEC[5], V.MEC[1], V.MEC[2], {V.MAR[1], V.MAR[2], V.MAR[3]}};
  TSHARE SB{V.NPB, V.MEC[6], V.MEC[3], V.MEC[4], {V.MAR[4], V.MAR[5], V.MAR[6]}};
  OWN = A ? SA : SB;
  OTHER = A ? SB : SA;
  return true;
}

// The grouping of one pair: its rows (planet of the table, row) in table
// order, and what comes of them, with monomials numbered within the pair.
struct TPAIRWORK {
  std::vector<std::pair<int, long>> ROWS;
  // An argument as one number that orders the arguments: planets, kind (1
  // cosine), the six multipliers (offset by 128); its monomials in the
  // order of their first row.
  std::vector<std::uint64_t> ARGKEYS;
  std::vector<std::vector<std::uint32_t>> ARGMONOS;
  std::vector<TSIDE> LOSIDE, HISIDE;
  std::vector<int> ROWSOF;  // rows of each monomial
  std::vector<TFOLDROW> FOLD;
  int KMAX[3] = {};
  std::exception_ptr FAULT;
};

// The pairs (I, J), I < J, numbered 0 .. 27 in the order of I, then J.
int PAIROF(int A, int B) {
  const int I = std::min(A, B), J = std::max(A, B);
  return (I - 1) * (16 - I) / 2 + (J - I - 1);
}

// Groups the rows of one pair by argument and monomial (a job on the pool).
void GROUPPAIR(const TSECTERMS& T, TPAIRWORK& W) {
  try {
    std::unordered_map<std::uint64_t, std::uint32_t> ARGOF, MONOOF;
    MONOOF.reserve(W.ROWS.size());
    W.FOLD.reserve(W.ROWS.size());
    for (const auto& NK : W.ROWS) {
      const int N = NK.first;
      const TROWVAR& V = T.FUSECU[N][NK.second];
      TSHARE OWN, OTHER;
      bool OWNA = false;
      SHARES(N, V, OWN, OTHER, OWNA);  // true: the row is of the pair
      const int SIDE = N < OTHER.PLANET ? 0 : 1;
      const TSHARE& LO = SIDE == 0 ? OWN : OTHER;
      const TSHARE& HI = SIDE == 0 ? OTHER : OWN;
      std::uint64_t AK = static_cast<std::uint64_t>(LO.PLANET) << 4 | static_cast<std::uint64_t>(HI.PLANET);
      AK = AK << 1 | (V.FCS == 'C' ? 1 : 0);
      for (const TSHARE* S : {&LO, &HI})
        for (int L = 0; L < 3; ++L) AK = AK << 8 | static_cast<std::uint64_t>(S->MUL[L] + 128);
      const auto AF = ARGOF.try_emplace(AK, static_cast<std::uint32_t>(W.ARGMONOS.size()));
      if (AF.second) {
        W.ARGMONOS.emplace_back();
        W.ARGKEYS.push_back(AK);
      }
      const std::uint64_t MK = static_cast<std::uint64_t>(AF.first->second) << 16 |
                               static_cast<std::uint64_t>(LO.E << 12 | LO.S << 8 | HI.E << 4 | HI.S);
      const auto MF = MONOOF.try_emplace(MK, static_cast<std::uint32_t>(W.LOSIDE.size()));
      if (MF.second) {
        W.ARGMONOS[AF.first->second].push_back(MF.first->second);
        TSIDE L, H;
        L.IE = static_cast<std::uint8_t>(11 * LO.E + LO.S);
        H.IE = static_cast<std::uint8_t>(11 * HI.E + HI.S);
        W.LOSIDE.push_back(L);
        W.HISIDE.push_back(H);
        W.ROWSOF.push_back(0);
      }
      ++W.ROWSOF[MF.first->second];
      for (int L = 0; L < 3; ++L) W.KMAX[L] = std::max({W.KMAX[L], std::abs(LO.MUL[L]), std::abs(HI.MUL[L])});
      W.FOLD.push_back({MF.first->second, static_cast<std::uint8_t>(SIDE), V.NPA, V.NPB, V.MEC[5], V.MEC[6],
                        static_cast<std::int8_t>(OWNA ? 1 : 0), V.AMP});
    }
  } catch (...) {
    W.FAULT = std::current_exception();
  }
}

}  // namespace

int TOPREPMONO(TSECMODEL& MODEL) {
  MODEL.MONO = nullptr;
  const std::shared_ptr<TMONOROWS> R = std::make_shared<TMONOROWS>();
  TMONOROWS& SET = *R;
  const TSECTERMS& TERMS = MODEL.T;
  // Each row that belongs to a pair goes to its pair's work, in table
  // order; the others are evaluated one by one.
  struct TPAIRS {
    const TSECTERMS* T;
    TPAIRWORK W[28];
  };
  const std::unique_ptr<TPAIRS> JOBS = std::make_unique<TPAIRS>();
  JOBS->T = &TERMS;
  TPAIRWORK* PAIRS = JOBS->W;
  for (int N = 1; N <= MAXIPA; ++N)
    for (long K = 1; K <= TERMS.MUSECU[N]; ++K) {
      const TROWVAR& V = TERMS.FUSECU[N][K];
      TOCHECKTERM(V);
      const int OTHER = V.NPA == N ? V.NPB : V.NPA;
      if ((V.NPA == N) == (V.NPB == N))  // both planets N, or neither
        SET.ODD[N - 1].push_back(K);
      else
        PAIRS[PAIROF(N, OTHER)].ROWS.push_back({N, K});
    }
  POOLRUN(
      28,
      [](void* CONTEXT, int P) {
        TPAIRS& J = *static_cast<TPAIRS*>(CONTEXT);
        GROUPPAIR(*J.T, J.W[P]);
      },
      JOBS.get());
  bool SHARED = false;
  for (const TPAIRWORK& P : JOBS->W) {
    if (P.FAULT) std::rethrow_exception(P.FAULT);
    SHARED = SHARED || std::any_of(P.ROWSOF.begin(), P.ROWSOF.end(), [](int R) { return R > 1; });
    for (int L = 0; L < 3; ++L) SET.KMAX[L] = std::max(SET.KMAX[L], P.KMAX[L]);
  }
  if (!SHARED) return 0;

  // Monomials stored argument by argument, arguments pair by pair (the
  // pairs in the order of their planets, as their keys order them).
  for (TPAIRWORK& W : JOBS->W) {
    const std::uint32_t BASE = static_cast<std::uint32_t>(SET.MONOS.size());
    std::vector<std::uint32_t> ORDER(W.ARGKEYS.size()), NEWINDEX(W.LOSIDE.size());
    for (std::uint32_t K = 0; K < ORDER.size(); ++K) ORDER[K] = K;
    std::sort(ORDER.begin(), ORDER.end(), [&](std::uint32_t A, std::uint32_t B) { return W.ARGKEYS[A] < W.ARGKEYS[B]; });
    for (std::uint32_t A : ORDER) {  // by kind and multipliers
      const std::uint64_t KEY = W.ARGKEYS[A];
      TARGGROUP G;
      G.FIRST = static_cast<std::uint32_t>(SET.MONOS.size());
      G.COUNT = static_cast<std::uint32_t>(W.ARGMONOS[A].size());
      G.COS = (KEY >> 48 & 1) == 1;
      for (int L = 0; L < 3; ++L) {
        G.MUL[0][L] = static_cast<int>(KEY >> (40 - 8 * L) & 0xff) - 128;
        G.MUL[1][L] = static_cast<int>(KEY >> (16 - 8 * L) & 0xff) - 128;
      }
      const int LO = static_cast<int>(KEY >> 53 & 15), HI = static_cast<int>(KEY >> 49 & 15);
      for (int D = 0; D < SIDES; ++D) {
        for (int L = 0; L < 3; ++L)
          if (G.MUL[D][L] != 0) G.FACTOR[G.FACTORS++] = CPOWAT(SET, D == 0 ? LO : HI, L, G.MUL[D][L]);
        if (D == 0) G.LOFACTORS = G.FACTORS;
      }
      for (std::uint32_t M : W.ARGMONOS[A]) {
        NEWINDEX[M] = static_cast<std::uint32_t>(SET.MONOS.size());
        TMONO MO;
        MO.S[0] = W.LOSIDE[M];
        MO.S[1] = W.HISIDE[M];
        SET.MONOS.push_back(MO);
      }
      const bool NEWPIECE = G.FIRST == BASE || SET.GROUPS[SET.PIECES.back().FIRST].FIRST + PIECE <= G.FIRST;
      if (NEWPIECE) SET.PIECES.push_back({{LO, HI}, static_cast<std::uint32_t>(SET.GROUPS.size()), 0});
      ++SET.PIECES.back().COUNT;
      SET.GROUPS.push_back(G);
    }
    // The rows pair by pair: each monomial's rows of each planet stay in
    // table order, the order in which FOLDCONSTANTS adds them up.
    for (TFOLDROW& R : W.FOLD) {
      R.MONO = NEWINDEX[R.MONO];
      SET.FOLD.push_back(R);
    }
    W = TPAIRWORK();
  }
  bool USED[8][121] = {};
  for (const TPIECE& P : SET.PIECES)
    for (std::uint32_t G = P.FIRST; G < P.FIRST + P.COUNT; ++G)
      for (std::uint32_t M = SET.GROUPS[G].FIRST; M < SET.GROUPS[G].FIRST + SET.GROUPS[G].COUNT; ++M)
        for (int D = 0; D < SIDES; ++D) USED[P.PLANET[D] - 1][SET.MONOS[M].S[D].IE] = true;
  for (int N = 0; N < 8; ++N)
    for (int IE = 0; IE < 121; ++IE)
      if (USED[N][IE]) SET.USED[N].push_back(static_cast<std::uint8_t>(IE));
  MODEL.MONO = R;
  return static_cast<int>(SET.PIECES.size()) + MAXIPA;
}

void DERIVAMONO(TSECWORK& S, const TKELALL& E, TKELALL& W) {
  const TMONOROWS* R = S.MODEL->MONO.get();
  if (!R) RUNERROR("", 0, "monomials prepared for the restructured evaluation (TOPREPMONO) before it");
  if (!S.MONO || S.MONO->FOR != S.MODEL->MONO) {
    S.MONO = std::make_shared<TMONOWORK>();
    TMONOWORK& P = *S.MONO;
    P.FOR = S.MODEL->MONO;
    P.MONOS = R->MONOS;
    P.CPOW.assign(CPOWAT(*R, 8, 2, R->KMAX[2]) + 1, TCOMPLEX{0.0L, 0.0L});
    P.PIECELO.resize(R->PIECES.size());
    P.PIECEHI.resize(R->PIECES.size());
    for (std::size_t K = 0; K < R->PIECES.size(); ++K) {
      P.SUMSOF[R->PIECES[K].PLANET[0] - 1].push_back(&P.PIECELO[K]);
      P.SUMSOF[R->PIECES[K].PLANET[1] - 1].push_back(&P.PIECEHI[K]);
    }
  }
  TMONOWORK& SET = *S.MONO;
  bool SAMEAXES = SET.FOLDED;
  for (int L = 0; L < 8 && SAMEAXES; ++L) SAMEAXES = SET.FOLDAXES[L] == E.A[L].A[0];
  if (!SAMEAXES) FOLDCONSTANTS(*R, S.APOWER, SET, E);
  TMONOJOBS X{R, &S.MODEL->T, &S, &SET, &E};
  WORKRUN(S, MAXIPA, PLANETJOB, &X);
  WORKRUN(S, static_cast<int>(R->PIECES.size()) + MAXIPA, SUMSJOB, &X);
  // The pieces of each planet in their order, then its rows one by one;
  // the six sums kept in registers (in memory each addition would wait
  // for an 80-bit store and load).
  for (int N = 1; N <= MAXIPA; ++N) {
    long double Z0 = 0.0L, Z1 = 0.0L, Z2 = 0.0L, Z3 = 0.0L, Z4 = 0.0L, Z5 = 0.0L;
    for (const TKELONE* S : SET.SUMSOF[N - 1]) {
      Z0 = Z0 + S->A[0];
      Z1 = Z1 + S->A[1];
      Z2 = Z2 + S->A[2];
      Z3 = Z3 + S->A[3];
      Z4 = Z4 + S->A[4];
      Z5 = Z5 + S->A[5];
    }
    const TKELONE& O = SET.ODDSUMS[N - 1];
    TKELONE& Z = W[N];
    Z.A[0] = Z0 + O.A[0];
    Z.A[1] = Z1 + O.A[1];
    Z.A[2] = Z2 + O.A[2];
    Z.A[3] = Z3 + O.A[3];
    Z.A[4] = Z4 + O.A[4];
    Z.A[5] = Z5 + O.A[5];
    Z.A[6] = 0.0L;
    Z.A[7] = 0.0L;
  }
}

int TOPREPMONO() { return TOPREPMONO(DEFAULTMODEL); }

void DERIVAMONO(const TKELALL& E, TKELALL& W) { DERIVAMONO(DEFAULTWORK, E, W); }
