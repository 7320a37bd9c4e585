#pragma once
// What a service stand-in received, one JSON object a line, appended to
// "events/<service>.jsonl" of the data folder. The file is opened on the first line and flushed
// after every line, so a run that ends abruptly keeps what was sent. A file that cannot be
// written is logged once and its lines are dropped; the calls themselves never fail. Without a
// data folder (tests of the adapters alone) nothing is written.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace services {

class ServiceRecord {
public:
    ServiceRecord(std::filesystem::path dataDir, std::string service);

    // {"call": call, ...fields}
    void write(const std::string& call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    std::filesystem::path path() const;

private:
    std::filesystem::path _dataDir;
    std::string _service;
    std::ofstream _out;
    bool _failed = false;
};

}  // namespace services
