// unreplac — replacing files of a directory as one change that a kill cannot split.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Bare file names and their full texts.
using TFILESET = std::vector<std::pair<std::string, std::string>>;

// The folder of a committed replacement, inside its directory.
extern const char* const PENDINGFOLDER;

// Replaces files of an existing directory, or adds them, all or none.
//   Given:    DIR     the directory
//             FILES   bare names and full texts of the new files
//             BACKUP  bare name of a folder of DIR, not yet there, that
//                     receives the old files replaced; "" to delete them
// Notes:
//   A replacement left unfinished in DIR is finished first, and scratch
//   folders of replacements that never committed are removed. The new files
//   are written whole (and synced) into a scratch folder of DIR; renaming
//   it to PENDINGFOLDER commits the change. After that, each old file moves
//   into BACKUP and its new one into place, one rename each, in steps that
//   can be repeated from any point. A kill before the commit leaves DIR as
//   it was, the hidden scratch folder aside; after it, FINISHREPLACEMENT
//   completes the change, and the programs of the system call it before
//   they use the directory. Every failure is a RUNERROR naming its path.
void REPLACEFILES(const std::string& DIR, const TFILESET& FILES, const std::string& BACKUP);

// Completes a committed replacement in DIR, if there is one.
//   Returned: true when one was completed
bool FINISHREPLACEMENT(const std::string& DIR);
