/*
 * Keeps one descriptor open for the life of the object and appends each record whole or not at
 * all, as far as the file can be cut back after a failed write.
 */
#include "shared/files/unappend.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/unreadtx.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unwrital.h"

TAPPENDFILE::TAPPENDFILE(const std::string& NAME) : FILENAME(NAME) {
  // Without O_CREAT the flags do not ask for a missing file to be made.
  FD = OPENREGULAR(NAME, O_WRONLY | O_APPEND);
  if (FD < 0) RUNERROR(NAME, 0, std::string("cannot open the file for appending (") + std::strerror(errno) + ")");
}

TAPPENDFILE::~TAPPENDFILE() { close(FD); }

void TAPPENDFILE::CUTBACK(long long SIZE) {
  // A SIZE past the end would lengthen the file with zero bytes instead.
  if (ftruncate(FD, static_cast<off_t>(SIZE)) != 0)
    RUNERROR(FILENAME, 0, std::string("cannot cut the file back (") + std::strerror(errno) + ")");
}

long long TAPPENDFILE::SIZE() const {
  struct stat ST;
  if (fstat(FD, &ST) != 0)
    RUNERROR(FILENAME, 0, std::string("cannot read the file's length (") + std::strerror(errno) + ")");
  return ST.st_size;
}

void TAPPENDFILE::APPEND(const std::string& TEXT) {
  struct stat ST;
  // The length before the write is the mark to return to: if 30 bytes of a record reach a 100-byte
  // file, it is cut from 130 to 100.
  if (fstat(FD, &ST) != 0) RUNERROR(FILENAME, 0, std::string("cannot append (") + std::strerror(errno) + ")");
  if (!WRITEALL(FD, TEXT)) {
    // Saved first, since ftruncate may change errno and hide why the write failed.
    const int ERR = errno;
    if (ftruncate(FD, ST.st_size) != 0) {
      // Nothing more can be done; the message below still names the fault.
    }
    RUNERROR(FILENAME, 0, std::string("cannot append a record (") + std::strerror(ERR) + ")");
  }
}
