/*
 * Writes, reads and evaluates blocks of three-term Chebyshev series, and checks the tail of a file
 * of them before more is appended. The check walks backwards: TBACKLINES hands out lines from the
 * end, BLOCKBEFORE parses fifty of them into a TBLOCKSPAN, and CHECKCHEBFILE sorts the blocks into
 * those past the last state and those before it. The check accepts the written layout character by
 * character, so a change to FORMATCHEBBLOCK needs matching changes in BLOCKBEFORE, TIMELINE and
 * COEFFIELD.
 */
#include "fit/unchefil.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "shared/core/unallcon.h"
#include "shared/engine/undomain.h"
#include "shared/files/unforstr.h"

namespace {

const char* const CRLF = "\r\n";

// A number wider than WIDTH comes out whole, not cut.
std::string RIGHTALIGNED(int V, int WIDTH) {
  const std::string S = std::to_string(V);
  return std::string(S.size() < static_cast<std::size_t>(WIDTH) ? WIDTH - S.size() : 0, ' ') + S;
}

constexpr long double MAXCOEF = 1e100L;  // two exponent digits
constexpr int BLOCKSPERRUN = 101;        // the most blocks one run appends

// The lines of a file read from its end, each of which must end in CR LF.
class TBACKLINES {
 public:
  TBACKLINES(const std::string& NAME, int FD, long long SIZE) : NAME(NAME), FD(FD), POS(SIZE) {}
  long long POSITION() const { return POS; }
  // The line before the current position, without its line end; moves to its start.
  std::string PREVIOUS() {
    // END is the offset just past the line's LF. The test for fewer than two bytes comes first, so
    // BYTE is not asked for a negative offset.
    const long long END = POS;
    if (END < 2 || BYTE(END - 1) != '\n' || BYTE(END - 2) != '\r') FAULTAT(END, "expected a line end CR LF");
    long long START = END - 2;
    while (START > 0 && BYTE(START - 1) != '\n') --START;
    std::string LINE;
    for (long long K = START; K < END - 2; ++K) LINE += BYTE(K);
    if (LINE.find('\r') != std::string::npos) FAULTAT(START, "expected CR only before LF");
    POS = START;
    return LINE;
  }
  // An error at the line that starts at or contains OFFSET; its number is counted from the start.
  [[noreturn]] void FAULTAT(long long OFFSET, const std::string& WHAT) {
    // Reading from the end gives offsets but no line numbers, so the bytes before OFFSET are
    // counted from the start, and just when there is an error to report. CR LF counts as one line
    // end and a lone CR as one too.
    long LINE = 1;
    for (long long K = 0; K < OFFSET; ++K) {
      const char C = BYTE(K);
      if (C == '\n' || (C == '\r' && (K + 1 >= OFFSET || BYTE(K + 1) != '\n'))) ++LINE;
    }
    RUNERROR(NAME, LINE, WHAT);
  }

 private:
  char BYTE(long long K) {
    if (K < BUFSTART || K >= BUFSTART + static_cast<long long>(BUF.size())) {
      // The window is laid around K, with half a chunk before it: K = 100000 loads from 67232.
      // Both the backward walk and the forward count of FAULTAT then go on for about 32768 bytes
      // before the next read.
      BUFSTART = K >= CHUNK / 2 ? K - CHUNK / 2 : 0;
      BUF.resize(CHUNK);
      const ssize_t R = pread(FD, &BUF[0], CHUNK, BUFSTART);
      if (R < 0) RUNERROR(NAME, 0, std::string("cannot read the file (") + std::strerror(errno) + ")");
      // A short read is accepted as long as it reaches K.
      BUF.resize(static_cast<std::size_t>(R));
      if (K >= BUFSTART + R) RUNERROR(NAME, 0, "a file that does not shrink while it is read");
    }
    return BUF[static_cast<std::size_t>(K - BUFSTART)];
  }
  static constexpr long long CHUNK = 1 << 16;
  std::string NAME;
  int FD;
  // Stands at the end of the file or at the start of the line last returned.
  long long POS;
  std::string BUF;
  long long BUFSTART = 0;
};

// A time line as the run writes it: blanks, then [-]digits.ddd, 14 characters or more.
bool TIMELINE(const std::string& L, long double& T) {
  // Shorter times are padded to 14 characters when written, while a long number may widen the
  // line, so this is a lower limit alone.
  if (L.size() < 14) return false;
  std::size_t I = L.find_first_not_of(' ');
  if (I == std::string::npos) return false;
  const std::size_t FIRST = I;
  if (L[I] == '-') ++I;
  const std::size_t DIGITS = I;
  while (I < L.size() && L[I] >= '0' && L[I] <= '9') ++I;
  // Up to 12 digits before the point: within the bound, and no overflow in strtold.
  if (I == DIGITS || I - DIGITS > 12 || I + 4 != L.size() || L[I] != '.') return false;
  for (std::size_t K = I + 1; K < L.size(); ++K)
    if (L[K] < '0' || L[K] > '9') return false;
  T = std::strtold(L.c_str() + FIRST, nullptr);
  return WITHIN(T, -MAXYEARS, MAXYEARS);
}

// A coefficient field as FLOATWITHPOWER(c, 23) writes it: [ -]d.{14 digits}e[+-]dd.
bool COEFFIELD(const std::string& L, std::size_t P) {
  // In the shape, s is a blank or minus, d a digit, X a sign, and the rest stand for themselves.
  // The caller must have 21 characters from P on; BLOCKBEFORE makes sure of it by testing for 75
  // first, as its last field starts at 54.
  static const char* const SHAPE = "sd.ddddddddddddddeXdd";
  for (std::size_t K = 0; K < 21; ++K) {
    const char C = L[P + K];
    switch (SHAPE[K]) {
      case 's':
        if (C != ' ' && C != '-') return false;
        break;
      case 'd':
        if (C < '0' || C > '9') return false;
        break;
      case 'X':
        if (C != '+' && C != '-') return false;
        break;
      default:
        if (C != SHAPE[K]) return false;
    }
  }
  return true;
}

struct TBLOCKSPAN {
  long long START;    // offset of its first line
  long long ENDLINE;  // offset of its end-time line
  long double TSTART, TEND;
};

// The block that ends at the current position of F, read backwards.
TBLOCKSPAN BLOCKBEFORE(TBACKLINES& F) {
  // Kinds and planets count down because the last line written is the first one met.
  for (int K = MAXVAO; K >= 1; --K)
    for (int N = MAXIPA; N >= 1; --N) {
      const std::string L = F.PREVIOUS();
      bool OK = L.size() == 75 && L.compare(0, 6, RIGHTALIGNED(K, 3) + RIGHTALIGNED(N, 3)) == 0;
      for (int M = 0; OK && M <= CHEBDEGREE; ++M)
        OK = L.compare(6 + 23 * M, 2, "  ") == 0 && COEFFIELD(L, 8 + 23 * M);
      if (!OK)
        F.FAULTAT(F.POSITION(),
                  std::string(K == MAXVAO && N == MAXIPA ? "expected a block to end here with its"
                                                         : "expected the") +
                      " coefficient line of kind " + std::to_string(K) + " and planet " + std::to_string(N) +
                      " as the run writes it (75 characters)");
    }
  TBLOCKSPAN B;
  if (!TIMELINE(F.PREVIOUS(), B.TEND))
    F.FAULTAT(F.POSITION(), "expected the end time of a block (years, 3 decimals)");
  // PREVIOUS leaves the position at the start of the line it returned, so this is the offset of
  // the end-time line, kept for later error messages.
  B.ENDLINE = F.POSITION();
  if (!TIMELINE(F.PREVIOUS(), B.TSTART))
    F.FAULTAT(F.POSITION(), "expected the start time of a block (years, 3 decimals)");
  if (!(B.TEND > B.TSTART)) F.FAULTAT(F.POSITION(), "expected the end time of a block after its start time");
  B.START = F.POSITION();
  return B;
}

}  // namespace

long long CHECKCHEBFILE(const std::string& NAME, long double TLAST, int SENSE) {
  const int FD = OPENREGULAR(NAME, O_RDONLY);
  if (FD < 0)
    RUNERROR(NAME, 0, std::string("cannot open the file for reading (") + std::strerror(errno) + ")");
  // Closes the descriptor whether the function returns or is left by an exception.
  struct TCLOSE {
    int FD;
    ~TCLOSE() { close(FD); }
  } CLOSE{FD};
  struct stat ST;
  if (fstat(FD, &ST) != 0)
    RUNERROR(NAME, 0, std::string("cannot read the file (") + std::strerror(errno) + ")");
  TBACKLINES F(NAME, FD, ST.st_size);
  // Where the run's step began and ended: the block's start and end going
  // forward, its end and start going backward.
  const auto FROM = [SENSE](const TBLOCKSPAN& B) { return SENSE > 0 ? B.TSTART : B.TEND; };
  const auto TO = [SENSE](const TBLOCKSPAN& B) { return SENSE > 0 ? B.TEND : B.TSTART; };
  // Blocks of a run that stopped before its final state: a chain from TLAST.
  std::vector<TBLOCKSPAN> BEYOND;
  // Declared outside the loop because the block that stops it is used afterwards as the last one
  // to keep.
  TBLOCKSPAN B{};
  bool KEPT = false;
  while (F.POSITION() > 0) {
    B = BLOCKBEFORE(F);
    // Going forward with TLAST = 2000, a block 1900 to 2000 gives -100 and is kept, while one from
    // 2000 to 2100 gives 0 and belongs to the unfinished run.
    if (SENSE * (FROM(B) - TLAST) < 0) {
      KEPT = true;
      break;
    }
    BEYOND.push_back(B);
    if (BEYOND.size() > BLOCKSPERRUN)
      F.FAULTAT(B.START, "expected at most " + std::to_string(BLOCKSPERRUN) + " blocks " +
                             (SENSE > 0 ? "after" : "before") + " year " + FIXEDPOINT(TLAST, 0, 3) +
                             ", the time of the last state");
  }
  // BEYOND holds the blocks last first, so counting down visits them in file order. The first must
  // begin at TLAST and each later one where its predecessor, at K + 1, ended. Testing before the
  // decrement lets an empty list pass with an unsigned index.
  for (std::size_t K = BEYOND.size(); K-- > 0;) {
    const long double AT = K + 1 == BEYOND.size() ? TLAST : TO(BEYOND[K + 1]);
    // Times are compared exactly, with no tolerance, so TLAST must be the very value that the
    // three decimals give.
    if (FROM(BEYOND[K]) != AT)
      F.FAULTAT(BEYOND[K].START, std::string("expected a block ") + (SENSE > 0 ? "starting" : "ending") +
                                     " at year " + FIXEDPOINT(AT, 0, 3) +
                                     (K + 1 == BEYOND.size() ? ", the time of the last state"
                                                             : SENSE > 0 ? ", where the one before ends"
                                                                         : ", where the one before starts"));
  }
  // The back of the list is the earliest block in the file, and the cut falls at its first byte. A
  // block with 14-character times takes 2 * 16 + 48 * 77 = 3728 bytes, so 100 blocks with two to
  // drop keep 372800 - 7456 = 365344.
  const long long KEEP = BEYOND.empty() ? ST.st_size : BEYOND.back().START;
  // With no block before TLAST, the file is empty or holds nothing but blocks to drop, and there
  // is no earlier run to check.
  if (!KEPT) return KEEP;
  if (TO(B) != TLAST)
    F.FAULTAT(SENSE > 0 ? B.ENDLINE : B.START,
              std::string("expected the last block to ") + (SENSE > 0 ? "end" : "start") + " at year " +
                  FIXEDPOINT(TLAST, 0, 3) + ", the time of the last state, found " + FIXEDPOINT(TO(B), 0, 3));
  // The run before: whole blocks, each following on from the one before.
  for (int COUNT = 1; COUNT < BLOCKSPERRUN && F.POSITION() > 0; ++COUNT) {
    // B must end where its successor in the file began, so that time is saved before B is
    // overwritten. COUNT starts at 1 for the block already read.
    const long double NEXT = FROM(B);
    B = BLOCKBEFORE(F);
    if (TO(B) != NEXT)
      F.FAULTAT(SENSE > 0 ? B.ENDLINE : B.START,
                std::string("expected a block ") + (SENSE > 0 ? "ending" : "starting") + " at year " +
                    FIXEDPOINT(NEXT, 0, 3) + (SENSE > 0 ? ", where the next one starts" : ", where the next one ends") +
                    ", found " + FIXEDPOINT(TO(B), 0, 3));
  }
  return KEEP;
}

std::string FORMATCHEBBLOCK(long double TSTART, long double TEND, const TPOCOEF& PC) {
  std::string S = FIXEDPOINT(TSTART, 14, 3) + CRLF + FIXEDPOINT(TEND, 14, 3) + CRLF;
  for (int K = 1; K <= MAXVAO; ++K)
    for (int N = 1; N <= MAXIPA; ++N) {
      S += RIGHTALIGNED(K, 3) + RIGHTALIGNED(N, 3);
      // PC is indexed by degree first and component second; TCHEBBLOCK has them the other way
      // round.
      for (int M = 0; M <= CHEBDEGREE; ++M) S += "  " + FLOATWITHPOWER(PC[M][8 * (K - 1) + N], 23);
      S += CRLF;
    }
  return S;
}

void READCHEBBLOCK(TTEXTIN& F, TCHEBBLOCK& B) {
  B.TSTART = F.READREAL("the start time of a block (years)");
  if (!WITHIN(B.TSTART, -MAXYEARS, MAXYEARS))
    F.FAULT("expected the start time of a block within -1e10..1e10 years");
  F.SKIPLINE();
  B.TEND = F.READREAL("the end time of a block (years)");
  if (!WITHIN(B.TEND, -MAXYEARS, MAXYEARS))
    F.FAULT("expected the end time of a block within -1e10..1e10 years");
  F.SKIPLINE();
  if (!(B.TEND > B.TSTART)) F.FAULT("expected the end time of a block after its start time");
  for (int K = 1; K <= MAXVAO; ++K)
    for (int N = 1; N <= MAXIPA; ++N) {
      // Equal bounds accept a single value, which enforces the order of the lines.
      F.READINTEGER(K, K, "the kind of variable");
      F.READINTEGER(N, N, "the planet");
      for (int M = 0; M <= CHEBDEGREE; ++M) {
        const long double C = F.READREAL("a coefficient");
        // Written as a negated comparison so that a NaN is refused as well.
        if (!(std::fabs(C) < MAXCOEF)) F.FAULT("expected a coefficient below 1e100 in magnitude");
        B.C[8 * (K - 1) + N][M] = C;
      }
      F.SKIPLINE();
    }
}

long double CHEBVALUE(const TCHEBBLOCK& B, int N, long double T) {
  // Maps the step onto -1..1: for a block from 100 to 200, T = 150 gives 0 and T = 200 gives 1.
  // TEND must differ from TSTART, which READCHEBBLOCK has checked.
  const long double X = (2.0L * T - B.TSTART - B.TEND) / (B.TEND - B.TSTART);
  const TARRAY<long double, 0, CHEBDEGREE>& C = B.C[N];
  return C[0] + C[1] * X + C[2] * (2.0L * X * X - 1.0L);
}
