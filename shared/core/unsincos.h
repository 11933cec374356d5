// unsincos — sine and cosine of one argument together, fast for moderate arguments.
// The argument reduction of W. J. Cody and W. Waite, Software Manual for the
// Elementary Functions (Prentice-Hall, 1980).
#pragma once

// Sine and cosine of U.
//   Given:    U  angle, radians
//   Returned: S  sin U;  C  cos U
// Notes:
//   U is brought into [-pi/4, pi/4] by subtracting k pi/2 in three parts
//   (Cody-Waite), within an ulp for |U| below 1e5, before the library functions are
//   called: their own reduction of any argument beyond pi/4 is many times
//   slower, and the terms' arguments are sums of a few angles. The values of
//   the last argument are kept: a repeated argument costs a comparison.
void SINCOSEXT(long double U, long double& S, long double& C);

// Sine and cosine of U, the values of SINCOSEXT bit for bit.
//   Given:    U  angle, radians
//   Returned: S  sin U;  C  cos U
// Notes:
//   Keeps no last value and rounds U 2/pi without saving and restoring the
//   floating-point environment (nearbyint costs some 300 cycles for that),
//   for callers that see each argument once and may run on any thread.
void SINCOSQUICK(long double U, long double& S, long double& C);
