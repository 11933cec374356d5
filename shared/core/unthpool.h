// unthpool — a pool of threads for the sums of one evaluation, kept for the process.
#pragma once

// One job of a split piece of work: JOB(CONTEXT, K) does part K.
using TPOOLJOB = void (*)(void* CONTEXT, int K);

// Number of cores this process may run on (its CPU affinity), at least 1.
int USABLECORES();

// Sets the number of threads that run the jobs, the calling thread included.
//   Given:    THREADS  1 to 256 (taken as the nearer bound outside); 1 runs
//                      every job on the caller
// Notes:
//   Starts or ends workers only when the number changes, so a process that
//   makes many runs keeps one set. Between two
//   hand-offs a worker waits by looking at the ticket for up to 2 ms (more
//   than the work of one planet's sums), then sleeps until woken. With more
//   threads than usable cores it yields its core between two looks, so
//   that waiting threads do not take the cores of those with work.
void TOPOOLSIZE(int THREADS);

// Lets the number of threads follow the cores that the machine's other work
// leaves free, from 1 up to MOST, until TOPOOLSIZE fixes it again.
//   Given:    MOST  the most threads, the calling thread included
// Notes:
//   Starts at the usable cores less their share of the load average, then
//   looks every 250 ms (at a hand-off) at the cores other processes used
//   and at their threads that run or wait for a core (TFREECORES), and
//   resizes the pool to one thread more than the free cores, smoothed over
//   two looks: threads well beyond the free cores share cores with other
//   work, and one that loses its core in the middle of a job holds up the
//   whole hand-off for a time slice; one more than the free cores still
//   gains more from its share of a core than it loses. Whatever the number,
//   every job does the same work, so results do not change.
void TOPOOLAUTO(int MOST);

// Threads of the pool, the calling thread included.
int POOLSIZE();

// Runs JOB(CONTEXT, K) for K = 0 .. NJOBS - 1 and returns when all are done.
//   Given:    NJOBS    number of jobs, 0 to 65279
//             JOB      the work; it must not throw
//             CONTEXT  passed to every job
// Notes:
//   Jobs go to whichever thread is free; the caller takes jobs too, so the
//   work finishes even if no worker ever wakes. Only one thread may call it
//   at a time. Each job must write only its own results. The jobs trap the
//   floating-point exceptions the caller traps (feenableexcept), so a fault
//   in a worker ends the process with the same message as on the caller;
//   the faults the caller does not trap come back in its flags, as if its
//   own jobs had met them (so TRYRUN sees them).
void POOLRUN(int NJOBS, TPOOLJOB JOB, void* CONTEXT);
