#include "shared/files/unreplac.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "shared/core/unrunerr.h"
#include "shared/files/unwrital.h"

namespace fs = std::filesystem;

const char* const PENDINGFOLDER = ".orbsec-replace";

namespace {

const char* const SCRATCHSTEM = ".orbsec-new-";
// Inside the pending folder: the name of the backup folder, and the folder
// that takes the old files when there is no backup.
const char* const BACKUPNOTE = "@backup";
const char* const DISCARDED = "@old";

[[noreturn]] void FAILED(const fs::path& P, const std::string& WHAT) {
  RUNERROR(P.string(), 0, WHAT + " (" + std::strerror(errno) + ")");
}

void SYNCPATH(const fs::path& P) {
  const int FD = open(P.c_str(), O_RDONLY | O_CLOEXEC);
  if (FD < 0) FAILED(P, "cannot open for syncing");
  const bool OK = fsync(FD) == 0;
  close(FD);
  if (!OK) FAILED(P, "cannot sync");
}

void WRITEWHOLE(const fs::path& P, const std::string& TEXT) {
  const int FD = open(P.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (FD < 0) FAILED(P, "cannot create the file");
  if (!WRITEALL(FD, TEXT)) {
    const int ERR = errno;
    close(FD);
    errno = ERR;
    FAILED(P, "no room to write the file");
  }
  const bool OK = fsync(FD) == 0;
  if (close(FD) != 0 || !OK) FAILED(P, "no room to write the file");
}

std::string READSMALL(const fs::path& P) {
  const int FD = open(P.c_str(), O_RDONLY | O_CLOEXEC);
  if (FD < 0) FAILED(P, "cannot open the file");
  char B[512];
  const ssize_t R = read(FD, B, sizeof B);
  close(FD);
  if (R < 0) FAILED(P, "cannot read the file");
  return std::string(B, static_cast<std::size_t>(R));
}

bool PRESENT(const fs::path& P) {
  struct stat ST;
  return lstat(P.c_str(), &ST) == 0;
}

void MOVE(const fs::path& FROM, const fs::path& TO) {
  if (rename(FROM.c_str(), TO.c_str()) != 0) FAILED(FROM, "cannot move the file to " + TO.string());
}

// A scratch folder that removes itself, with all in it, unless committed.
struct TSCRATCH {
  fs::path PATH;
  bool KEEP = false;
  ~TSCRATCH() {
    std::error_code E;
    if (!KEEP) fs::remove_all(PATH, E);
  }
};

// The steps after the commit; each can be repeated after a kill.
void APPLY(const fs::path& DIR) {
  const fs::path PENDING = DIR / PENDINGFOLDER;
  const std::string BACKUP = READSMALL(PENDING / BACKUPNOTE);
  const fs::path OLD = BACKUP.empty() ? PENDING / DISCARDED : DIR / BACKUP;
  if (mkdir(OLD.c_str(), 0755) != 0 && errno != EEXIST)
    FAILED(OLD, "cannot make the folder for the old files");
  std::vector<std::string> NAMES;
  std::error_code E;
  for (const auto& ENTRY : fs::directory_iterator(PENDING, E)) {
    const std::string NAME = ENTRY.path().filename().string();
    if (NAME != BACKUPNOTE && NAME != DISCARDED) NAMES.push_back(NAME);
  }
  if (E) RUNERROR(PENDING.string(), 0, "a readable folder (" + E.message() + ")");
  std::sort(NAMES.begin(), NAMES.end());
  for (const std::string& NAME : NAMES) {
    // While the new file waits in the pending folder, an old one of its name
    // is still in place or already kept.
    if (PRESENT(DIR / NAME)) {
      MOVE(DIR / NAME, OLD / NAME);
      TESTKILLPOINT("old file moved away");
    }
    MOVE(PENDING / NAME, DIR / NAME);
    TESTKILLPOINT("new file in place");
  }
  SYNCPATH(DIR);
  if (!BACKUP.empty()) SYNCPATH(OLD);
  TESTKILLPOINT("all files in place");
  fs::remove_all(PENDING / DISCARDED, E);
  if (E) RUNERROR((PENDING / DISCARDED).string(), 0, "a folder that can be removed (" + E.message() + ")");
  if (unlink((PENDING / BACKUPNOTE).c_str()) != 0 && errno != ENOENT)
    FAILED(PENDING / BACKUPNOTE, "cannot remove");
  if (rmdir(PENDING.c_str()) != 0) FAILED(PENDING, "cannot remove the finished replacement");
  SYNCPATH(DIR);
}

}  // namespace

void TIDYREPLACEMENTS(const std::string& DIR) {
  FINISHREPLACEMENT(DIR);
  // A scratch folder that cannot be removed (a directory the caller may
  // only read) is harmless: no program reads it.
  std::error_code E;
  for (const auto& ENTRY : fs::directory_iterator(DIR.empty() ? fs::path(".") : fs::path(DIR), E))
    if (ENTRY.path().filename().string().rfind(SCRATCHSTEM, 0) == 0) fs::remove_all(ENTRY.path(), E);
}

bool REPLACEMENTPENDING(const std::string& DIR) {
  return PRESENT((DIR.empty() ? fs::path(".") : fs::path(DIR)) / PENDINGFOLDER);
}

bool SCRATCHPRESENT(const std::string& DIR) {
  std::error_code E;
  for (const auto& ENTRY : fs::directory_iterator(DIR.empty() ? fs::path(".") : fs::path(DIR), E))
    if (ENTRY.path().filename().string().rfind(SCRATCHSTEM, 0) == 0) return true;
  return false;
}

bool FINISHREPLACEMENT(const std::string& DIR) {
  const fs::path D = DIR.empty() ? fs::path(".") : fs::path(DIR);
  if (!PRESENT(D / PENDINGFOLDER)) return false;
  // A kill between the removal of the note and of the folder leaves the folder alone.
  if (!PRESENT(D / PENDINGFOLDER / BACKUPNOTE)) {
    if (rmdir((D / PENDINGFOLDER).c_str()) != 0)
      FAILED(D / PENDINGFOLDER, "cannot remove the finished replacement");
    return true;
  }
  APPLY(D);
  return true;
}

void REPLACEFILE(const std::string& PATH, const std::string& TEXT) {
  const fs::path P(PATH);
  const fs::path DIR = P.has_parent_path() ? P.parent_path() : fs::path(".");
  std::string TEMPLATE = (DIR / ("." + P.filename().string() + ".new-XXXXXX")).string();
  const int FD = mkstemp(TEMPLATE.data());
  if (FD < 0) FAILED(P, "cannot make a file beside the file to replace");
  const fs::path TEMP = TEMPLATE;
  // mkstemp makes the file for its owner alone; the replacement is an
  // ordinary file of the directory.
  const mode_t MASK = umask(0);
  umask(MASK);
  bool OK = fchmod(FD, 0666 & ~MASK) == 0 && WRITEALL(FD, TEXT) && fsync(FD) == 0;
  int ERR = errno;
  if (close(FD) != 0 && OK) OK = false, ERR = errno;
  if (OK && rename(TEMP.c_str(), P.c_str()) == 0) return;
  if (OK) ERR = errno;
  unlink(TEMP.c_str());
  errno = ERR;
  FAILED(P, OK ? "cannot put the file in place" : "cannot write the file");
}

void REPLACEFILES(const std::string& DIR, const TFILESET& FILES, const std::string& BACKUP) {
  const fs::path D = DIR;
  if (!BACKUP.empty() && PRESENT(D / BACKUP))
    RUNERROR((D / BACKUP).string(), 0, "a backup folder not yet there");

  std::string TEMPLATE = (D / (std::string(SCRATCHSTEM) + "XXXXXX")).string();
  if (!mkdtemp(TEMPLATE.data())) FAILED(D, "cannot make a scratch folder in the directory");
  TSCRATCH S{TEMPLATE};
  for (const auto& [NAME, TEXT] : FILES) {
    WRITEWHOLE(S.PATH / NAME, TEXT);
    TESTKILLPOINT("new file written");
  }
  WRITEWHOLE(S.PATH / BACKUPNOTE, BACKUP);
  SYNCPATH(S.PATH);
  TESTKILLPOINT("scratch complete");
  if (rename(S.PATH.c_str(), (D / PENDINGFOLDER).c_str()) != 0)
    FAILED(D / PENDINGFOLDER, "cannot commit the replacement");
  S.KEEP = true;
  SYNCPATH(D);
  TESTKILLPOINT("committed");
  APPLY(D);
}
