/*
 * Loads JSON asset records by path, keeps them in a process-wide cache and hands out pointers into
 * it. The typed entry points go through loadRecord, which resolves the path, looks in the cache,
 * and otherwise reads the file and lets the type named in "$type" create and fill the value.
 * Folder loads first get a sorted path list from recordPaths, cached separately, and then load
 * record by record. One mutex guards both maps.
 */
#include "engine/assets/assets.h"

#include "engine/assets/assets_root.h"
#include "engine/log/text_format.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The mutex is recursive because reading a record's fields can load the records it refers to, on
// the same thread, while loadRecord still holds the lock.
struct Cache {
    std::recursive_mutex mutex;
    // By full file path; a null value remembers a file that could not be loaded.
    std::map<std::string, std::unique_ptr<Assets::Record>> records;
    std::map<std::string, std::vector<std::string>> folders;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Brings the accepted spellings to one name: "Tandemo/Resources/" loses its slash and "Cash.json"
// becomes "Cash". A bare ".json" is left as it is, since cutting it would leave nothing.
std::string recordName(std::string_view path) {
    std::string name(path);
    while (!name.empty() && name.back() == '/') name.pop_back();
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    return name;
}

}  // namespace

const Assets::Record* Assets::loadRecord(std::string_view path, std::string* whyNot) {
    std::string name = recordName(path);
    auto file = assetFile(name + ".json");
    if (!file) {
        if (whyNot) *whyNot = "the path \"" + name + "\" must stay inside the assets folder";
        return nullptr;
    }
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // The normalized full path is the key, so "a/./b" and "a/b" share one record.
    std::string key = file->lexically_normal().generic_string();
    if (auto it = c.records.find(key); it != c.records.end()) {
        // A null entry is either an earlier failure or a record still being read further up the
        // call stack; both are answered without touching the file again.
        if (!it->second && whyNot) *whyNot = "asset record \"" + name + "\" could not be loaded";
        return it->second.get();
    }
    std::error_code ec;
    // Tested before an entry is made, so a missing file is not remembered and a later call looks
    // on disk again.
    if (!fs::is_regular_file(*file, ec)) {
        if (whyNot) *whyNot = "asset record \"" + name + "\" not found";
        return nullptr;
    }
    // Remembered as failed until it is read, so that a record refering back to itself
    // through others stops here.
    auto& slot = c.records[key];
    DataFile data(name + ".json");
    std::optional<json> object = readDataFile(data);
    if (!object) {
        if (whyNot) *whyNot = "asset record \"" + name + "\" could not be loaded";
        return nullptr;
    }
    auto typeField = object->find("$type");
    if (typeField == object->end() || !typeField->is_string()) {
        data.problem("/$type", "expected the name of the record's type");
        if (whyNot) *whyNot = "asset record \"" + name + "\" could not be loaded";
        return nullptr;
    }
    const RecordType* type = RecordTypes::instance().find(typeField->get<std::string>());
    if (!type) {
        data.problem("/$type", "unknown asset record type \"" + typeField->get<std::string>() + "\"");
        if (whyNot) *whyNot = "asset record \"" + name + "\" could not be loaded";
        return nullptr;
    }
    auto record = std::make_unique<Record>();
    record->path = name;
    record->type = type;
    record->value = type->create();
    // Moving the unique_ptr into the cache leaves the Record itself where it is, so this reference
    // stays good, even when nested loads add entries to the map.
    Record& ref = *record;
    // In the cache before its fields are read: records may refer to each other in a circle.
    slot = std::move(record);
    FieldReader reader(data);
    // A bad field does not undo the load: the record stays cached and is returned with what could
    // be read.
    type->read(*object, ref.value.get(), reader, "");
    return &ref;
}

const void* Assets::loadTyped(std::string_view path, const std::type_info& type, const char* typeName) {
    std::string whyNot;
    const Record* record = loadRecord(path, &whyNot);
    if (!record) {
        log::error(formatText("{0} not loaded: {1}", typeName, whyNot));
        return nullptr;
    }
    // The types must match exactly, a derived type does not count: the caller casts the returned
    // void pointer straight to the type it asked for.
    if (record->type->type != std::type_index(type)) {
        log::error(
            formatText("Asset record {0} is a {1}, not a {2}", record->path, record->type->name, typeName));
        return nullptr;
    }
    return record->value.get();
}

std::vector<std::string> Assets::recordPaths(std::string_view folder) {
    std::string name = recordName(folder);
    auto dir = assetFile(name);
    if (!dir) return {};
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    std::string key = dir->lexically_normal().generic_string();
    if (auto it = c.folders.find(key); it != c.folders.end()) return it->second;
    std::vector<std::string> paths;
    std::error_code ec;
    // The error_code forms keep the walk from throwing on a file system error; it ends there, and
    // the paths found so far are kept.
    for (fs::recursive_directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::string rel = it->path().lexically_relative(*dir).generic_string();
        paths.push_back(rel.substr(0, rel.size() - 5));
    }
    // Sorted after the extension is cut, which puts "Cash" before "Cash-2"; with ".json" still on,
    // '-' would sort before '.' and swap them.
    std::sort(paths.begin(), paths.end());
    for (auto& p : paths) p = name + "/" + p;
    c.folders[key] = paths;
    return paths;
}

std::vector<const void*> Assets::loadAllTyped(std::string_view folder, const std::type_info& type) {
    std::vector<const void*> out;
    std::vector<std::string> paths = recordPaths(folder);
    // An existing folder without records is accepted silently; the warning is for a folder that is
    // not there.
    if (paths.empty()) {
        std::error_code ec;
        auto dir = assetFile(recordName(folder));
        if (!dir || !fs::is_directory(*dir, ec))
            log::warning(formatText("Asset folder {0} not found", recordName(folder)));
    }
    // Records that fail to load or are of another type are skipped, so the result can be shorter
    // than the path list.
    for (const std::string& path : paths)
        if (const Record* record = loadRecord(path); record && record->type->type == std::type_index(type))
            out.push_back(record->value.get());
    return out;
}

void Assets::clearCache() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.records.clear();
    c.folders.clear();
}

}  // namespace engine
