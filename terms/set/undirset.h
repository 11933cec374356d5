// undirset — writing a set of files into a directory as one change.
#pragma once
#include <string>

#include "shared/files/unreplac.h"

// Writes the files into DIR so that a failure or a kill leaves DIR as it was
// or completes the change.
//   Given:    DIR     target directory; created when missing (its parent must
//                     exist); a trailing "/" is allowed
//             FILES   bare file names and their full texts
//             BACKUP  for an existing DIR: bare name of a new folder of DIR
//                     that keeps the old files replaced, or "" to delete them
// Notes:
//   A missing DIR is built as a hidden sibling and renamed into place in one
//   step. In an existing DIR the files replace the old ones through
//   REPLACEFILES. Every failure is a RUNERROR naming the path concerned.
void WRITEFILESET(const std::string& DIR, const TFILESET& FILES, const std::string& BACKUP = "");

// The directory as a path without trailing separators ("work/" gives "work").
std::string DIRECTORYPATH(const std::string& DIR);

// A name for a new backup folder of DIR: "backup-YYYYMMDD-HHMMSS" of the
// local time, with "-2", "-3", ... added when that folder is there.
std::string NEWBACKUPNAME(const std::string& DIR);
