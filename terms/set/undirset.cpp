/*
 * Puts a set of files into a directory as one change. An existing directory is handed to
 * REPLACEFILES; a missing one is filled under a scratch name beside the target and renamed only
 * when every file is written. Until that rename succeeds, the scratch directory's destructor
 * removes it when the stack unwinds.
 */
#include "terms/set/undirset.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "shared/core/unrunerr.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory that removes itself, with all in it, unless kept.
struct TSCRATCH {
  fs::path PATH;
  bool KEEP = false;
  ~TSCRATCH() {
    // The error-code form of remove_all reports a failure here instead of throwing out of a
    // destructor.
    std::error_code E;
    if (!KEEP && !PATH.empty()) fs::remove_all(PATH, E);
  }
};

fs::path MAKESCRATCH(const fs::path& WHERE, const std::string& STEM) {
  // mkdtemp replaces the six X in this string in place, so the same string is then the path. The
  // leading dot hides the directory.
  std::string TEMPLATE = (WHERE / ("." + STEM + ".tmp-XXXXXX")).string();
  if (!mkdtemp(TEMPLATE.data()))
    RUNERROR(WHERE.string(), 0, std::string("a writable directory (") + std::strerror(errno) + ")");
  return TEMPLATE;
}

void WRITEWHOLE(const fs::path& P, const std::string& TEXT) {
  std::FILE* F = std::fopen(P.c_str(), "wb");
  if (!F) RUNERROR(P.string(), 0, std::string("a file that can be created (") + std::strerror(errno) + ")");
  const bool OK = std::fwrite(TEXT.data(), 1, TEXT.size(), F) == TEXT.size();
  // The file is closed even after a short write, and the result of the close counts too, because
  // buffered bytes may fail only there.
  if (std::fclose(F) != 0 || !OK)
    RUNERROR(P.string(), 0, std::string("room to write the file (") + std::strerror(errno) + ")");
}

}  // namespace

std::string DIRECTORYPATH(const std::string& DIR) {
  // A lone "/" keeps its slash, so the root does not turn into an empty path.
  std::string D = DIR;
  while (D.size() > 1 && D.back() == '/') D.pop_back();
  return D;
}

void WRITEFILESET(const std::string& DIR, const TFILESET& FILES, const std::string& BACKUP) {
  const fs::path TARGET = fs::path(DIRECTORYPATH(DIR)).lexically_normal();
  std::error_code E;
  const bool EXISTS = fs::exists(TARGET, E);
  if (EXISTS && !fs::is_directory(TARGET, E)) RUNERROR(DIR, 0, "a directory, found another kind of file");
  if (EXISTS) {
    REPLACEFILES(TARGET.string(), FILES, BACKUP);
    return;
  }
  const fs::path PARENT = TARGET.has_parent_path() ? TARGET.parent_path() : fs::path(".");
  TSCRATCH S{MAKESCRATCH(PARENT, TARGET.filename().string())};
  for (const auto& [NAME, TEXT] : FILES) WRITEWHOLE(S.PATH / NAME, TEXT);
  // mkdtemp gives access to the owner alone; the finished directory should be readable by others,
  // like an ordinary one.
  fs::permissions(S.PATH,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  E);
  // The scratch directory shares the target's parent, so this is a rename and not a copy.
  fs::rename(S.PATH, TARGET, E);
  if (E) RUNERROR(DIR, 0, "a directory that can be created (" + E.message() + ")");
  S.KEEP = true;
}

std::string NEWBACKUPNAME(const std::string& DIR) {
  const std::time_t NOW = std::time(nullptr);
  std::tm LOCAL{};
  char B[32];
  if (NOW == static_cast<std::time_t>(-1) || !localtime_r(&NOW, &LOCAL) ||
      std::strftime(B, sizeof B, "backup-%Y%m%d-%H%M%S", &LOCAL) == 0)
    RUNERROR("", 0, "a readable local date and time for the name of the backup folder");
  std::error_code E;
  std::string NAME = B;
  for (int K = 2; fs::exists(fs::path(DIR) / NAME, E); ++K) NAME = std::string(B) + "-" + std::to_string(K);
  return NAME;
}
