// unfftwod — discrete Fourier transforms of square grids whose side is a power of two.
#pragma once
#include <complex>
#include <vector>

using TCOMPLEX = std::complex<long double>;

// The 2-D transform of an N x N grid in place.
//   Given:    X     the grid row by row, X[N u + v], N = 2^m >= 2
//             N     the side
//             SIGN  +1 or -1
//   Returned: X     X[N t + w] := sum_{u,v} X[N u + v] exp(SIGN 2 pi i (u t + v w) / N)
// Notes:
//   Radix 2, rows then columns; the twiddle factors come from the sine and
//   cosine of each angle, not from a recurrence, so rounding stays at a few
//   units of the last place times log2 N.
void FFTGRID(std::vector<TCOMPLEX>& X, int N, int SIGN);
