// unelmini — planetary masses and mean axes, and the gravitational factors from them.
#pragma once
#include "shared/core/unalltyp.h"

using TPLANETS = TARRAY<long double, 1, 8>;

extern const TPLANETS SYSTEMOFMASS;  // mass of the Sun over mass of the planet (3: Earth + Moon)
extern const TPLANETS SEMIMAJORAXI;  // mean semi-major axes, AU

// The gravitational factors of a model of the planets.
struct TMASSFACTORS {
  TPLANETS FAMUS{};  // k^2 m_N, AU^3/day^2
  TPLANETS FAMUP{};  // k^2 (1 + m_1 + ... + m_N), AU^3/day^2
  TPLANETS VALAX{};  // mean axis, AU
  TPLANETS VALAN{};  // mean motion at the mean axis, rad/day
};

// Fills the factors of all planets from SYSTEMOFMASS and SEMIMAJORAXI.
//   Returned: FAC  FAMUS, FAMUP, VALAX and VALAN
// Notes:
//   FAMUP is cumulative from Mercury outwards, summed in that order.
void FORFACTOM(TMASSFACTORS& FAC);
