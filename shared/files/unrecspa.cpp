/*
 * Record times are checked one at a time against the record before, so TAKE must be called in file
 * order. The first two records fix the signed step that every later one must repeat within a
 * tolerance. Two files' steps can then be compared by size alone.
 */
#include "shared/files/unrecspa.h"

#include <cmath>
#include <utility>

#include "shared/core/unrunerr.h"
#include "shared/files/unforstr.h"

namespace {

// Times are stored with five decimals: steps that agree to well within
// their rounding are the same.
constexpr long double SAMESTEP = 1e-6L;  // years

std::string YEARTEXT(long double T) { return FIXEDPOINT(T, 0, 5); }

}  // namespace

std::string SPACINGTEXT(long double YEARS) {
  // Five decimals guarantee a point, which stops the stripping of zeros: 100.00000 becomes "100."
  // and then "100".
  std::string S = FIXEDPOINT(std::fabs(YEARS), 0, 5);
  while (S.back() == '0') S.pop_back();
  if (S.back() == '.') S.pop_back();
  return S;
}

TRECORDSTEPS::TRECORDSTEPS(std::string FILE, int SENSE, long double SLACK)
    : FILE(std::move(FILE)), SENSE(SENSE), SLACK(SLACK) {}

void TRECORDSTEPS::TAKE(long double TYEARS, long LINE) {
  if (RECORDS > 0) {
    const long double STEP = TYEARS - LAST;
    const char* WAY = SENSE > 0 ? "after" : "before";
    // With SENSE 0 the product is 0, so only a repeated time is refused; with SENSE -1 a step of
    // +100 gives -100 and fails.
    if (RECORDS == 1) {
      if (STEP == 0.0L || SENSE * STEP < 0.0L)
        RUNERROR(FILE, LINE,
                 std::string("expected the second record ") + (SENSE == 0 ? "at another time than" : WAY) +
                     " the first (year " + YEARTEXT(LAST) + "), found year " + YEARTEXT(TYEARS));
      SPACING = STEP;
    } else if (!(std::fabs(STEP - SPACING) <= SAMESTEP + SLACK)) {
      // Without slack, a spacing of 100 accepts year 200 after 100 but not 200.00001.
      RUNERROR(FILE, LINE,
               "expected the record of year " + YEARTEXT(LAST + SPACING) + ", a record every " +
                   SPACINGTEXT(SPACING) + " years" +
                   (SLACK > 0.0L ? " (give or take " + SPACINGTEXT(SLACK) + ")" : std::string()) +
                   " as from the first, found year " + YEARTEXT(TYEARS));
    }
  }
  LAST = TYEARS;
  ++RECORDS;
}

void CHECKSAMESPACING(const std::string& A, long double STEPA, const std::string& B, long double STEPB) {
  // TAKE refuses a first step of 0, so 0 from STEP means fewer than two records.
  if (STEPA == 0.0L || STEPB == 0.0L || std::fabs(std::fabs(STEPA) - std::fabs(STEPB)) <= SAMESTEP) return;
  RUNERROR(B, 0,
           "expected a record every " + SPACINGTEXT(STEPA) + " years, as in " + A + ", found one every " +
               SPACINGTEXT(STEPB) + " years (both files of a history take one spacing, --every of the runs)");
}
