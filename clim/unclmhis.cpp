#include "clim/unclmhis.h"

#include <algorithm>
#include <cmath>

#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unrecspa.h"
#include "shared/core/unrunerr.h"

namespace {

// One record as read: the Earth's values and where they came from.
struct TEARTHRECORD {
  long double T, K, H, P, Q;
  long double EARTH[6];  // the stored a e s M omega Omega, for an epoch both files hold
  int FILE;
  long LINE;
};

std::string YEARTEXT(long double T) { return FIXEDPOINT(T, 0, 5); }

// The Earth's smooth variables from one record's elements.
//   Notes: sin(i/2) = s / sqrt(2 (1 + cos i)), which stays accurate as i -> 0.
void EARTHVALUES(const TKELALL& EA, TEARTHRECORD& R) {
  const long double E = EA[3][2], S = EA[3][3], OMEGA = EA[3][5], NODE = EA[3][6];
  R.K = E * std::cos(OMEGA + NODE);
  R.H = E * std::sin(OMEGA + NODE);
  const long double HALF = 1.0L / std::sqrt(2.0L * (1.0L + std::sqrt(1.0L - S * S)));
  R.P = S * HALF * std::sin(NODE);
  R.Q = S * HALF * std::cos(NODE);
}

}  // namespace

TEARTHHISTORY READEARTHHISTORY(const std::string& BACKWARD, const std::string& FORWARD) {
  const std::string* const NAMES[2] = {&BACKWARD, &FORWARD};
  std::vector<TEARTHRECORD> ALL;
  long double SPACING[2];
  for (int F = 0; F < 2; ++F) {
    SPACING[F] = READELEMENTRECORDS(
        *NAMES[F],
        [&](long double T, const TKELALL& EA, long LINE) {
          TEARTHRECORD R{};
          R.T = T;
          EARTHVALUES(EA, R);
          for (int J = 0; J < 6; ++J) R.EARTH[J] = EA[3][J + 1];
          R.FILE = F;
          R.LINE = LINE;
          ALL.push_back(R);
        },
        {F == 0 ? -1 : 1});
  }
  CHECKSAMESPACING(FORWARD, SPACING[1], BACKWARD, SPACING[0]);
  // Stable, so a shared epoch is reported against its first occurrence in
  // reading order: the backward file, then the forward one.
  std::stable_sort(ALL.begin(), ALL.end(),
                   [](const TEARTHRECORD& X, const TEARTHRECORD& Y) { return X.T < Y.T; });
  TEARTHHISTORY H;
  H.SOURCE = BACKWARD + " and " + FORWARD;
  const TEARTHRECORD* LAST = nullptr;
  for (const TEARTHRECORD& R : ALL) {
    if (LAST && R.T == LAST->T) {
      if (!std::equal(R.EARTH, R.EARTH + 6, LAST->EARTH))
        RUNERROR(*NAMES[R.FILE], R.LINE,
                 "expected the same elements of the Earth at the year " + YEARTEXT(R.T) + " as " + *NAMES[LAST->FILE] +
                     ", line " + std::to_string(LAST->LINE) + " (the two histories do not belong together)");
      continue;
    }
    if (H.K.empty()) H.T0 = R.T;
    if (H.K.size() == 1) H.STEP = R.T - H.T0;
    if (H.K.size() >= 2) {
      const long double WANT = H.T0 + H.K.size() * H.STEP;
      if (!(std::fabs(R.T - WANT) <= 1e-9L * H.STEP))
        RUNERROR(*NAMES[R.FILE], R.LINE,
                 "expected records at equal steps of " + YEARTEXT(H.STEP) + " years: the year " +
                     YEARTEXT(WANT) + " after " + YEARTEXT(LAST->T) + ", found " + YEARTEXT(R.T));
    }
    H.K.push_back(R.K);
    H.H.push_back(R.H);
    H.P.push_back(R.P);
    H.Q.push_back(R.Q);
    LAST = &R;
  }
  if (H.K.size() < 8)
    RUNERROR("", 0,
             "expected at least 8 records in " + H.SOURCE + " together, found " + std::to_string(H.K.size()) +
                 " (extend the history with orbfwd, orbrev or orbrun)");
  return H;
}
