/*
 * Sends log lines to the console and to the LogCapture objects alive at that moment. One shared
 * LogState holds the minimum level and the list of captures, which each capture joins in its
 * constructor and leaves in its destructor. write holds the state's mutex while it appends, and
 * each capture guards its own lines with a second mutex, so reading them doesn't block the whole
 * log.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    LogLevel minimum = LogLevel::Info;
};

// Created on first use, so static objects in other sources can log during their own
// initialization.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().minimum = level;
}

void log::write(LogLevel level, std::string_view text, std::string_view context) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The level check comes first, so captures don't receive lines below the minimum either.
    if (level < s.minimum) return;
    // Captures silence the console unless at least one of them was made with alsoPrint.
    bool print = s.captures.empty();
    if (!s.captures.empty()) {
        LogLine line{level, std::string(text), std::string(context)};
        for (LogCapture* capture : s.captures) {
            capture->append(line);
            print = print || capture->_alsoPrint;
        }
    }
    if (!print) return;
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    // The views need not end in a null character, so their lengths are passed to the format.
    if (context.empty())
        std::fprintf(out, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
    else
        std::fprintf(out, "[%s] %.*s (%.*s)\n", levelName(level), int(text.size()), text.data(),
                     int(context.size()), context.data());
    std::fflush(out);
}

void log::info(std::string_view text, std::string_view context) {
    write(LogLevel::Info, text, context);
}
void log::warning(std::string_view text, std::string_view context) {
    write(LogLevel::Warning, text, context);
}
void log::error(std::string_view text, std::string_view context) {
    write(LogLevel::Error, text, context);
}

LogCapture::LogCapture(bool alsoPrint) : _alsoPrint(alsoPrint) {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

// Taking the state's mutex makes destruction wait for a write in progress, which may be appending
// to this capture.
LogCapture::~LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::append(const LogLine& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& l : _lines) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

// Compares whole texts, not parts: "disk" does not count a line "disk full".
int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return int(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::countAtLevel(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return int(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
