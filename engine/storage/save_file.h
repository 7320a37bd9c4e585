#pragma once
// The game's save file: one JSON object of key -> value in "SaveFile.es3" inside the
// persistent data folder, read into memory once and afterwards served from memory.
//
// Contract:
// - Main thread only. write() and deleteKey() change the in-memory file; store() hands a
//   snapshot of it to a writer thread and returns at once (a few pointer copies per key, no
//   serialising, no allocation once warmed up). A newer snapshot replaces one not yet written,
//   so a slow disk never makes writes queue up behind each other when store() runs every frame.
// - Each file on disk is whole: written to a temporary file and renamed over the old one. The
//   file it replaces is kept as "SaveFile.es3.bak". A stored state replaces the file at once
//   when the last write is at least the writer's gap old, otherwise when the gap ends, unless
//   a newer one came first: a file every frame of real-time play, one a gap at full speed.
//   It is flushed to the device at most once a second, on storeDurably() (focus loss) and at
//   the end; a kill of the program loses at most the states stored within the last gap.
// - waitUntilStored() blocks until the last snapshot is on disk; the destructor stores what
//   was written since the last store() durably and waits too, so quitting loses nothing.
// - A missing file is an empty save, unless a good backup is there: then the backup is loaded.
//   A damaged or cut-short file is never overwritten: it is moved aside as
//   "SaveFile.es3.damaged-<date>-<time>" with one error line, then the backup is loaded when it
//   is good, otherwise the save starts empty; a warning says which. State loaded from the
//   backup is written as the main file before the constructor returns.
// - backupEntry() reads one key of the backup, for a table that is damaged in a readable file;
//   keepDamagedCopy() keeps the file as it was loaded beside it, once per load.
// - erase() deletes the save on disk and in memory; the next store() starts a new file.
// - On disk the object has one key per line, each value as compact JSON, keys in order.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/save_writer.h"

namespace engine {

class SaveFile {
public:
    static constexpr std::string_view defaultFileName = "SaveFile.es3";

    // Reads "SaveFile.es3" in `folder` into memory (the folder is created on the first store).
    explicit SaveFile(std::filesystem::path folder, SaveWriterTiming timing = {});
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
    // Like store(), and the state on disk is flushed to the device without waiting for the
    // next second (for focus loss and the end of a run).
    void storeDurably();
    // True when the last stored state is on disk; false when writing it failed (it is retried).
    bool waitUntilStored();
    // Reads the file from disk again, dropping changes that were never stored.
    void loadDefaultFile();
    // Deletes the save: waits for the writer, removes the file and its backup from the disk
    // (links themselves, never what they point at) and empties the file in memory. False, with
    // an error line, when a file could not be removed.
    bool erase();

    // The value under `key` in the backup file, or null when there is none or it is damaged.
    nlohmann::json backupEntry(std::string_view key);
    // Copies the file as it was loaded aside ("SaveFile.es3.damaged-<date>-<time>"), once per
    // load; returns the copy's path (empty when it failed or was made already).
    std::filesystem::path keepDamagedCopy(std::string_view why);

    const std::filesystem::path& path() const { return _path; }
    SaveWriterStats writerStats() const { return _writer.stats(); }
    // The text as loaded from disk (empty for a new save); what keepDamagedCopy() writes.
    const std::string& loadedText() const { return _loadedText; }

private:
    void loadFromDisk();
    bool loadBackup(std::string_view why);
    void submit(Durability durability);

    std::filesystem::path _path;
    std::map<std::string, SaveValue, std::less<>> _values;
    bool _changed = false;
    SaveSnapshot _snapshot;  // reused for every store
    std::string _loadedText;
    std::optional<nlohmann::json> _backup;  // read on the first backupEntry()
    bool _damagedCopyKept = false;
    SaveWriter _writer;
};

}  // namespace engine
