/*
 * Turns an orbital history into the text of a climate table in three stages. TABLETIMES picks the
 * times and refuses spans the history cannot serve, CLIMATEROWS joins the orbit and the integrated
 * spin state at each time, and CLIMATECSV or LA2004TABLE lays the rows out. Rows stay in years and
 * radians throughout; conversion to kyr, degrees or GJ happens only as text is formed. The times
 * must stay in increasing order between the first two stages, because the spin integration relies
 * on it.
 */
#include "clim/unclmtab.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clim/unclmins.h"
#include "shared/core/unallcon.h"
#include "shared/core/unangred.h"
#include "shared/core/unrunerr.h"

namespace {

// Tables longer than this come from a mistaken step rather than a wish.
constexpr long MAXROWS = 10000000;

constexpr long double DEG = 180 / PI;

std::string NUMBER(long double X) {
  char B[64];
  std::snprintf(B, sizeof B, "%.17Lg", X);
  return B;
}

std::string TIMETEXT(long double YEARS, bool KYR) { return NUMBER(KYR ? YEARS / 1000 : YEARS) + (KYR ? " kyr" : " years"); }

// A number in Fortran's D form: "0.1670236225492288D-01", 16 digits.
std::string FORTRAN(long double X) {
  // Zero has no leading digit to shift: the general path would raise its exponent to 1 and print
  // D+01. A negative zero also loses its sign here.
  if (X == 0) return "0.0000000000000000D+00";
  char B[64];
  std::snprintf(B, sizeof B, "%.15Le", X);  // d.ddddddddddddddde+XX
  const char* S = B;
  std::string OUT;
  if (*S == '-') OUT += '-', ++S;
  // Moving the point one place left raises the exponent by one: 1.670236225492288e-02 becomes
  // 0.1670236225492288D-01.
  const int EXPONENT = std::atoi(std::strchr(S, 'e') + 1) + 1;
  OUT += "0.";
  for (; *S != 'e'; ++S)
    if (*S != '.') OUT += *S;
  char E[16];
  std::snprintf(E, sizeof E, "D%c%02d", EXPONENT < 0 ? '-' : '+', std::abs(EXPONENT));
  return OUT + E;
}

// Brings an angle into one turn from 0 by lifting a negative remainder by 2 pi, so -0.5 becomes
// about 5.783.
long double TURN(long double X) {
  const long double R = TOPIRANGE(X);
  return R < 0 ? R + 2 * PI : R;
}

}  // namespace

std::vector<long double> TABLETIMES(const TEARTHORBIT& ORBIT, long double FROM, long double TO, long double STEP,
                                    const std::string& SOURCE, bool KYR) {
  const long double FIRST = ORBIT.TFIRST(), LAST = ORBIT.TLAST();
  if (!(FIRST <= 0 && 0 <= LAST))
    RUNERROR(SOURCE, 0, "expected a history that holds J2000, where the spin axis is known; it runs from " +
                            TIMETEXT(FIRST, KYR) + " to " + TIMETEXT(LAST, KYR));
  // The comparisons are negated as a whole so that a NaN bound is refused too.
  if (!(FROM >= FIRST && TO <= LAST))
    RUNERROR("", 0, "expected a span within the history of " + SOURCE + ", from " + TIMETEXT(FIRST, KYR) + " to " +
                        TIMETEXT(LAST, KYR) + "; asked from " + TIMETEXT(FROM, KYR) + " to " + TIMETEXT(TO, KYR));
  // A hair of slack, so that a bound given as a multiple of the step counts.
  const long double LO = std::ceil(FROM / STEP - 1e-9L), HI = std::floor(TO / STEP + 1e-9L);
  // Both ends count, so a difference of MAXROWS - 1 gives exactly MAXROWS rows. Checking here
  // keeps an oversized list from being allocated.
  if (!(HI - LO < MAXROWS))
    RUNERROR("", 0, "expected at most " + std::to_string(MAXROWS) + " rows; take a longer step than " +
                        TIMETEXT(STEP, KYR));
  // From 100 to 200 with a step of 1000, LO is 1 and HI is 0: no multiple falls inside.
  if (HI < LO)
    RUNERROR("", 0, "expected a multiple of the step " + TIMETEXT(STEP, KYR) + " from " + TIMETEXT(FROM, KYR) +
                        " to " + TIMETEXT(TO, KYR));
  // Each time is a whole multiple of STEP, not a running sum, so rounding does not build up: -1000
  // to 1000 by 300 gives -900 to 900, seven rows. The clamp matters because the slack above can
  // admit a multiple just outside the history.
  std::vector<long double> T;
  // + 0 makes a -0 of the ceiling a 0.
  for (long double K = LO; K <= HI; ++K) T.push_back(std::min(std::max(K * STEP + 0.0L, FIRST), LAST));
  return T;
}

std::vector<TCLIMROW> CLIMATEROWS(const TEARTHORBIT& ORBIT, const TSPINMODEL& M, const std::vector<long double>& TIMES) {
  const std::vector<TSPINSTATE> SPIN = SPINHISTORY(ORBIT, M, TIMES);
  std::vector<TCLIMROW> ROWS(TIMES.size());
  for (std::size_t I = 0; I < TIMES.size(); ++I) {
    const TORBITPOINT O = ORBIT.AT(TIMES[I]);
    // In the orbit's frame the perihelion lies at varpi = omega + Omega,
    // and the equinox of date at -psi.
    ROWS[I] = TCLIMROW{TIMES[I], std::hypot(O.K, O.H), TURN(std::atan2(O.H, O.K) + SPIN[I].PSI), SPIN[I].EPSILON,
                       SPIN[I].PSI};
  }
  return ROWS;
}

std::string CLIMATECSV(const std::vector<TCLIMROW>& ROWS, const std::vector<TINSOLCOLUMN>& COLUMNS, long double S0,
                       bool KYR) {
  // Closes the parenthesis that each insolation unit below opens.
  const std::string SUN = "; S0 = " + NUMBER(S0) + " W/m2)";
  std::string S = KYR ? "time (kyr from J2000)" : "time (yr from J2000)";
  S += ",obliquity (deg),precession psi (deg),e,varpi from the moving equinox (deg),e sin varpi";
  // This switch and the one in the row loop must emit the same number of columns in the same
  // order; CALORIC adds two in both.
  for (const TINSOLCOLUMN& C : COLUMNS) switch (C.KIND) {
      case TINSOLKIND::DAILY:
        S += ",insolation " + C.LABEL + " (W/m2" + SUN;
        break;
      case TINSOLKIND::CALORIC:
        S += ",caloric summer " + C.LABEL + " (GJ/m2" + SUN + ",caloric winter " + C.LABEL + " (GJ/m2" + SUN;
        break;
      case TINSOLKIND::ABOVE:
        S += ",insolation " + C.LABEL + " (GJ/m2" + SUN;
        break;
      case TINSOLKIND::ANNUAL:
        S += ",annual mean insolation " + C.LABEL + " (W/m2" + SUN;
        break;
    }
  S += "\n";
  for (const TCLIMROW& R : ROWS) {
    S += NUMBER(KYR ? R.T / 1000 : R.T) + "," + NUMBER(R.EPSILON * DEG) + "," + NUMBER(R.PSI * DEG) + "," +
         NUMBER(R.E) + "," + NUMBER(R.VARPI * DEG) + "," + NUMBER(R.E * std::sin(R.VARPI));
    const TSEASONS Y{R.E, R.VARPI, R.EPSILON, S0};
    // The year's curve at each latitude, made once for all its columns.
    std::vector<std::pair<long double, TLATITUDEYEAR>> CURVES;
    // The reference lasts only until the next call, since adding a curve may move the earlier
    // ones; each use below finishes with it at once. Latitudes match by exact equality, so nearly
    // equal ones get separate curves.
    const auto CURVE = [&](long double PHI) -> const TLATITUDEYEAR& {
      for (const auto& P : CURVES)
        if (P.first == PHI) return P.second;
      CURVES.emplace_back(PHI, TLATITUDEYEAR(Y, PHI));
      return CURVES.back().second;
    };
    for (const TINSOLCOLUMN& C : COLUMNS) switch (C.KIND) {
        case TINSOLKIND::DAILY:
          // A calendar day falls at a different true longitude as the orbit changes, so it is
          // converted anew for each row.
          S += "," + NUMBER(DAILYINSOLATION(Y, C.PHI, C.ISDAY ? DAYTOLONGITUDE(Y, C.WHEN) : C.WHEN));
          break;
        case TINSOLKIND::CALORIC: {
          const TCALORIC H = CURVE(C.PHI).CALORIC();
          S += "," + NUMBER(H.SUMMER / 1e9L) + "," + NUMBER(H.WINTER / 1e9L);
          break;
        }
        case TINSOLKIND::ABOVE:
          S += "," + NUMBER(CURVE(C.PHI).ABOVE(C.LEVEL) / 1e9L);
          break;
        case TINSOLKIND::ANNUAL:
          S += "," + NUMBER(CURVE(C.PHI).ANNUAL());
          break;
      }
    S += "\n";
  }
  return S;
}

std::string LA2004TABLE(const std::vector<TCLIMROW>& ROWS) {
  std::string S;
  for (const TCLIMROW& R : ROWS) {
    for (const long double X : {R.T / 1000, R.E, R.EPSILON, R.VARPI}) {
      const std::string F = FORTRAN(X);
      // Right-aligns to 25 characters: a positive value with a two-digit exponent takes 22 and
      // gets three spaces, which also separate the columns.
      S += std::string(F.size() < 25 ? 25 - F.size() : 0, ' ') + F;
    }
    S += "\n";
  }
  return S;
}
