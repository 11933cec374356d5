/*
 * Integrates one member of an ensemble segment by segment and keeps its history and account files
 * in step. MEMBERPLACE reads the member's folder, cuts records past the last account line and
 * gives the place a TMEMBERRUN starts from. RUNMEMBER then loops: STARTS sets the initial states,
 * SEGMENT calls back with samples and records, and ENDSEGMENT or ENDFAILED closes the account. The
 * last record's text, its time and the shadow's direction carry the member from one segment to the
 * next.
 */
#include "ens/unensmem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "ens/unensdir.h"
#include "ens/unensfil.h"
#include "ens/unensrng.h"
#include "shared/core/unallcon.h"
#include "shared/core/unrunerr.h"
#include "shared/core/unstatus.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/undomain.h"
#include "shared/engine/unevergo.h"
#include "shared/engine/unsehari.h"
#include "shared/engine/untheleg.h"
#include "shared/engine/unthelem.h"
#include "shared/files/unappend.h"
#include "shared/files/unforstr.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unrecspa.h"

namespace {

using TSTATEFN = std::function<void(long double TDAYS, const TVARALL& V)>;

// One segment of a solution from (TSTART days, V0), as a run of orbrun
// makes it: RECORD at every record, SAMPLE every SAMPLEYEARS (either may
// be empty); VEND the state at its end.
void SEGMENT(TSECWORK& W, const TSEGPLAN& P, int SENSE, long double TSTART, const TVARALL& V0,
             const TSTATEFN& RECORD, const TSTATEFN& SAMPLE, TVARALL& VEND) {
  // The sign of SENSE sits in YEAR, so AT, H and Y count years upward in both directions.
  const long double YEAR = SENSE * DAYSINYEAR;
  TEVERHART I;
  EVORINIT(I, SECRIGHTHAND, &W, TSTART, V0);
  long AT = 0, K = 0;
  while (K < P.RECORDS) {
    const long H = SEGMENTSTEP(P, AT);
    if (P.LONG)
      EVERGRATORLONG(I, H * YEAR);
    else
      EVERGRATORFORD(I, H * YEAR);
    const long BEFORE = AT;
    AT += H;
    // The state at the step's end is the integrator's own; a year inside the step comes from its
    // polynomial, at the time since TBEG.
    const auto STATEAT = [&](long Y, TVARALL& V) {
      if (Y == AT)
        V = I.VECTV;
      else
        VARFROMPOLINOM(I, (TSTART + Y * YEAR) - I.TBEG, I.ZEROV, V);
    };
    TVARALL V;
    // Sampling begins at the first multiple of SAMPLEYEARS after BEFORE, so no year is taken
    // twice: with 100 and BEFORE 250 it begins at 300. Year 0 is sampled by STARTS instead.
    if (SAMPLE)
      for (long Y = (BEFORE / SAMPLEYEARS + 1) * SAMPLEYEARS; Y <= AT; Y += SAMPLEYEARS) {
        STATEAT(Y, V);
        SAMPLE(TSTART + Y * YEAR, V);
      }
    // One step may pass several records or none: with EVERY 400, a step from 0 to 1000 yields
    // years 400 and 800.
    while (K < P.RECORDS && (K + 1) * P.EVERY <= AT) {
      ++K;
      STATEAT(K * P.EVERY, V);
      if (RECORD) RECORD(TSTART + (K * P.EVERY) * YEAR, V);
    }
  }
  VEND = I.VECTV;
}

std::string YEARSTEXT(long double T) { return FIXEDPOINT(T, 0, 5); }

// The start member K was given, as its element files hold it.
std::string STARTRECORD(const TENSCONTEXT& C, long K) {
  // Member 0 keeps the reference text untouched, since MEMBERPLACE compares the start byte for
  // byte.
  if (K == 0) return C.REFERENCE;
  long double T0;
  TKELALL E0, EK;
  RECORDELEMENTS(C.REFERENCE, T0, E0);
  MEMBERSTART(C.PERT, C.REC.SEED, K, C.MODEL->FAC, E0, EK);
  return FORMATELEMENTS(T0, EK);
}

// The byte offsets at which the records of an element file's text end.
std::vector<std::size_t> RECORDENDS(const std::string& TEXT) {
  std::vector<std::size_t> ENDS;
  long LINES = 0;
  // A record has 17 lines, so record R, counted from 0, ends at ENDS[R] and begins at ENDS[R - 1];
  // an incomplete last record adds no entry.
  for (std::size_t K = 0; K < TEXT.size(); ++K)
    if (TEXT[K] == '\n' && ++LINES % 17 == 0) ENDS.push_back(K + 1);
  return ENDS;
}

long double ROUNDTRIP(long double X) {
  char B[64];
  std::snprintf(B, sizeof B, "%.20Le", X);
  return std::strtold(B, nullptr);
}

}  // namespace

void RECORDELEMENTS(const std::string& TEXT, long double& T, TKELALL& EA) {
  const std::vector<std::string> L = LINESOF(TEXT);
  bool GOOD = L.size() == 17;
  const auto REAL = [&](std::size_t LINE, std::size_t WORD, long double& X) {
    if (!GOOD) return;
    const std::vector<std::string> W = WORDSOF(L[LINE]);
    GOOD = WORD < W.size() && REALWORD(W[WORD], X);
  };
  REAL(0, 0, T);
  for (int N = 1; N <= MAXIPA; ++N) {
    TKELONE E{};
    for (int S = 1; S <= 3; ++S) REAL(static_cast<std::size_t>(2 * N - 1), static_cast<std::size_t>(S - 1), E[S]);
    for (int S = 4; S <= 6; ++S) REAL(static_cast<std::size_t>(2 * N), static_cast<std::size_t>(S - 4), E[S]);
    EA[N] = E;
  }
  if (!GOOD) RUNERROR("", 0, "a record of 17 lines of an element file");
}

// The deviates are asked for by seed, member and index alone, so MEMBERPLACE can draw the
// direction anew while the account is still empty.
void SHADOWDIRECTION(std::uint64_t SEED, long K, TARRAY<long double, 1, 32>& U) {
  long double SUM = 0.0L;
  for (int J = 1; J <= 32; ++J) {
    U[J] = ENSDEVIATE(SEED, static_cast<std::uint32_t>(K), TDEVIATE::SHADOW, static_cast<std::uint32_t>(J - 1));
    SUM = SUM + U[J] * U[J];
  }
  const long double NORM = std::sqrt(SUM);
  for (int J = 1; J <= 32; ++J) U[J] = ROUNDTRIP(U[J] / NORM);
}

long double SEPARATION(const TVARALL& A, const TVARALL& B) {
  long double SUM = 0.0L;
  for (int J = 17; J <= MAXVAR; ++J) SUM = SUM + (A[J] - B[J]) * (A[J] - B[J]);
  return std::sqrt(SUM);
}

TMEMBERPLACE MEMBERPLACE(const TENSCONTEXT& C, long K) {
  const std::string M = C.DIR + "/" + MEMBERFOLDER(K, C.REC.MEMBERS);
  TMEMBERPLACE P;
  P.STATUS = READSTATUS(M + "/" + STATUSFILE);
  // The place of a failed member has no record and no time, so it is not one to run from.
  if (P.STATUS.FAILED) return P;
  CHECKMEMBERTERMS(C.DIR, MEMBERFOLDER(K, C.REC.MEMBERS));
  const std::string H = M + "/" + ELEMENTFILEOF(C.REC.SENSE);
  TRECORDSTEPS STEPS(H, C.REC.SENSE);
  long RECORDS = 0;
  READELEMENTRECORDS(H, [&](long double T, const TKELALL&, long LINE) {
    STEPS.TAKE(T, LINE);
    ++RECORDS;
  });
  const std::string TEXT = READWHOLE(H);
  const std::vector<std::size_t> ENDS = RECORDENDS(TEXT);
  if (TEXT.substr(0, ENDS[0]) != STARTRECORD(C, K))
    RUNERROR(H, 1, "expected the start the ensemble gave member " + std::to_string(K) +
                       ": the member's folder is not of this ensemble");
  if (STEPS.STEP() != 0.0L && std::fabs(STEPS.STEP()) != C.PLAN.EVERY)
    RUNERROR(H, 0, "expected a record every " + std::to_string(C.PLAN.EVERY) + " years, as the ensemble runs");
  const std::vector<TACCOUNTLINE> A = READACCOUNT(M + "/" + ACCOUNTFILE);
  long double T0;
  TKELALL E;
  RECORDELEMENTS(TEXT.substr(0, ENDS[0]), T0, E);
  const long double TA = A.empty() ? T0 : A.back().T;
  // The index of the record at the last account line: backward from 0 with EVERY 1000, TA = -5000
  // gives R = 5, record 0 being the start. Rounding absorbs small errors in the times; the
  // record's own time is checked below.
  const long R = std::lround(C.REC.SENSE * (TA - T0) / C.PLAN.EVERY);
  if (R >= RECORDS)
    RUNERROR(H, 0, "expected records up to the last line of the account, year " + YEARSTEXT(TA) +
                       ", found them up to year " + YEARSTEXT(T0 + C.REC.SENSE * (RECORDS - 1) * C.PLAN.EVERY));
  if (RECORDS - 1 - R > C.PLAN.RECORDS)
    RUNERROR(H, 0, "expected the records of at most one segment after the last line of the account, year " +
                       YEARSTEXT(TA) + ": the history was extended by another program");
  const std::size_t BEGIN = R == 0 ? 0 : ENDS[static_cast<std::size_t>(R - 1)];
  P.RECORD = TEXT.substr(BEGIN, ENDS[static_cast<std::size_t>(R)] - BEGIN);
  long double TR;
  RECORDELEMENTS(P.RECORD, TR, E);
  if (std::fabs(TR - TA) > 1e-6L)
    RUNERROR(H, 0, "expected a record at year " + YEARSTEXT(TA) + ", the last line of the account");
  // Cutting waits until the start, spacing and time have passed, so a history refused above stays
  // as it was.
  if (RECORDS - 1 > R) {
    TAPPENDFILE F(H);
    F.CUTBACK(static_cast<long long>(ENDS[static_cast<std::size_t>(R)]));
  }
  P.T = TA;
  P.SHADOWED = K < C.REC.LYAPUNOV;
  if (P.SHADOWED) {
    if (A.empty())
      SHADOWDIRECTION(C.REC.SEED, K, P.U);
    else if (!A.back().SHADOWED)
      RUNERROR(M + "/" + ACCOUNTFILE, static_cast<long>(A.size()), "expected the shadow's direction");
    else
      P.U = A.back().U;
  }
  return P;
}

TMEMBERRUN::TMEMBERRUN(const TENSCONTEXT& C, long K, const TMEMBERPLACE& P)
    : C(C),
      FOLDER(C.DIR + "/" + MEMBERFOLDER(K, C.REC.MEMBERS)),
      HISTORY(FOLDER + "/" + ELEMENTFILEOF(C.REC.SENSE)),
      ACCOUNT(FOLDER + "/" + ACCOUNTFILE),
      RECORD(P.RECORD),
      T(P.T),
      SHADOWED(P.SHADOWED),
      U(P.U) {}

// Backward from -400 to a target of -1000 the product is 600, so the member goes on; at the target
// it is 0 and the member stops. Segments are run whole, so T may end beyond the target.
bool TMEMBERRUN::MORE() const { return !END.FAILED && C.REC.SENSE * (C.TARGET - T) > 0.0L; }

// The start is read back from the record's text, not taken from the integrator's last state, so
// that a continued run and a restarted one begin alike. The new account line gets the start's
// time, which stands if the segment fails before its first record.
void TMEMBERRUN::STARTS(TVARALL& V0, TVARALL& VS0) {
  long double TR;
  TKELALL EA;
  RECORDELEMENTS(RECORD, TR, EA);
  SINGUNELM(EA, V0);
  VS0 = V0;
  // Only components 17 to 48 move, the ones SEPARATION measures; U has unit length, so the shadow
  // starts DISTANCE away.
  for (int J = 1; J <= 32; ++J) VS0[16 + J] = V0[16 + J] + C.REC.DISTANCE * U[J];
  L = TACCOUNTLINE();
  L.T = T;
  TAKESAMPLE(L.X, T, V0);
}

void TMEMBERRUN::SAMPLE(long double TDAYS, const TVARALL& V) { TAKESAMPLE(L.X, TDAYS / DAYSINYEAR, V); }

void TMEMBERRUN::TAKERECORD(long double TDAYS, const TVARALL& V) {
  TKELALL EA;
  SIMPLEELM(C.MODEL->FAC, V, EA);
  RECORD = FORMATELEMENTS(TDAYS / DAYSINYEAR, EA);
  CHECKELEMENTRECORD(RECORD);
  HISTORY.APPEND(RECORD);
  TESTKILLPOINT("record appended");
  // The time moves on only after the append, so the account line does not name a record that was
  // refused or not written.
  L.T = TDAYS / DAYSINYEAR;
}

void TMEMBERRUN::ENDFAILED(const std::string& WHY) {
  END.FAILED = true;
  END.WHY = WHY;
  CLOSE();
}

void TMEMBERRUN::ENDSEGMENT(const TVARALL& VEND, const TVARALL& VSEND) {
  if (SHADOWED) {
    const long double D = SEPARATION(VSEND, VEND);
    L.SHADOWED = true;
    // With DISTANCE 1e-8 and D = 2e-8 the growth is ln 2, about 0.693. Dividing the difference by
    // D gives the next segment's unit direction.
    L.LOGGROWTH = std::log(D / C.REC.DISTANCE);
    for (int J = 1; J <= 32; ++J) L.U[J] = ROUNDTRIP((VSEND[16 + J] - VEND[16 + J]) / D);
    U = L.U;
  }
  CLOSE();
}

// The account line comes after the segment's records and confirms them: MEMBERPLACE cuts whatever
// lies beyond the last one.
void TMEMBERRUN::CLOSE() {
  T = L.T;
  // A failure is kept first: a kill before its account line loses that
  // segment's extremes, never the failure.
  if (END.FAILED) {
    END.T = T;
    REPLACEOWN(FOLDER + "/" + STATUSFILE, FORMATSTATUS(END));
  }
  ACCOUNT.APPEND(FORMATACCOUNTLINE(L));
  TESTKILLPOINT("account line appended");
}

TMEMBERSTATUS TMEMBERRUN::FINISH() {
  if (END.FAILED) return END;
  END.T = T;
  END.FINISHED = true;
  REPLACEOWN(FOLDER + "/" + STATUSFILE, FORMATSTATUS(END));
  return END;
}

TMEMBERSTATUS RUNMEMBER(const TENSCONTEXT& C, long K, const TMEMBERPLACE& P) {
  // Member and shadow integrate at the same time, so each has its own work area; the model is
  // shared.
  TSECWORK W(*C.MODEL), WS(*C.MODEL);
  TMEMBERRUN R(C, K, P);
  while (R.MORE()) {
    TVARALL V0, VS0, VEND, VSEND;
    R.STARTS(V0, VS0);
    const long double TSTART = R.TIME() * DAYSINYEAR;
    // The shadow's segment starts from the member's start alone, so it runs
    // on a thread of its own beside the member's.
    TSTATUS SS;
    std::thread SHADOW;
    if (P.SHADOWED)
      SHADOW = std::thread(
          [&] { SS = TRYRUN([&] { SEGMENT(WS, C.PLAN, C.REC.SENSE, TSTART, VS0, nullptr, nullptr, VSEND); }); });
    const TSTATUS S = TRYRUN([&] {
      SEGMENT(W, C.PLAN, C.REC.SENSE, TSTART, V0, [&](long double TD, const TVARALL& V) { R.TAKERECORD(TD, V); },
              [&](long double TD, const TVARALL& V) { R.SAMPLE(TD, V); }, VEND);
    });
    // The join must come before SS and VSEND are read and before the variables the thread refers
    // to go out of scope. The member's own error is reported ahead of its shadow's.
    if (SHADOW.joinable()) SHADOW.join();
    if (!S.OK() || !SS.OK())
      R.ENDFAILED(S.OK() ? "its shadow: " + SS.ERROR.WHAT : S.ERROR.WHAT);
    else
      R.ENDSEGMENT(VEND, VSEND);
  }
  return R.FINISH();
}
