#include "shared/core/unthpool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fenv.h>
#include <immintrin.h>
#include <mutex>
#include <sched.h>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "shared/core/unfreecp.h"
#include "shared/core/unrunerr.h"

namespace {

// The ticket packs what a thread needs to take a job in one atomic word:
// the number of the hand-off (32 bits), its number of jobs and the next job
// (16 bits each). A thread still busy with an older hand-off sees another
// number and takes nothing of the new one.
std::uint32_t EPOCHOF(std::uint64_t T) { return static_cast<std::uint32_t>(T >> 32); }
unsigned JOBSOF(std::uint64_t T) { return static_cast<unsigned>(T >> 16) & 0xffffu; }
unsigned NEXTOF(std::uint64_t T) { return static_cast<unsigned>(T) & 0xffffu; }

// The 16 bits of the next job must hold the jobs and one more per thread (at most 256).
constexpr int MOSTJOBS = 0xffff - 256;

// Long enough to bridge the serial work between two evaluations and a
// planet's sums that another thread is still doing.
constexpr std::chrono::microseconds SPINTIME(2000);

// Thread W's first job of each hand-off is job W, taken without contention:
// TAKEN holds the number of the last hand-off whose job W was taken, by the
// worker or, when the worker was late, by the caller.
struct alignas(64) TSLOT {
  std::atomic<std::uint32_t> TAKEN{0};
};

struct TPOOL {
  alignas(64) std::atomic<std::uint64_t> TICKET{0};
  alignas(64) std::atomic<int> DONE{0};
  std::unique_ptr<TSLOT[]> SLOTS;
  alignas(64) TPOOLJOB JOB = nullptr;
  void* CONTEXT = nullptr;
  // The caller's trapped floating-point exceptions for this hand-off, and
  // the untrapped faults the workers met in it, for the caller's flags.
  std::atomic<int> TRAPS{0};
  std::atomic<int> RAISED{0};
  std::atomic<int> SLEEPERS{0};
  std::atomic<bool> STOP{false};
  // A waiting worker yields its core between looks only when the pool has
  // more threads than usable cores: otherwise each has a core of its own,
  // and a worker that gave it away would come back to work a time slice late.
  bool YIELD = false;
  std::mutex M;
  std::condition_variable CV;
  std::vector<std::thread> WORKERS;
  // The size that follows the free cores (TOPOOLAUTO): its bound, the
  // meter, the hand-offs since the last look at the clock and that look.
  bool AUTO = false;
  int MOST = 1;
  std::unique_ptr<TFREECORES> METER;
  double FREE = 0.0;  // smoothed over the intervals
  unsigned SINCELOOK = 0;
  std::chrono::steady_clock::time_point LOOKED;

  ~TPOOL() { ENDWORKERS(); }

  void ENDWORKERS() {
    {
      std::lock_guard<std::mutex> L(M);
      STOP.store(true);
    }
    CV.notify_all();
    for (std::thread& T : WORKERS) T.join();
    WORKERS.clear();
    STOP.store(false);
  }
};

TPOOL& POOL() {
  static TPOOL P;
  return P;
}

// The faults a caller with its traps off must see in its flags.
constexpr int FAULTS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The thread traps for a job what the caller of its hand-off traps, so
// that a fault ends the process with its message when the caller traps,
// and reaches the caller's flags when it does not (a status, as TRYRUN
// returns it). Called with a job taken, so the hand-off is still running.
void TAKETRAPS(const TPOOL& P) {
  thread_local int TRAPS = -1;
  const int WANT = P.TRAPS.load(std::memory_order_relaxed);
  if (WANT == TRAPS) return;
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(WANT);
  TRAPS = WANT;
}

// Takes jobs of hand-off EPOCH after the first ones until none is left and
// returns how many it did.
// Notes:
//   A job is taken by adding 1 to the ticket, which never has to be tried
//   again. A thread that finds the ticket of a newer hand-off has taken one
//   of its jobs and does it; the newer hand-off could not have begun before
//   every job of EPOCH was counted, so nothing of EPOCH is left uncounted.
//   The next field can pass the number of jobs by at most one per thread.
int RUNJOBS(TPOOL& P, std::uint32_t EPOCH) {
  int DONE = 0;
  for (;;) {
    const std::uint64_t T = P.TICKET.fetch_add(1, std::memory_order_acq_rel);
    const bool LEFT = NEXTOF(T) < JOBSOF(T);
    if (LEFT) {
      TAKETRAPS(P);
      P.JOB(P.CONTEXT, static_cast<int>(NEXTOF(T)));
      ++DONE;
    }
    if (!LEFT || EPOCHOF(T) != EPOCH) return DONE;
  }
}

// Thread W's first job of the hand-off of ticket T, if that is still to be
// done: 1 if done here.
// Notes:
//   The slot only moves forward: a thread that read the ticket long ago may
//   not take the job of a later hand-off in the name of an earlier one.
int FIRSTJOB(TPOOL& P, int W, std::uint64_t T) {
  if (static_cast<unsigned>(W) >= JOBSOF(T)) return 0;
  const std::uint32_t EPOCH = EPOCHOF(T);
  std::uint32_t OLD = P.SLOTS[W].TAKEN.load(std::memory_order_acquire);
  do
    if (static_cast<std::int32_t>(EPOCH - OLD) <= 0) return 0;  // taken for this hand-off or a later one
  while (!P.SLOTS[W].TAKEN.compare_exchange_weak(OLD, EPOCH, std::memory_order_acq_rel, std::memory_order_acquire));
  TAKETRAPS(P);
  P.JOB(P.CONTEXT, W);
  return 1;
}

// Waits for a hand-off after SEEN (or the end of the pool) and returns its number.
std::uint32_t AWAIT(TPOOL& P, std::uint32_t SEEN) {
  const auto START = std::chrono::steady_clock::now();
  for (unsigned I = 1;; ++I) {
    const std::uint64_t T = P.TICKET.load(std::memory_order_acquire);
    if (EPOCHOF(T) != SEEN || P.STOP.load(std::memory_order_relaxed)) return EPOCHOF(T);
    _mm_pause();
    if (I % 64 == 0) {
      const auto WAITED = std::chrono::steady_clock::now() - START;
      if (WAITED > SPINTIME) break;
      if (P.YIELD) std::this_thread::yield();
    }
  }
  // The count of sleepers and the ticket are both sequentially consistent:
  // either the caller sees this sleeper and wakes it, or it sees the new ticket.
  std::unique_lock<std::mutex> L(P.M);
  P.SLEEPERS.fetch_add(1);
  while (EPOCHOF(P.TICKET.load()) == SEEN && !P.STOP.load()) P.CV.wait(L);
  P.SLEEPERS.fetch_sub(1);
  return EPOCHOF(P.TICKET.load(std::memory_order_acquire));
}

void WORKER(TPOOL* P, int W, std::uint32_t SEEN) {
  feclearexcept(FE_ALL_EXCEPT);
  for (;;) {
    SEEN = AWAIT(*P, SEEN);
    if (P->STOP.load()) return;
    // The ticket may already be of a newer hand-off than SEEN: its first job
    // is then of that one, and counted there (SEEN's are all counted).
    const std::uint64_t T = P->TICKET.load(std::memory_order_acquire);
    const int DONE = FIRSTJOB(*P, W, T) + RUNJOBS(*P, EPOCHOF(T));
    if (const int F = fetestexcept(FAULTS)) {
      P->RAISED.fetch_or(F, std::memory_order_relaxed);
      feclearexcept(FAULTS);
    }
    if (DONE > 0) P->DONE.fetch_add(DONE, std::memory_order_release);
  }
}

}  // namespace

int USABLECORES() {
  cpu_set_t SET;
  if (sched_getaffinity(0, sizeof SET, &SET) == 0) return CPU_COUNT(&SET) > 0 ? CPU_COUNT(&SET) : 1;
  const unsigned N = std::thread::hardware_concurrency();
  return N > 0 ? static_cast<int>(N) : 1;
}

namespace {

// Starts or ends workers so that the pool has THREADS; "" when it has, else
// why a thread could not be started (the pool is then left with one thread).
std::string RESIZE(TPOOL& P, int THREADS) {
  if (THREADS == POOLSIZE()) return "";
  P.ENDWORKERS();
  P.YIELD = THREADS > USABLECORES();
  const std::uint32_t EPOCH = EPOCHOF(P.TICKET.load());
  try {
    P.SLOTS.reset(new TSLOT[THREADS]);
    for (int K = 0; K < THREADS; ++K) P.SLOTS[K].TAKEN = EPOCH;
    for (int K = 1; K < THREADS; ++K) P.WORKERS.emplace_back(WORKER, &P, K, EPOCH);
  } catch (const std::system_error& E) {
    P.ENDWORKERS();
    return E.what();
  }
  return "";
}

// The error of a pool that could not be given THREADS.
void RESIZEORFAIL(TPOOL& P, int THREADS) {
  const std::string WHY = RESIZE(P, THREADS);
  if (!WHY.empty())
    RUNERROR("", 0, "a thread for the sums, " + std::to_string(THREADS) + " in all; cannot start one: " + WHY);
}

// How often the size that follows the free cores looks at them.
constexpr std::chrono::milliseconds LOOKEVERY(250);

// The size the free cores ask for: their number over the last interval,
// smoothed with the one before, rounded, and one more, within 1..MOST.
void FOLLOWFREE(TPOOL& P) {
  const auto NOW = std::chrono::steady_clock::now();
  if (NOW - P.LOOKED < LOOKEVERY) return;
  P.LOOKED = NOW;
  // At a hand-off every thread of the pool is running or looking for work.
  const double FREE = P.METER->SINCE(POOLSIZE());
  if (FREE < 0.0) return;
  P.FREE = 0.5 * (P.FREE + FREE);
  const int WANT = std::max(1, std::min(P.MOST, static_cast<int>(P.FREE + 1.5)));
  // A thread that cannot start now (a limit of the address space, say)
  // leaves a smaller pool: the sums are the same on any number.
  if (WANT != POOLSIZE() && !RESIZE(P, WANT).empty()) P.MOST = 1;
}

}  // namespace

void TOPOOLSIZE(int THREADS) {
  TPOOL& P = POOL();
  P.AUTO = false;
  RESIZEORFAIL(P, std::max(1, std::min(THREADS, 256)));
}

void TOPOOLAUTO(int MOST) {
  TPOOL& P = POOL();
  P.MOST = std::max(1, std::min(MOST, 256));
  P.METER = std::make_unique<TFREECORES>();
  P.FREE = TFREECORES::GUESS();
  P.LOOKED = std::chrono::steady_clock::now();
  P.SINCELOOK = 0;
  P.AUTO = true;
  RESIZEORFAIL(P, std::max(1, std::min(P.MOST, static_cast<int>(P.FREE + 1.5))));
}

int POOLSIZE() { return static_cast<int>(POOL().WORKERS.size()) + 1; }

void POOLRUN(int NJOBS, TPOOLJOB JOB, void* CONTEXT) {
  TPOOL& P = POOL();
  if (NJOBS > MOSTJOBS) RUNERROR("", 0, "at most " + std::to_string(MOSTJOBS) + " jobs in one hand-off, got " + std::to_string(NJOBS));
  if (P.AUTO && ++P.SINCELOOK % 16 == 0) FOLLOWFREE(P);
  if (P.WORKERS.empty() || NJOBS <= 1) {
    for (int K = 0; K < NJOBS; ++K) JOB(CONTEXT, K);
    return;
  }
  P.JOB = JOB;
  P.CONTEXT = CONTEXT;
  P.TRAPS.store(fegetexcept(), std::memory_order_relaxed);
  P.RAISED.store(0, std::memory_order_relaxed);
  P.DONE.store(0, std::memory_order_relaxed);
  // The first job of every thread is its own; the others are taken in turn.
  const int FIRSTS = std::min(NJOBS, POOLSIZE());
  const std::uint32_t EPOCH = EPOCHOF(P.TICKET.load(std::memory_order_relaxed)) + 1;
  const std::uint64_t T = std::uint64_t{EPOCH} << 32 | static_cast<std::uint64_t>(NJOBS) << 16 |
                          static_cast<std::uint64_t>(FIRSTS);
  P.TICKET.store(T);
  if (P.SLEEPERS.load() > 0) {
    { std::lock_guard<std::mutex> L(P.M); }
    P.CV.notify_all();
  }
  JOB(CONTEXT, 0);
  int MINE = 1 + RUNJOBS(P, EPOCH);
  // First jobs of workers that are late (asleep, or not given a core).
  for (int W = 1; W < FIRSTS; ++W) MINE += FIRSTJOB(P, W, T);
  for (unsigned I = 1; P.DONE.load(std::memory_order_acquire) + MINE != NJOBS; ++I) {
    _mm_pause();
    if (I % 256 == 0) std::this_thread::yield();
  }
  if (const int F = P.RAISED.load(std::memory_order_relaxed)) feraiseexcept(F);
}
