// unmeanmo — the mean motions of the mean orbits: the divisors of the second-order terms.
#pragma once
#include "shared/core/unalltyp.h"
#include "terms/series/unquadfl.h"

using TQPLANETS = TARRAY<TQUAD, 1, 8>;

// The frequency of each planet's mean longitude on its mean orbit, in two parts.
struct TMEANMOTION {
  TQPLANETS KEPLER;  // sqrt(k^2 (1 + m_j) / a_j^3), rad/day
  TQPLANETS RATE;    // first-order secular rate of the mean longitude, rad/day
};

// Mean motions of the eight planets for a set of mean axes.
//   Given:    AXES  mean semi-major axes, AU, all different
//   Returned: the Kepler part and the secular rate; their sum is the mean motion
// Notes:
//   The rate is dlambda/dt - n = -(2/(n a)) dR/da of the averaged
//   interaction with every other planet on circular, coplanar orbits,
//   R = sum_J k^2 m_J b_1/2^(0)(alpha) / (2 a_>): the terms in e and s change
//   it by parts in 1e6 for the planets. Kepler's law takes the Sun and the
//   planet alone; the other planets' masses enter through R (inside the
//   orbit they raise the mean motion by about 2 m_J n), never through mu.
TMEANMOTION MEANMOTIONS(const TQPLANETS& AXES);
