/*
 * Puts several texts into a directory by writing them all to a scratch directory first and
 * renaming them afterwards. The scratch directory lies beside or inside the target, so that
 * renames and hard links stay on one file system. WRITEFILESET touches the target's own files only
 * once each text is written in full, and undoes finished renames when a later one fails.
 */
#include "terms/undirset.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "shared/unrunerr.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory that removes itself, with all in it, unless kept.
struct TSCRATCH {
  fs::path PATH;
  bool KEEP = false;
  ~TSCRATCH() {
    std::error_code E;
    if (!KEEP && !PATH.empty()) fs::remove_all(PATH, E);
  }
};

fs::path MAKESCRATCH(const fs::path& WHERE, const std::string& STEM) {
  // mkdtemp replaces the six X in place, so TEMPLATE is first the pattern and then the name
  // returned.
  std::string TEMPLATE = (WHERE / ("." + STEM + ".tmp-XXXXXX")).string();
  if (!mkdtemp(TEMPLATE.data()))
    RUNERROR(WHERE.string(), 0, std::string("a writable directory (") + std::strerror(errno) + ")");
  return TEMPLATE;
}

void WRITEWHOLE(const fs::path& P, const std::string& TEXT) {
  std::FILE* F = std::fopen(P.c_str(), "wb");
  if (!F) RUNERROR(P.string(), 0, std::string("a file that can be created (") + std::strerror(errno) + ")");
  const bool OK = std::fwrite(TEXT.data(), 1, TEXT.size(), F) == TEXT.size();
  // Buffered bytes may reach the disk only in fclose, so its result counts too; it comes first in
  // the condition so that F is closed even after a short write.
  if (std::fclose(F) != 0 || !OK)
    RUNERROR(P.string(), 0, std::string("room to write the file (") + std::strerror(errno) + ")");
}

}  // namespace

void WRITEFILESET(const std::string& DIR, const std::vector<std::pair<std::string, std::string>>& FILES) {
  const fs::path TARGET = fs::path(DIR).lexically_normal();
  std::error_code E;
  const bool EXISTS = fs::exists(TARGET, E);
  if (EXISTS && !fs::is_directory(TARGET, E)) RUNERROR(DIR, 0, "a directory, found another kind of file");
  if (!EXISTS) {
    fs::path PARENT = TARGET.has_parent_path() ? TARGET.parent_path() : fs::path(".");
    TSCRATCH S{MAKESCRATCH(PARENT, TARGET.filename().string())};
    for (const auto& [NAME, TEXT] : FILES) WRITEWHOLE(S.PATH / NAME, TEXT);
    // mkdtemp creates with mode 0700, which the rename would carry over to TARGET; this widens it
    // to 0755.
    fs::permissions(S.PATH, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec, E);
    fs::rename(S.PATH, TARGET, E);
    if (E) RUNERROR(DIR, 0, "a directory that can be created (" + E.message() + ")");
    S.KEEP = true;
    return;
  }
  TSCRATCH S{MAKESCRATCH(TARGET, "new")};
  for (const auto& [NAME, TEXT] : FILES) WRITEWHOLE(S.PATH / NAME, TEXT);
  // Keep the old files until all new ones are in place.
  std::vector<bool> HADOLD;
  for (const auto& F : FILES) {
    const fs::path OLD = TARGET / F.first;
    const bool HAS = fs::exists(OLD, E);
    if (HAS) {
      // The link keeps the old contents reachable once the rename below takes over the name. OLD
      // itself stays in place until then, so an error here has nothing to undo.
      fs::create_hard_link(OLD, S.PATH / (F.first + ".old"), E);
      if (E) RUNERROR(OLD.string(), 0, "a file that can be replaced (" + E.message() + ")");
    }
    HADOLD.push_back(HAS);
  }
  for (std::size_t K = 0; K < FILES.size(); ++K) {
    fs::rename(S.PATH / FILES[K].first, TARGET / FILES[K].first, E);
    if (!E) continue;
    const std::string WHY = E.message();
    // If K = 2 fails, files 0 and 1 are undone; file 2 was never replaced.
    for (std::size_t U = 0; U < K; ++U) {
      std::error_code IGNORE;
      const fs::path T = TARGET / FILES[U].first;
      if (HADOLD[U])
        fs::rename(S.PATH / (FILES[U].first + ".old"), T, IGNORE);
      else
        fs::remove(T, IGNORE);
    }
    RUNERROR((TARGET / FILES[K].first).string(), 0, "a file that can be replaced (" + WHY + ")");
  }
}
