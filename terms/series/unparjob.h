// unparjob — independent tasks on a number of threads.
#pragma once
#include <cstddef>
#include <functional>

// Runs TASK(0) .. TASK(N - 1), each once, on JOBS threads (the caller's among them).
//   Given:    N     number of tasks
//             JOBS  threads, 1 or more
//             TASK  the work of one task; tasks must not depend on each other
// Notes:
//   A task that throws stops the handing out of further tasks; once all
//   threads are back, the first failure is thrown again in the caller.
void PARALLEL(std::size_t N, int JOBS, const std::function<void(std::size_t)>& TASK);
