/*
 * Turns the command line into a TCLIMOPTIONS, with times in years, latitudes in radians and the
 * Moon's recession in km per year, whatever units were typed. CLIMOPTIONS has PARSEOPTIONS split
 * the line, then checks the numbers and turns each comma list into table columns, every item
 * passing through the latitude parser. Bad input goes to RUNERROR, and the helpers count on that
 * call not returning: they use or return the parsed value straight after it.
 */
#include "clim/unclmopt.h"

#include <cmath>

#include "shared/core/unallcon.h"
#include "shared/run/unoptarg.h"
#include "shared/core/unrunerr.h"

namespace {

// DEFAULT comes back as given, so a caller that scales the result must pass it in the unit of the
// command line.
long double OPTIONREAL(const TOPTIONS& O, const std::string& NAME, long double DEFAULT) {
  auto IT = O.VALUES.find(NAME);
  if (IT == O.VALUES.end()) return DEFAULT;
  long double X;
  if (!TOREAL(IT->second, X)) RUNERROR("", 0, "expected a number after " + NAME + ", got \"" + IT->second + "\"");
  return X;
}

// Empty items are kept: "65N,,65S" gives three and an empty LIST gives one, so a stray comma
// reaches the item's parser and is refused there instead of vanishing.
std::vector<std::string> ITEMS(const std::string& LIST) {
  std::vector<std::string> OUT;
  std::size_t START = 0;
  for (;;) {
    const std::size_t COMMA = LIST.find(',', START);
    // At the last item COMMA is npos, and the count npos - START still reaches past the end, so
    // substr takes the rest.
    OUT.push_back(LIST.substr(START, COMMA - START));
    if (COMMA == std::string::npos) return OUT;
    START = COMMA + 1;
  }
}

// The named times of the year: true longitudes, degrees. The seasons'
// names follow the hemisphere of the latitude (the equator's are the
// northern ones); the months' names do not.
struct TNAMEDTIME {
  const char* NAME;
  long double NORTH, SOUTH;
};
const TNAMEDTIME NAMEDTIMES[] = {
    {"march-equinox", 0, 0},       {"june-solstice", 90, 90},      {"september-equinox", 180, 180},
    {"december-solstice", 270, 270}, {"spring-equinox", 0, 180},   {"summer-solstice", 90, 270},
    {"autumn-equinox", 180, 0},    {"winter-solstice", 270, 90},
};

// Serves only the error message: a change to NAMEDTIMES or to the ranges in DAILYCOLUMN has to be
// repeated here.
const char* const WHENS =
    "march-equinox, june-solstice, september-equinox, december-solstice, spring-equinox, summer-solstice, "
    "autumn-equinox, winter-solstice, lon=DEGREES (0 to 360) or day=DAY (1 to 366)";

// LAT:REST split at the colon, the latitude parsed.
void LATITUDEITEM(const std::string& OPTION, const std::string& ITEM, const char* REST, long double& PHI,
                  std::string& LATTEXT, std::string& AFTER) {
  // The first colon splits; a second one stays in AFTER for the caller to parse.
  const std::size_t COLON = ITEM.find(':');
  if (COLON == std::string::npos)
    RUNERROR("", 0, "expected LATITUDE:" + std::string(REST) + " in " + OPTION + ", got \"" + ITEM + "\"");
  LATTEXT = ITEM.substr(0, COLON);
  AFTER = ITEM.substr(COLON + 1);
  if (!PARSELATITUDE(LATTEXT, PHI))
    RUNERROR("", 0, "expected a latitude from 90S to 90N (as 65N, 65S or -65) in " + OPTION + ", got \"" + LATTEXT +
                        "\"");
}

long double LATITUDEONLY(const std::string& OPTION, const std::string& ITEM) {
  long double PHI;
  if (!PARSELATITUDE(ITEM, PHI))
    RUNERROR("", 0, "expected a latitude from 90S to 90N (as 65N, 65S or -65) in " + OPTION + ", got \"" + ITEM +
                        "\"");
  return PHI;
}

TINSOLCOLUMN DAILYCOLUMN(const std::string& ITEM) {
  TINSOLCOLUMN C{TINSOLKIND::DAILY, 0, false, 0, 0, ""};
  std::string LAT, WHEN;
  LATITUDEITEM("--insolation", ITEM, "TIME", C.PHI, LAT, WHEN);
  C.LABEL = LAT + " " + WHEN;
  for (const TNAMEDTIME& N : NAMEDTIMES)
    if (WHEN == N.NAME) {
      // "65S:summer-solstice" takes SOUTH, 270 degrees, and stores 3 pi/2; latitude 0 is not below
      // 0 and takes NORTH.
      C.WHEN = (C.PHI < 0 ? N.SOUTH : N.NORTH) * PI / 180;
      return C;
    }
  long double X;
  if (WHEN.rfind("lon=", 0) == 0 && TOREAL(WHEN.substr(4), X) && X >= 0 && X < 360) {
    C.WHEN = X * PI / 180;
    return C;
  }
  if (WHEN.rfind("day=", 0) == 0 && TOREAL(WHEN.substr(4), X) && X >= 1 && X < 366) {
    // Kept as a day, since its longitude depends on the eccentricity and perihelion of the year,
    // which are not known here.
    C.ISDAY = true;
    C.WHEN = X;
    return C;
  }
  RUNERROR("", 0, "expected a time of the year after " + LAT + ": in --insolation (" + WHENS + "), got \"" + WHEN +
                      "\"");
}

TINSOLCOLUMN ABOVECOLUMN(const std::string& ITEM) {
  TINSOLCOLUMN C{TINSOLKIND::ABOVE, 0, false, 0, 0, ""};
  std::string LAT, LEVEL;
  LATITUDEITEM("--above", ITEM, "W/M2", C.PHI, LAT, LEVEL);
  // The negated comparison refuses a NaN as well as 0 and below.
  if (!TOREAL(LEVEL, C.LEVEL) || !(C.LEVEL > 0))
    RUNERROR("", 0, "expected a threshold above 0 W/m2 after " + LAT + ": in --above, got \"" + LEVEL + "\"");
  C.LABEL = LAT + " above " + LEVEL + " W/m2";
  return C;
}

}  // namespace

bool PARSELATITUDE(const std::string& TEXT, long double& PHI) {
  if (TEXT.empty()) return false;
  const char LAST = TEXT.back();
  const bool HEMI = LAST == 'N' || LAST == 'S' || LAST == 'n' || LAST == 's';
  const std::string NUMBER = HEMI ? TEXT.substr(0, TEXT.size() - 1) : TEXT;
  long double X;
  // A letter and a sign together are refused, since "-65S" would otherwise be negated into 65
  // north. PHI is written only on success: "65S" gives -65, then about -1.134 radians.
  if (!TOREAL(NUMBER, X) || (HEMI && (NUMBER[0] == '-' || NUMBER[0] == '+')) || !(std::fabs(X) <= 90)) return false;
  if (LAST == 'S' || LAST == 's') X = -X;
  PHI = X * PI / 180;
  return true;
}

TCLIMOPTIONS CLIMOPTIONS(int ARGC, char** ARGV, const char* HELP) {
  const TOPTIONS P = PARSEOPTIONS(ARGC, ARGV,
                                  {"--from", "--to", "--step", "--insolation", "--caloric", "--above", "--annual",
                                   "--s0", "--moon-recession", "--ellipticity", "--output"},
                                  {"--kyr", "--la2004-format"}, HELP);
  TCLIMOPTIONS O;
  if (P.ARGS.size() > 1) RUNERROR("", 0, "expected one working directory, got " + std::to_string(P.ARGS.size()));
  if (!P.ARGS.empty()) O.DIR = P.ARGS[0];
  O.KYR = OPTIONFLAG(P, "--kyr");
  const long double UNIT = O.KYR ? 1000 : 1;
  O.HASFROM = P.VALUES.count("--from") > 0;
  O.HASTO = P.VALUES.count("--to") > 0;
  O.FROM = OPTIONREAL(P, "--from", 0) * UNIT;
  O.TO = OPTIONREAL(P, "--to", 0) * UNIT;
  // Checked only when both ends are given; CLIMATETABLE fills in a missing one from the orbit's
  // span.
  if (O.HASFROM && O.HASTO && !(O.FROM <= O.TO)) RUNERROR("", 0, "expected --from no later than --to");
  // The default is divided by UNIT first, so it stays 1000 years with or without --kyr; "--step 2"
  // with --kyr gives 2000.
  O.STEP = OPTIONREAL(P, "--step", O.STEP / UNIT) * UNIT;
  // The default step is positive, so a failure here means --step was given and at() finds it.
  if (!(O.STEP > 0))
    RUNERROR("", 0, "expected a step above 0 after --step, got \"" + P.VALUES.at("--step") + "\"");
  O.S0 = OPTIONREAL(P, "--s0", O.S0);
  if (!(O.S0 > 0)) RUNERROR("", 0, "expected a solar constant above 0 W/m2 after --s0");
  // A recession of 3.8 cm/yr becomes 3.8e-5 km/yr; the limit of 1e-4 below is 10 cm/yr.
  O.RECESSION = OPTIONREAL(P, "--moon-recession", 0) * 1e-5L;  // cm to km
  if (!(std::fabs(O.RECESSION) <= 1e-4L))
    RUNERROR("", 0, "expected a recession of the Moon from -10 to 10 cm/yr after --moon-recession");
  O.ELLIPTICITY = OPTIONREAL(P, "--ellipticity", 1);
  if (!(O.ELLIPTICITY >= 0.5L && O.ELLIPTICITY <= 2))
    RUNERROR("", 0, "expected a factor on the dynamical ellipticity from 0.5 to 2 after --ellipticity");
  O.LA2004 = OPTIONFLAG(P, "--la2004-format");
  if (P.VALUES.count("--output")) O.OUTPUT = P.VALUES.at("--output");

  // Without --insolation one daily column is made anyway, and "none" leaves it out.
  const std::string DAILY = P.VALUES.count("--insolation") ? P.VALUES.at("--insolation") : "65N:june-solstice";
  if (DAILY != "none")
    for (const std::string& ITEM : ITEMS(DAILY)) O.COLUMNS.push_back(DAILYCOLUMN(ITEM));
  if (P.VALUES.count("--caloric"))
    for (const std::string& ITEM : ITEMS(P.VALUES.at("--caloric")))
      O.COLUMNS.push_back(TINSOLCOLUMN{TINSOLKIND::CALORIC, LATITUDEONLY("--caloric", ITEM), false, 0, 0, ITEM});
  if (P.VALUES.count("--above"))
    for (const std::string& ITEM : ITEMS(P.VALUES.at("--above"))) O.COLUMNS.push_back(ABOVECOLUMN(ITEM));
  if (P.VALUES.count("--annual"))
    for (const std::string& ITEM : ITEMS(P.VALUES.at("--annual")))
      O.COLUMNS.push_back(TINSOLCOLUMN{TINSOLKIND::ANNUAL, LATITUDEONLY("--annual", ITEM), false, 0, 0, ITEM});
  if (O.LA2004) {
    // The options are looked up rather than COLUMNS, which holds the default daily column even
    // when no column was asked for; the clear below drops it.
    for (const char* NAME : {"--insolation", "--caloric", "--above", "--annual", "--s0"})
      if (P.VALUES.count(NAME))
        RUNERROR("", 0, std::string("expected no ") + NAME + " with --la2004-format, whose table has four columns");
    O.COLUMNS.clear();
  }
  return O;
}
