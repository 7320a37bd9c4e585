#pragma once
// `factory check-data`: checks every asset record, template and scene under the assets folder
// and prints every problem with its file and JSON path; exits with 1 when any is found.

#include <string>

namespace CLI {
class App;
}

struct CheckDataOptions {
    std::string assetsDir;  // empty: the default assets folder
    bool listTypes = false;
    std::string logLevel;
};

CLI::App* addCheckDataCommand(CLI::App& cli, CheckDataOptions& options);
int runCheckData(const CheckDataOptions& options);
