/*
 * Declares the log level option of a command and turns its text, or the lack of one, into the
 * engine log's minimum level.
 */
#include "log_level_option.h"

#include "engine/log/log.h"

#include <CLI/CLI.hpp>

void AddLogLevelOption(CLI::App& command, std::string& level) {
    command.add_option("--log-level", level, "Least level of the lines logged: info, warning or error")
        ->envname("FACTORY_LOG_LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error"}));
}

void ApplyLogLevel(const std::string& level, bool windowPlay) {
    using engine::LogLevel;
    // An empty level matches none of the names below, so this default stays.
    LogLevel least = windowPlay ? LogLevel::Warning : LogLevel::Info;
    if (level == "info") least = LogLevel::Info;
    if (level == "warning") least = LogLevel::Warning;
    if (level == "error") least = LogLevel::Error;
    engine::log::setMinimumLevel(least);
}
