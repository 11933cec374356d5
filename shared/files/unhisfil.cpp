#include "shared/files/unhisfil.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/files/unforstr.h"
#include "shared/files/unreadtx.h"

namespace {

const char* const CRLF = "\r\n";

// Reads one number and checks LO <= x <= HI.
long double READWITHIN(TTEXTIN& F, const char* WHAT, long double LO, long double HI, const char* RANGE) {
  const long double X = F.READREAL(WHAT);
  if (!WITHIN(X, LO, HI)) F.FAULT(std::string("expected ") + WHAT + " " + RANGE + ", found " + DOMAINTEXT(X));
  return X;
}

long double READTIME(TTEXTIN& F) {
  return READWITHIN(F, "the time of a record (years)", -MAXYEARS, MAXYEARS, "within -1e10..1e10");
}

long double READAXIS(TTEXTIN& F) {
  return READWITHIN(F, "the semi-major axis", MINAXIS, MAXAXIS, "from 0.1 to 1000 AU");
}

long double READANGLE(TTEXTIN& F, const char* WHAT) {
  return READWITHIN(F, WHAT, -MAXANGLE, MAXANGLE, "within -1000..1000");
}

// Checks the length of a pair of components (c, s) = x (cos, sin) against 0..MAX (0.9).
// Each component is bounded first, so the squares cannot overflow; the
// length is then formed as the engine forms it.
// A component that is not 0 must be a normal number: the angle of the pair
// divides one component by the other, and a subnormal divisor beside a
// normal component would overflow.
void CHECKPAIR(TTEXTIN& F, long double C, long double S, long double MAX, const std::string& WHAT) {
  if (!(std::fabs(C) <= MAX && std::fabs(S) <= MAX && std::sqrt(C * C + S * S) <= MAX))
    F.FAULT("expected " + WHAT + " from 0 to 0.9, found components " + DOMAINTEXT(C) + " and " +
            DOMAINTEXT(S));
  for (long double X : {C, S})
    if (X != 0.0L && !std::isnormal(X))
      F.FAULT("expected the components of " + WHAT + " to be 0 or at least 3.4e-4932 in magnitude, found " +
              DOMAINTEXT(X));
}

// Reads records to the end of the file; READRECORD reads one.
template <class READER>
void READTOLAST(TTEXTIN& F, READER READRECORD) {
  do {
    READRECORD();
  } while (!F.ATEND());
  if (!F.ENDSWITHLINEEND()) F.FAULT("expected a line end after the last record");
}

std::string PLANETNUMBER(int N) { return (N < 10 ? " " : "") + std::to_string(N); }

// Every record of an element file from F, by the rules of READLASTELEMENTS.
void ELEMENTRECORDSOF(TTEXTIN& F, const TELEMENTRECORD& RECORD) {
  READTOLAST(F, [&] {
    const long double TYEARS = READTIME(F);
    const long LINE = F.LINE();
    F.SKIPLINE();
    TKELALL EA;
    for (int N = 1; N <= MAXIPA; ++N) {
      TKELONE EP{};
      EP[1] = READAXIS(F);
      EP[2] = READWITHIN(F, "the eccentricity", 0.0L, MAXECC, "from 0 to 0.9");
      EP[3] = READWITHIN(F, "the sine of the inclination", 0.0L, MAXSINI, "from 0 to 0.9");
      F.SKIPLINE();
      EP[4] = READANGLE(F, "the mean anomaly (radians)");
      EP[5] = READANGLE(F, "the argument of perihelion (radians)");
      EP[6] = READANGLE(F, "the longitude of the node (radians)");
      F.SKIPLINE();
      EA[N] = EP;
    }
    RECORD(TYEARS, EA, LINE);
  });
}

// The last record of a state file from F, by the rules of READLASTSTATE,
// with the time of the first and the number of records.
void LASTSTATEOF(TTEXTIN& F, long double& TYEARS, TVARALL& EV, long double& FIRST, long& RECORDS) {
  RECORDS = 0;
  READTOLAST(F, [&] {
    TYEARS = READTIME(F);
    if (RECORDS++ == 0) FIRST = TYEARS;
    F.SKIPLINE();
    for (int N = 1; N <= MAXIPA; ++N) {
      EV[N] = READAXIS(F);
      EV[N + 8] =
          READWITHIN(F, "the mean longitude (radians)", -MAXLONGITUDE, MAXLONGITUDE, "within -1e13..1e13");
      EV[N + 16] = F.READREAL("e cos(varpi)");
      F.SKIPLINE();
      EV[N + 24] = F.READREAL("e sin(varpi)");
      EV[N + 32] = F.READREAL("s cos(Omega)");
      EV[N + 40] = F.READREAL("s sin(Omega)");
      const std::string PLANET = " of planet " + std::to_string(N);
      CHECKPAIR(F, EV[N + 16], EV[N + 24], MAXECC, "the eccentricity" + PLANET);
      CHECKPAIR(F, EV[N + 32], EV[N + 40], MAXSINI, "the sine of the inclination" + PLANET);
      F.SKIPLINE();
    }
  });
}

}  // namespace

void READELEMENTRECORDS(const std::string& NAME, const TELEMENTRECORD& RECORD) {
  TTEXTIN F(NAME);
  ELEMENTRECORDSOF(F, RECORD);
}

void READELEMENTTEXT(const std::string& NAME, const std::string& TEXT, long FIRSTLINE,
                     const TELEMENTRECORD& RECORD) {
  TTEXTIN F(NAME, TEXT, FIRSTLINE);
  ELEMENTRECORDSOF(F, RECORD);
}

bool SAMEELEMENTS(const TKELALL& X, const TKELALL& Y) {
  for (int N = 1; N <= MAXIPA; ++N)
    for (int K = 1; K <= 6; ++K)
      if (X[N][K] != Y[N][K]) return false;
  return true;
}

void READLASTELEMENTS(const std::string& NAME, long double& TYEARS, TKELALL& EA) {
  READELEMENTRECORDS(NAME, [&](long double T, const TKELALL& E, long) {
    TYEARS = T;
    EA = E;
  });
}

std::string FORMATELEMENTS(long double TYEARS, const TKELALL& EA) {
  std::string S = FIXEDPOINT(TYEARS, 16, 5) + CRLF;
  for (int N = 1; N <= MAXIPA; ++N) {
    const TKELONE& EP = EA[N];
    S += FLOATWITHPOWER(EP[1], 27) + FLOATWITHPOWER(EP[2], 27) + FLOATWITHPOWER(EP[3], 27) +
         PLANETNUMBER(N) + CRLF;
    S += FLOATWITHPOWER(EP[4], 27) + FLOATWITHPOWER(EP[5], 27) + FLOATWITHPOWER(EP[6], 27) + CRLF;
  }
  return S;
}

void READLASTSTATE(const std::string& NAME, long double& TYEARS, TVARALL& EV) {
  long double FIRST;
  long RECORDS;
  READSTATEHISTORY(NAME, TYEARS, EV, FIRST, RECORDS);
}

void READSTATEHISTORY(const std::string& NAME, long double& TYEARS, TVARALL& EV, long double& FIRST, long& RECORDS) {
  TTEXTIN F(NAME);
  LASTSTATEOF(F, TYEARS, EV, FIRST, RECORDS);
}

void READSTATETEXT(const std::string& NAME, const std::string& TEXT, long FIRSTLINE, long double& TYEARS,
                   TVARALL& EV) {
  TTEXTIN F(NAME, TEXT, FIRSTLINE);
  long double FIRST;
  long RECORDS;
  LASTSTATEOF(F, TYEARS, EV, FIRST, RECORDS);
}

std::string FORMATSTATE(long double TYEARS, const TVARALL& EV, const std::string& STAMP) {
  std::string S = FIXEDPOINT(TYEARS, 15, 3) + std::string(11, ' ') + STAMP + CRLF;
  for (int N = 1; N <= MAXIPA; ++N) {
    S += FLOATWITHPOWER(EV[N], 27) + FLOATWITHPOWER(EV[N + 8], 27) + FLOATWITHPOWER(EV[N + 16], 27) +
         PLANETNUMBER(N) + CRLF;
    S += FLOATWITHPOWER(EV[N + 24], 27) + FLOATWITHPOWER(EV[N + 32], 27) +
         FLOATWITHPOWER(EV[N + 40], 27) + PLANETNUMBER(N) + CRLF;
  }
  return S;
}
