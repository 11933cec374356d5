// orbcheb — value of one variable at a given time from the series in "yearcheb.txt".
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fit/unchefil.h"
#include "shared/engine/undomain.h"
#include "shared/files/unforstr.h"
#include "shared/run/undirrea.h"
#include "shared/run/unoptarg.h"
#include "shared/run/unrunmai.h"

namespace {

const char* const HELP =
    "Usage: orbcheb K N YEARS\n"
    "Evaluates the Chebyshev series of yearcheb.txt in the current directory for\n"
    "variable K (1 a, 2 mean longitude, 3 e cos(varpi), 4 e sin(varpi), 5 s cos(Omega),\n"
    "6 s sin(Omega)) of planet N (1 Mercury .. 8 Neptune) at time YEARS; a time before\n"
    "them is looked up in the backward fit's xearcheb.txt. Where two blocks of a file\n"
    "cover the time (a step boundary), the later block in the file is used.\n";

// Reads a decimal whole number that must fill all of TEXT and lie in LO..HI; WHAT is the wording
// of the expected value in the error.
long WHOLE(const char* TEXT, long LO, long HI, const char* WHAT) {
  char* END = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  const long V = std::strtol(TEXT, &END, 10);
  if (*TEXT == '\0' || *END != '\0' || errno != 0 || V < LO || V > HI)
    RUNERROR("", 0, std::string("expected ") + WHAT + ", got \"" + TEXT + "\" (try --help)");
  return V;
}

long double YEARS(const char* TEXT) {
  std::size_t USED;
  bool RANGE;
  const long double V = HELDSTRTOLD(TEXT, USED, RANGE);
  // USED is the place where reading stopped; it must be the closing null, so "100x" is refused.
  if (*TEXT == '\0' || TEXT[USED] != '\0' || !WITHIN(V, -MAXYEARS, MAXYEARS))
    RUNERROR("", 0, std::string("expected the time in years within -1e10..1e10, got \"") + TEXT + "\" (try --help)");
  return V;
}

void EVALUATE(int ARGC, char** ARGV) {
  if (ARGC == 2 && (std::string(ARGV[1]) == "--help" || std::string(ARGV[1]) == "-h")) {
    std::fputs(HELP, stdout);
    return;
  }
  if (ARGC != 4) RUNERROR("", 0, "expected three arguments K N YEARS (try --help)");
  const long K = WHOLE(ARGV[1], 1, 6, "the kind of variable K from 1 to 6");
  const long N = WHOLE(ARGV[2], 1, 8, "the planet N from 1 to 8");
  const long double T = YEARS(ARGV[3]);
  TCHEBBLOCK FOUND;
  bool ANY = false;
  std::error_code E;
  const bool BACKWARD = std::filesystem::exists("xearcheb.txt", E);
  const std::vector<std::string> FILES =
      BACKWARD ? std::vector<std::string>{"yearcheb.txt", "xearcheb.txt"} : std::vector<std::string>{"yearcheb.txt"};
  READUNMIXED(FILES, [&] {
    // Cleared at the start of the pass, so that running it again cannot keep a block found before.
    ANY = false;
    // The forward fit's series first; the backward fit's for a time they do not cover.
    for (const std::string& NAME : FILES) {
      // A hit in yearcheb.txt keeps xearcheb.txt from being opened, so the forward series wins for
      // a time that both cover.
      if (ANY) break;
      TTEXTIN F(NAME);
      TCHEBBLOCK B;
      while (!F.ATEND()) {
        READCHEBBLOCK(F, B);
        // Both ends count and the loop reads on to the end of the file. With blocks 0..100 and
        // 100..200, T = 100 matches twice and the second replaces the first.
        if (B.TSTART <= T && T <= B.TEND) {
          FOUND = B;
          ANY = true;
        }
      }
    }
  });
  if (!ANY)
    RUNERROR(BACKWARD ? "yearcheb.txt, xearcheb.txt" : "yearcheb.txt", 0,
             "expected a block covering the year " + FIXEDPOINT(T, 0, 3));
  // The series are numbered kind by kind with eight planets in each: K = 3, N = 2 gives 8 * 2 + 2
  // = 18, and the checked ranges of K and N keep the number within 1..48.
  const std::string S = FLOATWITHPOWER(CHEBVALUE(FOUND, static_cast<int>(8 * (K - 1) + N), T), 27);
  std::printf("%s\n", S.substr(S.find_first_not_of(' ')).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  return RUNMAIN("orbcheb", [&] { EVALUATE(argc, argv); });
}
