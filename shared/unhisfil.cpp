/*
 * Reads and formats two kinds of text history, orbital elements and state vectors, both as a time
 * line followed by two lines for each planet. The readers check every record up to the end of the
 * file, even when only the last one is wanted. The formatters return one record as a string and
 * leave the writing to the caller.
 */
#include "shared/unhisfil.h"

#include <cstdio>

#include "shared/unallcon.h"
#include "shared/unforstr.h"
#include "shared/unreadtx.h"

namespace {

const char* const CRLF = "\r\n";

// A value as a short exact text for messages.
std::string NUMBERTEXT(long double X) {
  char B[48];
  // With 80-bit long doubles, 21 significant digits tell neighbouring values apart, so a number
  // just outside a bound is not shown rounded onto it.
  std::snprintf(B, sizeof B, "%.21Lg", X);
  return B;
}

// Reads one number and checks LO <= x < HI (LO < x when OPENLOW).
long double READBOUNDED(TTEXTIN& F, const char* WHAT, long double LO, long double HI, bool OPENLOW,
                        const char* RANGE) {
  const long double X = F.READREAL(WHAT);
  if ((OPENLOW ? !(X > LO) : !(X >= LO)) || !(X < HI))
    F.FAULT(std::string("expected ") + WHAT + " " + RANGE + ", found " + NUMBERTEXT(X));
  return X;
}

// Reads records to the end of the file; READRECORD reads one.
template <class READER>
void READTOLAST(TTEXTIN& F, READER READRECORD) {
  // The body runs before the end test, so an empty file is a fault in the first read, not a
  // history of no records.
  do {
    READRECORD();
  } while (!F.ATEND());
  // A file cut off inside its last number could still parse, with a shortened value; the missing
  // line end gives it away.
  if (!F.ENDSWITHLINEEND()) F.FAULT("expected a line end after the last record");
}

std::string PLANETNUMBER(int N) { return (N < 10 ? " " : "") + std::to_string(N); }

}  // namespace

void READELEMENTRECORDS(const std::string& NAME, const TELEMENTRECORD& RECORD) {
  TTEXTIN F(NAME);
  READTOLAST(F, [&] {
    const long double TYEARS = F.READREAL("the time of a record (years)");
    // Taken before SKIPLINE moves on, so that the record is known by the line its time stands on.
    const long LINE = F.LINE();
    F.SKIPLINE();
    TKELALL EA;
    for (int N = 1; N <= MAXIPA; ++N) {
      TKELONE EP{};
      EP[1] = READBOUNDED(F, "the semi-major axis", 0.0L, 1e30L, true, "above 0");
      EP[2] = READBOUNDED(F, "the eccentricity", 0.0L, 1.0L, false, "from 0 to below 1");
      EP[3] = READBOUNDED(F, "the sine of the inclination", 0.0L, 1.0L, false, "from 0 to below 1");
      // Skips the planet number unread: a planet is identified only by its place in the record.
      F.SKIPLINE();
      EP[4] = F.READREAL("the mean anomaly (radians)");
      EP[5] = F.READREAL("the argument of perihelion (radians)");
      EP[6] = F.READREAL("the longitude of the node (radians)");
      F.SKIPLINE();
      EA[N] = EP;
    }
    // RECORD gets whole records only, but those before a faulty one have already been handed over
    // when the fault is thrown.
    RECORD(TYEARS, EA, LINE);
  });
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
  TTEXTIN F(NAME);
  READTOLAST(F, [&] {
    TYEARS = F.READREAL("the time of a record (years)");
    F.SKIPLINE();
    for (int N = 1; N <= MAXIPA; ++N) {
      // The vector holds six blocks of eight, one quantity each: planet 3 uses entries 3, 11, 19,
      // 27, 35 and 43.
      EV[N] = READBOUNDED(F, "the semi-major axis", 0.0L, 1e30L, true, "above 0");
      EV[N + 8] = F.READREAL("the mean longitude (radians)");
      EV[N + 16] = F.READREAL("e cos(varpi)");
      F.SKIPLINE();
      EV[N + 24] = F.READREAL("e sin(varpi)");
      EV[N + 32] = F.READREAL("s cos(Omega)");
      EV[N + 40] = F.READREAL("s sin(Omega)");
      // Each component may be below 1 while the eccentricity is not: 0.8 and 0.7 give 0.64 + 0.49
      // = 1.13, a fault. Testing before SKIPLINE keeps the reported line on this planet.
      if (!(EV[N + 16] * EV[N + 16] + EV[N + 24] * EV[N + 24] < 1.0L))
        F.FAULT("expected an eccentricity below 1 for planet " + std::to_string(N));
      if (!(EV[N + 32] * EV[N + 32] + EV[N + 40] * EV[N + 40] < 1.0L))
        F.FAULT("expected a sine of the inclination below 1 for planet " + std::to_string(N));
      F.SKIPLINE();
    }
  });
}

std::string FORMATSTATE(long double TYEARS, const TVARALL& EV, const std::string& STAMP) {
  // READLASTSTATE skips the rest of this line after the time, so STAMP must not contain a line
  // end.
  std::string S = FIXEDPOINT(TYEARS, 15, 3) + std::string(11, ' ') + STAMP + CRLF;
  for (int N = 1; N <= MAXIPA; ++N) {
    S += FLOATWITHPOWER(EV[N], 27) + FLOATWITHPOWER(EV[N + 8], 27) + FLOATWITHPOWER(EV[N + 16], 27) +
         PLANETNUMBER(N) + CRLF;
    S += FLOATWITHPOWER(EV[N + 24], 27) + FLOATWITHPOWER(EV[N + 32], 27) +
         FLOATWITHPOWER(EV[N + 40], 27) + PLANETNUMBER(N) + CRLF;
  }
  return S;
}
