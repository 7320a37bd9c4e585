#pragma once
// The thread that puts save-file snapshots on disk, so the main thread never waits for it.
//
// A snapshot is the list of (key, value) pairs of the file at one moment; values are shared
// and never changed once made, so taking a snapshot costs a few pointer copies. A snapshot
// not yet taken by the thread is replaced by a newer one: only the newest state matters.
// Each value's text is cached on this thread and reused while the value stays the same,
// so a write re-serialises only the keys that changed since the last one.
//
// Files are written with writeFileAtomically, keeping the previous file as the backup. A
// snapshot replaces the file at once (so it is current for a reader and survives a kill of the
// program), but writes start at least `writeGap` apart: one that comes sooner is held until the
// gap has passed and is then written, unless a newer one replaced it first. The gap is shorter
// than a frame of real-time play, so there every frame's snapshot is written when it comes; a
// game running as fast as it can writes at most one file a gap instead of one a frame, and a
// kill loses at most the snapshots of the last gap. A durable snapshot, requestDurable(),
// waitUntilWritten() and the end of the writer do not wait for the gap.
// The file is flushed to the device at most once per `syncInterval`, when a durable snapshot
// or requestDurable() asks for it, and before the thread stops; a write not flushed is flushed
// when the interval has passed even if no newer snapshot comes.
// A failed write is logged once and retried after `retryDelay` until a newer snapshot arrives
// or it succeeds; a failed flush is logged once and retried after `retryDelay` as well. The
// destructor writes the last snapshot, then stops the thread.
//
// Handing over a snapshot allocates nothing once the buffers have grown: submit() swaps the
// caller's list with one the writer is done with.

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

#include "engine/storage/atomic_file.h"

namespace engine {

// One key of the file with its value, never changed once made.
struct SaveEntry {
    std::string key;
    nlohmann::json value;
};
using SaveValue = std::shared_ptr<const SaveEntry>;

struct SaveSnapshot {
    std::vector<SaveValue> entries;  // in the order they go to the file
};

struct SaveWriterStats {
    int submitted = 0;  // snapshots handed over
    int written = 0;    // files put on disk
    int failed = 0;     // writes that failed
    int flushed = 0;    // times the file was flushed to the device
};

struct SaveWriterTiming {
    std::chrono::milliseconds retryDelay{1000};
    std::chrono::milliseconds syncInterval{1000};
    // Below a 60 fps frame (16.7 ms) with room for an uneven one, so real-time play is never held.
    std::chrono::microseconds writeGap{8000};
};

class SaveWriter {
public:
    explicit SaveWriter(std::filesystem::path path, SaveWriterTiming timing = {});
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Takes the snapshot's entries; `snapshot` comes back empty, with a recycled buffer.
    void submit(SaveSnapshot& snapshot, Durability durability = Durability::Current);
    // The state on disk is flushed to the device now rather than when the interval ends.
    void requestDurable();
    // Blocks until the last submitted snapshot was written or failed (and flushed, when asked
    // for), without waiting for the gap; true when it is on disk.
    bool waitUntilWritten();
    SaveWriterStats stats() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        SaveSnapshot snapshot;
        int generation = 0;
        bool durable = false;
    };
    struct CachedText {
        SaveValue value;
        std::string text;
        int usedBy = 0;  // the last write that used it
    };

    void run();
    bool write(const SaveSnapshot& snapshot, Durability durability);
    bool sync();

    const std::filesystem::path _path;
    const SaveWriterTiming _timing;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::optional<Job> _pending;
    int _submittedGeneration = 0;
    int _finishedGeneration = 0;
    bool _lastWriteOk = true;
    bool _stopping = false;
    bool _durableRequested = false;
    bool _hurried = false;    // someone waits for the pending snapshot: the gap does not hold it
    bool _unflushed = false;  // the file on disk was written but not flushed yet
    SaveSnapshot _spare;      // a finished snapshot's buffer, handed back by submit()
    SaveWriterStats _stats;

    // Touched by the writer thread only.
    std::unordered_map<std::string, CachedText> _cache;
    Clock::time_point _flushAt = Clock::time_point::min();  // when the state on disk is to be flushed
    std::string _document;
    int _writeCount = 0;
    int _failureStreak = 0;
    bool _flushFailing = false;  // the last flush failed; said once until one succeeds

    std::thread _thread;
};

}  // namespace engine
