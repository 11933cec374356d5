// The climate table of orbclim from a history on disk: reading both element
// files, the orbit, the spin axis and the insolation columns. The histories
// are of closed-form secular modes, which cost what a run's history costs.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "clim/unclmopt.h"
#include "clim/unclmrun.h"
#include "tests/clim/unclmfix.h"
#include "tests/support/untestfx.h"

namespace {

// One directory per (span, spacing), made once: histories from 0 back to -SPAN.
const std::string& HISTORY(long SPAN, long SPACING) {
  static std::map<std::pair<long, long>, std::unique_ptr<TTEMPDIR>> DIRS;
  auto& D = DIRS[{SPAN, SPACING}];
  if (!D) {
    D = std::make_unique<TTEMPDIR>();
    WRITEMODEHISTORY(D->PATH(), SPACING, -SPAN, 0);
  }
  return D->PATH();
}

// Args: span (years), record spacing (years), 0 for the orbit and axis only,
// 1 for the default 65N June insolation, 2 for that and the caloric halves,
// the energy above 275 W/m2 and the annual mean at 65N.
void BM_CLIMATETABLE(benchmark::State& S) {
  const std::string& DIR = HISTORY(S.range(0), S.range(1));
  std::vector<std::string> ARGS = {"orbclim", DIR};
  if (S.range(2) == 0) ARGS.insert(ARGS.end(), {"--insolation", "none"});
  if (S.range(2) == 2) ARGS.insert(ARGS.end(), {"--caloric", "65N", "--above", "65N:275", "--annual", "65N"});
  const std::vector<std::string> REST(ARGS.begin() + 1, ARGS.end());
  std::vector<char*> ARGV = ARGVOF(ARGS[0], REST);
  const TCLIMOPTIONS O = CLIMOPTIONS(static_cast<int>(ARGV.size() - 1), ARGV.data(), "");
  std::size_t BYTES = 0;
  for (auto _ : S) BYTES = CLIMATETABLE(O).size();
  S.counters["rows"] = static_cast<double>(S.range(0) / 1000 + 1);
  S.counters["bytes"] = static_cast<double>(BYTES);
}
BENCHMARK(BM_CLIMATETABLE)
    ->ArgNames({"span", "records", "insolation"})
    ->Args({1000000, 100, 0})
    ->Args({1000000, 100, 1})
    ->Args({1000000, 100, 2})
    ->Args({50000000, 1000, 1})
    ->Args({50000000, 1000, 2})
    ->Args({50000000, 100, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
