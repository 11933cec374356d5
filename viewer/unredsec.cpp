#include "viewer/unredsec.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/files/unreadtx.h"
#include "shared/files/unrecspa.h"
#include "shared/run/undirrea.h"
#include "viewer/unconvar.h"
#include "viewer/ungraphi.h"

const TARRAY<std::string, 1, 8> PLANETNAME = {
    {"Mercury", "  Venus", "  Earth", "   Mars", "Jupiter", " Saturn", " Uranus", "Neptune"}};

namespace {

// The axis and the eccentricity are plotted as they are; this bound keeps
// the sums and differences of the scales and the labels finite and short.
// (The angles keep the runs' bound of -1000..1000 radians, which also keeps
// their reduction into 0..360 degrees short, and the times theirs.)
constexpr long double MAXVALUE = 1e10L;

// An angle in radians as degrees in [0, 360], by repeated addition or subtraction.
long double DEGREES360(long double RADIANS) {
  long double V = RADIANS * RADGRA;
  while (V < 0.0L) V += 360.0L;
  while (V > 360.0L) V -= 360.0L;
  return V;
}

// Reads one element file, whose times go the way SENSE says at one
// spacing, and appends the points of planet NP; returns the spacing.
long double READFILE(const std::string& NAME, int SENSE, std::uint8_t NP, std::int32_t& NS, TELMREC& ES) {
  TTEXTIN F(NAME);
  TRECORDSTEPS STEPS(NAME, SENSE);
  while (!F.ATEND()) {
    ES.T = F.READREAL("the time of a record (years)");
    if (!WITHIN(ES.T, -MAXYEARS, MAXYEARS)) F.FAULT("expected the time of a record within -1e10..1e10 years");
    STEPS.TAKE(ES.T, F.LINE());
    F.SKIPLINE();
    for (int K = 1; K <= 8; ++K) {
      ES.AB = F.READREAL("the semi-major axis");
      ES.AE = F.READREAL("the eccentricity");
      ES.AI = F.READREAL("the sine of the inclination");
      const long KP = F.READINTEGER(0, 255, "the planet number");
      const bool KEEP = KP == NP;
      if (KEEP && !(ES.AI >= -1.0L && ES.AI <= 1.0L))
        F.FAULT("expected the sine of the inclination between -1 and 1");
      if (KEEP && !(WITHIN(ES.AB, -MAXVALUE, MAXVALUE) && WITHIN(ES.AE, -MAXVALUE, MAXVALUE)))
        F.FAULT("expected the semi-major axis and the eccentricity within -1e10..1e10");
      F.SKIPLINE();
      ES.AM = F.READREAL("the mean anomaly (radians)");
      ES.AO = F.READREAL("the argument of perihelion (radians)");
      ES.AU = F.READREAL("the longitude of the ascending node (radians)");
      if (KEEP && !(std::fabs(ES.AO) <= MAXANGLE && std::fabs(ES.AU) <= MAXANGLE))
        F.FAULT("expected the argument of perihelion and the node within -1000..1000 radians");
      F.SKIPLINE();
      if (KEEP) {
        NS = NS + 1;
        if (NS > MAXSAT) NS = MAXSAT;
        ELETODYNAR(NS, ES);
      }
    }
  }
  return STEPS.STEP();
}

}  // namespace

void SECULARELEM(std::uint8_t NP) {
  if (NP < 1 || NP > 8) RUNERROR("", 0, "a planet number from 1 to 8, got " + std::to_string(NP));
  // Both files of one history: read again, from a clean table, when a
  // replacement of the directory's files came between them.
  READUNMIXED({"zearelem.txt", "xearelem.txt"}, [NP] {
    ELEWITHULO();
    TOREADELEMENTS(NP);
  });
  FINDMINMAX();
  TMIN = std::nearbyint(TMIN);
  TMAX = std::nearbyint(TMAX);
}

void ELEWITHULO() {
  for (std::int32_t N = 1; N <= MAXSAT; ++N) {
    TELSREC& P = ELMSAT[N];
    P.TC = 0.0L;
    P.UM = 0.0L;
    for (int I = 1; I <= 6; ++I) {
      P.EL[I] = 0.0L;
      P.XC[I] = 0;
      P.YC[I] = 0;
    }
  }
  TMIN = 1000000.0L;
  TMAX = -1000000.0L;
  for (int I = 1; I <= 6; ++I) {
    EMIN[I] = 1000000.0L;
    EMAX[I] = -1000000.0L;
  }
}

void TOREADELEMENTS(std::uint8_t NP) {
  std::int32_t NS = 0;
  TELMREC ES{};
  ES.SNAME = PLANETNAME[NP];
  const long double FORWARD = READFILE("zearelem.txt", 1, NP, NS, ES);
  FOURPARTINFORM(NS, ES);
  CHECKSAMESPACING("zearelem.txt", FORWARD, "xearelem.txt", READFILE("xearelem.txt", -1, NP, NS, ES));
  MUNSAT = NS;
  FOURPARTINFORM(NS, ES);
}

void ELETODYNAR(std::int32_t NS, TELMREC ES) {
  TELSREC& P = ELMSAT[NS];
  P.TC = ES.T;
  P.SN = ES.SNAME;
  P.EL[1] = ES.AB;
  P.EL[2] = ES.AE;
  P.EL[3] = DEGREES360(ES.AO);
  P.EL[4] = 0.0L;
  // The arcsine as the arctangent of s / sqrt(1 - s^2); at |s| = 1 that
  // quotient is infinite, so the pole is set directly.
  const long double Q = ES.AI;
  P.EL[5] = std::fabs(Q) == 1.0L ? std::copysign(90.0L, Q) : std::atan(Q / std::sqrt(1.0L - Q * Q)) * RADGRA;
  P.EL[6] = DEGREES360(ES.AU);
  P.UM = ES.AM;
}

void FINDMINMAX() {
  if (MUNSAT < 2) return;
  for (std::int32_t K = 1; K <= MUNSAT; ++K) {
    const TELSREC& P = ELMSAT[K];
    if (P.TC < TMIN) TMIN = P.TC;
    if (P.TC > TMAX) TMAX = P.TC;
    for (int I = 1; I <= 6; ++I) {
      if (P.EL[I] < EMIN[I]) EMIN[I] = P.EL[I];
      if (P.EL[I] > EMAX[I]) EMAX[I] = P.EL[I];
    }
  }
  EMIN[3] = 0.0L;
  EMAX[3] = 360.0L;
}
