#pragma once
// The engine's log: three levels, an optional context (usually an object's name) and
// replaceable sinks. Safe to call from any thread; sinks are called under one lock.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string context;  // empty when the line names no object
};

namespace log {
void info(std::string_view text, std::string_view context = {});
void warning(std::string_view text, std::string_view context = {});
void error(std::string_view text, std::string_view context = {});
void write(LogLevel level, std::string_view text, std::string_view context = {});

// Lines below this level are dropped before any sink sees them (default: Info).
void setMinimumLevel(LogLevel level);

const char* levelName(LogLevel level);
}  // namespace log

// Collects every line written while it lives, for tests that assert exact log lines.
// Captures nest; while any capture lives the console sink stays quiet unless asked.
class LogCapture {
public:
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;  // a line equal to text
    int count(std::string_view text) const;
    int countAtLevel(LogLevel level) const;
    void clear();

private:
    friend void log::write(LogLevel, std::string_view, std::string_view);
    void append(const LogLine& line);

    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    bool _alsoPrint;
};

}  // namespace engine
