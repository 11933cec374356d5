/*
 * Builds a THISTORY, parallel arrays of times and per-planet values, from element files or from an
 * N-body text table. Both readers pass their records in rising time through APPENDRECORD and
 * finish with CHECKSTEPS, so the steps of a history they return are positive and equal within a
 * tolerance. SELECTSPAN cuts a time range out of a history, and MEANAXES averages its axes.
 */
#include "freq/unfrqhis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "shared/core/unallcon.h"
#include "shared/files/unhisfil.h"
#include "shared/files/unrecspa.h"
#include "shared/files/unreadtx.h"
#include "shared/core/unrunerr.h"

namespace {

// One record, the file it came from and the line of its time.
struct TRECORD {
  long double T;
  TKELALL E;
  std::size_t FILE;
  long LINE;
};

std::string YEARS(long double T) {
  char B[48];
  std::snprintf(B, sizeof B, "%.10Lg", T);
  return B;
}

void APPENDRECORD(THISTORY& H, long double T, const TKELALL& E) {
  H.T.push_back(T);
  for (int N = 1; N <= MAXIPA; ++N) {
    // Eccentricity and longitude of perihelion become one complex number, e exp(i (omega +
    // Omega)): e = 0.1, omega = 0.5 and Omega = 1 give modulus 0.1 and angle 1.5. The mean
    // anomaly, E[N][4], is not kept.
    H.Z[N].push_back(std::polar(E[N][2], E[N][5] + E[N][6]));
    H.ZETA[N].push_back(std::polar(E[N][3], E[N][6]));
    H.A[N].push_back(E[N][1]);
  }
}

// The steps between records must all equal the first one.
void CHECKSTEPS(const THISTORY& H, const std::string& FILE) {
  if (H.T.size() < 2) return;
  const long double STEP = H.T[1] - H.T[0];
  for (std::size_t K = 1; K < H.T.size(); ++K) {
    const long double D = H.T[K] - H.T[K - 1];
    // Written as negated comparisons so that a NaN is refused too. For a first step of 100 years
    // the tolerance is 1e-7 years.
    if (!(std::fabs(D - STEP) <= 1e-9L * std::fabs(STEP)) || !(D > 0))
      RUNERROR(FILE, 0, "records at equal steps in time: from t = " + YEARS(H.T[K - 1]) + " to " +
                            YEARS(H.T[K]) + " years, where the first step is " + YEARS(STEP) + " years");
  }
}

}  // namespace

THISTORY READELEMENTHISTORY(const std::vector<std::string>& PATHS) {
  std::vector<std::string> FILES;
  for (const std::string& P : PATHS) {
    std::error_code EC;
    // A path that is not a directory, even a missing one, is taken as a file name and left to the
    // record reader.
    if (!std::filesystem::is_directory(P, EC)) {
      FILES.push_back(P);
      continue;
    }
    std::size_t FOUND = 0;
    for (const char* NAME : {"xearelem.txt", "zearelem.txt"}) {
      const std::string F = (std::filesystem::path(P) / NAME).string();
      if (std::filesystem::exists(F, EC)) FILES.push_back(F), ++FOUND;
    }
    if (FOUND == 0) RUNERROR(P, 0, "a directory holding xearelem.txt or zearelem.txt");
  }
  std::vector<TRECORD> R;
  std::vector<long double> STEP(FILES.size());
  for (std::size_t F = 0; F < FILES.size(); ++F) {
    STEP[F] = READELEMENTRECORDS(FILES[F], [&](long double T, const TKELALL& E, long LINE) { R.push_back({T, E, F, LINE}); });
    for (std::size_t G = 0; G < F; ++G) CHECKSAMESPACING(FILES[G], STEP[G], FILES[F], STEP[F]);
  }
  // Brings the records of all files into one time order. Equal times end up side by side, in file
  // order because the sort is stable, which the comparison with the record before relies on.
  std::stable_sort(R.begin(), R.end(), [](const TRECORD& X, const TRECORD& Y) { return X.T < Y.T; });
  THISTORY H;
  for (std::size_t F = 0; F < FILES.size(); ++F) H.SOURCE += (F ? " + " : "") + FILES[F];
  for (std::size_t K = 0; K < R.size(); ++K) {
    // Times -100, 0 from one file and 0, 100 from another give -100, 0, 100: a shared record is
    // kept once, provided its elements agree.
    if (K > 0 && R[K].T == R[K - 1].T) {
      if (!SAMEELEMENTS(R[K].E, R[K - 1].E))
        RUNERROR(FILES[R[K].FILE], R[K].LINE,
                 "the elements of " + FILES[R[K - 1].FILE] + ", line " + std::to_string(R[K - 1].LINE) + ", at t = " +
                     YEARS(R[K].T) + " years, where both files hold a record");
      continue;
    }
    APPENDRECORD(H, R[K].T, R[K].E);
  }
  CHECKSTEPS(H, H.SOURCE);
  return H;
}

THISTORY READNBODYHISTORY(const std::string& NAME) {
  TTEXTIN F(NAME);
  THISTORY H;
  H.SOURCE = NAME;
  while (!F.ATEND()) {
    const long LINE = F.LINE();
    const long double T = F.READREAL("the time (years)");
    TKELALL E{};
    for (int N = 1; N <= MAXIPA; ++N) {
      static const char* const WHAT[6] = {"the semi-major axis", "the eccentricity", "the sine of the inclination",
                                          "the mean anomaly", "the argument of perihelion", "the node"};
      for (int K = 1; K <= 6; ++K) {
        E[N][K] = F.READREAL(WHAT[K - 1]);
        // Tested after every number, since a short line would otherwise be filled up from the next
        // one.
        if (F.LINE() != LINE)
          RUNERROR(NAME, LINE, "49 numbers on the line (t, then a e s M omega Omega of 8 planets)");
      }
      if (!(E[N][1] > 0) || !(E[N][2] >= 0 && E[N][2] < 1) || !(E[N][3] >= 0 && E[N][3] <= 1))
        RUNERROR(NAME, LINE, "a > 0, 0 <= e < 1 and 0 <= s <= 1 for planet " + std::to_string(N));
    }
    for (;;) {
      // A last line without its line end is refused, as its last number may have been cut short.
      if (F.ATEND()) F.FAULT("expected a line end after the 49 numbers");
      const char C = F.READCHAR("the end of the line");
      if (C == '\n') break;
      if (C != ' ' && C != '\t') RUNERROR(NAME, LINE, "49 numbers on the line, found more");
    }
    F.SKIPLINE();
    if (!H.T.empty() && !(T > H.T.back()))
      RUNERROR(NAME, LINE, "times that increase from line to line");
    APPENDRECORD(H, T, E);
  }
  if (H.T.empty()) RUNERROR(NAME, 0, "at least one line of an N-body run");
  CHECKSTEPS(H, NAME);
  return H;
}

THISTORY SELECTSPAN(const THISTORY& H, long double FROM, long double TO) {
  THISTORY S;
  S.SOURCE = H.SOURCE;
  for (std::size_t K = 0; K < H.T.size(); ++K) {
    // Both ends belong to the span: 0 to 200 at a step of 100 keeps 0, 100 and 200. A span that
    // holds no record gives an empty history.
    if (H.T[K] < FROM || H.T[K] > TO) continue;
    S.T.push_back(H.T[K]);
    for (int N = 1; N <= MAXIPA; ++N) {
      S.Z[N].push_back(H.Z[N][K]);
      S.ZETA[N].push_back(H.ZETA[N][K]);
      S.A[N].push_back(H.A[N][K]);
    }
  }
  return S;
}

TPLANETS MEANAXES(const THISTORY& H) {
  TPLANETS M;
  for (int N = 1; N <= MAXIPA; ++N) {
    long double SUM = 0;
    for (long double A : H.A[N]) SUM += A;
    // Needs at least one record, as the sum is divided by their number.
    M[N] = SUM / H.A[N].size();
  }
  return M;
}
