// unsecpre — the secular derivatives from rows prepared once, bit for bit those of DERIVASEC.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/unsecsys.h"

// Prepares the rows of the term tables for DERIVAPREP.
//   Given:    M  the model, its term tables loaded
//   Returned: M  its prepared rows (PREP)
// Notes:
//   Call once the tables are loaded, and again whenever they change. Each
//   row is checked against the tables it indexes as its first evaluation
//   would check it, with the same error. For every planet it notes its
//   share of each row (TOVALINT), where the row's powers stand in the power
//   tables, and which of the planet's distinct arguments the row has.
void TOPREPROWS(TSECMODEL& M);

// The derivatives of every planet's secular function by its own elements.
//   Given:    S  the scratch of a model with prepared rows, its power
//                tables filled from E (SIMPLEPOW)
//             E  element functions
//   Returned: W  W[N][1..6] = dR_N/d(a, e, s, M, omega, Omega), slots 7, 8 zero
//             S  its tables of the evaluation
// Notes:
//   The values of DERIVASEC bit for bit: every row is summed in table order
//   with the same operations in the same order. What is saved: each
//   distinct argument, its sine and cosine are formed once per evaluation,
//   not once per row, and once for two arguments whose bits agree (the same
//   products summed in the other order in the other planet's table, which
//   often round alike); the product of a row's amplitude and axis powers is
//   kept while the axes keep their bits (they never change in this theory);
//   the values the rows read are held as pairs of doubles where they split
//   exactly; these products and values live in the scratch, which is made
//   at its first evaluation. Two hand-offs of jobs (WORKRUN): the sines and
//   cosines pair by pair, then the sums planet by planet, each planet's in
//   its own order.
void DERIVAPREP(TSECWORK& S, const TKELALL& E, TKELALL& W);

// TOPREPROWS of the default model, DERIVAPREP of the default scratch.
void TOPREPROWS();
void DERIVAPREP(const TKELALL& E, TKELALL& W);
