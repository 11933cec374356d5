#include "shared/engine/unvarpow.h"

#include <cstring>

#include "shared/core/unallcon.h"

void SIMPLEPOW(TSECWORK& S, const TKELALL& E) {
  TAPOWERS& APOWER = S.APOWER;
  TESPOWERS& EPOWER = S.EPOWER;
  TESPOWERS& SPOWER = S.SPOWER;
  for (int N = 1; N <= MAXIPA; ++N) {
    EPOWER[N][0] = 1.0L;
    SPOWER[N][0] = 1.0L;
    for (int K = 1; K <= 10; ++K) {
      EPOWER[N][K] = E[N][2] * EPOWER[N][K - 1];
      SPOWER[N][K] = E[N][3] * SPOWER[N][K - 1];
    }
  }
  // The axes keep their bits through a run: the 60 powers of each (30 of
  // them by division) are formed again only when one changes.
  bool SAME = S.HAVEAXES;
  for (int N = 1; N <= MAXIPA && SAME; ++N) SAME = std::memcmp(&S.LASTAXIS[N - 1], &E[N][1], 10) == 0;
  if (SAME) return;
  for (int N = 1; N <= MAXIPA; ++N) {
    APOWER[N][0] = 1.0L;
    for (int K = 1; K <= 30; ++K) APOWER[N][K] = E[N][1] * APOWER[N][K - 1];
    for (int K = -1; K >= -30; --K) APOWER[N][K] = APOWER[N][K + 1] / E[N][1];
    std::memcpy(&S.LASTAXIS[N - 1], &E[N][1], 10);
  }
  S.HAVEAXES = true;
}

void SIMPLEPOW(const TKELALL& E) { SIMPLEPOW(DEFAULTWORK, E); }
