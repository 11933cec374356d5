/*
 * Supplies the epochs of a table from stored histories or from fitted series. ELEMENTEPOCHS merges
 * the backward and forward element files into one list in time order, and EPOCHSONGRID picks grid
 * times out of such a list without interpolating. SERIESEPOCHS takes another path: it loads the
 * coefficient blocks and evaluates them at each grid time. Input that does not fit, such as
 * conflicting records, a missing time or an oversized grid, ends in RUNERROR.
 */
#include "tools/untabhis.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>

#include "fit/unchefil.h"
#include "shared/core/unallcon.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unrecspa.h"
#include "shared/files/unreadtx.h"
#include "shared/core/unrunerr.h"
#include "shared/run/unprogre.h"

namespace {

// Grids longer than this are a mistaken step rather than a table.
const long MAXGRID = 1000000;

// One record as read, with where it came from.
struct TSTORED {
  long double T;
  TKELALL EA;
  // Points at the file name passed in by the caller, not at a copy; it is used only while
  // ELEMENTEPOCHS runs.
  const std::string* FILE;
  long LINE;
};

// Both ends are inclusive, and an end that was not given lets every time pass on its side.
bool INSPAN(const TTABSPAN& S, long double T) {
  return (!S.HASFROM || T >= S.FROM) && (!S.HASTO || T <= S.TO);
}

std::string YEARTEXT(long double T) { return FIXEDPOINT(T, 0, 5); }

// Without --from a grid starts at the first whole multiple of its step at or
// after the first time, so that its times are round: 0, 2500, ... from J2000.
long double GRIDSTART(long double FIRST, long double STEP) { return STEP * std::ceil(FIRST / STEP); }

std::string SPANTEXT(const TTABSPAN& S) {
  return (S.HASFROM ? " from " + YEARTEXT(S.FROM) : std::string()) +
         (S.HASTO ? " to " + YEARTEXT(S.TO) : std::string());
}

}  // namespace

std::vector<TTABEPOCH> ELEMENTEPOCHS(const std::string& BACKWARD, const std::string& FORWARD,
                                     const TTABSPAN& SPAN) {
  std::vector<TSTORED> ALL;
  long double STEP[2];
  for (int K = 0; K < 2; ++K) {
    const std::string* NAME = K == 0 ? &BACKWARD : &FORWARD;
    // The callback keeps only records within SPAN, while the returned spacing is held for the
    // comparison of the two files below. The last argument gives the direction: -1 for the
    // backward file, 1 for the forward one.
    STEP[K] = READELEMENTRECORDS(
        *NAME,
        [&](long double T, const TKELALL& EA, long LINE) {
          if (INSPAN(SPAN, T)) ALL.push_back(TSTORED{T, EA, NAME, LINE});
        },
        {K == 0 ? -1 : 1});
  }
  CHECKSAMESPACING(FORWARD, STEP[1], BACKWARD, STEP[0]);
  // Stable, so each epoch is reported against its first occurrence in
  // reading order: the backward file, then the forward one.
  std::stable_sort(ALL.begin(), ALL.end(), [](const TSTORED& X, const TSTORED& Y) { return X.T < Y.T; });
  std::vector<TTABEPOCH> OUT;
  const TSTORED* LAST = nullptr;
  for (const TSTORED& R : ALL) {
    // Equal times are neighbours after the sort, so comparing with the last epoch kept finds each
    // repeat. A repeat with the same elements is dropped.
    if (LAST && R.T == LAST->T) {
      if (!SAMEELEMENTS(R.EA, LAST->EA))
        RUNERROR(*R.FILE, R.LINE,
                 "expected the same elements at the year " + YEARTEXT(R.T) + " as " + *LAST->FILE +
                     ", line " + std::to_string(LAST->LINE) + " (the two histories do not belong together)");
      continue;
    }
    OUT.emplace_back();
    OUT.back().T = R.T;
    TABFROMELEMENTS(R.EA, OUT.back().P);
    // Points into ALL, which no longer changes after the sort, so the pointer stays valid.
    LAST = &R;
  }
  if (OUT.empty()) RUNERROR("", 0, "expected an epoch" + SPANTEXT(SPAN) + " in " + BACKWARD + " or " + FORWARD);
  return OUT;
}

std::vector<TTABEPOCH> EPOCHSONGRID(const std::vector<TTABEPOCH>& EPOCHS, const TTABSPAN& SPAN, long double STEP) {
  const long double FIRST = EPOCHS.front().T, LAST = EPOCHS.back().T;
  // For a first epoch at -7300 and a step of 2500, GRIDSTART rounds -2.92 up to -2 and the grid
  // begins at -5000.
  const long double FROM = SPAN.HASFROM ? SPAN.FROM : GRIDSTART(FIRST, STEP);
  // Capping at the last epoch also bounds the search below: as T never exceeds LAST, the while
  // loop stops inside the vector.
  const long double TO = SPAN.HASTO ? std::min(SPAN.TO, LAST) : LAST;
  // Written as a negation so that a NaN is refused too.
  if (!((TO - FROM) / STEP < MAXGRID))
    RUNERROR("", 0, "expected at most " + std::to_string(MAXGRID) + " grid times; take a longer step");
  std::vector<TTABEPOCH> OUT;
  std::size_t K = 0;
  for (long J = 0;; ++J) {
    // Multiplying afresh keeps rounding errors from adding up over many steps, which matters
    // because T is compared exactly with the stored times.
    const long double T = FROM + J * STEP;
    if (T > TO) break;
    // A --from before the first epoch is allowed; its early grid times are passed over.
    if (T < FIRST) continue;
    while (EPOCHS[K].T < T) ++K;
    // K is at least 1 when this fails, since a T equal to the first epoch matches at K = 0;
    // EPOCHS[K - 1] therefore exists.
    if (EPOCHS[K].T != T)
      RUNERROR("", 0, "expected a record at the year " + YEARSTEXT(T) + " of the grid of --step " + YEARSTEXT(STEP) +
                          " (the records there are " + YEARSTEXT(EPOCHS[K].T - EPOCHS[K - 1].T) +
                          " years apart: choose a step and --from on them)");
    OUT.push_back(EPOCHS[K]);
  }
  if (OUT.empty()) RUNERROR("", 0, "expected a time of the grid of --step " + YEARSTEXT(STEP) + SPANTEXT(SPAN));
  return OUT;
}

std::vector<TTABEPOCH> SERIESEPOCHS(const std::string& NAME, const std::string& BACKWARD, const TTABSPAN& SPAN,
                                    long double STEP) {
  std::map<long double, TCHEBBLOCK> BYSTART;
  long double LATEST = 0.0L;
  std::error_code E;
  // The backward file is read first so that insert_or_assign lets a forward block with the same
  // start replace it.
  for (const std::string* FILE : {&BACKWARD, &NAME}) {
    if (FILE == &BACKWARD && !std::filesystem::exists(BACKWARD, E)) continue;
    TTEXTIN F(*FILE);
    while (!F.ATEND()) {
      TCHEBBLOCK B;
      READCHEBBLOCK(F, B);
      // The emptiness test must come before the insertion: the first block sets LATEST even if it
      // ends before year 0, where the initial 0 would otherwise win.
      if (BYSTART.empty() || B.TEND > LATEST) LATEST = B.TEND;
      BYSTART.insert_or_assign(B.TSTART, B);
    }
  }
  if (BYSTART.empty()) RUNERROR(NAME, 0, "expected at least one block of coefficients (orbfit writes them)");
  const long double FROM = SPAN.HASFROM ? SPAN.FROM : GRIDSTART(BYSTART.begin()->first, STEP);
  const long double TO = SPAN.HASTO ? SPAN.TO : LATEST;
  if (!(TO >= FROM)) RUNERROR("", 0, "expected the end of the grid" + SPANTEXT(SPAN) + " after its start");
  if (!((TO - FROM) / STEP < MAXGRID))
    RUNERROR("", 0, "expected at most " + std::to_string(MAXGRID) + " grid times; take a longer step");

  const std::string FILES = std::filesystem::exists(BACKWARD, E) ? NAME + ", " + BACKWARD : NAME;
  std::vector<TTABEPOCH> OUT;
  for (long J = 0;; ++J) {
    const long double T = FROM + J * STEP;
    if (T > TO) break;
    // Finds the first block starting after T; the one before it is wanted. With starts 0, 400 and
    // 800 and T = 400 it gives 800, so the block at 400 is used.
    auto IT = BYSTART.upper_bound(T);
    if (IT == BYSTART.begin() || !(T <= std::prev(IT)->second.TEND))
      RUNERROR(FILES, 0, "expected a block covering the year " + YEARTEXT(T));
    const TCHEBBLOCK& B = std::prev(IT)->second;
    OUT.emplace_back();
    OUT.back().T = T;
    for (int N = 1; N <= MAXIPA; ++N) {
      // Each quantity takes eight consecutive series, one per planet: planet 3 reads 3, 19, 27, 35
      // and 43.
      const long double Q = CHEBVALUE(B, 32 + N, T), P = CHEBVALUE(B, 40 + N, T);
      if (!(Q * Q + P * P < 1.0L))
        RUNERROR(NAME, 0, "expected a sine of the inclination below 1 for planet " + std::to_string(N) +
                              " at the year " + YEARTEXT(T));
      OUT.back().P[N] = TABFROMVARIABLES(CHEBVALUE(B, N, T), CHEBVALUE(B, 16 + N, T),
                                         CHEBVALUE(B, 24 + N, T), Q, P);
    }
  }
  return OUT;
}
