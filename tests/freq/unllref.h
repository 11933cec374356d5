// unllref — an independent Laplace-Lagrange reference for the tests: Laplace
// coefficients by the trapezoidal rule, eigenvalues by Jacobi rotations.
#pragma once
#include <array>

using TREF8 = std::array<std::array<long double, 8>, 8>;

struct TLLREF {
  TREF8 A, B;                     // rate matrices, radians per year, [planet][planet] 0-based
  std::array<long double, 8> GA;  // eigenvalues of A, ascending
  std::array<long double, 8> GB;  // eigenvalues of B, ascending
  TREF8 VA, VB;                   // eigenvectors, column c for eigenvalue c
};

// The secular matrices of the data set's masses at the given axes (AU, 0-based).
TLLREF LLREFERENCE(const std::array<long double, 8>& AXES);
