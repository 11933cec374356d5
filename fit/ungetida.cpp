/*
 * Lays the local wall clock out as a fixed-width stamp, and raises a RUNERROR for a clock that
 * cannot be read or a year that does not fit four digits.
 */
#include "fit/ungetida.h"

#include "shared/files/unforstr.h"
#include "shared/core/unrunerr.h"

std::string FORMATTIDA(const std::tm& T) {
  if (T.tm_year + 1900 < 0 || T.tm_year + 1900 > 9999)
    RUNERROR("", 0, "a clock year from 0 to 9999 for the time stamp, got " + std::to_string(T.tm_year + 1900));
  return "  " + WORDTOFIXSTR(T.tm_mday, 2) + "." + WORDTOFIXSTR(T.tm_mon + 1, 2) + "." +
         WORDTOFIXSTR(T.tm_year + 1900, 4) + "  " + WORDTOFIXSTR(T.tm_hour, 2) + "h" +
         WORDTOFIXSTR(T.tm_min, 2) + "m" + WORDTOFIXSTR(T.tm_sec, 2) + "s";
}

std::string STRCURTIDA() {
  const std::time_t NOW = std::time(nullptr);
  std::tm LOCAL{};
  // localtime_r fills the caller's own LOCAL, so threads may take stamps together.
  if (NOW == static_cast<std::time_t>(-1) || !localtime_r(&NOW, &LOCAL))
    RUNERROR("", 0, "a readable local date and time for the time stamp");
  return FORMATTIDA(LOCAL);
}
