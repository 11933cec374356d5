#include "shared/core/unrunerr.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// The place of the running TRUNPLACE, as the trap handler prints it: two
// buffers, the one in use named by a flag that changes in one store.
char PLACETEXT[2][512];
volatile sig_atomic_t PLACEINUSE = -1;
std::string PLACEFILE, PLACECLAUSE;
bool PLACEACTIVE = false;

void SETPLACETEXT() {
  const int NEXT = PLACEINUSE == 0 ? 1 : 0;
  std::snprintf(PLACETEXT[NEXT], sizeof PLACETEXT[NEXT], "%s: %s: ", PLACEFILE.c_str(), PLACECLAUSE.c_str());
  PLACEINUSE = NEXT;
}

}  // namespace

void RUNERROR(const std::string& FILE, long LINE, const std::string& WHAT) {
  if (FILE.empty() && PLACEACTIVE) throw TRUNERROR{PLACEFILE, 0, PLACECLAUSE + ": " + WHAT};
  throw TRUNERROR{FILE, LINE, WHAT};
}

void OUTOFRANGE(long I, long LO, long HI) {
  RUNERROR("", 0, "index " + std::to_string(I) + " outside its bounds " + std::to_string(LO) +
                      ".." + std::to_string(HI));
}

TRUNPLACE::TRUNPLACE(const std::string& FILE, const std::string& CLAUSE) {
  PLACEFILE = FILE;
  PLACEACTIVE = true;
  AT(CLAUSE);
}

TRUNPLACE::~TRUNPLACE() {
  PLACEINUSE = -1;
  PLACEACTIVE = false;
}

void TRUNPLACE::AT(const std::string& CLAUSE) {
  PLACECLAUSE = CLAUSE;
  SETPLACETEXT();
}

void TESTKILLPOINT(const char*) {
  static long PASSED = 0;
  const char* AT = std::getenv("ORBSEC_TEST_KILL_AT");
  if (AT && ++PASSED == std::atol(AT)) raise(SIGKILL);
}

const char* PLACEPREFIX() {
  const int P = PLACEINUSE;
  return P >= 0 ? PLACETEXT[P] : "";
}
