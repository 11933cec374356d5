// unappend — appending whole records to an existing history file.
#pragma once
#include <string>

// An existing file opened for appending. Each record is written with one
// write and so reaches the file whole; a write that fails part-way is cut
// back, so the file never ends inside a record (also at a file-size limit,
// when SIGXFSZ is ignored as RUNMAIN does).
class TAPPENDFILE {
 public:
  // Opens NAME for appending; a missing or unwritable file, or one that is
  // not a regular file, is an error.
  explicit TAPPENDFILE(const std::string& NAME);
  ~TAPPENDFILE();
  TAPPENDFILE(const TAPPENDFILE&) = delete;
  TAPPENDFILE& operator=(const TAPPENDFILE&) = delete;

  // Appends TEXT as a unit.
  void APPEND(const std::string& TEXT);

  // Cuts the file back to its first SIZE bytes.
  void CUTBACK(long long SIZE);

  // The length of the file, bytes.
  long long SIZE() const;

 private:
  std::string FILENAME;
  int FD;
};
