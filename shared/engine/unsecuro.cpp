/*
 * Turns the secular derivatives into the rates of the integration vector, laid out in blocks of
 * eight planets. Each routine assigns two blocks of F and reads none, so no routine depends on
 * another's result.
 */
#include "shared/engine/unsecuro.h"

#include <cmath>

#include "shared/core/unallcon.h"

void EQUONETWO(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const TKELONE& P = E[N];
    const TKELDON& Q = D[N];
    const TKELONE& R = W[N];
    long double X = P[7] - Q.DAO[1] * R[1];
    // DET[2] is negative (PARTIDO), so the two terms nearly cancel for small e: e = 0.6 gives
    // (0.64 - 0.8)/L = -0.16/L.
    X = X - ((Q.DET[2] + Q.DET[1]) / P[2]) * R[2];
    X = X - ((Q.DES[3] + Q.DES[2]) / P[3]) * R[3];
    F[N] = Q.DAO[1] * R[4];
    F[N + 8] = X;
  }
}

void EQUTREFUR(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const TKELONE& P = E[N];
    const TKELDON& Q = D[N];
    const TKELONE& R = W[N];
    const long double ANGLE = P[6] + P[5];
    const long double C = std::cos(ANGLE), S = std::sin(ANGLE);
    const long double X = (R[4] * Q.DET[1] + R[5] * Q.DET[2]) / P[2];
    const long double Y = R[2] * Q.DET[2];
    const long double Z = ((Q.DES[3] + Q.DES[2]) * P[2] / P[3]) * R[3];
    // X is de/dt and -(Z + Y) is e times the rate of ANGLE; these two lines turn the polar rates
    // into rectangular ones.
    F[N + 16] = (Z + Y) * S + C * X;
    F[N + 24] = S * X - (Z + Y) * C;
  }
}

void EQUFIVESI(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F) {
  for (int N = 1; N <= MAXIPA; ++N) {
    const TKELONE& P = E[N];
    const TKELDON& Q = D[N];
    const TKELONE& R = W[N];
    const long double C = std::cos(P[6]), S = std::sin(P[6]);
    const long double X = (R[5] * Q.DES[2] + R[6] * Q.DES[3]) / P[3];
    const long double Y = R[3] * Q.DES[3];
    // The same rotation with s and Omega: X is ds/dt, -Y is s dOmega/dt.
    F[N + 32] = C * X + S * Y;
    F[N + 40] = S * X - C * Y;
  }
}

void EQUSECULA(const TKELALL& E, const TKELDAN& D, const TKELALL& W, TVARALL& F) {
  EQUONETWO(E, D, W, F);
  EQUTREFUR(E, D, W, F);
  EQUFIVESI(E, D, W, F);
}
