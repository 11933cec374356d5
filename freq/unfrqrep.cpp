/*
 * Renders a finished TFREQRESULT as text or CSV. Both reports share one description line, then go
 * through the g modes before the s modes and the planets in order, z before zeta. Frequencies stay
 * in radians per year until printed, and labels are matched on those undivided values. The text
 * report caps the terms per signal and gathers convergence notes at its end; the CSV writes every
 * term and gives convergence a column.
 */
#include "freq/unfrqrep.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "shared/core/unallcon.h"

namespace {

std::string FORMAT(const char* F, ...) __attribute__((format(printf, 1, 2)));
std::string FORMAT(const char* F, ...) {
  // One call gives at most 511 characters, since vsnprintf cuts what does not fit, so longer text
  // is appended piece by piece.
  char B[512];
  va_list V;
  va_start(V, F);
  std::vsnprintf(B, sizeof B, F, V);
  va_end(V);
  return B;
}

// std::arg lies in -pi..pi, so negative angles are turned by a full circle: C = -i gives -90,
// returned as 270.
long double DEGREES(TCOMPLEX C) {
  long double D = std::arg(C) * (180 / PI);
  if (D < 0) D += 360;
  return D;
}

std::string MODENAME(bool INCL, int K) { return std::string(INCL ? "s" : "g") + std::to_string(K); }

// Terms of other signals carry a mode's name within a quarter of the
// tolerance that makes two frequencies one.
long double LABELTOL(const TFREQRESULT& R) { return SAMEFREQUENCY(R) / 4; }

// The mode whose frequency a term has (to LABELTOL), else the nearest
// combination of three modes within half the tolerance that makes two
// frequencies one, else "".
std::string LABEL(const TFREQRESULT& R, bool INCL, long double NU) {
  // A span of 10 Myr makes SAMEFREQUENCY about 0.065 "/yr, so a term within 0.016 of a mode takes
  // its name and a combination may be off by 0.032. The lowest K wins when two modes qualify.
  const TARRAY<TMODE, 1, 8>& MODES = INCL ? R.S : R.G;
  for (int K = 1; K <= 8; ++K)
    if (MODES[K].FOUND && std::fabs(MODES[K].NU - NU) <= LABELTOL(R)) return MODENAME(INCL, K);
  return COMBINATION(R.G, R.S, INCL, NU, SAMEFREQUENCY(R) / 2);
}

std::string DESCRIPTION(const std::string& SOURCE, const TFREQRESULT& R, const TFREQOPTIONS& O) {
  std::string S = FORMAT("%s: %ld records, t = %.1Lf ... %.1Lf years, step %.1Lf years; ", SOURCE.c_str(), R.N,
                         R.T0, R.T1, R.STEP);
  // 1296000 is the arcseconds in a full circle, so the resolution is one turn per span: 1000000
  // years give 1.2960 "/yr.
  S += FORMAT("span %.0Lf years, resolution %.4Lf \"/yr; window cos^%d; %d terms per signal; |frequency| <= %.1Lf \"/yr; ",
              R.T1 - R.T0, 1296000 / (R.T1 - R.T0), O.WINDOWP, O.NTERMS, O.BAND);
  S += R.PROJECT ? "modes from the signals projected on the Laplace-Lagrange eigenvectors"
                 : "modes picked from the planets' own terms";
  S += "; axes (AU)";
  for (int N = 1; N <= 8; ++N) S += FORMAT(" %.7Lg", R.AXES[N]);
  return S;
}

}  // namespace

std::string FREQTEXT(const std::string& SOURCE, const TFREQRESULT& R, const TFREQOPTIONS& O) {
  std::string S = DESCRIPTION(SOURCE, R, O) + "\n\n";
  S += "fundamental frequencies (\"/yr), amplitude and phase at t = 0\n";
  S += "mode     frequency     period (yr)    amplitude   phase (deg)   Laplace-Lagrange   from\n";
  for (int INCL = 0; INCL <= 1; ++INCL)
    for (int K = 1; K <= 8; ++K) {
      const TMODE& M = (INCL ? R.S : R.G)[K];
      const long double LL = (INCL ? R.LL.S : R.LL.G)[K] / ARCSEC;
      const std::string NAME = MODENAME(INCL, K);
      if (!M.FOUND) {
        S += FORMAT("%-4s  %12s %15s %12s %13s %18.5Lf   not found: %s\n", NAME.c_str(), "-", "-", "-", "-", LL,
                    M.FROM.c_str());
        continue;
      }
      const long double NU = M.NU / ARCSEC;
      // s5 can be exactly 0, which has no period, and fabs allows for negative frequencies. 4.25
      // "/yr gives 1296000 / 4.25 = 304941 years.
      const std::string PERIOD = std::fabs(NU) > 1e-9L ? FORMAT("%.0Lf", 1296000 / std::fabs(NU)) : "-";
      S += FORMAT("%-4s  %12.6Lf %15s %12.4Le %13.3Lf %18.5Lf   %s\n", NAME.c_str(), NU, PERIOD.c_str(),
                  std::abs(M.C), DEGREES(M.C), LL, M.FROM.c_str());
    }
  S += "\nleading terms of z = e exp(i varpi) and zeta = sin(i) exp(i Omega), phase at t = 0\n";
  S += "planet   signal  rank    frequency    amplitude   phase (deg)   mode\n";
  std::string NOTES;
  for (int N = 1; N <= 8; ++N)
    for (int INCL = 0; INCL <= 1; ++INCL) {
      const TSIGNALTERMS& T = (INCL ? R.ZETA : R.Z)[N];
      // A signal can hold more than NTERMS terms: zeta may carry an extra constant, and with the
      // projection the terms of eight modes are merged. They are sorted by amplitude, so the cut
      // drops the smallest.
      for (std::size_t K = 0; K < T.TERMS.size() && K < static_cast<std::size_t>(O.NTERMS); ++K) {
        const TTERM& X = T.TERMS[K];
        S += FORMAT("%-8s %-6s %5zu %12.6Lf %12.4Le %13.3Lf   %s\n", PLANETNAME[N], INCL ? "zeta" : "z", K + 1,
                    X.NU / ARCSEC, std::abs(X.C), DEGREES(X.C), LABEL(R, INCL, X.NU).c_str());
      }
      if (!T.CONVERGED)
        NOTES += FORMAT("note: the frequencies of %s %s did not settle to 1e-7 \"/yr\n", PLANETNAME[N],
                        INCL ? "zeta" : "z");
    }
  // With the projection a planet's CONVERGED is false as soon as one modal signal's is, so these
  // notes tell which signal caused it.
  for (int INCL = 0; INCL <= 1; ++INCL)
    for (int K = 1; K <= 8; ++K)
      if (R.PROJECT && !(INCL ? R.UZETA : R.UZ)[K].CONVERGED)
        NOTES += FORMAT("note: the frequencies of the %s signal did not settle to 1e-7 \"/yr\n",
                        MODENAME(INCL, K).c_str());
  if (!NOTES.empty()) S += "\n" + NOTES;
  return S;
}

std::string FREQCSV(const std::string& SOURCE, const TFREQRESULT& R, const TFREQOPTIONS& O) {
  std::string S = "# " + DESCRIPTION(SOURCE, R, O) + "\n";
  S += "kind,name,signal,rank,frequency,amplitude,phase,laplace_lagrange,label,converged\n";
  for (int INCL = 0; INCL <= 1; ++INCL)
    for (int K = 1; K <= 8; ++K) {
      const TMODE& M = (INCL ? R.S : R.G)[K];
      const long double LL = (INCL ? R.LL.S : R.LL.G)[K] / ARCSEC;
      // Without the projection there is no modal signal to judge by, so a found mode is written
      // with 1.
      const bool CONV = !R.PROJECT || (INCL ? R.UZETA : R.UZ)[K].CONVERGED;
      // Both rows keep ten columns: rank is empty for a mode, and one not found leaves frequency,
      // amplitude and phase empty too. FROM goes in unquoted, so it must contain no comma.
      if (M.FOUND)
        S += FORMAT("mode,%s,%s,,%.15Lg,%.15Lg,%.12Lg,%.15Lg,%s,%d\n", MODENAME(INCL, K).c_str(), INCL ? "zeta" : "z",
                    M.NU / ARCSEC, std::abs(M.C), DEGREES(M.C), LL, M.FROM.c_str(), CONV ? 1 : 0);
      else
        S += FORMAT("mode,%s,%s,,,,,%.15Lg,not found: %s,0\n", MODENAME(INCL, K).c_str(), INCL ? "zeta" : "z", LL,
                    M.FROM.c_str());
    }
  for (int N = 1; N <= 8; ++N)
    for (int INCL = 0; INCL <= 1; ++INCL) {
      const TSIGNALTERMS& T = (INCL ? R.ZETA : R.Z)[N];
      for (std::size_t K = 0; K < T.TERMS.size(); ++K) {
        const TTERM& X = T.TERMS[K];
        S += FORMAT("term,%s,%s,%zu,%.15Lg,%.15Lg,%.12Lg,,%s,%d\n", PLANETNAME[N], INCL ? "zeta" : "z", K + 1,
                    X.NU / ARCSEC, std::abs(X.C), DEGREES(X.C), LABEL(R, INCL, X.NU).c_str(),
                    T.CONVERGED ? 1 : 0);
      }
    }
  if (R.PROJECT)
    for (int INCL = 0; INCL <= 1; ++INCL)
      for (int M = 1; M <= 8; ++M) {
        // These amplitudes belong to the modal signal itself, before the eigenvectors map it back
        // to the planets, so they need not equal those in the term rows.
        const TSIGNALTERMS& T = (INCL ? R.UZETA : R.UZ)[M];
        for (std::size_t K = 0; K < T.TERMS.size(); ++K) {
          const TTERM& X = T.TERMS[K];
          S += FORMAT("modal,%s,%s,%zu,%.15Lg,%.15Lg,%.12Lg,,%s,%d\n", MODENAME(INCL, M).c_str(), INCL ? "zeta" : "z",
                      K + 1, X.NU / ARCSEC, std::abs(X.C), DEGREES(X.C),
                      LABEL(R, INCL, X.NU).c_str(), T.CONVERGED ? 1 : 0);
        }
      }
  return S;
}
