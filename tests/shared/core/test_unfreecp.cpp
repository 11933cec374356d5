// The free cores: measured from the busy time of the process's cores less
// its own, within 0 and those cores, and only over intervals long enough.
#include "shared/core/unfreecp.h"

#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <thread>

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

}  // namespace
