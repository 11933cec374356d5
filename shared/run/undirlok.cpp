#include "shared/run/undirlok.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "shared/core/unrunerr.h"
#include "shared/files/unreplac.h"

// Notes:
//   flock on a descriptor of the directory: the lock lives in the open
//   directory, not in a file of it, and ends with the process however it
//   ends. A directory renamed away keeps its lock; the runs work in the
//   directory they opened.
TDIRLOCK::TDIRLOCK(const std::string& DIR, bool MUST) {
  const std::string WHERE = DIR == "." ? std::string("this directory") : DIR;
  const int D = open(DIR.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (D < 0) RUNERROR(DIR, 0, std::string("cannot open the directory to lock it (") + std::strerror(errno) + ")");
  if (flock(D, LOCK_EX | LOCK_NB) != 0) {
    const int ERR = errno;
    close(D);
    if (ERR != EWOULDBLOCK) RUNERROR(DIR, 0, std::string("cannot lock the directory (") + std::strerror(ERR) + ")");
    if (!MUST) return;
    RUNERROR("", 0, "another program is working in " + WHERE + "; wait for it to end");
  }
  FD = D;
  try {
    TIDYREPLACEMENTS(DIR);
  } catch (...) {
    close(FD);
    throw;
  }
}

TDIRLOCK::TDIRLOCK(const std::string& DIR) : TDIRLOCK(DIR, true) {}

TDIRLOCK::~TDIRLOCK() {
  if (FD >= 0) close(FD);
}
