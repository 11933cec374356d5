/*
 * Fills shared tables of integer powers of the elements by recurrence, one row per planet.
 */
#include "shared/unvarpow.h"

#include "shared/unallcon.h"
#include "shared/unallvar.h"

void SIMPLEPOW(const TKELALL& E) {
  for (int N = 1; N <= MAXIPA; ++N) {
    APOWER[N][0] = 1.0L;
    EPOWER[N][0] = 1.0L;
    SPOWER[N][0] = 1.0L;
    for (int K = 1; K <= 10; ++K) {
      EPOWER[N][K] = E[N][2] * EPOWER[N][K - 1];
      SPOWER[N][K] = E[N][3] * SPOWER[N][K - 1];
    }
    for (int K = 1; K <= 30; ++K) APOWER[N][K] = E[N][1] * APOWER[N][K - 1];
    // Negative powers count down from K = 0, dividing by E[N][1], which must therefore be
    // non-zero.
    for (int K = -1; K >= -30; --K) APOWER[N][K] = APOWER[N][K + 1] / E[N][1];
  }
}
