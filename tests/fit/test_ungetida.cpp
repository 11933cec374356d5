// The time stamp: layout of a given date and time, and the stamp of the clock.
#include <gtest/gtest.h>

#include <regex>

#include "fit/ungetida.h"

namespace {

// Shifts calendar values to the conventions of std::tm, years since 1900 and months from 0, so
// March 2012 is stored as 112 and 2; the weekday and the other fields stay zero.
std::tm AT(int YEAR, int MONTH, int DAY, int HOUR, int MINUTE, int SECOND) {
  std::tm T{};
  T.tm_year = YEAR - 1900;
  T.tm_mon = MONTH - 1;
  T.tm_mday = DAY;
  T.tm_hour = HOUR;
  T.tm_min = MINUTE;
  T.tm_sec = SECOND;
  return T;
}

TEST(TIMESTAMP, FieldsAreZeroPaddedInTheirOrder) {
  const struct {
    std::tm T;
    const char* STAMP;
  } CASES[] = {
      {AT(2012, 3, 5, 14, 7, 9), "  05.03.2012  14h07m09s"},
      {AT(1999, 12, 31, 23, 59, 59), "  31.12.1999  23h59m59s"},
      {AT(2026, 1, 1, 0, 0, 0), "  01.01.2026  00h00m00s"},
      {AT(987, 10, 20, 9, 30, 5), "  20.10.0987  09h30m05s"},
  };
  // The year 987 gives a negative tm_year, -913, and must still print as four digits, 0987.
  for (const auto& C : CASES) EXPECT_EQ(FORMATTIDA(C.T), C.STAMP);
}

TEST(TIMESTAMP, StampOfTheClockIsTheLocalTimeNow) {
  auto STAMPOF = [](std::time_t T) {
    std::tm L{};
    localtime_r(&T, &L);
    return FORMATTIDA(L);
  };
  // The clock is read on both sides of the call because the second may turn in between; the stamp
  // may match either reading.
  const std::time_t BEFORE = std::time(nullptr);
  const std::string S = STRCURTIDA();
  const std::time_t AFTER = std::time(nullptr);
  EXPECT_TRUE(std::regex_match(S, std::regex("  [0-3][0-9]\\.[01][0-9]\\.[0-9]{4}  [0-2][0-9]h[0-5][0-9]m[0-6][0-9]s")))
      << S;
  EXPECT_TRUE(S == STAMPOF(BEFORE) || S == STAMPOF(AFTER)) << S;
}

}  // namespace
