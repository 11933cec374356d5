#include "terms/start/unvecelm.h"

#include <cmath>

#include "shared/core/unallcon.h"

const long double J2000OBLIQUITY = 84381.448L / 3600 * (PI / 180);

namespace {

long double DOT(const long double A[3], const long double B[3]) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

void CROSS(const long double A[3], const long double B[3], long double C[3]) {
  C[0] = A[1] * B[2] - A[2] * B[1];
  C[1] = A[2] * B[0] - A[0] * B[2];
  C[2] = A[0] * B[1] - A[1] * B[0];
}

// Brings X into -pi..pi (LOWEROPEN false) or (-pi, pi] by whole turns.
long double REDUCE(long double X, bool LOWEROPEN) {
  while (X > PI) X -= 2 * PI;
  while (LOWEROPEN ? X <= -PI : X < -PI) X += 2 * PI;
  return X;
}

}  // namespace

void EQUATORTOECLIPTIC(long double X[3]) {
  const long double C = std::cos(J2000OBLIQUITY), S = std::sin(J2000OBLIQUITY);
  const long double Y = C * X[1] + S * X[2], Z = -S * X[1] + C * X[2];
  X[1] = Y;
  X[2] = Z;
}

bool VECTORTOELEMENTS(const long double R[3], const long double V[3], long double MU, TKELONE& E) {
  const long double RR = std::sqrt(DOT(R, R));
  const long double ENERGY = DOT(V, V) / 2 - MU / RR;
  long double H[3];
  CROSS(R, V, H);
  if (!(ENERGY < 0) || !(H[2] > 0)) return false;
  const long double A = -MU / (2 * ENERGY);
  const long double HH = std::sqrt(DOT(H, H)), HXY = std::hypot(H[0], H[1]);
  const long double NODE = HXY > 0 ? std::atan2(H[0], -H[1]) : 0.0L;
  // The orbit plane's axes: P along the node line, Q ahead of it by 90 degrees.
  const long double CN = std::cos(NODE), SN = std::sin(NODE), CI = H[2] / HH, SI = HXY / HH;
  const long double P[3] = {CN, SN, 0}, Q[3] = {-SN * CI, CN * CI, SI};
  long double VH[3], EV[3];
  CROSS(V, H, VH);
  for (int K = 0; K < 3; ++K) EV[K] = VH[K] / MU - R[K] / RR;
  const long double ECC = std::sqrt(DOT(EV, EV));
  const long double OMEGA = ECC > 0 ? std::atan2(DOT(EV, Q), DOT(EV, P)) : 0.0L;
  // The anomalies from the argument of latitude, so that M + omega keeps full
  // precision however ill defined the perihelion of a nearly circular orbit is.
  const long double U = std::atan2(DOT(R, Q), DOT(R, P)), F = U - OMEGA;
  const long double ANOM = 2 * std::atan2(std::sqrt(1 - ECC) * std::sin(F / 2), std::sqrt(1 + ECC) * std::cos(F / 2));
  E[1] = A;
  E[2] = ECC;
  E[3] = SI;
  E[4] = REDUCE(ANOM - ECC * std::sin(ANOM), false);
  E[5] = REDUCE(OMEGA, false);
  E[6] = REDUCE(NODE, true);
  E[7] = 0;
  E[8] = 0;
  return true;
}
