// unensacc — a member's account of its run and its ending: the files that
// let an ensemble resume where it stopped and report what its members did.
#pragma once
#include <string>
#include <vector>

#include "shared/core/unalltyp.h"

// Names in a member's directory.
extern const char* const ACCOUNTFILE;  // "account.txt": a line per segment
extern const char* const STATUSFILE;   // "status.txt": how the member ended

// The extremes of one planet over a segment, sampled every SAMPLEYEARS.
struct TEXTREMES {
  long double EMAX = -1.0L, TEMAX = 0.0L, EMIN = 2.0L;  // e, and the time of its largest value, years
  long double IMAX = -1.0L, IMIN = 1000.0L;             // inclination, degrees
};

// One line of the account: the segment that ended at T.
struct TACCOUNTLINE {
  long double T = 0.0L;            // years
  TARRAY<TEXTREMES, 1, 8> X;       // the planets' extremes over the segment
  bool SHADOWED = false;
  long double LOGGROWTH = 0.0L;    // ln(d / d0) of the shadow over the segment
  TARRAY<long double, 1, 32> U{};  // the direction of the shadow from the member at T, unit length
};

// Takes one sample of every planet's e and s at time T (years) into X.
void TAKESAMPLE(TARRAY<TEXTREMES, 1, 8>& X, long double T, const TVARALL& V);

// The line as text with CR LF: the time with 5 decimals, ln(d/d0) or "-",
// for each planet e max, its time, e min, i max and i min (i in degrees),
// then for a shadowed member the 32 components of U, at 21 digits so that
// they read back to the same bits.
std::string FORMATACCOUNTLINE(const TACCOUNTLINE& L);

// The lines of an account file; a missing file has none.
//   Given:    PATH  the file
//   Returned: its lines; one that does not read as FORMATACCOUNTLINE
//             writes them is a RUNERROR naming the file and line
std::vector<TACCOUNTLINE> READACCOUNT(const std::string& PATH);

// How a member ended.
struct TMEMBERSTATUS {
  bool FINISHED = false;  // reached T
  bool FAILED = false;    // failed after its record of T
  long double T = 0.0L;   // years
  std::string WHY;        // for a failure, the message
};

// The status as its file holds it: "finished YEAR" or "failed YEAR WHY", CR LF.
std::string FORMATSTATUS(const TMEMBERSTATUS& S);

// Reads a status file; a missing file is a member that has not ended.
TMEMBERSTATUS READSTATUS(const std::string& PATH);
