// unfrqrep — the reports of a frequency analysis: a text table and CSV.
#pragma once
#include <string>

#include "freq/unfrqhis.h"
#include "freq/unfrqrun.h"

// The report as a text table.
//   Given:    SOURCE  the files analysed
//             R       the result
//             O       the options it was made with
//   Returned: the text, lines ending in LF; the O.NTERMS largest terms of
//             every planet's z and zeta
std::string FREQTEXT(const std::string& SOURCE, const TFREQRESULT& R, const TFREQOPTIONS& O);

// The report as comma-separated values: one comment line (#) describing
// the analysis, a header line, then one row per mode and per term.
//   Columns: kind (mode, term, modal), name (g1..s8 or the planet), signal
//   (z, zeta), rank, frequency ("/yr), amplitude, phase (degrees at t = 0),
//   laplace_lagrange ("/yr, modes only), label (where a mode was found, or
//   the mode a term has the frequency of), converged (1 or 0).
std::string FREQCSV(const std::string& SOURCE, const TFREQRESULT& R, const TFREQOPTIONS& O);
