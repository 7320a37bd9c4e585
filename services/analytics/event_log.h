#pragma once
// What a service stand-in received, one JSON object a line, appended to
// "events/<service>.jsonl" in the data folder. The file is opened once and flushed after every
// line, so a run that ends abruptly keeps what was sent. A file that cannot be written is
// logged once and the lines are dropped; the calls themselves never fail.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace services {

class EventLog {
public:
    EventLog(const std::filesystem::path& dataDir, const std::string& service);

    void write(const nlohmann::ordered_json& line);
    const std::filesystem::path& path() const { return _path; }
    long linesWritten() const { return _lines; }

private:
    std::filesystem::path _path;
    std::ofstream _out;
    bool _reported = false;
    long _lines = 0;
};

}  // namespace services
