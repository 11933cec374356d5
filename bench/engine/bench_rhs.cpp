// Cost of one right-hand-side evaluation and of one integrator step as the
// term tables grow; the per-term time is what a larger series costs.
#include <benchmark/benchmark.h>

#include "shared/unelmini.h"
#include "shared/unevergo.h"
#include "shared/unsecafi.h"
#include "shared/unsehari.h"
#include "shared/untheleg.h"
#include "terms/ungenter.h"
#include "tests/support/untestfx.h"

namespace {

// Fills every planet's table with TERMS rows of mixed kinds and exponents.
void FILLTABLES(long TERMS) {
  FORFACTOM();
  for (int N = 1; N <= 8; ++N) {
    MUSECU[N] = static_cast<std::int32_t>(TERMS);
    for (long K = 1; K <= TERMS; ++K) {
      TROWVAR& R = FUSECU[N][K];
      const int J = (N + static_cast<int>(K % 7)) % 8 + 1;
      R.NPA = static_cast<std::uint8_t>(N);
      R.NPB = static_cast<std::uint8_t>(J == N ? N % 8 + 1 : J);
      R.AMP = 1e-12L / (1 + K % 13);
      for (int L = 1; L <= 4; ++L) R.MEC[L] = static_cast<std::int8_t>((K >> L) % 3 * 2 % 11);
      R.MEC[5] = 0;
      R.MEC[6] = -1;
      for (int L = 1; L <= 6; ++L) R.MAR[L] = static_cast<std::int8_t>((K >> (L + 1)) % 3 - 1);
      R.MAR[1] = R.MAR[4] = 0;
      R.FCS = 'C';
    }
  }
}

void BM_ALLRIGHTHAND(benchmark::State& S) {
  FILLTABLES(S.range(0));
  TVARALL V, F;
  SINGUNELM(J2000ELEMENTS(), V);
  for (auto _ : S) {
    ALLRIGHTHAND(0.0L, V, F);
    benchmark::DoNotOptimize(F);
  }
  S.counters["ns_per_term"] =
      benchmark::Counter(8.0 * S.range(0), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ALLRIGHTHAND)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The generated series of degree D at the J2000 axes, as the runs load them.
void BM_ALLRIGHTHANDSERIES(benchmark::State& S) {
  const TKELALL E = J2000ELEMENTS();
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  TTEMPDIR D;
  for (const auto& F : GENERATETERMS(AXES, {static_cast<int>(S.range(0)), 2}).FILES) WRITEFILE(D.FILE(F.first), F.second);
  {
    TINSIDEDIR IN(D.PATH());
    FORFACTOM();
    RESECTXT();
  }
  TVARALL V, F;
  SINGUNELM(E, V);
  for (auto _ : S) {
    ALLRIGHTHAND(0.0L, V, F);
    benchmark::DoNotOptimize(F);
  }
  S.counters["ns_per_term"] = benchmark::Counter(8.0 * MUSECU[1], benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_ALLRIGHTHANDSERIES)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_STEP(benchmark::State& S) {
  FILLTABLES(S.range(0));
  TVARALL V0;
  SINGUNELM(J2000ELEMENTS(), V0);
  EVORINIT();
  EVORCOEFNULLO();
  long double TB = 0, TE = 0;
  TVARALL ZV = V0, VE = V0;
  for (auto _ : S) EVERGRATORFORD(36525.0L, TB, ZV, TE, VE);
}
BENCHMARK(BM_STEP)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
