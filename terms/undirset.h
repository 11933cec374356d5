// undirset — writing a set of files into a directory as one change.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Writes the files into DIR so that a failure leaves DIR as it was.
//   Given:    DIR    target directory; created when missing (its parent must exist)
//             FILES  bare file names and their full texts
// Notes:
//   A missing DIR is built as a hidden sibling and renamed into place in one
//   step. In an existing DIR the files are written into a hidden
//   subdirectory first; old files of the same names are kept as hard links
//   until every new one has been renamed into place, and are put back if a
//   rename fails. Every failure is a RUNERROR naming the path concerned.
void WRITEFILESET(const std::string& DIR, const std::vector<std::pair<std::string, std::string>>& FILES);
