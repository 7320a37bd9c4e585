/*
 * Keeps the save in memory as a map of shared, constant entries and passes snapshots of them to
 * the writer thread. Loading fills the map from the main file or, failing that, from the backup.
 * write() replaces an entry and never alters one, so the thread can read a snapshot while the game
 * goes on. _changed means that the map differs from the last snapshot handed over, not from the
 * disk. loadDefaultFile() and erase() wait for the writer first, since it replaces the same files.
 */
#include "engine/storage/save_file.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"

namespace engine {

SaveFile::SaveFile(std::filesystem::path folder, SaveWriterTiming timing)
    : _path(folder / defaultFileName), _writer(_path, timing) {
    // Loading may submit the backup's state, so it runs in the body, once the writer exists.
    loadFromDisk();
}

SaveFile::~SaveFile() {
    storeDurably();
    waitUntilStored();
}

bool SaveFile::has(std::string_view key) const {
    return _values.find(key) != _values.end();
}

nlohmann::json SaveFile::read(std::string_view key, nlohmann::json fallback) const {
    auto found = _values.find(key);
    return found == _values.end() ? std::move(fallback) : found->second->value;
}

void SaveFile::write(std::string key, nlohmann::json value) {
    // A new entry even for an equal value: the writer reuses cached text when the pointer is the
    // same, so editing an entry in place would leave the old text on disk.
    auto entry = std::make_shared<const SaveEntry>(SaveEntry{key, std::move(value)});
    _values.insert_or_assign(std::move(key), std::move(entry));
    _changed = true;
}

void SaveFile::deleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    _changed = true;
}

void SaveFile::store() {
    if (_changed) submit(Durability::Current);
}

// With nothing new to hand over, the state of an earlier store() may still be unflushed, so the
// flush alone is requested.
void SaveFile::storeDurably() {
    if (_changed)
        submit(Durability::Durable);
    else
        _writer.requestDurable();
}

void SaveFile::submit(Durability durability) {
    _snapshot.entries.clear();
    _snapshot.entries.reserve(_values.size());
    for (const auto& item : _values) _snapshot.entries.push_back(item.second);
    _writer.submit(_snapshot, durability);
    // Cleared at hand-over, since the writer itself retries a snapshot that failed.
    _changed = false;
}

bool SaveFile::waitUntilStored() {
    return _writer.waitUntilWritten();
}

void SaveFile::loadDefaultFile() {
    waitUntilStored();
    loadFromDisk();
}

bool SaveFile::erase() {
    // A snapshot still waiting would be written after the removal and bring the save back. The
    // backup is deleted too, or the next load would find no main file and restore from it.
    waitUntilStored();
    _values.clear();
    _changed = false;
    _backup.reset();
    _loadedText.clear();
    _damagedCopyKept = false;
    bool removed = true;
    for (const std::filesystem::path& file : {_path, backupPathOf(_path)}) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error) {
            log::error(formatText("Save file {0}: could not delete it: {1}", file.string(), error.message()));
            removed = false;
        }
    }
    return removed;
}

nlohmann::json SaveFile::backupEntry(std::string_view key) {
    // The first call fixes the answer until the next load or erase(), even though later writes
    // replace the backup on disk; an unreadable backup is remembered as an empty object.
    if (!_backup) {
        JsonFileRead file = readJsonObjectFile(backupPathOf(_path));
        _backup = file.state == JsonFileState::Good ? std::move(file.object) : nlohmann::json::object();
    }
    auto found = _backup->find(key);
    return found == _backup->end() ? nlohmann::json() : *found;
}

std::filesystem::path SaveFile::keepDamagedCopy(std::string_view why) {
    if (_damagedCopyKept || _loadedText.empty()) return {};
    // Set before writing, so a failed copy is not tried again until the next load.
    _damagedCopyKept = true;
    std::filesystem::path copy = damagedPathFor(_path);
    std::string error;
    if (!writeFileAtomically(copy, _loadedText, FileBackup::None, error)) {
        log::error(formatText("Save file {0}: no copy kept of the damaged file ({1}): {2}", _path.string(), why,
                              error));
        return {};
    }
    log::error(formatText("Save file {0} is damaged ({1}); a copy is kept as {2}", _path.string(), why,
                          copy.string()));
    return copy;
}

// Loads the backup in place of the main file and writes it as the main file at once: until
// then, a kill would leave no main file and the next start would have to guess again.
bool SaveFile::loadBackup(std::string_view why) {
    std::filesystem::path backup = backupPathOf(_path);
    JsonFileRead file = readJsonObjectFile(backup);
    if (file.state == JsonFileState::Missing) {
        // An empty `why` means the main file was missing; with no backup either, this is simply a
        // new save and needs no warning.
        if (!why.empty()) log::warning("Save file starts empty: there is no backup");
        return false;
    }
    if (file.state == JsonFileState::Damaged) {
        std::string error;
        std::filesystem::path backupAside = moveAside(backup, error);
        log::warning(formatText("Save file starts empty: backup {0} is damaged too ({1}); {2}", backup.string(),
                                file.problem,
                                backupAside.empty() ? error : "moved aside to " + backupAside.string()));
        return false;
    }
    if (why.empty())
        log::warning(formatText("Save file {0} is missing; loaded from backup {1}", _path.string(),
                                backup.string()));
    else
        log::warning(formatText("Save file loaded from backup {0}", backup.string()));
    _loadedText = readWholeFile(backup).text;
    for (auto& [key, value] : file.object.items())
        _values.emplace(key, std::make_shared<const SaveEntry>(SaveEntry{key, std::move(value)}));
    // Called directly because store() would do nothing: loading leaves _changed false.
    submit(Durability::Durable);
    if (!waitUntilStored())
        log::error(formatText("Save file {0}: the state loaded from the backup could not be written yet",
                              _path.string()));
    return true;
}

void SaveFile::loadFromDisk() {
    _values.clear();
    _changed = false;
    _loadedText.clear();
    _backup.reset();
    _damagedCopyKept = false;
    FileRead raw = readWholeFile(_path);
    if (raw.state == FileReadState::Missing) {
        loadBackup("");
        return;
    }
    // A failed read counts as damaged too, so a file over the size limit is also moved aside.
    JsonFileRead file = parseJsonObject(raw);
    if (file.state == JsonFileState::Damaged) {
        std::string error;
        // Moved before the backup is loaded, because that writes a new main file to this path.
        std::filesystem::path aside = moveAside(_path, error);
        log::error(formatText("Save file {0} is damaged ({1}); {2}", _path.string(), file.problem,
                              aside.empty() ? error : "moved aside to " + aside.string()));
        loadBackup(file.problem);
        return;
    }
    _loadedText = std::move(raw.text);
    for (auto& [key, value] : file.object.items())
        _values.emplace(key, std::make_shared<const SaveEntry>(SaveEntry{key, std::move(value)}));
}

}  // namespace engine
