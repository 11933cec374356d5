/*
 * Holds waiting characters in a fixed ring: HEAD marks the oldest, and HEAD + COUNT, modulo
 * CAPACITY, the next free place.
 */
#include "platform/unkeyque.h"

#include "shared/core/unrunerr.h"

namespace {

constexpr int CAPACITY = 1024;

char RING[CAPACITY];
int HEAD = 0;   // index of the first waiting character
int COUNT = 0;  // characters waiting

}  // namespace

void KEYQUEUEPUT(char CH) {
  if (COUNT == CAPACITY) {
    HEAD = (HEAD + 1) % CAPACITY;
    --COUNT;
  }
  // With HEAD = 1023 and COUNT = 1 the character goes to index 0.
  RING[(HEAD + COUNT) % CAPACITY] = CH;
  ++COUNT;
}

bool KEYQUEUEWAITING() { return COUNT > 0; }

char KEYQUEUETAKE() {
  if (COUNT == 0) RUNERROR("", 0, "a waiting key (the key queue is empty)");
  const char CH = RING[HEAD];
  HEAD = (HEAD + 1) % CAPACITY;
  --COUNT;
  return CH;
}

void KEYQUEUECLEAR() {
  HEAD = 0;
  COUNT = 0;
}
