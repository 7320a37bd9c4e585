/*
 * Opens an append-only file once and writes each JSON object as one line.
 */
#include "services/analytics/event_log.h"

#include "engine/log/log.h"

namespace services {

EventLog::EventLog(const std::filesystem::path& dataDir, const std::string& service)
    : _path(dataDir / "events" / (service + ".jsonl")) {
    // With an error code a failed creation does not throw; the open then fails and write() reports
    // it.
    std::error_code ec;
    std::filesystem::create_directories(_path.parent_path(), ec);
    _out.open(_path, std::ios::app);
}

void EventLog::write(const nlohmann::ordered_json& line) {
    if (!_out) {
        if (!_reported) engine::log::error("Service events cannot be written to " + _path.string());
        _reported = true;
        return;
    }
    // Invalid UTF-8 is replaced instead of throwing.
    _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    _out.flush();
    ++_lines;
}

}  // namespace services
