#include "shared/unsecpat.h"

void USESECPATH(TSECPATH, int) {}
