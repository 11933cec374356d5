// unangred — an angle brought into [-pi, pi] by steps of 2 pi, in constant time.
#pragma once

// The value the loops "while U > pi: U := U - 2 pi; while U < -pi: U := U + 2 pi"
// return, every step rounded, bit for bit.
//   Given:    U  angle, radians
//   Returned: the reduced angle
// Notes:
//   Within a binade every step subtracts the same multiple of the binade's
//   ulp (2 pi rounded to it; where the bits of 2 pi below the ulp are exactly
//   one half, ties to even make that true from the second step on), so the
//   steps that stay in the binade are taken at once in integers and only the
//   steps that cross into the next binade down are taken one by one. The
//   cost grows with the number of binades, at most 65, not with the number
//   of steps. Where 2 pi is below half an ulp of U (|U| above 2^67, about
//   1.5e20, and infinities) a step leaves U unchanged and the loop would
//   never end: that is an error (RUNERROR). NaN is returned as it is, as by
//   the loops.
long double TOPIRANGE(long double U);
