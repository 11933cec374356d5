// unallcon — physical and numerical constants.
#pragma once

constexpr long double JULIANC = 3.6525000000000000E+0004L;   // days in a Julian century
constexpr long double SQRGAUK = 2.9591220828559110E-0004L;   // k^2, AU^3 / day^2 / solar mass
constexpr long double RADGRA = 5.7295779513082321E+0001L;    // degrees per radian
constexpr long double PI = 3.14159265358979323846264338327950288L;
constexpr long double ARCSEC = PI / 648000;                  // radians per arcsecond
constexpr long double DAYSINYEAR = 365.25L;                  // Julian year

constexpr int MAXARR = 74967;  // largest block of terms in a file
constexpr int NUMSEL = 6;      // exponents of a term
constexpr int MAXARG = 6;      // angle multipliers of a term
constexpr int MAXIPA = 8;      // planets
constexpr int MAXSEC = 123971; // capacity of one planet's term table
constexpr int MAXVAO = 6;      // variables per planet
constexpr int MAXVAR = 48;     // components of the integration vector
constexpr int MAXVAU = 49;     // MAXVAR + 1
