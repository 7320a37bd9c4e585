#pragma once
// Every setting the program reads from services.json and the command line: the platform's
// overrides and each outside service's stand-in, one line per owner in allServiceSettings().

#include "services/settings/service_settings.h"

#include <CLI/CLI.hpp>

#include <vector>

services::DeclaredSettings allServiceSettings();

// Adds `--set key=value` (repeatable) and each setting's own flag to `command`; the values
// given land in `overrides`, in command-line order per flag.
void addServiceSettingFlags(CLI::App& command, std::vector<services::SettingOverride>& overrides,
                            std::vector<std::string>& setValues);

// Splits the `--set` texts into overrides; an error line for one without "=".
std::string parseSetValues(const std::vector<std::string>& setValues, std::vector<services::SettingOverride>& overrides);
