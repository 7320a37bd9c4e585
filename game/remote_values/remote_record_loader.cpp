/*
 * Connects asset records to the remote-values framework through a table from record type to cast
 * function. Registration fills the table; the installed loader turns a path into record paths,
 * loads each and uses the cast to hand it out as a RemoteFieldBase.
 */
#include "game/remote_values/remote_record_loader.h"

#include "engine/assets/assets.h"

#include <map>
#include <vector>

namespace game {
namespace {

std::map<std::type_index, RemoteRecordCast>& remoteTypes() {
    static std::map<std::type_index, RemoteRecordCast> types;
    return types;
}

// The record paths a resource path stands for: a folder's records, or the one it names.
std::vector<std::string> recordPathsAt(const std::string& path) {
    // The trailing slash alone marks a folder. "Tandemo/Remote/ShopTuningSO" instead lists
    // "Tandemo/Remote" and keeps the exact match, so an absent name is never passed to loadRecord.
    if (path.ends_with('/')) return engine::Assets::recordPaths(path);
    std::vector<std::string> out;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return out;
    for (const std::string& record : engine::Assets::recordPaths(path.substr(0, slash)))
        if (record == path) out.push_back(record);
    return out;
}

}  // namespace

void addRemoteRecordType(std::type_index type, RemoteRecordCast cast) {
    // Registering a type again replaces its cast.
    remoteTypes()[type] = cast;
}

void installRemoteRecordLoader() {
    RemoteFieldBase<>::setRecordLoader([](const std::string& path) {
        std::vector<std::shared_ptr<RemoteFieldBase<>>> records;
        for (const std::string& recordPath : recordPathsAt(path)) {
            const engine::Assets::Record* record = engine::Assets::loadRecord(recordPath);
            if (!record || !record->type) continue;
            // The value is untyped, so only the cast registered for exactly this type may convert
            // it.
            auto cast = remoteTypes().find(record->type->type);
            if (cast != remoteTypes().end()) records.push_back(cast->second(record->value));
        }
        return records;
    });
}

}  // namespace game
