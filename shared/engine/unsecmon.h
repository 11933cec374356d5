// unsecmon — the secular derivatives restructured: each monomial of each pair of planets once.
#pragma once
#include "shared/core/unalltyp.h"
#include "shared/engine/unallvar.h"
#include "shared/engine/unsecsys.h"

// Groups the rows of the term tables for DERIVAMONO.
//   Given:    M  the model, its term tables loaded
//   Returned: M  its prepared monomials (MONO; none when 0 is returned)
//             the number of jobs of an evaluation (pieces of pairs, and one
//             per planet for its rows of no pair); 0 when no row shares its
//             monomial with another one: then the grouping saves nothing and
//             DERIVAMONO must not be used
// Notes:
//   A row of planet N's table with planets N and J is a monomial of the
//   pair {N, J}: its exponents of e and s, its multipliers and its kind,
//   the powers of the axes aside. The rows of both tables (N's and J's) with
//   the same monomial form one group, whatever their number: for the
//   generated files, the two rows of a monomial that differ in the powers of
//   a, and the same two in the file of the other planet. Rows that are not
//   of this form (both planets N, or neither) are kept to be evaluated one by
//   one. Each row is checked as its first evaluation would check it. Call
//   once the tables are loaded, and again whenever they change.
int TOPREPMONO(TSECMODEL& M);

// The derivatives of every planet's secular function by its own elements.
//   Given:    S  the scratch of a model with prepared monomials, its power
//                tables filled from E (SIMPLEPOW)
//             E  element functions
//   Returned: W  as DERIVASEC, to a few units in the last place
//             S  its tables of the evaluation
// Notes:
//   Per evaluation and pair, each monomial is formed once for both planets:
//   the axis powers of its rows are folded into constants (once per run:
//   the axes never change in this theory; again whenever they do), the
//   derivatives by e and s come from the tables of e^i s^j, not from
//   divisions, and the sine and cosine of each argument from complex powers
//   of exp(iM), exp(i omega), exp(i Omega) of both planets. The work is cut
//   into fixed pieces, each summed in a fixed order and added up in a fixed
//   order, so the result does not depend on the number of threads; the
//   pieces are the jobs of the scratch (WORKRUN), the constants live in it.
void DERIVAMONO(TSECWORK& S, const TKELALL& E, TKELALL& W);

// TOPREPMONO of the default model, DERIVAMONO of the default scratch.
int TOPREPMONO();
void DERIVAMONO(const TKELALL& E, TKELALL& W);
