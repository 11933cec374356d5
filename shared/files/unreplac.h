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
//   Given:    DIR     the directory, whose lock (TDIRLOCK) the caller holds
//             FILES   bare names and full texts of the new files
//             BACKUP  bare name of a folder of DIR, not yet there, that
//                     receives the old files replaced; "" to delete them
// Notes:
//   The new files are written whole (and synced) into a scratch folder of
//   DIR; renaming it to PENDINGFOLDER commits the change. After that, each
//   old file moves into BACKUP and its new one into place, one rename each,
//   in steps that can be repeated from any point. A kill before the commit
//   leaves DIR as it was, the hidden scratch folder aside; after it,
//   FINISHREPLACEMENT completes the change. The next program to take the
//   lock does either (TIDYREPLACEMENTS), and a reader that finds either
//   takes the lock to do so (READUNMIXED). Every failure is a RUNERROR
//   naming its path.
void REPLACEFILES(const std::string& DIR, const TFILESET& FILES, const std::string& BACKUP);

// Replaces one file whole, or writes it anew: a kill or a failure leaves the
// old file (or none) in place.
//   Given:    PATH  the file
//             TEXT  its new bytes
// Notes:
//   The text is written and synced into a hidden file beside PATH, which is
//   then renamed over it; a failure removes the hidden file.
void REPLACEFILE(const std::string& PATH, const std::string& TEXT);

// Completes a committed replacement in DIR, if there is one; the caller
// holds the lock of DIR.
//   Returned: true when one was completed
bool FINISHREPLACEMENT(const std::string& DIR);

// Completes a committed replacement in DIR and removes the scratch folders
// of replacements that never committed; the caller holds the lock of DIR.
void TIDYREPLACEMENTS(const std::string& DIR);

// True when DIR holds a committed replacement not yet completed.
bool REPLACEMENTPENDING(const std::string& DIR);

// True when DIR holds the scratch folder of a replacement that has not
// committed (yet, or ever: its program was killed).
bool SCRATCHPRESENT(const std::string& DIR);
