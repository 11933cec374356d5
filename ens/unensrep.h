// unensrep — the report of an ensemble: its members' extremes, separations,
// Lyapunov exponents and Mercury's eccentricity, as CSV tables.
#pragma once
#include <string>
#include <vector>

#include "ens/unensacc.h"
#include "ens/unensmem.h"

// The state of the reference member at the ends of its segments: the times
// (years) and the 32 variables e cos varpi ... s sin Omega at each.
struct TREFERENCEGRID {
  std::vector<long double> T;
  std::vector<TARRAY<long double, 1, 32>> X;
};

// What the report takes from one member.
struct TMEMBERREPORT {
  long K = 0;
  TMEMBERSTATUS STATUS;         // not ended: neither finished nor failed
  long double TLAST = 0.0L;     // the time its account reaches, years
  TARRAY<TEXTREMES, 1, 8> X;    // its extremes over all its account
  bool SHADOWED = false;
  std::vector<long double> LYAPT, LOGGROWTH;  // the ends of its segments and ln(d/d0) over each
  // At the ends of its segments (its first record first): the time, the
  // separation from the reference (NaN where the reference has no record
  // then), Mercury's e, and Mercury's largest e sampled up to then.
  std::vector<long double> T, SEP, EMERCURY, EREACHED;
};

// The reference member's grid, read from its history and account.
TREFERENCEGRID REFERENCEGRID(const TENSCONTEXT& C);

// What the report takes from member K.
TMEMBERREPORT MEMBERREPORT(const TENSCONTEXT& C, long K, const TREFERENCEGRID& REF);

// A member's report as text and back, to gather the reports of many processes.
std::string PACKREPORT(const TMEMBERREPORT& R);
TMEMBERREPORT UNPACKREPORT(const std::string& TEXT);

// Writes the tables of the report into the ensemble directory, each
// replaced whole, and returns a summary for the console.
//   Given:    C           the run
//             R           every member's report, member 0 first
//             THRESHOLDS  Mercury's eccentricities counted in mercury.csv
//   Returned: lines on the members' endings and the Lyapunov exponent
// Notes:
//   extremes.csv: member, planet, status, last year, e max, year of e max,
//   e min, i max and i min (degrees). members.csv: year, member,
//   separation, Mercury's e, Mercury's largest e so far. lyapunov.csv:
//   year, member, ln(d/d0) of the segment, the exponent so far (per Myr)
//   and its inverse (Myr). mercury.csv: year, the members counted, and
//   for each threshold X the fraction of them with Mercury's e above X
//   then, and the fraction that reached it by then; a failed member counts
//   as above every threshold from its failure on.
std::string WRITEREPORT(const TENSCONTEXT& C, const std::vector<TMEMBERREPORT>& R,
                        const std::vector<long double>& THRESHOLDS);
