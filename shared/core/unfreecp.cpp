/*
 * Estimates free cores from the difference between two samples of busy time, own CPU time and wall
 * time. The constructor stores the core list and the first sample through READ; SINCE takes the
 * next one, compares and stores it as the new start. GUESS uses none of this state and needs no
 * interval.
 */
#include "shared/core/unfreecp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <unistd.h>

namespace {

// Shorter intervals hold too few ticks of /proc/stat (100 a second) to tell.
constexpr double SHORTEST = 0.1;  // seconds

double SECONDSOF(clockid_t CLOCK) {
  timespec T{};
  clock_gettime(CLOCK, &T);
  return static_cast<double>(T.tv_sec) + 1e-9 * static_cast<double>(T.tv_nsec);
}

}  // namespace

TFREECORES::TFREECORES() {
  cpu_set_t SET;
  if (sched_getaffinity(0, sizeof SET, &SET) == 0)
    for (int C = 0; C < CPU_SETSIZE; ++C)
      if (CPU_ISSET(C, &SET)) CPUS.push_back(C);
  long RUNNING = 0;
  GOOD = !CPUS.empty() && READ(BUSY0, OWN0, WALL0, RUNNING);
}

// CPUS is ascending, so one forward pass matches it to the cores' lines. A core without a line
// makes the result false.
bool TFREECORES::READ(double& BUSY, double& OWN, double& WALL, long& RUNNING) const {
  std::FILE* F = std::fopen("/proc/stat", "r");
  if (!F) return false;
  const double TICK = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  char LINE[512];
  BUSY = 0.0;
  std::size_t NEXT = 0, FOUND = 0;
  RUNNING = -1;
  while (std::fgets(LINE, sizeof LINE, F)) {
    if (std::sscanf(LINE, "procs_running %ld", &RUNNING) == 1) break;  // after the cores' lines
    int C = -1;
    unsigned long long U, N, S, I, W, Q, SQ, ST;
    // "cpu" and a number: one core (the line of all cores has none).
    if (std::strncmp(LINE, "cpu", 3) != 0 || LINE[3] < '0' || LINE[3] > '9' ||
        std::sscanf(LINE + 3, "%d %llu %llu %llu %llu %llu %llu %llu %llu", &C, &U, &N, &S, &I, &W, &Q, &SQ, &ST) != 9)
      continue;
    while (NEXT < CPUS.size() && CPUS[NEXT] < C) ++NEXT;
    if (NEXT < CPUS.size() && CPUS[NEXT] == C) {
      BUSY += TICK * static_cast<double>(U + N + S + Q + SQ + ST);
      ++FOUND;
      ++NEXT;
    }
  }
  std::fclose(F);
  OWN = SECONDSOF(CLOCK_PROCESS_CPUTIME_ID);
  WALL = SECONDSOF(CLOCK_MONOTONIC);
  return FOUND == CPUS.size();
}

double TFREECORES::SINCE(int OURS) {
  double BUSY, OWN, WALL;
  long RUNNING;
  // A failed or too early call leaves the old start in place: after calls at 0.06 s and 0.12 s the
  // second measures the whole 0.12 s.
  if (!GOOD || !READ(BUSY, OWN, WALL, RUNNING) || WALL - WALL0 < SHORTEST) return -1.0;
  // For 10 s busy and 6 s our own over 2 s, others held 2 cores. Coarse ticks can make the
  // difference negative, hence the floor of 0.
  const double OTHERS = std::max(0.0, (BUSY - BUSY0) - (OWN - OWN0)) / (WALL - WALL0);
  BUSY0 = BUSY, OWN0 = OWN, WALL0 = WALL;
  const double CORES = static_cast<double>(CPUS.size());
  double FREE = CORES - OTHERS;
  const long ONLINE = sysconf(_SC_NPROCESSORS_ONLN);
  if (RUNNING >= 0 && ONLINE > 0) {
    // With 8 of 16 cores usable, RUNNING 10 and OURS 4, the share is 6 * 0.5 = 3, so at most 5 are
    // free.
    const double WAITING = static_cast<double>(std::max(0L, RUNNING - OURS)) * std::min(1.0, CORES / ONLINE);
    FREE = std::min(FREE, CORES - WAITING);
  }
  return std::clamp(FREE, 0.0, CORES);
}

double TFREECORES::GUESS() {
  cpu_set_t SET;
  const double CORES = sched_getaffinity(0, sizeof SET, &SET) == 0 ? CPU_COUNT(&SET) : 1;
  double LOAD = 0.0;
  const long ONLINE = sysconf(_SC_NPROCESSORS_ONLN);
  if (getloadavg(&LOAD, 1) != 1 || ONLINE <= 0) return CORES;
  // Load 4 on 16 cores with 8 usable gives 6; a load above 16 would go negative and is clamped to
  // 0.
  return std::clamp(CORES * (1.0 - LOAD / static_cast<double>(ONLINE)), 0.0, CORES);
}
