#include "shared/run/undirlok.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/core/unrunerr.h"

const char* const LOCKFILE = ".orblock";

namespace {

// Closes FD and ends with the system's reason ERR.
[[noreturn]] void LOCKFAULT(const std::string& PATH, int FD, const char* WHAT, int ERR) {
  if (FD >= 0) close(FD);
  RUNERROR(PATH, 0, std::string(WHAT) + " the lock file of the directory (" + std::strerror(ERR) + ")");
}

}  // namespace

// Notes:
//   The holder removes the file before it lets go. A process that opened the
//   old file and gets its lock only afterwards finds the name gone or naming
//   a newer file, and starts again with whatever the name is now; so the
//   lock that counts is always that of the file the name stands for.
TDIRLOCK::TDIRLOCK(const std::string& DIR) : PATH(DIR == "." ? LOCKFILE : DIR + "/" + LOCKFILE) {
  for (;;) {
    FD = open(PATH.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (FD < 0) LOCKFAULT(PATH, -1, "cannot open", errno);
    if (flock(FD, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) LOCKFAULT(PATH, FD, "cannot lock", errno);
      close(FD);
      RUNERROR("", 0, "another run is working in " + (DIR == "." ? std::string("this directory") : DIR) +
                          " (it holds " + PATH + "); wait for it to end");
    }
    struct stat HELD, NAMED;
    if (fstat(FD, &HELD) != 0) LOCKFAULT(PATH, FD, "cannot inspect", errno);
    if (stat(PATH.c_str(), &NAMED) == 0) {
      if (NAMED.st_dev == HELD.st_dev && NAMED.st_ino == HELD.st_ino) return;
    } else if (errno != ENOENT) {
      LOCKFAULT(PATH, FD, "cannot inspect", errno);
    }
    close(FD);
  }
}

TDIRLOCK::~TDIRLOCK() {
  unlink(PATH.c_str());
  close(FD);
}
