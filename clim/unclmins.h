// unclmins — insolation at the top of the atmosphere: daily means (Berger
// 1978), calendar days, annual means, caloric half-years and the energy
// received above a threshold.
#pragma once
#include <array>
#include <vector>

// What the insolation of a year depends on.
struct TSEASONS {
  long double E;        // eccentricity
  long double VARPI;    // longitude of the perihelion from the moving vernal
                        // equinox, heliocentric (102.9 deg at J2000), radians
  long double EPSILON;  // obliquity, radians
  long double S0;       // solar constant at 1 AU, W/m^2
};

// The length of the year of the seasons (the tropical year), seconds.
extern const long double YEARSECONDS;

// The Earth-Sun distance over the semi-major axis.
//   Given:    S       the year;  LAMBDA  true longitude of the Sun, radians
//                     (0 at the vernal equinox)
//   Returned: rho = (1 - e^2) / (1 + e cos(LAMBDA - VARPI - pi))
long double DISTANCERATIO(const TSEASONS& S, long double LAMBDA);

// Daily mean insolation.
//   Given:    S       the year
//             PHI     latitude, radians, -pi/2..pi/2
//             LAMBDA  true longitude of the Sun, radians
//   Returned: W/m^2, averaged over the 24 hours of the day
// Notes:
//   The hour angle of sunset is clipped to 0 (polar night) and pi (polar
//   day); the formula is written without tangents, so it holds at the poles.
long double DAILYINSOLATION(const TSEASONS& S, long double PHI, long double LAMBDA);

// The true longitude of the Sun on a calendar day.
//   Given:    S    the year (E and VARPI)
//             DAY  day of a year of 365 days, 1 <= DAY < 366 (day 1 begins
//                  on January 1), the vernal equinox at DAY = 80
//   Returned: LAMBDA, radians, 0..2 pi
// Notes:
//   The days are equal parts of the year in time: day 80 + D is D/365 of a
//   year after the equinox, by Kepler's equation on the year's orbit.
long double DAYTOLONGITUDE(const TSEASONS& S, long double DAY);

// The calendar day of a true longitude, the inverse of DAYTOLONGITUDE.
//   Returned: DAY, 1 <= DAY < 366
long double LONGITUDETODAY(const TSEASONS& S, long double LAMBDA);

// The caloric half-years at a latitude: the year split into two halves of
// equal length such that every day of the summer half receives more than
// any day of the winter half.
struct TCALORIC {
  long double SUMMER;  // energy of the summer half, J/m^2
  long double WINTER;  // of the winter half, J/m^2
};

// The year's curve of daily insolation at one latitude, and what it gives.
class TLATITUDEYEAR {
 public:
  //   Given:  S  the year;  PHI  latitude, radians
  TLATITUDEYEAR(const TSEASONS& S, long double PHI);

  // Annual mean insolation, W/m^2.
  long double ANNUAL() const;

  // The energies of the caloric half-years.
  // Notes:
  //   Where the polar night lasts half the year or longer, the summer half
  //   takes all the energy of the year.
  TCALORIC CALORIC() const;

  // The energy received on the days whose daily mean insolation is above
  // THRESHOLD (W/m^2, above 0), J/m^2.
  long double ABOVE(long double THRESHOLD) const;

 private:
  using TARC = std::array<long double, 2>;  // longitudes START < END, END - START <= 2 pi
  TSEASONS SEASONS;
  long double SINPHI, COSPHI, SINEPS;
  long double COSP, SINP;                 // of the Sun's longitude at perihelion
  std::vector<long double> KINK;          // longitudes where a polar day or night begins or ends
  mutable std::vector<TARC> NODE;         // longitude and W of the samples and the extrema between
                                          // them, made on first use
  mutable long double TOTAL = -1;         // the year's energy, J/m^2, once known

  long double W(long double LAMBDA) const;             // daily insolation at a longitude, W/m^2
  long double W(long double SL, long double CL) const;  // the same from its sine and cosine
  const std::vector<TARC>& NODES() const;
  std::vector<TARC> ARCSABOVE(long double TAU) const;
  long double TIMEOF(const std::vector<TARC>& ARCS) const;
  long double ENERGYOF(const std::vector<TARC>& ARCS) const;
  long double YEARENERGY() const;
};
