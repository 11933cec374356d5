/*
 * Builds secular terms and planetary elements in memory, so that tests can set up the equations
 * without reading term files.
 */
#include "tests/shared/untermfx.h"

TROWVAR TERM(int NPA, int NPB, long double AMP, std::initializer_list<int> MEC, std::initializer_list<int> MAR,
             char FCS) {
  TROWVAR V;
  V.NPA = static_cast<std::uint8_t>(NPA);
  V.NPB = static_cast<std::uint8_t>(NPB);
  V.AMP = AMP;
  int K = 1;
  for (int X : MEC) V.MEC[K++] = static_cast<std::int8_t>(X);
  K = 1;
  for (int X : MAR) V.MAR[K++] = static_cast<std::int8_t>(X);
  V.FCS = FCS;
  return V;
}

TKELALL TESTELEMENTS() {
  TKELALL E;
  for (int N = 1; N <= 8; ++N) {
    E[N][1] = 0.35L * N + 0.04L * N * N;
    E[N][2] = 0.05L + 0.043L * N;
    // Falls with N while slot 2 rises: s goes from 0.359 to 0.072, e from 0.093 to 0.394.
    E[N][3] = 0.4L - 0.041L * N;
    E[N][4] = -3.0L + 0.77L * N;
    E[N][5] = 2.9L - 0.69L * N;
    E[N][6] = -2.7L + 0.71L * N;
    E[N][7] = E[N][8] = 0.0L;
  }
  return E;
}
