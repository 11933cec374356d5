// untmpdir — scratch directories and files for the unit tests of the library.
#pragma once
#include <functional>
#include <string>

#include "shared/unrunerr.h"

// A fresh directory under $TMPDIR (or /tmp), removed with its contents when the object goes.
class TSCRATCHDIR {
 public:
  TSCRATCHDIR();
  ~TSCRATCHDIR();
  TSCRATCHDIR(const TSCRATCHDIR&) = delete;
  TSCRATCHDIR& operator=(const TSCRATCHDIR&) = delete;

  // Path of NAME inside the directory.
  std::string FILE(const std::string& NAME) const { return DIR + "/" + NAME; }
  const std::string& PATH() const { return DIR; }

 private:
  std::string DIR;
};

// Makes DIR the current directory for the life of the object, then returns to the old one.
class TINSIDEDIR {
 public:
  explicit TINSIDEDIR(const std::string& DIR);
  ~TINSIDEDIR();
  TINSIDEDIR(const TINSIDEDIR&) = delete;
  TINSIDEDIR& operator=(const TINSIDEDIR&) = delete;

 private:
  std::string OLD;
};

// Writes TEXT as the whole content of PATH, byte for byte.
void WRITETEXT(const std::string& PATH, const std::string& TEXT);

// Whole content of PATH; "" when it cannot be read.
std::string READTEXT(const std::string& PATH);

// True when PATH exists.
bool EXISTS(const std::string& PATH);

// Runs BODY, which must end with a TRUNERROR, and returns that error.
// A body that returns, or throws anything else, fails the current test
// and yields an error with LINE = -1.
TRUNERROR ERROROF(const std::function<void()>& BODY);
