#include "shared/unrunerr.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fenv.h>
#include <unistd.h>

namespace {

const char* PROGNAME = "orb";

// Set by the first thread that traps.
std::atomic<bool> TRAPPED{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the trap flag must be safe in a signal handler");

// Writes the trap message with async-signal-safe calls only.
// Notes:
//   Threads that share the work of an evaluation may trap at the same time:
//   the first one writes the line, in one write so that nothing comes
//   between its parts, and ends the process; the others wait for that.
void ONFPE(int, siginfo_t* INFO, void*) {
  if (TRAPPED.exchange(true))
    for (;;) pause();
  const char* KIND = "floating-point exception";
  switch (INFO->si_code) {
    case FPE_FLTDIV: KIND = "division by zero"; break;
    case FPE_FLTOVF: KIND = "overflow"; break;
    case FPE_FLTINV: KIND = "invalid operation"; break;
    default: break;
  }
  char LINE[256];
  std::size_t N = 0;
  for (const char* P : {PROGNAME, ": floating-point fault: ", KIND, "\n"})
    for (; *P && N < sizeof LINE - 1; ++P) LINE[N++] = *P;
  if (LINE[N - 1] != '\n') LINE[N++] = '\n';
  ssize_t R = write(STDERR_FILENO, LINE, N);
  (void)R;
  _exit(3);
}

void TRAPFLOATS() {
  struct sigaction SA;
  std::memset(&SA, 0, sizeof SA);
  SA.sa_sigaction = ONFPE;
  SA.sa_flags = SA_SIGINFO;
  sigaction(SIGFPE, &SA, nullptr);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

}  // namespace

void RUNERROR(const std::string& FILE, long LINE, const std::string& WHAT) {
  throw TRUNERROR{FILE, LINE, WHAT};
}

void OUTOFRANGE(long I, long LO, long HI) {
  RUNERROR("", 0, "index " + std::to_string(I) + " outside its bounds " + std::to_string(LO) +
                      ".." + std::to_string(HI));
}

int RUNMAIN(const char* PROGRAM, const std::function<void()>& BODY) {
  PROGNAME = PROGRAM;
  TRAPFLOATS();
  try {
    BODY();
    std::fflush(stdout);
    return 0;
  } catch (const TRUNERROR& E) {
    std::fflush(stdout);
    std::string LINE = std::string(PROGRAM) + ": ";
    if (!E.FILE.empty()) {
      LINE += E.FILE;
      if (E.LINE > 0) LINE += ", line " + std::to_string(E.LINE);
      LINE += ": ";
    }
    LINE += E.WHAT;
    std::fprintf(stderr, "%s\n", LINE.c_str());
    return 1;
  }
}
