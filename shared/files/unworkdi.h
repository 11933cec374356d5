// unworkdi — the fixed-name files of a working directory, before a run uses them.
#pragma once
#include <string>
#include <vector>

// The history files: "zearelem.txt", "xearelem.txt", "yearnons.txt", "yearcheb.txt"
// and the backward fit's "xearnons.txt", "xearcheb.txt".
extern const std::vector<std::string> HISTORYFILES;

// Every fixed name of a working directory: HISTORYFILES, the series record
// and the 56 term files, in that order.
std::vector<std::string> WORKINGFILES();

// Requires each file a run will write to be a file of its own.
//   Given:    TARGETS  the files, bare names in the current directory
// Notes:
//   The same file under another fixed name (a hard or symbolic link to a
//   history, a term file or the series record) is a RUNERROR.
void CHECKOWNFILES(const std::vector<std::string>& TARGETS);

// True when a history file holds more than a start.
//   Given:    PATH  the file
//   Returned: for a coefficient file (a name ending in "earcheb.txt") any
//             byte at all, for the others more than one 17-line record;
//             false for a file that is not there
// Notes:
//   Only the first lines are read, however long the file.
bool HOLDSHISTORY(const std::string& PATH);
