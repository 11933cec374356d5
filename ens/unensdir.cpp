/*
 * Builds the folder of an ensemble under a temporary name and renames it once it is complete, so a
 * run that stops halfway leaves nothing under the final name. The shared files are written once
 * into the data set's folder and hard-linked into the members' folders, or copied where links are
 * not to be had. Files are synced as they are written, and folders after their contents.
 * CHECKMEMBERTERMS later compares a member's shared files with those of the data set.
 */
#include "ens/unensdir.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "ens/unensacc.h"
#include "ens/unensfil.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/files/unsecafi.h"
#include "shared/files/unserrec.h"
#include "shared/files/unwrital.h"

namespace fs = std::filesystem;

namespace {

// The files that every member shares: the term files and the series record.
std::vector<std::string> SHAREDFILES() {
  std::vector<std::string> F;
  for (int I = 1; I <= MAXIPA; ++I)
    for (int J = 1; J <= MAXIPA; ++J)
      if (I != J) F.push_back(SECTERMFILE(I, J));
  // Both orders of a pair are listed, since each planet has its own file for the other.
  F.push_back(SERIESRECORD);
  return F;
}

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void FAILED(const std::string& PATH, const char* WHAT) {
  RUNERROR(PATH, 0, std::string(WHAT) + " (" + std::strerror(errno) + ")");
}

void WRITENEW(const std::string& PATH, const std::string& TEXT) {
  // O_EXCL makes an existing file an error, so nothing is overwritten.
  const int FD = open(PATH.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (FD < 0) FAILED(PATH, "cannot be made");
  const bool GOOD = WRITEALL(FD, TEXT) && fsync(FD) == 0;
  // close may change errno, which FAILED still needs for its message.
  const int E = errno;
  close(FD);
  errno = E;
  if (!GOOD) FAILED(PATH, "cannot be written");
}

// Syncing a file does not secure its name in the folder; the folder needs an fsync of its own.
void SYNCDIR(const std::string& PATH) {
  const int FD = open(PATH.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FD < 0 || fsync(FD) != 0) FAILED(PATH, "cannot be synced");
  close(FD);
}

void MAKEFOLDER(const std::string& PATH) {
  if (mkdir(PATH.c_str(), 0755) != 0) FAILED(PATH, "cannot be made");
}

// A member's history files with its start, as orbinit writes them.
void WRITEHISTORY(const std::string& DIR, const TMEMBERSTART& S) {
  WRITENEW(DIR + "/zearelem.txt", S.ELEMENTS);
  WRITENEW(DIR + "/xearelem.txt", S.ELEMENTS);
  WRITENEW(DIR + "/yearnons.txt", S.STATE);
  WRITENEW(DIR + "/yearcheb.txt", "");
  WRITENEW(DIR + "/xearnons.txt", S.STATE);
  WRITENEW(DIR + "/xearcheb.txt", "");
}

bool SAMEFILE(const std::string& A, const std::string& B) {
  // The same device and inode mean two names of one file; a failed stat counts as different.
  struct stat X, Y;
  return stat(A.c_str(), &X) == 0 && stat(B.c_str(), &Y) == 0 && X.st_dev == Y.st_dev && X.st_ino == Y.st_ino;
}

}  // namespace

std::string MEMBERFOLDER(long K, long MEMBERS) {
  // Wide enough for the highest number, with at least four digits: of 20000 members the last is
  // 19999, so member 7 is member00007. The min below keeps the unsigned subtraction from wrapping
  // when K has more digits than that.
  const std::size_t WIDTH = std::max<std::size_t>(4, std::to_string(std::max(0L, MEMBERS - 1)).size());
  std::string N = std::to_string(K);
  return "member" + std::string(WIDTH - std::min(WIDTH, N.size()), '0') + N;
}

std::string ELEMENTFILEOF(int SENSE) { return SENSE > 0 ? "zearelem.txt" : "xearelem.txt"; }

void MAKEENSEMBLE(const std::string& DIR, const std::string& FROM, const std::string& RECORD,
                  const std::vector<TMEMBERSTART>& STARTS) {
  const fs::path TARGET(DIR);
  const fs::path PARENT = TARGET.has_parent_path() ? TARGET.parent_path() : fs::path(".");
  // Lies beside the target because rename cannot cross file systems; for runs/a and process 12 it
  // is runs/.a.making-12.
  const std::string MAKING = (PARENT / ("." + TARGET.filename().string() + ".making-" + std::to_string(getpid()))).string();
  try {
    MAKEFOLDER(MAKING);
    const std::string DATA = MAKING + "/" + DATASETFOLDER;
    MAKEFOLDER(DATA);
    const std::vector<std::string> SHARED = SHAREDFILES();
    for (const std::string& F : SHARED) WRITENEW(DATA + "/" + F, READWHOLE(FROM + "/" + F));
    // The data set's folder gets the start of member 0, so STARTS must not be empty.
    WRITEHISTORY(DATA, STARTS[0]);
    SYNCDIR(DATA);
    const long MEMBERS = static_cast<long>(STARTS.size());
    for (long K = 0; K < MEMBERS; ++K) {
      const std::string M = MAKING + "/" + MEMBERFOLDER(K, MEMBERS);
      MAKEFOLDER(M);
      for (const std::string& F : SHARED)
        if (link((DATA + "/" + F).c_str(), (M + "/" + F).c_str()) != 0) {
          // These errors mean that the file system cannot link here or that the file has too many
          // links, and a copy will do; others end the making.
          if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != ENOTSUP) FAILED(M + "/" + F, "cannot be linked");
          WRITENEW(M + "/" + F, READWHOLE(DATA + "/" + F));
        }
      WRITEHISTORY(M, STARTS[static_cast<std::size_t>(K)]);
      WRITENEW(M + "/" + ACCOUNTFILE, "");
      SYNCDIR(M);
    }
    WRITENEW(MAKING + "/" + ENSEMBLERECORD, RECORD);
    SYNCDIR(MAKING);
    // Comes after the syncs, so that the final name does not appear before its contents are on
    // disk.
    if (rename(MAKING.c_str(), DIR.c_str()) != 0) FAILED(DIR, "cannot be made");
    SYNCDIR(PARENT.string());
  } catch (...) {
    std::error_code E;
    // With an error code remove_all does not throw for file system errors, so the first fault is
    // the one passed on. If the rename has already happened, there is nothing left under this name
    // to remove.
    fs::remove_all(MAKING, E);
    throw;
  }
}

void CHECKMEMBERTERMS(const std::string& DIR, const std::string& MEMBER) {
  for (const std::string& F : SHAREDFILES()) {
    const std::string OURS = DIR + "/" + DATASETFOLDER + "/" + F, THEIRS = DIR + "/" + MEMBER + "/" + F;
    // A linked file needs no reading; a copy is compared byte by byte.
    if (SAMEFILE(OURS, THEIRS)) continue;
    if (READWHOLE(THEIRS) != READWHOLE(OURS))
      RUNERROR(THEIRS, 0,
               "expected the file of the ensemble's data set (" + std::string(DATASETFOLDER) + "/" + F +
                   "), found another: the member's data set is not the ensemble's");
  }
}
