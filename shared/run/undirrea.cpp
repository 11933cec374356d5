#include "shared/run/undirrea.h"

#include <algorithm>
#include <sys/stat.h>
#include <time.h>
#include <utility>

#include "shared/run/undirlok.h"
#include "shared/files/unreplac.h"
#include "shared/core/unrunerr.h"

namespace {

constexpr int WAITSTEPS = 1000;  // of 10 ms: how long a pending replacement may take another program
constexpr int READINGS = 5;      // how often BODY may find its files replaced

// The directory of a path, "." for a bare name.
std::string DIRECTORYOF(const std::string& PATH) {
  const std::size_t SLASH = PATH.rfind('/');
  if (SLASH == std::string::npos) return ".";
  return SLASH == 0 ? "/" : PATH.substr(0, SLASH);
}

// The file a name stands for now: device and inode, (0, 0) when none.
std::pair<dev_t, ino_t> IDENTITY(const std::string& PATH) {
  struct stat ST;
  if (stat(PATH.c_str(), &ST) != 0) return {0, 0};
  return {ST.st_dev, ST.st_ino};
}

void PAUSE() {
  const timespec TEN{0, 10000000};
  nanosleep(&TEN, nullptr);
}

// Leaves DIR without a pending replacement and, where the lock can be had,
// without stale scratch folders.
void SETTLE(const std::string& DIR) {
  for (int K = 0; K < WAITSTEPS; ++K) {
    if (!REPLACEMENTPENDING(DIR) && !SCRATCHPRESENT(DIR)) return;
    const TDIRLOCK LOCK(DIR, false);
    // Taking the lock tidied the directory. A scratch folder while another
    // program holds it is that program's, still being written.
    if (LOCK.HELD() || !REPLACEMENTPENDING(DIR)) return;
    PAUSE();
  }
  RUNERROR(DIR, 0, "expected the replacement of its files by another program to end within 10 s");
}

}  // namespace

// Notes:
//   A replacement moves the files into place between its commit and the
//   removal of the pending folder, and only then. The identities of FILES
//   are taken before the first look for a pending folder and again after
//   the last, so every move of one of them while BODY read falls between
//   the two and shows as a changed identity, or as the pending folder.
void READUNMIXED(const std::vector<std::string>& FILES, const std::function<void()>& BODY) {
  std::vector<std::string> DIRS;
  for (const std::string& F : FILES) DIRS.push_back(DIRECTORYOF(F));
  std::sort(DIRS.begin(), DIRS.end());
  DIRS.erase(std::unique(DIRS.begin(), DIRS.end()), DIRS.end());
  for (int K = 1;; ++K) {
    for (const std::string& D : DIRS) SETTLE(D);
    std::vector<std::pair<dev_t, ino_t>> BEFORE;
    for (const std::string& F : FILES) BEFORE.push_back(IDENTITY(F));
    // A fault found in files that were being replaced (one missing between
    // its two renames, two that do not belong together) counts only if the
    // files stayed.
    bool FAILED = false;
    TRUNERROR FAULT{};
    bool PENDING = std::any_of(DIRS.begin(), DIRS.end(), REPLACEMENTPENDING);
    if (!PENDING) {
      try {
        BODY();
      } catch (const TRUNERROR& E) {
        FAILED = true;
        FAULT = E;
      }
      PENDING = std::any_of(DIRS.begin(), DIRS.end(), REPLACEMENTPENDING);
    }
    bool SAME = !PENDING;
    for (std::size_t I = 0; SAME && I < FILES.size(); ++I) SAME = IDENTITY(FILES[I]) == BEFORE[I];
    if (SAME && FAILED) throw FAULT;
    if (SAME) return;
    if (K == READINGS)
      RUNERROR(DIRS.front(), 0,
               "expected its files to stay while they were read, found them replaced " + std::to_string(K) +
                   " times");
  }
}
