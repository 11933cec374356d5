// ungetida — time stamp of the local wall clock.
#pragma once
#include <ctime>
#include <string>

// The 23-character stamp "  DD.MM.YYYY  HHhMMmSSs" of a broken-down local time.
//   Given:    T  local date and time (tm_year from 1900, tm_mon from 0)
//   Returned: the stamp, every field zero-padded
std::string FORMATTIDA(const std::tm& T);

// The stamp of the current local date and time.
// Notes:
//   The clock is read once and split into date and time, so a stamp taken
//   at midnight cannot join one day's date to the next day's time.
std::string STRCURTIDA();
