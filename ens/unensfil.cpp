/*
 * Reads the small text files of an ensemble whole and takes them apart: text into lines, lines
 * into words, a word into a finite real. Replacing a file clears its old leftovers first. Nothing
 * is kept between calls.
 */
#include "ens/unensfil.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "shared/core/unrunerr.h"
#include "shared/files/unreadtx.h"
#include "shared/files/unreplac.h"

std::string READWHOLE(const std::string& PATH, bool MISSING) {
  const int FD = OPENREGULAR(PATH, O_RDONLY);
  if (FD < 0 && errno == ENOENT && MISSING) return "";
  if (FD < 0) RUNERROR(PATH, 0, std::string("cannot be opened (") + std::strerror(errno) + ")");
  std::string S;
  char B[1 << 16];
  for (;;) {
    const ssize_t R = read(FD, B, sizeof B);
    if (R < 0 && errno == EINTR) continue;
    if (R < 0) {
      // close may change errno, so the cause is kept for the message first.
      const int E = errno;
      close(FD);
      RUNERROR(PATH, 0, std::string("cannot be read (") + std::strerror(E) + ")");
    }
    if (R == 0) break;
    S.append(B, static_cast<std::size_t>(R));
  }
  close(FD);
  return S;
}

std::vector<std::string> LINESOF(const std::string& TEXT) {
  std::vector<std::string> L;
  std::size_t AT = 0;
  while (AT < TEXT.size()) {
    std::size_t E = AT;
    while (E < TEXT.size() && TEXT[E] != '\n' && TEXT[E] != '\r') ++E;
    L.push_back(TEXT.substr(AT, E - AT));
    // CR LF is one line end but LF LF is two, so a blank line between two others comes out as an
    // empty string.
    if (E < TEXT.size() && TEXT[E] == '\r') {
      ++E;
      if (E < TEXT.size() && TEXT[E] == '\n') ++E;
    } else if (E < TEXT.size()) {
      ++E;
    }
    AT = E;
  }
  return L;
}

std::vector<std::string> WORDSOF(const std::string& LINE) {
  std::vector<std::string> W;
  std::size_t AT = 0;
  while (AT < LINE.size()) {
    while (AT < LINE.size() && LINE[AT] == ' ') ++AT;
    std::size_t E = AT;
    while (E < LINE.size() && LINE[E] != ' ') ++E;
    if (E > AT) W.push_back(LINE.substr(AT, E - AT));
    AT = E;
  }
  return W;
}

bool REALWORD(const std::string& WORD, long double& X) {
  if (WORD.empty()) return false;
  char* END = nullptr;
  X = std::strtold(WORD.c_str(), &END);
  // strtold stops at the first character it cannot use, so 1.5x fails at the x; inf, nan and an
  // overflowing 1e9999 are read to their end and refused as not finite.
  return *END == '\0' && std::isfinite(X);
}

void REPLACEOWN(const std::string& PATH, const std::string& TEXT) {
  namespace fs = std::filesystem;
  const fs::path P(PATH);
  const fs::path DIR = P.has_parent_path() ? P.parent_path() : fs::path(".");
  // For state.txt the leftovers begin with .state.txt.new-; one that cannot be removed is passed
  // over.
  const std::string STEM = "." + P.filename().string() + ".new-";
  std::error_code E;
  for (const auto& F : fs::directory_iterator(DIR, E))
    if (F.path().filename().string().rfind(STEM, 0) == 0) fs::remove(F.path(), E);
  REPLACEFILE(PATH, TEXT);
}
