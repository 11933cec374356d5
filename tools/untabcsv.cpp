/*
 * Turns a list of epochs into text, either a CSV table or a short aligned summary of e and i. One
 * column table drives both the CSV header and the rows through member pointers, so names and
 * values keep the same order in the wide and the long form. The layout chooses planets, form and
 * time unit. Nothing here rotates angles: the invariable-plane flag changes only the wording, so
 * the epochs must have been converted before they are passed in.
 */
#include "tools/untabcsv.h"

#include <algorithm>
#include <cstdio>

#include "shared/files/unforstr.h"

namespace {

// Indexed from 0 while planets are numbered from 1, hence the N - 1 wherever a name is looked up.
const char* const NAMES[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};

// The nine columns of a planet: name, unit ("" for a pure number), and
// whether it depends on the plane the angles refer to.
struct TCOLUMN {
  const char* NAME;
  const char* UNIT;
  // A pointer to member, so one loop can pick the matching value out of any planet's TTABVALUES.
  long double TTABVALUES::*FIELD;
  bool ANGULAR;
};
const TCOLUMN COLUMNS[] = {
    {"a", "AU", &TTABVALUES::A, false},
    {"e", "", &TTABVALUES::E, false},
    {"i", "deg", &TTABVALUES::I, true},
    {"varpi", "deg", &TTABVALUES::VARPI, true},
    {"Omega", "deg", &TTABVALUES::NODE, true},
    {"e cos varpi", "", &TTABVALUES::ECOS, true},
    {"e sin varpi", "", &TTABVALUES::ESIN, true},
    {"sin i cos Omega", "", &TTABVALUES::SCOS, true},
    {"sin i sin Omega", "", &TTABVALUES::SSIN, true},
};

// "Earth i (deg)", "Earth i invariable (deg)", "Earth e cos varpi invariable".
std::string COLUMNNAME(const std::string& PREFIX, const TCOLUMN& C, bool INVARIABLE) {
  return PREFIX + C.NAME + (INVARIABLE && C.ANGULAR ? " invariable" : "") +
         (*C.UNIT ? std::string(" (") + C.UNIT + ")" : std::string());
}

std::string TIMECOLUMN(const TTABTIME& T) {
  return T.AGES ? "age (" + T.UNIT + " before J2000)" : "time (" + T.UNIT + " from J2000)";
}

// The time of a row in the table's unit; an age of J2000 is 0, not -0.
long double TIMEVALUE(const TTABTIME& T, long double YEARS) {
  // With ages in kyr, the year -2500 becomes 2.5; without ages it stays -2.5. Subtracting from
  // zero, unlike a plain minus sign, turns 0 into +0.
  return (T.AGES ? 0.0L - YEARS : YEARS) / T.YEARS;
}

void APPENDVALUES(std::string& S, const TTABVALUES& V) {
  // Each value brings its own leading comma, so the caller must already have written the first
  // cell of the row.
  for (const TCOLUMN& C : COLUMNS) S += "," + TABNUMBER(V.*C.FIELD);
}

std::string RIGHT(const std::string& TEXT, std::size_t WIDTH) {
  // The comparison comes before the subtraction because sizes are unsigned and a negative
  // difference would wrap to a huge count. Text that is too long is kept whole.
  return std::string(TEXT.size() < WIDTH ? WIDTH - TEXT.size() : 0, ' ') + TEXT;
}

std::string LEFT(std::string TEXT, std::size_t WIDTH) {
  if (TEXT.size() < WIDTH) TEXT.resize(WIDTH, ' ');
  return TEXT;
}

}  // namespace

const char* TABPLANETNAME(int N) { return NAMES[N - 1]; }

std::string TABNUMBER(long double X) {
  char B[64];
  std::snprintf(B, sizeof B, "%.17Lg", X);
  return B;
}

std::string TABCSV(const std::vector<TTABEPOCH>& EPOCHS, const TTABLAYOUT& LAYOUT) {
  std::string S = TIMECOLUMN(LAYOUT.TIME);
  if (LAYOUT.LONGFORM) {
    S += ",planet";
    for (const TCOLUMN& C : COLUMNS) S += "," + COLUMNNAME("", C, LAYOUT.INVARIABLE);
  } else {
    for (int N : LAYOUT.PLANETS)
      for (const TCOLUMN& C : COLUMNS) S += "," + COLUMNNAME(std::string(NAMES[N - 1]) + " ", C, LAYOUT.INVARIABLE);
  }
  S += "\n";
  const std::size_t COUNT = EPOCHS.size();
  for (std::size_t K = 0; K < COUNT; ++K) {
    // Epochs arrive in rising time, so ages are read from the back: of three epochs, K = 0 takes
    // index 2, the youngest.
    const TTABEPOCH& R = EPOCHS[LAYOUT.TIME.AGES ? COUNT - 1 - K : K];
    const std::string T = TABNUMBER(TIMEVALUE(LAYOUT.TIME, R.T));
    if (LAYOUT.LONGFORM) {
      for (int N : LAYOUT.PLANETS) {
        S += T + "," + std::to_string(N);
        APPENDVALUES(S, R.P[N]);
        S += "\n";
      }
    } else {
      S += T;
      for (int N : LAYOUT.PLANETS) APPENDVALUES(S, R.P[N]);
      S += "\n";
    }
  }
  return S;
}

std::string TABSUMMARY(const std::vector<TTABEPOCH>& EPOCHS, const TTABLAYOUT& LAYOUT) {
  // Both references need at least one epoch; front() and back() of an empty vector are undefined.
  const TTABEPOCH &FIRST = EPOCHS.front(), &LAST = EPOCHS.back();
  std::string S = std::to_string(EPOCHS.size()) + " epochs from " + FIXEDPOINT(FIRST.T, 0, 0) + " to " +
                  FIXEDPOINT(LAST.T, 0, 0) + " years from J2000; i in degrees from the " +
                  (LAYOUT.INVARIABLE ? "invariable plane\n" : "J2000 ecliptic\n");
  // The widths 9, 10 and 9 in this header must match those of the rows below, or the columns drift
  // apart.
  S += LEFT("planet", 9);
  for (const char* H : {"e first", "e last", "e min", "e max"}) S += RIGHT(H, 10);
  S += "  ";
  for (const char* H : {"i first", "i last", "i min", "i max"}) S += RIGHT(H, 9);
  S += "\n";
  for (int N : LAYOUT.PLANETS) {
    // The extremes start from the first epoch, so a single epoch gives equal first, last, smallest
    // and largest values.
    long double EMIN = FIRST.P[N].E, EMAX = EMIN, IMIN = FIRST.P[N].I, IMAX = IMIN;
    for (const TTABEPOCH& R : EPOCHS) {
      EMIN = std::min(EMIN, R.P[N].E);
      EMAX = std::max(EMAX, R.P[N].E);
      IMIN = std::min(IMIN, R.P[N].I);
      IMAX = std::max(IMAX, R.P[N].I);
    }
    S += LEFT(NAMES[N - 1], 9);
    for (long double E : {FIRST.P[N].E, LAST.P[N].E, EMIN, EMAX}) S += FIXEDPOINT(E, 10, 6);
    S += "  ";
    for (long double I : {FIRST.P[N].I, LAST.P[N].I, IMIN, IMAX}) S += FIXEDPOINT(I, 9, 4);
    S += "\n";
  }
  return S;
}
