#include "shared/run/unrunmai.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fenv.h>
#include <new>
#include <pthread.h>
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
  char LINE[768];
  std::size_t N = 0;
  for (const char* S : {PROGNAME, ": ", PLACEPREFIX(), "floating-point fault: ", KIND, "\n"})
    for (; *S && N < sizeof LINE - 1; ++S) LINE[N++] = *S;
  if (LINE[N - 1] != '\n') LINE[N++] = '\n';
  ssize_t R = write(STDERR_FILENO, LINE, N);
  (void)R;
  _exit(3);
}

// Notes:
//   The signal mask is inherited from the parent process: a trap while
//   SIGFPE is blocked would kill the process without the handler and so
//   without its line, so SIGFPE is unblocked here, before any thread is
//   made (threads take the mask of the thread that makes them).
void TRAPFLOATS() {
  struct sigaction SA;
  std::memset(&SA, 0, sizeof SA);
  SA.sa_sigaction = ONFPE;
  SA.sa_flags = SA_SIGINFO;
  sigaction(SIGFPE, &SA, nullptr);
  sigset_t FPE;
  sigemptyset(&FPE);
  sigaddset(&FPE, SIGFPE);
  pthread_sigmask(SIG_UNBLOCK, &FPE, nullptr);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

// Opens a closed descriptor 0, 1 or 2 on /dev/null; open takes the lowest free one.
void FILLSTANDARDDESCRIPTORS() {
  for (int FD = 0; FD <= 2; ++FD) {
    if (fcntl(FD, F_GETFD) != -1 || errno != EBADF) continue;
    const int R = open("/dev/null", FD == 0 ? O_RDONLY : O_WRONLY);
    if (R != FD) _exit(4);  // without a place for messages nothing else can be reported
  }
}

void PRINTERROR(const char* PROGRAM, const std::string& FILE, long LINE, const std::string& WHAT) {
  std::string S = std::string(PROGRAM) + ": ";
  if (!FILE.empty()) {
    S += FILE;
    if (LINE > 0) S += ", line " + std::to_string(LINE);
    S += ": ";
  }
  S += WHAT;
  std::fprintf(stderr, "%s\n", S.c_str());
}

}  // namespace

void RUNWARNING(const std::string& WHAT) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\n", PROGNAME, WHAT.c_str());
}

int RUNMAIN(const char* PROGRAM, const std::function<void()>& BODY) {
  FILLSTANDARDDESCRIPTORS();
  PROGNAME = PROGRAM;
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  TRAPFLOATS();
  try {
    BODY();
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
      RUNERROR("", 0,
               std::string("expected standard output to take the output (") + std::strerror(errno) + ")");
    return 0;
  } catch (const TRUNERROR& E) {
    std::fflush(stdout);
    PRINTERROR(PROGRAM, E.FILE, E.LINE, E.WHAT);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    PRINTERROR(PROGRAM, "", 0, "out of memory");
  } catch (const std::exception& E) {
    std::fflush(stdout);
    PRINTERROR(PROGRAM, "", 0, std::string("internal error: ") + E.what());
  }
  return 1;
}
