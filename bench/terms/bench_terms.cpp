// Generation time of the 56 secular-term files at the J2000 axes, per degree, on 2 threads,
// with the first order alone and with the second-order terms of the near-commensurable pairs.
#include <benchmark/benchmark.h>

#include "terms/set/ungenter.h"
#include "terms/start/unjstart.h"

namespace {

void BM_GENERATETERMS(benchmark::State& S) {
  TKELALL E;
  STARTJ2000(E, SIMON1994);
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  TGENOPTIONS O;
  O.DEG = static_cast<int>(S.range(0));
  O.SECONDORDER = S.range(1) != 0;
  for (auto _ : S) benchmark::DoNotOptimize(GENERATETERMS(AXES, O));
}
BENCHMARK(BM_GENERATETERMS)
    ->ArgsProduct({{2, 4, 6, 8, 10}, {0, 1}})
    ->ArgNames({"degree", "second"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
