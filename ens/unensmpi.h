// unensmpi — the processes of an ensemble: one alone, or the ranks of an MPI job.
#pragma once
#include <string>
#include <vector>

// Starts MPI when an MPI launcher (mpirun, mpiexec, srun) started the
// process; a process started alone runs as the only rank, without MPI.
//   Given:    ARGC, ARGV  main's arguments, for MPI_Init
void ENSMPISTART(int* ARGC, char*** ARGV);

// Ends MPI, where it was started; the processes wait for each other.
void ENSMPIEND();

// This process's rank, 0 .. ENSRANKS() - 1, and the number of ranks.
int ENSRANK();
int ENSRANKS();

// The ranks that run on this machine, this one included.
int ENSLOCALRANKS();

// True on every rank when every rank says OK (a logical and over the ranks).
bool ENSAGREE(bool OK);

// Every rank's text, on rank 0 in the order of the ranks; on the others nothing.
std::vector<std::string> ENSGATHER(const std::string& MINE);

// Ends the whole job with STATUS: every rank, at once (MPI_Abort), or this
// process alone.
[[noreturn]] void ENSABORT(int STATUS);
