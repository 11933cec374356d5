#include "shared/files/unreadtx.h"

#include <utility>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fenv.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/core/unrunerr.h"

namespace {

bool ISDIGIT(char C) { return C >= '0' && C <= '9'; }

// [+-] digits [. digits] | [+-] [digits] . digits, then optional [eE][+-]digits.
bool ISDECIMAL(std::string_view S) {
  std::size_t I = 0, N = S.size();
  if (I < N && (S[I] == '+' || S[I] == '-')) ++I;
  std::size_t MANTISSA = 0;
  while (I < N && ISDIGIT(S[I])) ++I, ++MANTISSA;
  if (I < N && S[I] == '.') {
    ++I;
    while (I < N && ISDIGIT(S[I])) ++I, ++MANTISSA;
  }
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

bool ISINTEGER(std::string_view S) {
  std::size_t I = (!S.empty() && (S[0] == '+' || S[0] == '-')) ? 1 : 0;
  if (I == S.size()) return false;
  for (; I < S.size(); ++I)
    if (!ISDIGIT(S[I])) return false;
  return true;
}

// True when the decimal number S (ISDECIMAL) is below 10^4900 in size, far
// from the largest extended value (1.19e4932): its digits before the point
// plus its exponent, leading zeros counted, which only overstates it.
bool FARFROMOVERFLOW(std::string_view S) {
  std::size_t I = 0;
  long MAGNITUDE = 0;
  while (I < S.size() && S[I] != '.' && S[I] != 'e' && S[I] != 'E') ++I, ++MAGNITUDE;
  while (I < S.size() && S[I] != 'e' && S[I] != 'E') ++I;
  if (I < S.size()) {
    const bool MINUS = S[++I] == '-';
    if (S[I] == '+' || S[I] == '-') ++I;
    if (S.size() - I > 6) return MINUS;  // an exponent of seven digits or more
    long X = 0;
    for (; I < S.size(); ++I) X = 10 * X + (S[I] - '0');
    MAGNITUDE += MINUS ? -X : X;
  }
  return MAGNITUDE <= 4900;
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
    errno = ERR;
    return FD;
  }
  const bool KNOWN = fstat(FD, &ST) == 0;
  if (!KNOWN || !S_ISREG(ST.st_mode)) {
    close(FD);
    RUNERROR(NAME, 0,
             "expected a regular file, found " +
                 (KNOWN ? FILEKIND(ST.st_mode) : std::string("a file of unknown kind")));
  }
  fcntl(FD, F_SETFL, fcntl(FD, F_GETFL) & ~O_NONBLOCK);
  return FD;
}

TTEXTIN::TTEXTIN(const std::string& NAME, std::string TEXT, long FIRSTLINE)
    : FILENAME(NAME), TEXT(std::move(TEXT)), LINENO(FIRSTLINE) {}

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

void TTEXTIN::PASSLINEEND() {
  if (TEXT[POS] == '\r' && POS + 1 < TEXT.size() && TEXT[POS + 1] == '\n')
    ++POS;
  else if (OTHEREND == 0)
    OTHEREND = LINENO;
  ++POS;
  ++LINENO;
}

bool TTEXTIN::ENDSWITHLINEEND() const {
  return TEXT.empty() || TEXT.back() == '\n' || TEXT.back() == '\r';
}

std::string_view TTEXTIN::TOKEN(const char* WHAT) {
  while (POS < TEXT.size() && static_cast<unsigned char>(TEXT[POS]) <= 32) {
    if (ATLINEEND())
      PASSLINEEND();
    else
      ++POS;
  }
  if (ATEND()) FAULT(std::string("expected ") + WHAT + ", found the end of the file");
  const std::size_t START = POS;
  while (POS < TEXT.size() && static_cast<unsigned char>(TEXT[POS]) > 32) ++POS;
  return std::string_view(TEXT).substr(START, POS - START);
}

void TTEXTIN::WHOLENUMBER(const char* WHAT, std::string_view S) const {
  if (ATEND())
    FAULT(std::string("expected ") + WHAT + ", found the end of the file right after \"" + std::string(S) +
          "\": the file was cut");
}

long double TTEXTIN::READREAL(const char* WHAT) {
  const std::string_view S = TOKEN(WHAT);
  WHOLENUMBER(WHAT, S);
  if (!ISDECIMAL(S)) FAULT(std::string("expected ") + WHAT + ", found \"" + std::string(S) + "\"");
  // strtold wants the token alone, ended by a zero.
  char SHORT[64];
  std::string LONG;
  const char* Z = SHORT;
  if (S.size() < sizeof SHORT) {
    S.copy(SHORT, S.size());
    SHORT[S.size()] = '\0';
  } else {
    LONG = std::string(S);
    Z = LONG.c_str();
  }
  // Of the exceptions strtold may raise only overflow is trapped: a number
  // that might overflow is converted with the traps held (saving and
  // restoring the environment costs as much as the conversion).
  if (FARFROMOVERFLOW(S)) return std::strtold(Z, nullptr);
  fenv_t ENV;
  feholdexcept(&ENV);
  const long double X = std::strtold(Z, nullptr);
  const bool HUGE = std::isinf(X);
  fesetenv(&ENV);
  if (HUGE) FAULT(std::string("expected ") + WHAT + ", found \"" + std::string(S) + "\" (out of range)");
  return X;
}

long TTEXTIN::READINTEGER(long LO, long HI, const char* WHAT) {
  const std::string_view S = TOKEN(WHAT);
  WHOLENUMBER(WHAT, S);
  // Up to 18 digits after the leading zeros cannot overflow; more are out
  // of any range asked for.
  const std::size_t SIGN = !S.empty() && (S[0] == '+' || S[0] == '-') ? 1 : 0;
  std::size_t FIRST = SIGN;
  while (FIRST + 1 < S.size() && S[FIRST] == '0') ++FIRST;
  const bool GOOD = ISINTEGER(S) && S.size() - FIRST <= 18;
  long long V = 0;
  for (std::size_t I = FIRST; GOOD && I < S.size(); ++I) V = 10 * V + (S[I] - '0');
  if (SIGN && S[0] == '-') V = -V;
  // The message is built only for a fault: for every number read it would
  // cost more than the reading.
  if (!GOOD || V < LO || V > HI)
    FAULT(std::string("expected ") + WHAT + " (an integer from " + std::to_string(LO) + " to " +
          std::to_string(HI) + "), found \"" + std::string(S) + "\"");
  return static_cast<long>(V);
}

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
  if (S.size() > 255) S.resize(255);
  if (POS < TEXT.size()) PASSLINEEND();
  return S;
}

void TTEXTIN::SKIPLINE() {
  while (POS < TEXT.size() && !ATLINEEND()) ++POS;
  if (POS < TEXT.size()) PASSLINEEND();
}
