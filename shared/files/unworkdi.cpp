/*
 * Lists the fixed names of a working directory and tests files before a run uses them.
 * CHECKOWNFILES compares each target with the names that WORKINGFILES builds. HOLDSHISTORY stands
 * apart and judges one file by its size or its first 4096 bytes.
 */
#include "shared/files/unworkdi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unsecafi.h"
#include "shared/files/unserrec.h"

const std::vector<std::string> HISTORYFILES = {"zearelem.txt", "xearelem.txt", "yearnons.txt",
                                               "yearcheb.txt", "xearnons.txt", "xearcheb.txt"};

namespace {

bool ENDSWITH(const std::string& S, const std::string& TAIL) {
  return S.size() >= TAIL.size() && S.compare(S.size() - TAIL.size(), TAIL.size(), TAIL) == 0;
}

}  // namespace

std::vector<std::string> WORKINGFILES() {
  std::vector<std::string> NAMES = HISTORYFILES;
  NAMES.push_back(SERIESRECORD);
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = 1; J <= MAXIPA; ++J)
      if (I != J) NAMES.push_back(SECTERMFILE(I, J));
  return NAMES;
}

void CHECKOWNFILES(const std::vector<std::string>& TARGETS) {
  const std::vector<std::string> NAMES = WORKINGFILES();
  for (const std::string& T : TARGETS) {
    struct stat A;
    if (stat(T.c_str(), &A) != 0) continue;  // the run's own open reports it
    for (const std::string& OTHER : NAMES) {
      struct stat B;
      // stat follows links, so device and inode agree for hard and symbolic links alike; the
      // target's own name is skipped, as it would match itself.
      if (OTHER != T && stat(OTHER.c_str(), &B) == 0 && A.st_dev == B.st_dev && A.st_ino == B.st_ino)
        RUNERROR(T, 0, "expected a file of its own, found the same file as " + OTHER);
    }
  }
}

bool HOLDSHISTORY(const std::string& PATH) {
  struct stat ST;
  if (stat(PATH.c_str(), &ST) != 0) return false;
  if (ENDSWITH(PATH, "earcheb.txt")) return ST.st_size > 0;
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang.
  const int FD = open(PATH.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (FD < 0) return true;  // unreadable: kept as if it held one
  // A record is 17 lines of at most 79 characters; a line end after the
  // 17th line begins an 18th.
  char B[4096];
  const ssize_t R = read(FD, B, sizeof B);
  close(FD);
  if (R < 0) return true;
  long LINES = 0;
  for (ssize_t K = 0; K < R; ++K) {
    // CR LF counts once, at its LF; a lone CR counts too.
    if (B[K] == '\n' || (B[K] == '\r' && (K + 1 >= R || B[K + 1] != '\n'))) ++LINES;
    if (LINES == 17 && K + 1 < R) return true;
  }
  // 17 lines of 79 characters with CR LF take 1377 bytes, so a full buffer holds more than one
  // record.
  return R == static_cast<ssize_t>(sizeof B);
}
