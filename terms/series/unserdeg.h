// unserdeg — polynomials in a few small quantities, truncated at a total degree.
#pragma once
#include <array>
#include <vector>

#include "terms/series/unquadfl.h"

constexpr int MAXSMALL = 4;  // at most four small quantities (e and s of two planets)
using TEXPONENTS = std::array<int, MAXSMALL>;

// The monomials of NV variables with total degree 0..DEG, in order of
// rising total degree. Shared by every series of the same shape.
struct TMONOMIALS {
  int NV;
  int DEG;
  std::vector<TEXPONENTS> EXP;  // exponents of monomial k (unused variables 0)
  std::vector<int> TOTAL;       // total degree of monomial k
  std::vector<int> UPTO;        // UPTO[d]: number of monomials of degree <= d
  std::vector<int> CODE;        // sum of EXP[k][v] (DEG+1)^v, additive under products
  std::vector<int> BYCODE;      // monomial index of a code, -1 where none
};

// The monomial table of a shape, built once and kept for the process.
//   Given:    NV   number of variables, 1..MAXSMALL
//             DEG  truncation degree, 0 or more
//   Returned: the table (safe to call from several threads)
const TMONOMIALS& MONOMIALS(int NV, int DEG);

// A truncated polynomial: coefficient k belongs to monomial k of its table.
struct TSERDEG {
  const TMONOMIALS* M;
  std::vector<TQUAD> C;
};

// The zero series of a shape.
TSERDEG SERZERO(int NV, int DEG);

// The series that is the constant X.
TSERDEG SERCONST(int NV, int DEG, TQUAD X);

// Index of a monomial in a table, or -1 when its degree exceeds the table's.
int SERINDEX(const TMONOMIALS& M, const TEXPONENTS& E);

// Coefficient of a monomial (0 beyond the truncation degree).
TQUAD SERCOEF(const TSERDEG& A, const TEXPONENTS& E);

// Adds X to the coefficient of a monomial; a monomial beyond the degree is dropped.
void SERADDTO(TSERDEG& A, const TEXPONENTS& E, TQUAD X);

// A := A + F B (same shape).
void SERAXPY(TSERDEG& A, TQUAD F, const TSERDEG& B);

// The product A B with every monomial above the degree dropped (same shape).
TSERDEG SERPRODUCT(const TSERDEG& A, const TSERDEG& B);

// A := A + F (B C) for B, C, A of the same shape, truncated.
void SERADDPRODUCT(TSERDEG& A, TQUAD F, const TSERDEG& B, const TSERDEG& C);

// Lowest total degree with a non-zero coefficient; DEG + 1 for the zero series.
int SERMINDEGREE(const TSERDEG& A);

// Value of the polynomial at X[0..NV-1].
TQUAD SERVALUE(const TSERDEG& A, const TQUAD* X);

// The same polynomial in a series of more variables: variable v of A
// becomes variable MAP[v] of the result (shape NV, A's degree).
TSERDEG SEREMBED(const TSERDEG& A, int NV, const TEXPONENTS& MAP);
