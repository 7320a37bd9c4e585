/*
 * Turns each recorded call into one line of JSON at the end of a per-service file. The stream
 * stays open between writes, and a failed open is remembered, so it is neither retried nor logged
 * again.
 */
#include "services/records/service_record.h"

#include "engine/log/log.h"

namespace services {

ServiceRecord::ServiceRecord(std::filesystem::path dataDir, std::string service)
    : _dataDir(std::move(dataDir)), _service(std::move(service)) {}

std::filesystem::path ServiceRecord::path() const { return _dataDir / "events" / (_service + ".jsonl"); }

void ServiceRecord::write(const std::string& call, nlohmann::ordered_json fields) {
    if (_dataDir.empty() || _failed) return;
    if (!_out.is_open()) {
        std::error_code ignored;
        std::filesystem::create_directories(path().parent_path(), ignored);
        _out.open(path(), std::ios::app);
        if (!_out) {
            _failed = true;
            engine::log::error("Cannot write " + path().string() + ": the " + _service + " calls are not recorded");
            return;
        }
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["call"] = call;
    for (auto& [key, value] : fields.items()) line[key] = value;
    // The replace handler substitutes bytes that are not valid UTF-8; with the default handler
    // dump() would throw on them.
    _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
}

}  // namespace services
