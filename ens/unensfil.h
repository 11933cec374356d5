// unensfil — the small files of an ensemble read whole, line by line.
#pragma once
#include <string>
#include <vector>

// The bytes of a file.
//   Given:    PATH     the file, a regular file
//             MISSING  true when a file that is not there reads as ""
//   Returned: its bytes; a file that cannot be opened or read is a RUNERROR
std::string READWHOLE(const std::string& PATH, bool MISSING = false);

// The lines of a text, each without its CR LF (or LF, or lone CR); a last
// line without a line end is a line too.
std::vector<std::string> LINESOF(const std::string& TEXT);

// The words of a line, split at blanks.
std::vector<std::string> WORDSOF(const std::string& LINE);

// A real from a word: all of it a decimal number, finite.
//   Returned: false for anything else
bool REALWORD(const std::string& WORD, long double& X);

// Replaces a file whole (REPLACEFILE), first removing the hidden files that
// replacements of it which a kill interrupted left beside it.
//   Given:    PATH  the file, which only this process replaces
//             TEXT  its new bytes
void REPLACEOWN(const std::string& PATH, const std::string& TEXT);
