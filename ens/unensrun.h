// unensrun — orbens from its command line to its report: the ensemble made
// or opened, its members run over the processes and threads, the report.
#pragma once

// The work of orbens on every rank.
//   Given:    ARGC, ARGV  the command line; HELP the usage text
//   Returned: 0 when done; 1 on a rank other than 0 when rank 0 refused the
//             command line or the ensemble (rank 0 reports it, with a RUNERROR)
//   Returned: AGREED  true once every rank has gone past the checks: a
//             failure after it ends the whole job
int ENSRUN(int ARGC, char** ARGV, const char* HELP, bool& AGREED);
