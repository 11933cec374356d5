#include "shared/files/unhisfil.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/files/unforstr.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unreadtx.h"
#include "shared/files/unrecspa.h"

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

// Reads an eccentricity or a sine of the inclination, 0 <= x < 1.
long double READBELOWONE(TTEXTIN& F, const std::string& WHAT) {
  const long double X = F.READREAL(WHAT.c_str());
  if (!BELOWONE(X)) F.FAULT("expected " + WHAT + " at least 0 and below 1, found " + DOMAINTEXT(X));
  return X;
}

// Reads the number that ends a line of planet N and requires it to be N.
void READPLANET(TTEXTIN& F, int N) {
  const long K = F.READINTEGER(-999, 999, "the planet number");
  if (K != N) F.FAULT("expected the planet number " + std::to_string(N) + ", found " + std::to_string(K));
}

// Checks the length of a pair of components (c, s) = x (cos, sin) against 0 <= x < 1.
// Each component is bounded first, so the squares cannot overflow; the
// length is then formed as the engine forms it.
// A component that is not 0 must be a normal number: the angle of the pair
// divides one component by the other, and a subnormal divisor beside a
// normal component would overflow.
void CHECKPAIR(TTEXTIN& F, long double C, long double S, const std::string& WHAT) {
  if (!(std::fabs(C) < 1.0L && std::fabs(S) < 1.0L && BELOWONE(std::sqrt(C * C + S * S))))
    F.FAULT("expected " + WHAT + " at least 0 and below 1, found components " + DOMAINTEXT(C) + " and " +
            DOMAINTEXT(S));
  for (long double X : {C, S})
    if (X != 0.0L && !std::isnormal(X))
      F.FAULT("expected the components of " + WHAT + " to be 0 or at least 3.4e-4932 in magnitude, found " +
              DOMAINTEXT(X));
}

// Reads records to the end of the file; READRECORD reads one.
template <class READER>
void READTOLAST(TTEXTIN& F, const THISTORYUSE& USE, READER READRECORD) {
  do {
    READRECORD();
  } while (!F.ATEND());
  if (!F.ENDSWITHLINEEND()) F.FAULT("expected a line end after the last record");
  if (USE.APPENDS && F.OTHERLINEEND() != 0)
    RUNERROR(F.NAME(), F.OTHERLINEEND(),
             "expected the line to end in CR LF, as the records this run would append end");
}

std::string PLANETNUMBER(int N) { return (N < 10 ? " " : "") + std::to_string(N); }

// Reads one record of an element file.
void READELEMENTRECORD(TTEXTIN& F, long double& TYEARS, TKELALL& EA, long& LINE) {
  TYEARS = READTIME(F);
  LINE = F.LINE();
  F.SKIPLINE();
  for (int N = 1; N <= MAXIPA; ++N) {
    const std::string PLANET = " of planet " + std::to_string(N);
    TKELONE EP{};
    EP[1] = READAXIS(F);
    EP[2] = READBELOWONE(F, "the eccentricity" + PLANET);
    EP[3] = READBELOWONE(F, "the sine of the inclination" + PLANET);
    READPLANET(F, N);
    F.SKIPLINE();
    EP[4] = READANGLE(F, "the mean anomaly (radians)");
    EP[5] = READANGLE(F, "the argument of perihelion (radians)");
    EP[6] = READANGLE(F, "the longitude of the node (radians)");
    F.SKIPLINE();
    EA[N] = EP;
  }
}

// Reads one record of the state file.
void READSTATERECORD(TTEXTIN& F, long double& TYEARS, TVARALL& EV, long& LINE) {
  TYEARS = READTIME(F);
  LINE = F.LINE();
  F.SKIPLINE();
  for (int N = 1; N <= MAXIPA; ++N) {
    EV[N] = READAXIS(F);
    EV[N + 8] =
        READWITHIN(F, "the mean longitude (radians)", -MAXLONGITUDE, MAXLONGITUDE, "within -1e13..1e13");
    EV[N + 16] = F.READREAL("e cos(varpi)");
    READPLANET(F, N);
    F.SKIPLINE();
    EV[N + 24] = F.READREAL("e sin(varpi)");
    EV[N + 32] = F.READREAL("s cos(Omega)");
    EV[N + 40] = F.READREAL("s sin(Omega)");
    const std::string PLANET = " of planet " + std::to_string(N);
    CHECKPAIR(F, EV[N + 16], EV[N + 24], "the eccentricity" + PLANET);
    CHECKPAIR(F, EV[N + 32], EV[N + 40], "the sine of the inclination" + PLANET);
    READPLANET(F, N);
    F.SKIPLINE();
  }
}

// Reads RECORD, the text of one record about to be appended, as every
// reader will; a fault is a RUNERROR without a file, for the run's place.
template <class READER>
void CHECKWRITTEN(const std::string& RECORD, READER READRECORD) {
  TTEXTIN F("", RECORD, 1);
  try {
    READRECORD(F);
  } catch (const TRUNERROR& E) {
    RUNERROR("", 0, E.WHAT + ", in the next record, which was not written");
  }
}

// Every record of an element file from F, by the rules of READLASTELEMENTS.
long double ELEMENTRECORDSOF(TTEXTIN& F, const TELEMENTRECORD& RECORD, const THISTORYUSE& USE) {
  TRECORDSTEPS STEPS(F.NAME(), USE.SENSE);
  READTOLAST(F, USE, [&] {
    long double TYEARS;
    TKELALL EA;
    long LINE;
    READELEMENTRECORD(F, TYEARS, EA, LINE);
    STEPS.TAKE(TYEARS, LINE);
    RECORD(TYEARS, EA, LINE);
  });
  return STEPS.STEP();
}

// The last record of a state file from F, by the rules of READLASTSTATE,
// with the time of the first and the number of records.
long double LASTSTATEOF(TTEXTIN& F, long double& TYEARS, TVARALL& EV, long double& FIRST, long& RECORDS,
                        const THISTORYUSE& USE) {
  // A run from a time that is not a whole number of years may end after
  // 100 steps instead of 101 (the end time is passed by less than rounding).
  TRECORDSTEPS STEPS(F.NAME(), USE.SENSE, 100.0L);
  RECORDS = 0;
  READTOLAST(F, USE, [&] {
    long LINE;
    READSTATERECORD(F, TYEARS, EV, LINE);
    if (RECORDS++ == 0) FIRST = TYEARS;
    STEPS.TAKE(TYEARS, LINE);
  });
  return STEPS.STEP();
}

}  // namespace

long double READELEMENTRECORDS(const std::string& NAME, const TELEMENTRECORD& RECORD, const THISTORYUSE& USE) {
  TTEXTIN F(NAME);
  return ELEMENTRECORDSOF(F, RECORD, USE);
}

void READELEMENTTEXT(const std::string& NAME, const std::string& TEXT, long FIRSTLINE,
                     const TELEMENTRECORD& RECORD) {
  TTEXTIN F(NAME, TEXT, FIRSTLINE);
  ELEMENTRECORDSOF(F, RECORD, {});
}

bool SAMEELEMENTS(const TKELALL& X, const TKELALL& Y) {
  for (int N = 1; N <= MAXIPA; ++N)
    for (int K = 1; K <= 6; ++K)
      if (X[N][K] != Y[N][K]) return false;
  return true;
}

long double READLASTELEMENTS(const std::string& NAME, long double& TYEARS, TKELALL& EA, const THISTORYUSE& USE) {
  return READELEMENTRECORDS(
      NAME,
      [&](long double T, const TKELALL& E, long) {
        TYEARS = T;
        EA = E;
      },
      USE);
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

void CHECKELEMENTRECORD(const std::string& RECORD) {
  CHECKWRITTEN(RECORD, [](TTEXTIN& F) {
    long double T;
    TKELALL EA;
    long LINE;
    READELEMENTRECORD(F, T, EA, LINE);
  });
}

long double READLASTSTATE(const std::string& NAME, long double& TYEARS, TVARALL& EV, const THISTORYUSE& USE) {
  long double FIRST;
  long RECORDS;
  return READSTATEHISTORY(NAME, TYEARS, EV, FIRST, RECORDS, USE);
}

long double READSTATEHISTORY(const std::string& NAME, long double& TYEARS, TVARALL& EV, long double& FIRST,
                             long& RECORDS, const THISTORYUSE& USE) {
  TTEXTIN F(NAME);
  return LASTSTATEOF(F, TYEARS, EV, FIRST, RECORDS, USE);
}

void READSTATETEXT(const std::string& NAME, const std::string& TEXT, long FIRSTLINE, long double& TYEARS,
                   TVARALL& EV) {
  TTEXTIN F(NAME, TEXT, FIRSTLINE);
  long double FIRST;
  long RECORDS;
  LASTSTATEOF(F, TYEARS, EV, FIRST, RECORDS, {});
}

void CHECKSTATERECORD(const std::string& RECORD) {
  CHECKWRITTEN(RECORD, [](TTEXTIN& F) {
    long double T;
    TVARALL EV;
    long LINE;
    READSTATERECORD(F, T, EV, LINE);
  });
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
