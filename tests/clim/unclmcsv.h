// unclmcsv — the text of a program's tables for the climate tests: rows of
// fields and the numbers in them.
#pragma once
#include <string>
#include <vector>

// The rows of TEXT, each split into its fields at SEPARATOR (at runs of
// blanks when SEPARATOR is ' ').
std::vector<std::vector<std::string>> FIELDS(const std::string& TEXT, char SEPARATOR);

// The number a field holds, with D as well as E before its exponent.
long double NUMBER(std::string S);
