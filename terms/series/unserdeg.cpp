/*
 * Does the arithmetic of truncated polynomials over monomial tables shared by shape. A series
 * holds only its coefficients and a pointer to its table, so two series have the same shape
 * exactly when the pointers are equal, and sums and products test just that. Products find their
 * target by adding integer codes instead of exponent tuples, and they skip zero coefficients.
 */
#include "terms/series/unserdeg.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "shared/core/unrunerr.h"

namespace {

// Appends every exponent tuple of the variables V.. with total LEFT, earlier variables highest first.
void ADDTUPLES(TMONOMIALS& T, TEXPONENTS& E, int V, int LEFT) {
  if (V == T.NV - 1) {
    E[V] = LEFT;
    T.EXP.push_back(E);
    E[V] = 0;
    return;
  }
  for (int K = LEFT; K >= 0; --K) {
    E[V] = K;
    ADDTUPLES(T, E, V + 1, LEFT - K);
  }
  E[V] = 0;
}

std::unique_ptr<TMONOMIALS> BUILD(int NV, int DEG) {
  auto T = std::make_unique<TMONOMIALS>();
  T->NV = NV;
  T->DEG = DEG;
  // Degrees are appended in rising order, so the monomials up to degree d form a prefix of length
  // UPTO[d] and monomial 0 is the constant. SERCONST, SERADDPRODUCT and SERMINDEGREE rely on this
  // order.
  for (int D = 0; D <= DEG; ++D) {
    TEXPONENTS E{};
    ADDTUPLES(*T, E, 0, D);
    T->UPTO.push_back(static_cast<int>(T->EXP.size()));
  }
  int SIZE = 1;
  for (int V = 0; V < NV; ++V) SIZE *= DEG + 1;
  // The exponents are digits in base DEG + 1. With two variables and DEG = 2 there are 9 slots; x
  // y has code 1 + 3 = 4, while x^2 y, code 5, is beyond the degree and stays -1.
  T->BYCODE.assign(SIZE, -1);
  for (std::size_t K = 0; K < T->EXP.size(); ++K) {
    int CODE = 0, TOTAL = 0, BASE = 1;
    for (int V = 0; V < NV; ++V) {
      CODE += T->EXP[K][V] * BASE;
      TOTAL += T->EXP[K][V];
      BASE *= DEG + 1;
    }
    T->CODE.push_back(CODE);
    T->TOTAL.push_back(TOTAL);
    T->BYCODE[CODE] = static_cast<int>(K);
  }
  return T;
}

}  // namespace

const TMONOMIALS& MONOMIALS(int NV, int DEG) {
  if (NV < 1 || NV > MAXSMALL || DEG < 0)
    RUNERROR("", 0, "a series shape of 1 to 4 variables and a degree of 0 or more");
  static std::mutex LOCK;
  static std::map<std::pair<int, int>, std::unique_ptr<TMONOMIALS>> TABLES;
  // The lock covers both the lookup and the build, so a shape gets one table. Tables are never
  // erased or moved, which keeps the pointers held by series valid.
  std::lock_guard<std::mutex> G(LOCK);
  auto& T = TABLES[{NV, DEG}];
  if (!T) T = BUILD(NV, DEG);
  return *T;
}

TSERDEG SERZERO(int NV, int DEG) {
  const TMONOMIALS& M = MONOMIALS(NV, DEG);
  return TSERDEG{&M, std::vector<TQUAD>(M.EXP.size(), 0)};
}

TSERDEG SERCONST(int NV, int DEG, TQUAD X) {
  TSERDEG A = SERZERO(NV, DEG);
  A.C[0] = X;
  return A;
}

int SERINDEX(const TMONOMIALS& M, const TEXPONENTS& E) {
  int CODE = 0, TOTAL = 0, BASE = 1;
  for (int V = 0; V < M.NV; ++V) {
    if (E[V] < 0) RUNERROR("", 0, "a non-negative exponent in a series");
    TOTAL += E[V];
    // Leaving here keeps every exponent used in CODE at DEG or less, so the index into BYCODE
    // stays in range.
    if (TOTAL > M.DEG) return -1;
    CODE += E[V] * BASE;
    BASE *= M.DEG + 1;
  }
  for (int V = M.NV; V < MAXSMALL; ++V)
    if (E[V] != 0) RUNERROR("", 0, "no exponent on a variable the series does not have");
  return M.BYCODE[CODE];
}

TQUAD SERCOEF(const TSERDEG& A, const TEXPONENTS& E) {
  const int K = SERINDEX(*A.M, E);
  return K < 0 ? TQUAD(0) : A.C[K];
}

void SERADDTO(TSERDEG& A, const TEXPONENTS& E, TQUAD X) {
  const int K = SERINDEX(*A.M, E);
  if (K >= 0) A.C[K] += X;
}

void SERAXPY(TSERDEG& A, TQUAD F, const TSERDEG& B) {
  if (A.M != B.M) RUNERROR("", 0, "series of the same shape in a sum");
  for (std::size_t K = 0; K < A.C.size(); ++K)
    if (!QZERO(B.C[K])) A.C[K] += F * B.C[K];
}

void SERADDPRODUCT(TSERDEG& A, TQUAD F, const TSERDEG& B, const TSERDEG& C) {
  if (A.M != B.M || A.M != C.M) RUNERROR("", 0, "series of the same shape in a product");
  const TMONOMIALS& M = *A.M;
  const int N = static_cast<int>(B.C.size());
  for (int I = 0; I < N; ++I) {
    if (QZERO(B.C[I])) continue;
    const TQUAD FB = F * B.C[I];
    // Monomials of C that keep the product within the degree come first.
    const int JEND = M.UPTO[M.DEG - M.TOTAL[I]];
    // The total degree stays within DEG, so no digit of the added codes carries and BYCODE gives a
    // real monomial, never -1.
    for (int J = 0; J < JEND; ++J)
      if (!QZERO(C.C[J])) A.C[M.BYCODE[M.CODE[I] + M.CODE[J]]] += FB * C.C[J];
  }
}

TSERDEG SERPRODUCT(const TSERDEG& A, const TSERDEG& B) {
  TSERDEG R{A.M, std::vector<TQUAD>(A.C.size(), 0)};
  SERADDPRODUCT(R, 1, A, B);
  return R;
}

int SERMINDEGREE(const TSERDEG& A) {
  for (std::size_t K = 0; K < A.C.size(); ++K)
    if (!QZERO(A.C[K])) return A.M->TOTAL[K];
  return A.M->DEG + 1;
}

TQUAD SERVALUE(const TSERDEG& A, const TQUAD* X) {
  TQUAD SUM = 0;
  for (std::size_t K = 0; K < A.C.size(); ++K) {
    if (QZERO(A.C[K])) continue;
    TQUAD T = A.C[K];
    for (int V = 0; V < A.M->NV; ++V)
      for (int P = 0; P < A.M->EXP[K][V]; ++P) T *= X[V];
    SUM += T;
  }
  return SUM;
}

TSERDEG SEREMBED(const TSERDEG& A, int NV, const TEXPONENTS& MAP) {
  TSERDEG R = SERZERO(NV, A.M->DEG);
  for (std::size_t K = 0; K < A.C.size(); ++K) {
    if (QZERO(A.C[K])) continue;
    TEXPONENTS E{};
    // Exponents are added, so two variables of A mapped to the same target multiply together
    // there.
    for (int V = 0; V < A.M->NV; ++V) E[MAP[V]] += A.M->EXP[K][V];
    SERADDTO(R, E, A.C[K]);
  }
  return R;
}
