// undirlok — one program at a time that writes in a working directory.
#pragma once
#include <string>

// An exclusive lock on the files of a directory, held for the life of the
// object: a lock on the directory itself, so that no file of it can be
// removed or replaced to break it. Every program that writes a history,
// the term files or the series record takes it first, so two of them never
// work on the same files at once. Whoever takes it completes a replacement
// that a kill left half done and removes the scratch folders of
// replacements that never committed (TIDYREPLACEMENTS).
class TDIRLOCK {
 public:
  // Takes the lock at once or ends with a RUNERROR when another process
  // holds it; never waits.
  //   Given:  DIR  the directory, which must exist; "." the current one
  explicit TDIRLOCK(const std::string& DIR = ".");
  // The same, but when another process holds the lock the object holds
  // nothing (HELD() is false) instead of ending with an error.
  TDIRLOCK(const std::string& DIR, bool MUST);
  // Releases the lock.
  ~TDIRLOCK();
  TDIRLOCK(const TDIRLOCK&) = delete;
  TDIRLOCK& operator=(const TDIRLOCK&) = delete;

  bool HELD() const { return FD >= 0; }

 private:
  int FD = -1;  // of the directory, while the lock is held
};
