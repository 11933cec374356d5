/*
 * Loads a whole regular file into memory, then hands out numbers, characters and lines from it.
 * The constructor does all the reading, so later calls only move POS through TEXT and cannot meet
 * a read error. Numbers are cut out by TOKEN and checked for spelling before they are converted.
 * PASSLINEEND is where lines are counted, which keeps the line that FAULT reports in step with
 * POS.
 */
#include "shared/unreadtx.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fenv.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/unrunerr.h"

namespace {

bool ISDIGIT(char C) { return C >= '0' && C <= '9'; }

// [+-] digits [. digits] | [+-] [digits] . digits, then optional [eE][+-]digits.
bool ISDECIMAL(const std::string& S) {
  // Checking the whole spelling keeps out forms that strtold itself would take, such as "inf",
  // "nan" and hexadecimal, and numbers with trailing characters.
  std::size_t I = 0, N = S.size();
  if (I < N && (S[I] == '+' || S[I] == '-')) ++I;
  std::size_t MANTISSA = 0;
  while (I < N && ISDIGIT(S[I])) ++I, ++MANTISSA;
  if (I < N && S[I] == '.') {
    ++I;
    while (I < N && ISDIGIT(S[I])) ++I, ++MANTISSA;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
  // "+" do not.
  if (MANTISSA == 0) return false;
  if (I < N && (S[I] == 'e' || S[I] == 'E')) {
    ++I;
    if (I < N && (S[I] == '+' || S[I] == '-')) ++I;
    std::size_t EXPDIGITS = 0;
    while (I < N && ISDIGIT(S[I])) ++I, ++EXPDIGITS;
    if (EXPDIGITS == 0) return false;
  }
  return I == N;
}

// What a file that is not a regular file is, for messages.
std::string FILEKIND(mode_t MODE) {
  if (S_ISDIR(MODE)) return "a directory";
  if (S_ISFIFO(MODE)) return "a FIFO";
  if (S_ISCHR(MODE) || S_ISBLK(MODE)) return "a device";
  if (S_ISSOCK(MODE)) return "a socket";
  return "a file of another kind";
}

bool ISINTEGER(const std::string& S) {
  std::size_t I = (!S.empty() && (S[0] == '+' || S[0] == '-')) ? 1 : 0;
  if (I == S.size()) return false;
  for (; I < S.size(); ++I)
    if (!ISDIGIT(S[I])) return false;
  return true;
}

}  // namespace

int OPENREGULAR(const std::string& NAME, int FLAGS) {
  // Without O_NONBLOCK a FIFO would block the open until a writer comes.
  const int FD = open(NAME.c_str(), FLAGS | O_NONBLOCK | O_CLOEXEC);
  struct stat ST;
  if (FD < 0) {
    // A directory or a FIFO without reader cannot even be opened for writing.
    const int ERR = errno;
    if (stat(NAME.c_str(), &ST) == 0 && !S_ISREG(ST.st_mode))
      RUNERROR(NAME, 0, "expected a regular file, found " + FILEKIND(ST.st_mode));
    // The stat call may have changed errno, and the caller builds its message from the failure of
    // open.
    errno = ERR;
    return FD;
  }
  // Asks about the open descriptor, not the name, so the answer holds for the file actually opened
  // even if the name now points elsewhere.
  const bool KNOWN = fstat(FD, &ST) == 0;
  if (!KNOWN || !S_ISREG(ST.st_mode)) {
    close(FD);
    RUNERROR(NAME, 0,
             "expected a regular file, found " +
                 (KNOWN ? FILEKIND(ST.st_mode) : std::string("a file of unknown kind")));
  }
  // O_NONBLOCK was needed only for the open; the caller gets a descriptor in blocking mode.
  fcntl(FD, F_SETFL, fcntl(FD, F_GETFL) & ~O_NONBLOCK);
  return FD;
}

TTEXTIN::TTEXTIN(const std::string& NAME) : FILENAME(NAME) {
  const int FD = OPENREGULAR(NAME, O_RDONLY);
  if (FD < 0)
    RUNERROR(NAME, 0,
             "cannot open the file for reading" +
                 (errno == ENOENT ? std::string() : " (" + std::string(std::strerror(errno)) + ")"));
  char BUFFER[1 << 16];
  for (;;) {
    const ssize_t R = read(FD, BUFFER, sizeof BUFFER);
    if (R < 0 && errno == EINTR) continue;
    if (R < 0) {
      // Saved first because close may overwrite errno.
      const int ERR = errno;
      close(FD);
      RUNERROR(NAME, 0, std::string("cannot read the file (") + std::strerror(ERR) + ")");
    }
    if (R == 0) break;
    TEXT.append(BUFFER, static_cast<std::size_t>(R));
  }
  close(FD);
}

void TTEXTIN::FAULT(const std::string& WHAT) const { RUNERROR(FILENAME, LINENO, WHAT); }

bool TTEXTIN::ATLINEEND() const { return POS < TEXT.size() && (TEXT[POS] == '\n' || TEXT[POS] == '\r'); }

// Must be called only at a line end, since it reads TEXT[POS] unchecked. CR LF is passed as a pair
// and counts as one line, as does a lone CR or LF.
void TTEXTIN::PASSLINEEND() {
  if (TEXT[POS] == '\r' && POS + 1 < TEXT.size() && TEXT[POS + 1] == '\n') ++POS;
  ++POS;
  ++LINENO;
}

bool TTEXTIN::ENDSWITHLINEEND() const {
  return TEXT.empty() || TEXT.back() == '\n' || TEXT.back() == '\r';
}

std::string TTEXTIN::TOKEN(const char* WHAT) {
  // Blanks are the bytes up to 32, line ends included, so a token may come from a later line. The
  // unsigned cast keeps bytes above 127 from looking negative and being skipped as blanks.
  while (POS < TEXT.size() && static_cast<unsigned char>(TEXT[POS]) <= 32) {
    if (ATLINEEND())
      PASSLINEEND();
    else
      ++POS;
  }
  if (ATEND()) FAULT(std::string("expected ") + WHAT + ", found the end of the file");
  const std::size_t START = POS;
  while (POS < TEXT.size() && static_cast<unsigned char>(TEXT[POS]) > 32) ++POS;
  return TEXT.substr(START, POS - START);
}

long double TTEXTIN::READREAL(const char* WHAT) {
  const std::string S = TOKEN(WHAT);
  if (!ISDECIMAL(S)) FAULT(std::string("expected ") + WHAT + ", found \"" + S + "\"");
  // strtold may raise overflow or underflow while converting; keep the traps out of it.
  fenv_t ENV;
  feholdexcept(&ENV);
  errno = 0;
  const long double X = std::strtold(S.c_str(), nullptr);
  // Only overflow is refused; a number too small for the type comes back as zero or a denormal and
  // is accepted. Restoring the environment next also drops the flags raised by the conversion.
  const bool HUGE = std::isinf(X);
  fesetenv(&ENV);
  if (HUGE) FAULT(std::string("expected ") + WHAT + ", found \"" + S + "\" (out of range)");
  return X;
}

long TTEXTIN::READINTEGER(long LO, long HI, const char* WHAT) {
  const std::string S = TOKEN(WHAT);
  const std::string RANGE = " (an integer from " + std::to_string(LO) + " to " + std::to_string(HI) + ")";
  if (!ISINTEGER(S)) FAULT(std::string("expected ") + WHAT + RANGE + ", found \"" + S + "\"");
  errno = 0;
  const long long V = std::strtoll(S.c_str(), nullptr, 10);
  // On overflow strtoll returns its extreme value, which could equal a bound, so ERANGE is tested
  // as well.
  if (errno == ERANGE || V < LO || V > HI)
    FAULT(std::string("expected ") + WHAT + RANGE + ", found \"" + S + "\"");
  return static_cast<long>(V);
}

// At a line end this returns '\n' without moving, so further calls give '\n' again until SKIPLINE,
// READLINE or TOKEN passes it.
char TTEXTIN::READCHAR(const char* WHAT) {
  if (ATEND()) FAULT(std::string("expected ") + WHAT + ", found the end of the file");
  if (ATLINEEND()) return '\n';
  return TEXT[POS++];
}

std::string TTEXTIN::READLINE(const char* WHAT) {
  if (ATEND()) FAULT(std::string("expected ") + WHAT + ", found the end of the file");
  const std::size_t START = POS;
  while (POS < TEXT.size() && !ATLINEEND()) ++POS;
  std::string S = TEXT.substr(START, POS - START);
  // Only the returned text is cut to 255 bytes; the position still moves past the whole line.
  if (S.size() > 255) S.resize(255);
  if (POS < TEXT.size()) PASSLINEEND();
  return S;
}

// Drops what is left of the current line; at the end of the text it does nothing.
void TTEXTIN::SKIPLINE() {
  while (POS < TEXT.size() && !ATLINEEND()) ++POS;
  if (POS < TEXT.size()) PASSLINEEND();
}
