#include "clim/unclmrun.h"

#include <cmath>
#include <filesystem>

#include "clim/unclmhis.h"
#include "clim/unclmorb.h"
#include "clim/unclmspn.h"
#include "clim/unclmtab.h"

std::string CLIMATETABLE(const TCLIMOPTIONS& O) {
  const auto INDIR = [&](const char* NAME) { return (std::filesystem::path(O.DIR) / NAME).string(); };
  const TEARTHHISTORY H = READEARTHHISTORY(INDIR("xearelem.txt"), INDIR("zearelem.txt"));
  const TEARTHORBIT ORBIT(H);
  const std::vector<long double> TIMES = TABLETIMES(ORBIT, O.HASFROM ? O.FROM : ORBIT.TFIRST(),
                                                    O.HASTO ? O.TO : ORBIT.TLAST(), O.STEP, H.SOURCE, O.KYR);
  const TORBITPOINT NOW = ORBIT.AT(0);
  TSPINMODEL M = DEFAULTSPINMODEL(std::hypot(NOW.K, NOW.H));
  M.RECESSION = O.RECESSION;
  M.ELLIPTICITY = O.ELLIPTICITY;
  const std::vector<TCLIMROW> ROWS = CLIMATEROWS(ORBIT, M, TIMES);
  return O.LA2004 ? LA2004TABLE(ROWS) : CLIMATECSV(ROWS, O.COLUMNS, O.S0, O.KYR);
}
