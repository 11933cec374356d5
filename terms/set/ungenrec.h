// ungenrec — the series record of a set of generated secular-term files.
#pragma once
#include <string>

#include "shared/files/unserrec.h"
#include "terms/set/ungenter.h"

// The record of term files made by GENERATETERMS.
//   Given:    OPTIONS  the generator's options (all that change the files)
//             AXES     the axes they were made for, AU
//             PROGRAM  the program that writes them
//             MADE     the time stamp
//             FROM     from where in the histories they hold
//   Returned: the record
// Notes:
//   Every option that changes the files is listed here by name; a new
//   option of the generator is one more line of this routine.
TSERIESRECORD GENERATEDRECORD(const TGENOPTIONS& OPTIONS, const TAXES& AXES, const std::string& PROGRAM,
                              const std::string& MADE, const std::string& FROM);
