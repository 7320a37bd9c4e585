#pragma once
// How the SDK's log lines write values: a float as the shortest text that reads back as the
// same float ("NaN" is the "no value" mark), parameters as compact JSON.

#include "game/sdk/zelk_hooks.h"

#include <string>

namespace zelk {

std::string floatText(float value);
std::string parametersText(const ZelkParameters& parameters);

}  // namespace zelk
