/*
 * Sums a few rotating complex terms into an orbit whose exact value is known at any time.
 * MODEORBIT is the one source: MODEHISTORY samples it in memory, and WRITEMODEHISTORY turns it
 * into orbital elements and writes them as two files. Both therefore describe the same orbit, and
 * no state is kept between calls.
 */
#include "tests/clim/unclmfix.h"

#include "shared/core/unallcon.h"
#include "shared/core/unangred.h"
#include "shared/files/unhisfil.h"
#include "tests/support/untestfx.h"

namespace {

struct TMODE {
  long double NU;   // "/yr
  long double AMP;
  long double PHASE;  // radians at t = 0
};

const TMODE ECC[] = {{4.2575L, 0.0189L, 0.53L}, {7.4559L, 0.0163L, 3.02L}, {17.9157L, 0.0130L, 5.87L},
                     {17.3683L, 0.0098L, 2.41L}, {28.2452L, -0.0019L, 1.10L}};
// sin(i/2) exp(i Omega).
const TMODE PLANE[] = {{-18.8512L, 0.0136L, 0.40L}, {-17.7550L, -0.0106L, 0.40L}, {-26.3478L, 0.0016L, 2.20L},
                       {-5.6103L, 0.0016L, 2.20L + PI}, {-7.0511L, 0.0030L, 1.00L}, {-0.0L, 0.0030L, 1.00L + PI}};

}  // namespace

TMODEORBIT MODEORBIT(long double T) {
  TMODEORBIT R{};
  for (const TMODE& M : ECC) R.Z += std::polar(M.AMP, M.NU * ARCSEC * T + M.PHASE);
  for (const TMODE& M : PLANE) {
    const std::complex<long double> W = std::polar(M.AMP, M.NU * ARCSEC * T + M.PHASE);
    R.ZETA += W;
    // The derivative of AMP exp(i (NU t + PHASE)) is i NU times the term itself; ARCSEC turns NU
    // into radians per year.
    R.ZETADOT += std::complex<long double>(0, M.NU * ARCSEC) * W;
  }
  return R;
}

TEARTHHISTORY MODEHISTORY(long double T0, long double STEP, long COUNT) {
  TEARTHHISTORY H;
  H.SOURCE = "closed form";
  H.T0 = T0;
  H.STEP = STEP;
  for (long K = 0; K < COUNT; ++K) {
    const TMODEORBIT O = MODEORBIT(T0 + K * STEP);
    H.K.push_back(O.Z.real());
    H.H.push_back(O.Z.imag());
    H.Q.push_back(O.ZETA.real());
    H.P.push_back(O.ZETA.imag());
  }
  return H;
}

void WRITEMODEHISTORY(const std::string& DIR, long double STEP, long double FIRST, long double LAST) {
  for (const int DIRECTION : {-1, +1}) {
    std::string TEXT;
    // Both files start with year 0: with STEP 100 and FIRST -1000, K runs from 0 to 10, eleven
    // records.
    for (long K = 0; K * STEP <= (DIRECTION < 0 ? -FIRST : LAST); ++K) {
      const long double T = DIRECTION * K * STEP;
      const TMODEORBIT O = MODEORBIT(T);
      TKELALL E = J2000ELEMENTS();
      const long double HALF = std::abs(O.ZETA), NODE = std::arg(O.ZETA), VARPI = std::arg(O.Z);
      E[3][2] = std::abs(O.Z);
      // HALF is sin(i/2), so this is sin i = 2 sin(i/2) cos(i/2).
      E[3][3] = 2 * HALF * std::sqrt(1 - HALF * HALF);
      E[3][5] = TOPIRANGE(VARPI - NODE);
      E[3][6] = NODE;
      TEXT += FORMATELEMENTS(T, E);
    }
    WRITEFILE(DIR + (DIRECTION < 0 ? "/xearelem.txt" : "/zearelem.txt"), TEXT);
  }
}
