// Generation time of the 56 secular-term files at the J2000 axes, per degree, on 2 threads.
#include <benchmark/benchmark.h>

#include "terms/ungenter.h"
#include "terms/unjstart.h"

namespace {

void BM_GENERATETERMS(benchmark::State& S) {
  TKELALL E;
  STARTJ2000(E);
  TAXES AXES;
  for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
  for (auto _ : S) benchmark::DoNotOptimize(GENERATETERMS(AXES, {static_cast<int>(S.range(0)), 2}));
}
BENCHMARK(BM_GENERATETERMS)->DenseRange(2, 10, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
