/*
 * Carries a run from the parsed options to the text of the finished table: the element files
 * become a history, the history an interpolated orbit, and the orbit with a spin model gives the
 * rows to format.
 */
#include "clim/unclmrun.h"

#include <cmath>
#include <filesystem>

#include "clim/unclmhis.h"
#include "clim/unclmorb.h"
#include "clim/unclmspn.h"
#include "clim/unclmtab.h"
#include "shared/run/undirrea.h"

std::string CLIMATETABLE(const TCLIMOPTIONS& O) {
  const std::string BACKWARD = (std::filesystem::path(O.DIR) / "xearelem.txt").string();
  const std::string FORWARD = (std::filesystem::path(O.DIR) / "zearelem.txt").string();
  TEARTHHISTORY H;
  READUNMIXED({BACKWARD, FORWARD}, [&] { H = READEARTHHISTORY(BACKWARD, FORWARD); });
  const TEARTHORBIT ORBIT(H);
  const std::vector<long double> TIMES = TABLETIMES(ORBIT, O.HASFROM ? O.FROM : ORBIT.TFIRST(),
                                                    O.HASTO ? O.TO : ORBIT.TLAST(), O.STEP, H.SOURCE, O.KYR);
  // Time 0 must lie within the records, whatever span was asked for; hypot of (K, H) is the
  // eccentricity then.
  const TORBITPOINT NOW = ORBIT.AT(0);
  TSPINMODEL M = DEFAULTSPINMODEL(std::hypot(NOW.K, NOW.H));
  M.RECESSION = O.RECESSION;
  M.ELLIPTICITY = O.ELLIPTICITY;
  const std::vector<TCLIMROW> ROWS = CLIMATEROWS(ORBIT, M, TIMES);
  return O.LA2004 ? LA2004TABLE(ROWS) : CLIMATECSV(ROWS, O.COLUMNS, O.S0, O.KYR);
}
