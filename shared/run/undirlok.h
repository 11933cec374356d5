// undirlok — one run at a time in a working directory.
#pragma once
#include <string>

// The name of the lock file in a working directory; it holds nothing.
extern const char* const LOCKFILE;

// An exclusive lock on the histories of a directory, held for the life of
// the object. Every program that reads or writes a history takes it first,
// so two of them never work on the same files at once.
class TDIRLOCK {
 public:
  // Takes the lock at once or ends with a RUNERROR when another process
  // holds it; never waits.
  //   Given:  DIR  the directory, which must exist; "." the current one
  explicit TDIRLOCK(const std::string& DIR = ".");
  // Removes the lock file and releases the lock.
  ~TDIRLOCK();
  TDIRLOCK(const TDIRLOCK&) = delete;
  TDIRLOCK& operator=(const TDIRLOCK&) = delete;

 private:
  std::string PATH;  // of the lock file
  int FD;
};
