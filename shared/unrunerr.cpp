#include "shared/unrunerr.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fenv.h>
#include <unistd.h>

namespace {

const char* PROGNAME = "orb";

// Writes the trap message with async-signal-safe calls only.
void ONFPE(int, siginfo_t* INFO, void*) {
  const char* KIND = "floating-point exception";
  switch (INFO->si_code) {
    case FPE_FLTDIV: KIND = "division by zero"; break;
    case FPE_FLTOVF: KIND = "overflow"; break;
    case FPE_FLTINV: KIND = "invalid operation"; break;
    default: break;
  }
  const char* PARTS[] = {PROGNAME, ": floating-point fault: ", KIND, "\n"};
  for (const char* P : PARTS) {
    ssize_t R = write(STDERR_FILENO, P, std::strlen(P));
    (void)R;
  }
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
