#include "shared/core/unstatus.h"

#include <fenv.h>

namespace {

// The faults raised since the flags were cleared, as the status S; false when none was.
bool FAULTSTATUS(TSTATUS& S) {
  const int F = fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (F == 0) return false;
  const char* KIND = F & FE_DIVBYZERO ? "division by zero" : F & FE_OVERFLOW ? "overflow" : "invalid operation";
  S.ENDING = TENDING::FLOATFAULT;
  S.ERROR = {"", 0, std::string("floating-point fault: ") + KIND};
  return true;
}

// The thread's faults masked and their flags cleared for the life of the
// object, then the environment as it was.
class TMASKEDFAULTS {
 public:
  TMASKEDFAULTS() { feholdexcept(&OLD); }
  ~TMASKEDFAULTS() { fesetenv(&OLD); }
  TMASKEDFAULTS(const TMASKEDFAULTS&) = delete;
  TMASKEDFAULTS& operator=(const TMASKEDFAULTS&) = delete;

 private:
  fenv_t OLD;
};

}  // namespace

TSTATUS TRYRUN(const std::function<void()>& BODY) {
  TSTATUS S;
  const TMASKEDFAULTS MASKED;
  try {
    BODY();
  } catch (const TRUNERROR& E) {
    if (!FAULTSTATUS(S)) {
      S.ENDING = TENDING::ERROR;
      S.ERROR = E;
    }
    return S;
  }
  FAULTSTATUS(S);
  return S;
}
