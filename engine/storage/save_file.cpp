#include "engine/storage/save_file.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"

namespace engine {

SaveFile::SaveFile(std::filesystem::path folder) : _path(folder / defaultFileName), _writer(_path) {
    loadFromDisk();
}

SaveFile::~SaveFile() {
    store();
    waitUntilStored();
}

bool SaveFile::has(std::string_view key) const {
    return _values.find(key) != _values.end();
}

nlohmann::json SaveFile::read(std::string_view key, nlohmann::json fallback) const {
    auto found = _values.find(key);
    return found == _values.end() ? std::move(fallback) : *found->second;
}

void SaveFile::write(std::string key, nlohmann::json value) {
    _values.insert_or_assign(std::move(key), std::make_shared<const nlohmann::json>(std::move(value)));
    _changed = true;
}

void SaveFile::deleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    _changed = true;
}

void SaveFile::store() {
    if (!_changed) return;
    SaveSnapshot snapshot;
    snapshot.entries.reserve(_values.size());
    for (const auto& [key, value] : _values) snapshot.entries.emplace_back(key, value);
    _writer.submit(std::move(snapshot));
    _changed = false;
}

bool SaveFile::waitUntilStored() {
    return _writer.waitUntilWritten();
}

void SaveFile::loadDefaultFile() {
    waitUntilStored();
    loadFromDisk();
}

void SaveFile::loadFromDisk() {
    _values.clear();
    _changed = false;
    JsonFileRead file = readJsonObjectFile(_path);
    if (file.state == JsonFileState::Damaged) {
        std::string error;
        std::filesystem::path aside = moveAside(_path, error);
        log::error(formatText("Save file {0} is damaged ({1}); {2}", _path.string(), file.problem,
                              aside.empty() ? error : "moved aside to " + aside.string()));
        std::filesystem::path backup = backupPathOf(_path);
        file = readJsonObjectFile(backup);
        if (file.state == JsonFileState::Good) {
            log::warning(formatText("Save file loaded from backup {0}", backup.string()));
            // The main file is gone now; the next store puts the loaded state back in its place.
            _changed = true;
        } else if (file.state == JsonFileState::Missing) {
            log::warning("Save file starts empty: there is no backup");
        } else {
            std::filesystem::path backupAside = moveAside(backup, error);
            log::warning(formatText("Save file starts empty: backup {0} is damaged too ({1}); {2}",
                                    backup.string(), file.problem,
                                    backupAside.empty() ? error : "moved aside to " + backupAside.string()));
        }
    }
    if (file.state != JsonFileState::Good) return;
    for (auto& [key, value] : file.object.items())
        _values.emplace(key, std::make_shared<const nlohmann::json>(std::move(value)));
}

}  // namespace engine
