#pragma once
// The --log-level flag of the program's commands ("info", "warning" or "error"; also taken
// from $FACTORY_LOG_LEVEL). Without either, a game in a window logs warnings and errors only,
// and headless runs and tools log everything.

#include <string>

namespace CLI {
class App;
}

void AddLogLevelOption(CLI::App& command, std::string& level);
// Sets the engine log's minimum level; `windowPlay` picks the default.
void ApplyLogLevel(const std::string& level, bool windowPlay);
