/*
 * Refers the planets' angles to the plane normal to their total orbital angular momentum. For each
 * epoch the plane is found from all eight orbits, and then every planet is rotated into it. Both
 * steps get unit vectors from ORBITAXES, which works from the stored products of e and sin i, so
 * those must agree with the other fields of an epoch.
 */
#include "tools/untabinv.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/core/unallmat.h"
#include "shared/engine/unelmini.h"

namespace {

struct TVECTOR {
  long double X, Y, Z;
};

long double DOT(const TVECTOR& U, const TVECTOR& V) { return U.X * V.X + U.Y * V.Y + U.Z * V.Z; }

TVECTOR CROSS(const TVECTOR& U, const TVECTOR& V) {
  return {U.Y * V.Z - U.Z * V.Y, U.Z * V.X - U.X * V.Z, U.X * V.Y - U.Y * V.X};
}

// The orbit's unit normal and the unit vector to its perihelion.
void ORBITAXES(const TTABVALUES& V, TVECTOR& NORMAL, TVECTOR& PERI) {
  // C is the positive root, so the orbit normal never points south of the ecliptic: inclinations
  // up to 90 degrees are represented.
  const long double S = std::sqrt(V.SCOS * V.SCOS + V.SSIN * V.SSIN), C = std::sqrt(1.0L - S * S);
  const long double NODE = DATANP(V.SSIN, V.SCOS), OMEGA = DATANP(V.ESIN, V.ECOS) - NODE;
  const TVECTOR N{std::cos(NODE), std::sin(NODE), 0.0L};
  NORMAL = {V.SSIN, -V.SCOS, C};
  const TVECTOR M = CROSS(NORMAL, N);  // in the orbit, a quarter turn past the node
  PERI = {std::cos(OMEGA) * N.X + std::sin(OMEGA) * M.X, std::cos(OMEGA) * N.Y + std::sin(OMEGA) * M.Y,
          std::cos(OMEGA) * N.Z + std::sin(OMEGA) * M.Z};
}

}  // namespace

void INVARIABLEPLANE(const TARRAY<TTABVALUES, 1, 8>& P, long double& INCL, long double& NODE) {
  TVECTOR L{0.0L, 0.0L, 0.0L};
  long double MU = 1.0L;
  for (int N = 1; N <= MAXIPA; ++N) {
    const long double M = 1.0L / SYSTEMOFMASS[N];
    // MU grows before it is used and so includes the planet's own mass. The loop must run outwards
    // from planet 1.
    MU += M;
    const long double W = M * std::sqrt(MU * P[N].A * (1.0L - P[N].E * P[N].E));
    TVECTOR NORMAL, PERI;
    ORBITAXES(P[N], NORMAL, PERI);
    L = {L.X + W * NORMAL.X, L.Y + W * NORMAL.Y, L.Z + W * NORMAL.Z};
  }
  const long double H = std::sqrt(L.X * L.X + L.Y * L.Y);
  // Only the ratio of H to L.Z matters, so L need not be scaled to unit length.
  INCL = std::atan2(H, L.Z);
  // A normal is (sin i sin node, -sin i cos node, cos i), hence the swapped components and the
  // minus sign.
  NODE = DATANP(L.X, -L.Y);
}

TTABVALUES TOPLANE(const TTABVALUES& V, long double INCL, long double NODE) {
  // The plane's frame: X to its ascending node on the ecliptic, Z its normal.
  const long double CI = std::cos(INCL), SI = std::sin(INCL), CN = std::cos(NODE), SN = std::sin(NODE);
  // Y is Z cross X, which makes the frame right-handed; the dot products below are then
  // coordinates in it.
  const TVECTOR X{CN, SN, 0.0L}, Y{-CI * SN, CI * CN, SI}, Z{SI * SN, -SI * CN, CI};
  TVECTOR NORMAL, PERI;
  ORBITAXES(V, NORMAL, PERI);
  const TVECTOR NP{DOT(NORMAL, X), DOT(NORMAL, Y), DOT(NORMAL, Z)};
  const TVECTOR PP{DOT(PERI, X), DOT(PERI, Y), DOT(PERI, Z)};
  const long double S = std::sqrt(NP.X * NP.X + NP.Y * NP.Y);
  const long double NODEP = DATANP(NP.X, -NP.Y);
  const TVECTOR N{std::cos(NODEP), std::sin(NODEP), 0.0L};
  const long double OMEGA = std::atan2(DOT(PP, CROSS(NP, N)), DOT(PP, N));
  const long double VARPI = NODEP + OMEGA;
  // The copy carries a and e over; every other field is overwritten below.
  TTABVALUES R = V;
  R.I = std::atan2(S, NP.Z) * (180.0L / PI);
  R.NODE = DEGREES360(NODEP);
  R.VARPI = DEGREES360(VARPI);
  R.ECOS = V.E * std::cos(VARPI);
  R.ESIN = V.E * std::sin(VARPI);
  R.SCOS = -NP.Y;
  R.SSIN = NP.X;
  return R;
}

void TOINVARIABLEPLANE(std::vector<TTABEPOCH>& EPOCHS) {
  for (TTABEPOCH& R : EPOCHS) {
    long double INCL, NODE;
    // The plane must be complete before the next line overwrites any planet, since it depends on
    // all of them.
    INVARIABLEPLANE(R.P, INCL, NODE);
    for (int N = 1; N <= MAXIPA; ++N) R.P[N] = TOPLANE(R.P[N], INCL, NODE);
  }
}
