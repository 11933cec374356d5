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
  std::atomic<int> SLEEPERS{0};
  std::atomic<bool> STOP{false};
  // A waiting worker yields its core between looks only when the pool has
  // more threads than usable cores: otherwise each has a core of its own,
  // and a worker that gave it away would come back to work a time slice late.
  bool YIELD = false;
  std::mutex M;
  std::condition_variable CV;
  std::vector<std::thread> WORKERS;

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

void WORKER(TPOOL* P, int W, std::uint32_t SEEN, int EXCEPTS) {
  feclearexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(EXCEPTS);
  for (;;) {
    SEEN = AWAIT(*P, SEEN);
    if (P->STOP.load()) return;
    // The ticket may already be of a newer hand-off than SEEN: its first job
    // is then of that one, and counted there (SEEN's are all counted).
    const std::uint64_t T = P->TICKET.load(std::memory_order_acquire);
    const int DONE = FIRSTJOB(*P, W, T) + RUNJOBS(*P, EPOCHOF(T));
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

void TOPOOLSIZE(int THREADS) {
  TPOOL& P = POOL();
  THREADS = std::max(1, std::min(THREADS, 256));
  if (THREADS == POOLSIZE()) return;
  P.ENDWORKERS();
  P.YIELD = THREADS > USABLECORES();
  const std::uint32_t EPOCH = EPOCHOF(P.TICKET.load());
  try {
    P.SLOTS.reset(new TSLOT[THREADS]);
    for (int K = 0; K < THREADS; ++K) P.SLOTS[K].TAKEN = EPOCH;
    for (int K = 1; K < THREADS; ++K) P.WORKERS.emplace_back(WORKER, &P, K, EPOCH, fegetexcept());
  } catch (const std::system_error& E) {
    P.ENDWORKERS();
    RUNERROR("", 0, "a thread for the sums, " + std::to_string(THREADS) + " in all; cannot start one: " + E.what());
  }
}

int POOLSIZE() { return static_cast<int>(POOL().WORKERS.size()) + 1; }

void POOLRUN(int NJOBS, TPOOLJOB JOB, void* CONTEXT) {
  TPOOL& P = POOL();
  if (NJOBS > MOSTJOBS) RUNERROR("", 0, "at most " + std::to_string(MOSTJOBS) + " jobs in one hand-off, got " + std::to_string(NJOBS));
  if (P.WORKERS.empty() || NJOBS <= 1) {
    for (int K = 0; K < NJOBS; ++K) JOB(CONTEXT, K);
    return;
  }
  P.JOB = JOB;
  P.CONTEXT = CONTEXT;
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
}
