#pragma once
// The game's save file: one JSON object of key -> value in "SaveFile.es3" inside the
// persistent data folder, read into memory once and afterwards served from memory.
//
// Contract:
// - Main thread only. write() and deleteKey() change the in-memory file; store() hands a
//   snapshot of it to a writer thread and returns at once (a few pointer copies per key, no
//   serialising). A newer snapshot replaces one not yet written, so a slow disk never makes
//   writes queue up behind each other when store() runs every frame.
// - Each file on disk is whole: written to a temporary file, flushed, renamed over the old
//   one. The file it replaces is kept as "SaveFile.es3.bak".
// - waitUntilStored() blocks until the last snapshot is on disk; the destructor stores what
//   was written since the last store() and waits too, so quitting loses nothing.
// - A missing file is an empty save. A damaged or cut-short file is never overwritten: it is
//   moved aside as "SaveFile.es3.damaged-<date>-<time>" with one error line, then the backup
//   is loaded when it is good, otherwise the save starts empty; a warning says which.
// - On disk the object has one key per line, each value as compact JSON, keys in order.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/save_writer.h"

namespace engine {

class SaveFile {
public:
    static constexpr std::string_view defaultFileName = "SaveFile.es3";

    // Reads "SaveFile.es3" in `folder` into memory (the folder is created on the first store).
    explicit SaveFile(std::filesystem::path folder);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool has(std::string_view key) const;
    // A copy of the value under `key`, or `fallback` when there is none.
    nlohmann::json read(std::string_view key, nlohmann::json fallback = nullptr) const;
    void write(std::string key, nlohmann::json value);
    void deleteKey(std::string_view key);

    // Hands the current state to the writer thread; does nothing when nothing changed.
    void store();
    // True when the last stored state is on disk; false when writing it failed (it is retried).
    bool waitUntilStored();
    // Reads the file from disk again, dropping changes that were never stored.
    void loadDefaultFile();

    const std::filesystem::path& path() const { return _path; }
    SaveWriterStats writerStats() const { return _writer.stats(); }

private:
    void loadFromDisk();

    std::filesystem::path _path;
    std::map<std::string, SaveValue, std::less<>> _values;
    bool _changed = false;
    SaveWriter _writer;
};

}  // namespace engine
