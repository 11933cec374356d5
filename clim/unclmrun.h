// unclmrun — the work of orbclim: a history in, the climate table out.
#pragma once
#include <string>

#include "clim/unclmopt.h"

// The climate table of the history in O.DIR, in the layout O asks for.
//   Given:    O  the options
//   Returned: the whole text of the table
// Notes:
//   The two element files are read as one set (READUNMIXED), and everything
//   is checked before the text is formed; nothing is written: a fault is a
//   RUNERROR.
std::string CLIMATETABLE(const TCLIMOPTIONS& O);
