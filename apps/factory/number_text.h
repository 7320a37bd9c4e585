#pragma once
// A number as a command line or a setting takes it: enough digits to read back the same float
// (nine), or fewer for a person.

#include <cstdio>
#include <string>

inline std::string numberText(double value, int digits = 9) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}
