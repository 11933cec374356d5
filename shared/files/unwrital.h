// unwrital — writing a whole text to a file descriptor.
#pragma once
#include <string>

// Writes all of TEXT to FD, going on after short and interrupted writes.
//   Given:    FD    a descriptor open for writing
//             TEXT  the bytes
//   Returned: true when all were written; false when a write failed or wrote
//             nothing, with errno as that write left it
bool WRITEALL(int FD, const std::string& TEXT);
