#pragma once
// The thread that puts save-file snapshots on disk, so the main thread never waits for it.
//
// A snapshot is the list of (key, value) pairs of the file at one moment; values are shared
// and never changed once made, so taking a snapshot costs a few pointer copies. A snapshot
// not yet taken by the thread is replaced by a newer one: only the newest state matters.
// Each value's text is cached on this thread and reused while the value stays the same,
// so a write re-serialises only the keys that changed since the last one.
//
// Files are written with writeFileAtomically, keeping the previous file as the backup.
// A failed write is logged once and retried after `retryDelay` until a newer snapshot
// arrives or it succeeds. The destructor writes the last snapshot, then stops the thread.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using SaveValue = std::shared_ptr<const nlohmann::json>;

struct SaveSnapshot {
    std::vector<std::pair<std::string, SaveValue>> entries;  // in the order they go to the file
};

struct SaveWriterStats {
    int submitted = 0;  // snapshots handed over
    int written = 0;    // files put on disk
    int failed = 0;     // writes that failed
};

class SaveWriter {
public:
    explicit SaveWriter(std::filesystem::path path,
                        std::chrono::milliseconds retryDelay = std::chrono::milliseconds(1000));
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void submit(SaveSnapshot snapshot);
    // Blocks until the last submitted snapshot was written or failed; true when it is on disk.
    bool waitUntilWritten();
    SaveWriterStats stats() const;

private:
    struct Job {
        SaveSnapshot snapshot;
        int generation = 0;
    };
    struct CachedText {
        SaveValue value;
        std::string text;
        int usedBy = 0;  // the last write that used it
    };

    void run();
    bool write(const SaveSnapshot& snapshot);

    const std::filesystem::path _path;
    const std::chrono::milliseconds _retryDelay;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::optional<Job> _pending;
    int _submittedGeneration = 0;
    int _finishedGeneration = 0;
    bool _lastWriteOk = true;
    bool _stopping = false;
    SaveWriterStats _stats;

    // Touched by the writer thread only.
    std::unordered_map<std::string, CachedText> _cache;
    std::string _document;
    int _writeCount = 0;
    int _failureStreak = 0;

    std::thread _thread;
};

}  // namespace engine
