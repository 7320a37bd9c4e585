#pragma once
// Checks of command-line values that CLI11's own leave open: numbers that are not finite, whole
// numbers past 64 bits, empty paths. Each failure is one line naming the option; the program
// then exits non-zero.

#include <CLI/CLI.hpp>

#include <string>

// A finite number in [low, high]; "nan" and "inf" are refused.
CLI::Validator finiteNumberIn(double low, double high);
// A finite number above zero.
CLI::Validator finitePositiveNumber();
// A whole number in [1, 2^63 - 1], written in digits.
CLI::Validator positiveWholeNumber();
// A text that is not empty.
CLI::Validator nonEmptyText(std::string what);
