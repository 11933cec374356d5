/*
 * Defines three objects with global linkage, each initialized from empty braces.
 */
#include "shared/unallvar.h"

TAPOWERS APOWER{};
TESPOWERS EPOWER{};
TESPOWERS SPOWER{};
