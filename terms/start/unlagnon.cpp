/*
 * Turns the six derivatives of a disturbing function into rates of the elements, with the factors
 * the equations share computed once.
 */
#include "terms/start/unlagnon.h"

#include <cmath>

void LAGRANGERATES(const TNONSING& X, long double MU, const long double G[6], long double F[6]) {
  const long double A = X[1], K = X[3], H = X[4], Q = X[5], P = X[6];
  const long double L = std::sqrt(MU * A);
  const long double RHO = std::sqrt(1 - K * K - H * H), CI = std::sqrt(1 - Q * Q - P * P);
  // GM here is the angular momentum sqrt(MU a (1 - e^2)), not a gravitational parameter.
  const long double GM = L * RHO;
  const long double B = RHO / (L * (1 + RHO)), C = CI / (GM * (1 + CI));
  const long double RA = G[0], RL = G[1], RK = G[2], RH = G[3], RQ = G[4], RP = G[5];
  const long double EKH = K * RK + H * RH, SQP = Q * RQ + P * RP, TURN = H * RK - K * RH;
  // Every rate is linear in G, which lets callers pass summed, averaged or time-integrated
  // gradients.
  F[0] = 2 * A / L * RL;
  F[1] = -2 * A / L * RA + B * EKH + C * SQP;
  F[2] = -B * K * RL - RHO / L * RH - C * H * SQP;
  F[3] = -B * H * RL + RHO / L * RK + C * K * SQP;
  F[4] = -C * Q * RL + C * Q * TURN - CI / GM * RP;
  F[5] = -C * P * RL + C * P * TURN + CI / GM * RQ;
}
