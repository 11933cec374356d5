#include "shared/files/unsecafi.h"

#include <cmath>
#include <exception>

#include "shared/files/unforstr.h"
#include "shared/files/unreadtx.h"
#include "shared/core/unthpool.h"

namespace {

const char* const ENDMARK = "secular terms";

// Reads one term line into ROW.
void READTERM(TTEXTIN& F, TROWVAR& ROW) {
  ROW.NPA = static_cast<std::uint8_t>(F.READINTEGER(1, MAXIPA, "the first planet of a term"));
  ROW.NPB = static_cast<std::uint8_t>(F.READINTEGER(1, MAXIPA, "the second planet of a term"));
  ROW.AMP = F.READREAL("the amplitude of a term");
  // The generated amplitudes stay below 1e34; with the axes and exponents
  // the tables allow, this bound keeps every product of a term finite.
  if (!(std::fabs(ROW.AMP) <= 1e300L)) F.FAULT("expected the amplitude of a term within -1e300..1e300");
  static const char* const EXPONENT[] = {"the exponent of e of the first planet",
                                         "the exponent of s of the first planet",
                                         "the exponent of e of the second planet",
                                         "the exponent of s of the second planet",
                                         "the exponent of a of the first planet",
                                         "the exponent of a of the second planet"};
  for (int K = 1; K <= NUMSEL; ++K) {
    const long LIMIT = K <= 4 ? 10 : 30;
    ROW.MEC[K] = static_cast<std::int8_t>(F.READINTEGER(K <= 4 ? 0 : -LIMIT, LIMIT, EXPONENT[K - 1]));
  }
  for (int K = 1; K <= MAXARG; ++K)
    ROW.MAR[K] = static_cast<std::int8_t>(F.READINTEGER(-128, 127, "an angle multiplier of a term"));
  // The kind letter stands in the third place after the last multiplier.
  for (int K = 1; K <= 2; ++K)
    if (F.READCHAR("the kind letter of a term") == '\n')
      F.FAULT("expected two blanks and the kind letter after the multipliers, found the line end");
  ROW.FCS = F.READCHAR("the kind letter of a term");
  F.SKIPLINE();
}

// Appends the terms of file (I, J) to the table of planet I of MODEL.
void READFILE(TSECMODEL& MODEL, int I, int J) {
  TARRAY<std::int32_t, 1, 8>& MUSECU = MODEL.T.MUSECU;
  TTEXTIN F(SECTERMFILE(I, J));
  F.SKIPLINE();
  F.SKIPLINE();
  for (;;) {
    const std::string TITLE = F.READLINE("a block title or the end marker \"end of secular terms\"");
    if (TITLE.find(ENDMARK) != std::string::npos) break;
    F.SKIPLINE();
    const long M = F.READINTEGER(INT32_MIN, INT32_MAX, "the number of terms of the block");
    F.SKIPLINE();
    for (long K = 1; K <= M; ++K) {
      if (MUSECU[I] == MAXSEC)
        F.FAULT("more than " + std::to_string(MAXSEC) + " terms for planet " + std::to_string(I));
      MUSECU[I] = MUSECU[I] + 1;
      TROWVAR& ROW = MODEL.T.FUSECU[I][MUSECU[I]];
      READTERM(F, ROW);
      ROW.AMP = ROW.AMP * MODEL.FAC.FAMUS[J];
    }
  }
}

}  // namespace

std::string SECTERMFILE(int I, int J) { return "roco" + BYTETOFIXSTR(I, 2) + BYTETOFIXSTR(J, 2) + ".txt"; }

void RESECTXT(TSECMODEL& M) {
  // The planets' tables are independent: one job each on the pool. A fault
  // is kept and raised once all are done, the first planet's first, which
  // is the fault a reading planet after planet would meet first.
  struct TJOBS {
    TSECMODEL* M;
    std::exception_ptr FAULTS[MAXIPA];
  } JOBS{&M, {}};
  POOLRUN(
      MAXIPA,
      [](void* CONTEXT, int K) {
        TJOBS& J = *static_cast<TJOBS*>(CONTEXT);
        TSECMODEL& M = *J.M;
        const int I = K + 1;
        try {
          M.T.MUSECU[I] = 0;
          for (int J = 1; J <= MAXIPA; ++J)
            if (J != I) READFILE(M, I, J);
          if (M.T.MUSECU[I] == 0)
            RUNERROR(SECTERMFILE(I, I == 1 ? 2 : 1), 0,
                     "expected at least one term for planet " + std::to_string(I) + " in its files roco" +
                         BYTETOFIXSTR(I, 2) + "JJ.txt");
        } catch (...) {
          J.FAULTS[K] = std::current_exception();
        }
      },
      &JOBS);
  for (const std::exception_ptr& F : JOBS.FAULTS)
    if (F) std::rethrow_exception(F);
}

void RESECTXT() { RESECTXT(DEFAULTMODEL); }
