/*
 * Defines the process-wide tables of the powers of the elements.
 */
#include "shared/engine/unallvar.h"

TAPOWERS APOWER{};
TESPOWERS EPOWER{};
TESPOWERS SPOWER{};
