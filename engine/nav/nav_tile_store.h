#pragma once
// A folder of finished navigation tiles that every run of the program shares (NavTileCache
// looks here on a miss in memory and keeps each tile it builds here too), so that a run takes
// any tile an earlier run built from the same inputs instead of building it again.
//
// One file per key, named by the key's hash ("<32 hex digits>.tile"): a header (marks, layout
// version, sizes), the whole key, the tile and a checksum of all of it. A file is written under
// a temporary name and renamed into place, so runs writing the same entry at once leave one
// whole entry. A file read back is used only when its marks, version, sizes and checksum hold,
// its key is the one asked for (another key of the same hash is a miss) and its tile is laid out
// as Detour's; anything else (truncated, foreign, damaged, of another version) is left out and
// the tile built again (the first such file of a run is logged). A folder that cannot be made
// or written is read as far as it can be and never written (logged once). The folder is kept
// under its size bound by removing the entries used least recently (a hit marks its entry used,
// at most once an hour) when a run opens it and whenever the run's own writes add a sixteenth.
// Main thread only; runs in other processes may use the folder at the same time.

#include "engine/nav/nav_tile_builder.h"
#include "engine/nav/nav_tile_key.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class NavTileStore {
public:
    static constexpr uint64_t kDefaultMaxBytes = uint64_t(256) << 20;

    explicit NavTileStore(std::filesystem::path folder, uint64_t maxBytes = kDefaultMaxBytes);

    // The tile kept under `key`, or nothing (a miss, or an entry that did not hold).
    std::optional<NavTileData> find(const NavTileKey& key);
    // Keeps `data` (an empty tile too) under `key`, unless the folder cannot be written.
    void store(const NavTileKey& key, const NavTileData& data);

    const std::filesystem::path& folder() const { return _folder; }
    bool writable() const { return _writable; }
    uint64_t maxBytes() const { return _maxBytes; }
    // Where the entry of a hash lives.
    std::filesystem::path entryPath(const NavTileHash& hash) const;

    struct Usage {
        int64_t entries = 0;
        uint64_t bytes = 0;  // on disk, in whole blocks
    };
    // What the folder holds now (it reads the folder).
    Usage usage() const;

    // This run's finds that took an entry, finds that found none, entries left out as not
    // holding, and entries written.
    int64_t hits() const { return _hits; }
    int64_t misses() const { return _misses; }
    int64_t ignored() const { return _ignored; }
    int64_t written() const { return _written; }

private:
    void ignore(const std::filesystem::path& file, const char* why);
    // Marks a hit's entry used (its change time), at most once an hour.
    void markUsed(const std::filesystem::path& file);
    void cannotWrite(const std::string& why);
    // Removes the least recently used entries (and temporary files of runs that died) until
    // the folder is within three quarters of its bound, when it is over it.
    void trim();

    std::filesystem::path _folder;
    uint64_t _maxBytes;
    bool _writable = true;
    bool _warnedIgnored = false;
    uint64_t _writtenSinceTrim = 0;
    int64_t _hits = 0, _misses = 0, _ignored = 0, _written = 0;
    uint64_t _nextTemp = 0;
};

}  // namespace engine
