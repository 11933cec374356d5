// The speed of the secular evaluation: the sums per path and thread count,
// the hand-off to the pool, the angle reduction, the load of the term files
// and whole runs. The term files are made once per process by the generator
// at the J2000 axes: degree 10 with the second-order terms, as orbinit makes
// them, and degree 10 without them, as orbinit --first-order makes them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "shared/core/unallcon.h"
#include "shared/core/unangred.h"
#include "shared/engine/unsecsys.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsehari.h"
#include "shared/files/unhisfil.h"
#include "shared/run/unrunelm.h"
#include "shared/files/unsecafi.h"
#include "shared/engine/unsecpat.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "shared/core/unthpool.h"
#include "shared/engine/unvarpow.h"
#include "terms/set/ungenter.h"
#include "tests/support/untestfx.h"

namespace {

const TSECPATH PATHS[] = {TSECPATH::REFERENCE, TSECPATH::FAITHFUL, TSECPATH::FAST};
const char* const PATHNAMES[] = {"reference", "faithful", "fast"};

// A directory with the 56 term files of degree D at the J2000 axes, with the
// second-order terms when SECOND, made on first use.
const std::string& TERMDIR(int D, bool SECOND) {
  static std::map<int, std::unique_ptr<TTEMPDIR>> DIRS;
  std::unique_ptr<TTEMPDIR>& P = DIRS[2 * D + SECOND];
  if (!P) {
    P = std::make_unique<TTEMPDIR>();
    const TKELALL E = J2000ELEMENTS();
    TAXES AXES;
    for (int N = 1; N <= 8; ++N) AXES[N] = E[N][1];
    TGENOPTIONS G;
    G.DEG = D;
    G.JOBS = 4;
    G.SECONDORDER = SECOND;
    for (const auto& F : GENERATETERMS(AXES, G).FILES) WRITEFILE(P->FILE(F.first), F.second);
  }
  return P->PATH();
}

void LOADTERMS(int D, bool SECOND) {
  TINSIDEDIR IN(TERMDIR(D, SECOND));
  FORFACTOM();
  RESECTXT();
}

long ROWS() {
  long R = 0;
  for (int N = 1; N <= 8; ++N) R += MUSECU[N];
  return R;
}

std::string THREADLABEL(int PATH) {
  return std::string(PATHNAMES[PATH]) + ", " + std::to_string(POOLSIZE()) + " of " +
         std::to_string(USABLECORES()) + " cores";
}

// One evaluation of the secular derivatives (the sums over all rows of all
// eight planets) at the J2000 state. Arguments: path (0 reference, 1
// faithful, 2 fast), threads (0 one per usable core), degree, second-order
// terms (1) or not (0).
void BM_SUMS(benchmark::State& S) {
  const int PATH = static_cast<int>(S.range(0));
  LOADTERMS(static_cast<int>(S.range(2)), S.range(3) != 0);
  USESECPATH(PATHS[PATH], static_cast<int>(S.range(1)));
  TVARALL V;
  SINGUNELM(J2000ELEMENTS(), V);
  TKELALL E, W;
  SIMPLEELM(V, E);
  SIMPLEPOW(E);
  for (auto _ : S) {
    DERIVAPATH(E, W);
    benchmark::DoNotOptimize(W);
  }
  S.SetLabel(THREADLABEL(PATH));
  S.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(ROWS()),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
  USESECPATH(TSECPATH::REFERENCE, 1);
}

void SUMSARGS(benchmark::internal::Benchmark* B) {
  B->ArgNames({"path", "threads", "degree", "second"});
  for (int SECOND : {1, 0}) {
    B->Args({0, 1, 10, SECOND});
    for (int PATH : {1, 2})
      for (int THREADS : {1, 2, 4, 8, 0}) B->Args({PATH, THREADS, 10, SECOND});
  }
}
BENCHMARK(BM_SUMS)->Apply(SUMSARGS)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One step of 100 years of the integrator on uncoupled oscillators, whose
// right-hand side costs next to nothing: the integrator's own work per step.
void OSCILLATORS(void*, long double, const TVARALL& V, TVARALL& F) {
  for (int K = 1; K <= 24; ++K) {
    F[K] = 1e-5L * V[K + 24];
    F[K + 24] = -1e-5L * V[K];
  }
}

void BM_STEP(benchmark::State& S) {
  TVARALL V;
  for (int K = 1; K <= 48; ++K) V[K] = K <= 24 ? 1.0L : 0.0L;
  TEVERHART I;
  EVORINIT(I, OSCILLATORS, nullptr, 0.0L, V);
  for (auto _ : S) {
    EVERGRATORFORD(I, JULIANC);
    benchmark::DoNotOptimize(I.VECTV);
  }
}
BENCHMARK(BM_STEP)->Unit(benchmark::kMicrosecond);

// One hand-off to the pool with one job per thread, each job 3 microseconds
// of waiting from its start: the time beyond 3 microseconds is the cost of
// handing the work out and of seeing it done (a thread that starts late, or
// a job that waits for a thread to take it, shows in it).
constexpr std::chrono::nanoseconds JOBTIME(3000);

void TIMEDJOB(void*, int) {
  const auto END = std::chrono::steady_clock::now() + JOBTIME;
  while (std::chrono::steady_clock::now() < END) {
  }
}

void BM_HANDOFF(benchmark::State& S) {
  TOPOOLSIZE(S.range(0) == 0 ? USABLECORES() : static_cast<int>(S.range(0)));
  const int THREADS = POOLSIZE();
  for (auto _ : S) POOLRUN(THREADS, TIMEDJOB, nullptr);
  S.SetLabel(std::to_string(THREADS) + " threads, 3 us of work each");
  TOPOOLSIZE(1);
}
BENCHMARK(BM_HANDOFF)->ArgName("threads")->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kNanosecond)->UseRealTime();

// The mean anomaly brought into [-pi, pi] from a mean longitude of size about 10^k.
void BM_TOPIRANGE(benchmark::State& S) {
  long double U = std::pow(10.0L, static_cast<long double>(S.range(0))) * 1.2345678L;
  for (auto _ : S) {
    benchmark::DoNotOptimize(U);
    benchmark::DoNotOptimize(TOPIRANGE(U));
  }
}
BENCHMARK(BM_TOPIRANGE)->ArgName("log10")->DenseRange(0, 12, 3)->Unit(benchmark::kNanosecond);

// The loop it replaces, where it still ends in reasonable time.
void BM_LOOPOF2PI(benchmark::State& S) {
  const long double TWOPIPI = PI * 2.0L;
  long double U0 = std::pow(10.0L, static_cast<long double>(S.range(0))) * 1.2345678L;
  for (auto _ : S) {
    benchmark::DoNotOptimize(U0);
    long double U = U0;
    while (U > PI) U = U - TWOPIPI;
    benchmark::DoNotOptimize(U);
  }
}
BENCHMARK(BM_LOOPOF2PI)->ArgName("log10")->DenseRange(0, 6, 3)->Unit(benchmark::kNanosecond);

// Reading the 56 term files of degree 10, the planets' files on the pool.
// Arguments: second-order terms (1) or not (0), threads (0 one per usable core).
void BM_LOAD(benchmark::State& S) {
  TERMDIR(10, S.range(0) != 0);
  USESECTHREADS(TSECPATH::FAITHFUL, static_cast<int>(S.range(1)));
  for (auto _ : S) LOADTERMS(10, S.range(0) != 0);
  S.counters["rows"] = static_cast<double>(ROWS());
  S.SetLabel(std::to_string(POOLSIZE()) + " of " + std::to_string(USABLECORES()) + " cores");
  TOPOOLSIZE(1);
}
BENCHMARK(BM_LOAD)
    ->ArgNames({"second", "threads"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Preparing the rows of the default set for a path (USESECPATH after the
// load). Arguments: path, threads (0 one per usable core).
void BM_PREPARE(benchmark::State& S) {
  const int PATH = static_cast<int>(S.range(0));
  LOADTERMS(10, true);
  for (auto _ : S) USESECPATH(PATHS[PATH], static_cast<int>(S.range(1)));
  S.SetLabel(THREADLABEL(PATH));
  USESECPATH(TSECPATH::REFERENCE, 1);
}
BENCHMARK(BM_PREPARE)
    ->ArgNames({"path", "threads"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One whole forward run of 10,100 years from J2000 on the degree-10 files,
// as orbfwd makes it (loading the files included), its progress lines
// thrown away. Arguments: path, threads (0 one per usable core),
// second-order terms (1) or not (0).
void BM_RUN(benchmark::State& S) {
  const int PATH = static_cast<int>(S.range(0));
  TTEMPDIR D;
  for (const auto& F : SNAPSHOT(TERMDIR(10, S.range(2) != 0))) WRITEFILE(D.FILE(F.first), F.second);
  const std::string START = FORMATELEMENTS(0.0L, J2000ELEMENTS());
  TRUNOPTIONS O;
  O.PATH = PATHS[PATH];
  O.THREADS = static_cast<int>(S.range(1));
  TINSIDEDIR IN(D.PATH());
  std::fflush(stdout);
  const int OUT = dup(STDOUT_FILENO), NUL = open("/dev/null", O_WRONLY);
  for (auto _ : S) {
    S.PauseTiming();
    WRITEFILE("zearelem.txt", START);
    dup2(NUL, STDOUT_FILENO);
    S.ResumeTiming();
    RUNELEMENTHISTORY("zearelem.txt", JULIANC, 16, 5, O);
    std::fflush(stdout);
    S.PauseTiming();
    dup2(OUT, STDOUT_FILENO);
    S.ResumeTiming();
  }
  close(NUL);
  close(OUT);
  S.SetLabel(THREADLABEL(PATH));
  // Millions of years per second of the run, inverted.
  S.counters["s_per_Myr"] = benchmark::Counter(10100.0 / 1e6, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
  USESECPATH(TSECPATH::REFERENCE, 1);
}

void RUNARGS(benchmark::internal::Benchmark* B) {
  B->ArgNames({"path", "threads", "second"});
  for (int SECOND : {1, 0}) {
    B->Args({0, 1, SECOND});
    for (int PATH : {1, 2})
      for (int THREADS : {1, 2, 0}) B->Args({PATH, THREADS, SECOND});
  }
}
BENCHMARK(BM_RUN)->Apply(RUNARGS)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
