/*
 * Hands out task numbers from one shared atomic counter, so a thread that finishes early takes the
 * next one, and holds failures back until every thread has joined.
 */
#include "terms/series/unparjob.h"

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "shared/core/unrunerr.h"

void PARALLEL(std::size_t N, int JOBS, const std::function<void(std::size_t)>& TASK) {
  if (JOBS < 1) RUNERROR("", 0, "at least one thread");
  std::atomic<std::size_t> NEXT{0};
  std::vector<std::exception_ptr> FAULT(JOBS);
  auto WORK = [&](int W) {
    try {
      for (std::size_t K; (K = NEXT++) < N;) TASK(K);
    } catch (...) {
      FAULT[W] = std::current_exception();
      // Ends the other loops at their next draw; tasks already running still finish.
      NEXT = N;
    }
  };
  std::vector<std::thread> THREADS;
  for (int W = 1; W < JOBS; ++W) THREADS.emplace_back(WORK, W);
  WORK(0);
  for (auto& T : THREADS) T.join();
  for (auto& E : FAULT)
    if (E) std::rethrow_exception(E);
}
