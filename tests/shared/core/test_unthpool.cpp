// The thread pool: every job once per hand-off, on several threads, no
// thread left behind when the size changes, traps armed in every worker.
#include "shared/core/unthpool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fenv.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "shared/core/unstatus.h"
#include "shared/run/unrunmai.h"

namespace {

// Threads of this process, from /proc/self/task.
int PROCESSTHREADS() {
  DIR* D = opendir("/proc/self/task");
  if (!D) return -1;
  int N = 0;
  while (const dirent* E = readdir(D))
    if (E->d_name[0] != '.') ++N;
  closedir(D);
  return N;
}

// The threads of this process once they are WANT, waiting up to a second: a
// joined thread may stay listed for a moment after it has ended.
int SETTLEDTHREADS(int WANT) {
  int N = PROCESSTHREADS();
  for (int K = 0; K < 1000 && N != WANT; ++K) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    N = PROCESSTHREADS();
  }
  return N;
}

struct TCOUNTS {
  std::vector<std::atomic<int>> RUNS;
  explicit TCOUNTS(int N) : RUNS(N) {}
};

void COUNTJOB(void* C, int K) { static_cast<TCOUNTS*>(C)->RUNS[K].fetch_add(1); }

// Many hand-offs in a row, with more and fewer jobs than threads: each job
// runs exactly once per hand-off, whatever the thread count.
TEST(POOLRUN, EveryJobRunsOncePerHandOff) {
  for (int THREADS : {1, 2, 3, 8}) {
    TOPOOLSIZE(THREADS);
    EXPECT_EQ(POOLSIZE(), THREADS);
    for (int JOBS : {0, 1, 2, 7, 8, 150}) {
      TCOUNTS C(JOBS);
      for (int R = 0; R < 300; ++R) POOLRUN(JOBS, COUNTJOB, &C);
      for (int K = 0; K < JOBS; ++K) ASSERT_EQ(C.RUNS[K].load(), 300) << THREADS << " threads, job " << K;
    }
  }
  TOPOOLSIZE(1);
}

// Jobs that wait for one another can only finish if they run at the same time.
struct TMEET {
  std::atomic<int> ARRIVED{0};
  std::atomic<bool> MET{true};
};

void MEETJOB(void* C, int) {
  TMEET& M = *static_cast<TMEET*>(C);
  M.ARRIVED.fetch_add(1);
  const auto START = std::chrono::steady_clock::now();
  while (M.ARRIVED.load() < 3)
    if (std::chrono::steady_clock::now() - START > std::chrono::seconds(20)) {
      M.MET = false;
      return;
    }
}

TEST(POOLRUN, JobsRunOnSeveralThreadsAtOnce) {
  TOPOOLSIZE(3);
  TMEET M;
  POOLRUN(3, MEETJOB, &M);
  EXPECT_TRUE(M.MET) << "three jobs did not run at the same time on a pool of three";
  // The pool's threads sleep after a while without work and still take the next one.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  TMEET AGAIN;
  POOLRUN(3, MEETJOB, &AGAIN);
  EXPECT_TRUE(AGAIN.MET);
  TOPOOLSIZE(1);
}

// A process that makes run after run resizes or keeps its pool, never gains threads.
TEST(TOPOOLSIZE, ChangingTheSizeLeavesNoThreadBehind) {
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "ThreadSanitizer starts a thread of its own once the process has two, which the count would take "
                  "for a worker left behind";
#endif
  TOPOOLSIZE(1);
  const int BEFORE = PROCESSTHREADS();
  for (int R = 0; R < 20; ++R) {
    TOPOOLSIZE(R % 2 ? 6 : 3);
    EXPECT_EQ(SETTLEDTHREADS(BEFORE + (R % 2 ? 5 : 2)), BEFORE + (R % 2 ? 5 : 2));
    TOPOOLSIZE(R % 2 ? 6 : 3);  // the same size again: the same threads
    EXPECT_EQ(SETTLEDTHREADS(BEFORE + (R % 2 ? 5 : 2)), BEFORE + (R % 2 ? 5 : 2));
  }
  TOPOOLSIZE(0);
  EXPECT_EQ(POOLSIZE(), 1);
  EXPECT_EQ(SETTLEDTHREADS(BEFORE), BEFORE);
  EXPECT_GE(USABLECORES(), 1);
}

// The size that follows the free cores: hand-offs over more than two of
// its looks still run every job once, its threads stay within 1 and the
// bound and the usable cores, and a fixed size ends it.
TEST(TOPOOLAUTO, EveryJobRunsOnceWhileTheSizeFollowsTheFreeCores) {
  TOPOOLSIZE(1);
  const int BEFORE = PROCESSTHREADS();
  const int MOST = std::min(4, USABLECORES());
  TOPOOLAUTO(MOST);
  TCOUNTS C(40);
  long HANDOFFS = 0;
  const auto START = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - START < std::chrono::milliseconds(700)) {
    POOLRUN(40, COUNTJOB, &C);
    ++HANDOFFS;
    ASSERT_GE(POOLSIZE(), 1);
    ASSERT_LE(POOLSIZE(), MOST);
  }
  for (int K = 0; K < 40; ++K) ASSERT_EQ(C.RUNS[K].load(), HANDOFFS) << "job " << K;
  TOPOOLSIZE(2);
  for (int R = 0; R < 2000; ++R) POOLRUN(40, COUNTJOB, &C);
  EXPECT_EQ(POOLSIZE(), 2) << "a fixed size stays";
  TOPOOLSIZE(1);
#ifndef __SANITIZE_THREAD__  // ThreadSanitizer's own thread would count as one left behind
  EXPECT_EQ(SETTLEDTHREADS(BEFORE), BEFORE);
#endif
}

// A job on a worker divides by zero once a worker has taken one; the caller
// waits for that, so the fault cannot happen on the caller's thread.
std::atomic<bool> WORKERSTARTED{false};
std::thread::id CALLER;
volatile long double ZERO = 0.0L;

void FAULTJOB(void*, int) {
  if (std::this_thread::get_id() != CALLER) {
    WORKERSTARTED = true;
    ZERO = 1.0L / ZERO;
    return;
  }
  const auto START = std::chrono::steady_clock::now();
  while (!WORKERSTARTED && std::chrono::steady_clock::now() - START < std::chrono::seconds(20)) {
  }
}

TEST(POOLRUNDeathTest, AFaultInAWorkerEndsTheProcessWithTheCallersMessage) {
  EXPECT_EXIT(std::exit(RUNMAIN("prog",
                                [] {
                                  CALLER = std::this_thread::get_id();
                                  TOPOOLSIZE(3);
                                  POOLRUN(3, FAULTJOB, nullptr);
                                })),
              ::testing::ExitedWithCode(3), "^prog: floating-point fault: division by zero\n$");
}

// Four jobs that meet, so each of the four threads runs one, note the traps armed there.
struct TMASKS {
  TMEET M;
  int MASK[4];
};

void MASKJOB(void* C, int K) {
  TMASKS& T = *static_cast<TMASKS*>(C);
  T.MASK[K] = fegetexcept();
  MEETJOB(&T.M, K);
}

// At each hand-off the workers arm what the caller has armed then, and no
// more, whatever it had armed when it sized the pool.
TEST(POOLRUN, WorkersTakeTheCallersTrapsOfEachHandOff) {
  const int OLD = fegetexcept();
  const int FAULTS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);  // a flag raised earlier would trap at once
  feenableexcept(FAULTS);
  TOPOOLSIZE(1);
  TOPOOLSIZE(4);
  for (int ARMED : {0, FAULTS, FE_DIVBYZERO, FAULTS}) {
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(ARMED);
    TMASKS T;
    T.M.ARRIVED = -1;  // all four must arrive
    POOLRUN(4, MASKJOB, &T);
    EXPECT_TRUE(T.M.MET);
    for (int S : T.MASK) EXPECT_EQ(S, ARMED);
  }
  TOPOOLSIZE(1);
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(OLD);
}

// Four jobs that meet, so that each thread runs one; those off the caller
// divide by zero.
void WORKERFAULTJOB(void* C, int K) {
  MEETJOB(C, K);
  if (std::this_thread::get_id() != CALLER) {
    volatile long double QUOTIENT = 1.0L / ZERO;  // each thread its own, so that they do not race
    (void)QUOTIENT;
  }
}

// A program traps its faults; a fault in a worker's job run under TRYRUN
// comes back as the caller's status instead of ending the process, and the
// caller traps again afterwards.
TEST(POOLRUN, AFaultInAWorkerUnderTryrunIsTheStatus) {
  const int OLD = fegetexcept();
  const int FAULTS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FAULTS);
  CALLER = std::this_thread::get_id();
  TOPOOLSIZE(4);
  TMEET M;
  M.ARRIVED = -1;
  const TSTATUS S = TRYRUN([&M] { POOLRUN(4, WORKERFAULTJOB, &M); });
  EXPECT_TRUE(M.MET);
  EXPECT_EQ(S.ENDING, TENDING::FLOATFAULT);
  EXPECT_EQ(S.ERROR.WHAT, "floating-point fault: division by zero");
  EXPECT_EQ(fegetexcept(), FAULTS);
  EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
  TOPOOLSIZE(1);
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(OLD);
}

}  // namespace
