// The free cores: measured from the busy time of the process's cores less
// its own, within 0 and those cores, and only over intervals long enough.
#include "shared/core/unfreecp.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// On one core of its own affinity, a thread that keeps its core busy: what
// it uses is the process's own time, so the free cores stay measurable and
// within 0..1; a look right after the last is too short to tell.
TEST(TFREECORES, WithinTheCoresOfTheAffinityAndNotTooShort) {
  const double GUESS = TFREECORES::GUESS();
  cpu_set_t ALL;
  ASSERT_EQ(sched_getaffinity(0, sizeof ALL, &ALL), 0);
  EXPECT_GE(GUESS, 0.0);
  EXPECT_LE(GUESS, CPU_COUNT(&ALL));
  std::thread T([] {
    cpu_set_t SET;
    sched_getaffinity(0, sizeof SET, &SET);
    int FIRST = 0;
    while (!CPU_ISSET(FIRST, &SET)) ++FIRST;
    CPU_ZERO(&SET);
    CPU_SET(FIRST, &SET);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof SET, &SET), 0);
    TFREECORES F;
    const auto START = std::chrono::steady_clock::now();
    volatile unsigned long SPIN = 0;
    while (std::chrono::steady_clock::now() - START < std::chrono::milliseconds(250)) SPIN = SPIN + 1;
    const double FREE = F.SINCE(1);
    EXPECT_GE(FREE, 0.0);
    EXPECT_LE(FREE, 1.0);
    EXPECT_EQ(F.SINCE(1), -1.0);
  });
  T.join();
}

// Threads that wait for the core are not free cores, though the busy time
// of the core is all the process's own: three spinning threads pinned with
// the measuring one to one core leave it at most 1 - 3 / (cores online)
// (each waiting thread counts in the share of the cores the process may use).
TEST(TFREECORES, ThreadsWaitingForTheCoreAreNotFree) {
  cpu_set_t SET;
  ASSERT_EQ(sched_getaffinity(0, sizeof SET, &SET), 0);
  int FIRST = 0;
  while (!CPU_ISSET(FIRST, &SET)) ++FIRST;
  CPU_ZERO(&SET);
  CPU_SET(FIRST, &SET);
  std::atomic<bool> STOP{false};
  std::vector<std::thread> SPINNERS;
  for (int K = 0; K < 3; ++K)
    SPINNERS.emplace_back([&] {
      pthread_setaffinity_np(pthread_self(), sizeof SET, &SET);
      while (!STOP.load(std::memory_order_relaxed)) {
      }
    });
  double FREE = -1.0;
  std::thread T([&] {
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof SET, &SET), 0);
    TFREECORES F;
    const auto START = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - START < std::chrono::milliseconds(250)) {
    }
    FREE = F.SINCE(1);
  });
  T.join();
  STOP = true;
  for (std::thread& S : SPINNERS) S.join();
  const double ONLINE = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
  EXPECT_GE(FREE, 0.0);
  EXPECT_LE(FREE, std::max(0.0, 1.0 - 3.0 / ONLINE) + 1e-12) << "measured " << FREE;
}

}  // namespace
