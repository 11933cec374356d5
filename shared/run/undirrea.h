// undirrea — reading files of working directories as one set: never old and new files of a replacement together.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Reads files as they stand between replacements.
//   Given:    FILES  paths of the files BODY reads (bare names in the
//                    current directory); missing ones are allowed
//             BODY   reads them and keeps what it read; it may be called
//                    again, and each call must start afresh
// Notes:
//   Every program that reads histories or term files without holding the
//   lock of their directory reads them through this routine. First, in
//   each directory of FILES, a replacement that a kill left committed but
//   unfinished is completed and stale scratch folders are removed, under
//   the directory's lock (TDIRLOCK); while another program holds the lock
//   and a replacement is pending, the routine waits for it (at most 10 s,
//   then a RUNERROR). Then BODY runs. When a replacement was pending or
//   changed any of FILES while BODY ran, BODY runs again (at most 5 times,
//   then a RUNERROR). The readers take no lock of their own, so they never
//   hold up a run, and a run's appending goes on while they read.
void READUNMIXED(const std::vector<std::string>& FILES, const std::function<void()>& BODY);
