/*
 * Hands write the rest of the text until none is left, so empty text succeeds without a write.
 */
#include "shared/files/unwrital.h"

#include <cerrno>
#include <unistd.h>

bool WRITEALL(int FD, const std::string& TEXT) {
  std::size_t DONE = 0;
  while (DONE < TEXT.size()) {
    const ssize_t R = write(FD, TEXT.data() + DONE, TEXT.size() - DONE);
    if (R < 0 && errno == EINTR) continue;
    if (R <= 0) return false;
    DONE += static_cast<std::size_t>(R);
  }
  return true;
}
