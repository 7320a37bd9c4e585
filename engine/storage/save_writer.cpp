#include "engine/storage/save_writer.h"

#include <pthread.h>

#include <algorithm>

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"

namespace engine {

SaveWriter::SaveWriter(std::filesystem::path path, SaveWriterTiming timing)
    : _path(std::move(path)), _timing(timing), _thread([this] { run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void SaveWriter::submit(SaveSnapshot& snapshot, Durability durability) {
    std::vector<SaveValue> recycled;
    bool wake = durability == Durability::Durable;
    {
        std::lock_guard lock(_mutex);
        bool durable = wake;
        if (_pending) {
            // Not taken yet: the newer snapshot replaces it, and a durable one stays durable. The
            // thread already knows when to take it, so it is not woken for it.
            durable = durable || _pending->durable;
            recycled.swap(_pending->snapshot.entries);
        } else {
            _pending = Job{};
            recycled.swap(_spare.entries);
            wake = true;
        }
        _pending->snapshot.entries.swap(snapshot.entries);
        _pending->generation = ++_submittedGeneration;
        _pending->durable = durable;
        ++_stats.submitted;
    }
    if (wake) _wake.notify_one();
    recycled.clear();
    snapshot.entries.swap(recycled);
}

void SaveWriter::requestDurable() {
    {
        std::lock_guard lock(_mutex);
        _durableRequested = true;
        ++_submittedGeneration;
    }
    _wake.notify_one();
}

bool SaveWriter::waitUntilWritten() {
    std::unique_lock lock(_mutex);
    int target = _submittedGeneration;
    if (_pending && !_hurried) {
        _hurried = true;
        _wake.notify_one();
    }
    _done.wait(lock, [&] { return _finishedGeneration >= target; });
    return _lastWriteOk;
}

SaveWriterStats SaveWriter::stats() const {
    std::lock_guard lock(_mutex);
    return _stats;
}

void SaveWriter::run() {
    pthread_setname_np(pthread_self(), "SaveWriter");
    std::optional<Job> retry;
    Clock::time_point retryAt;
    Clock::time_point nextWriteAt = Clock::time_point::min();
    std::unique_lock lock(_mutex);
    for (;;) {
        Clock::time_point now = Clock::now();
        bool flushDue = _durableRequested || _stopping || now >= _flushAt;
        bool takePending = _pending && (now >= nextWriteAt || _pending->durable || _durableRequested ||
                                        _hurried || _stopping);
        // The newest snapshot wins over an older one that failed; stopping still gets one attempt.
        bool takeRetry = !_pending && retry && (now >= retryAt || _stopping);
        if (!takePending && !takeRetry) {
            if (_durableRequested || _stopping || (_unflushed && flushDue)) {
                // Nothing to write: the file on disk is made durable as it is, when that is due.
                // Requests made while the flush runs stay for the next round.
                int generation = _submittedGeneration;
                bool answered = _durableRequested;
                _durableRequested = false;
                if (_unflushed && flushDue) {
                    lock.unlock();
                    bool ok = sync();
                    lock.lock();
                    _unflushed = !ok && !_stopping;
                    answered = true;
                }
                if (answered) {
                    _finishedGeneration = std::max(_finishedGeneration, generation);
                    _done.notify_all();
                }
                // Stopping with a snapshot left or a write to retry takes them first, above.
                if (_stopping) return;
                continue;
            }
            Clock::time_point wakeAt = Clock::time_point::max();
            if (_pending) wakeAt = nextWriteAt;
            if (retry) wakeAt = std::min(wakeAt, retryAt);
            if (_unflushed) wakeAt = std::min(wakeAt, _flushAt);
            if (wakeAt == Clock::time_point::max())
                _wake.wait(lock);
            else
                _wake.wait_until(lock, wakeAt);
            continue;
        }

        Job job;
        if (takePending) {
            job = std::move(*_pending);
            _pending.reset();
            _hurried = false;
            retry.reset();
        } else {
            job = std::move(*retry);
            retry.reset();
        }
        bool durable = job.durable || flushDue;
        // A request for durability made before this write is answered by it.
        int generation = durable ? _submittedGeneration : job.generation;
        if (durable) _durableRequested = false;
        nextWriteAt = now + _timing.writeGap;
        lock.unlock();
        bool ok = write(job.snapshot, durable ? Durability::Durable : Durability::Current);
        lock.lock();
        _lastWriteOk = ok;
        ++(ok ? _stats.written : _stats.failed);
        if (ok) {
            _unflushed = !durable;
            if (durable) ++_stats.flushed;
        }
        if (!ok && !_stopping) {
            retry = std::move(job);
            retryAt = Clock::now() + _timing.retryDelay;
        }
        if (!job.snapshot.entries.empty() || job.snapshot.entries.capacity() > 0) {
            // Values are released here, off the main thread; the buffer goes back for reuse
            // before the write counts as finished, so the next snapshot finds it.
            lock.unlock();
            job.snapshot.entries.clear();
            lock.lock();
            if (job.snapshot.entries.capacity() > _spare.entries.capacity()) _spare.entries.swap(job.snapshot.entries);
        }
        _finishedGeneration = std::max(_finishedGeneration, generation);
        _done.notify_all();
    }
}

// A file that is not there has nothing to flush: the save was deleted since it was written.
bool SaveWriter::sync() {
    std::string error;
    bool ok = syncFile(_path, error);
    std::error_code ec;
    bool missing = !ok && !std::filesystem::exists(std::filesystem::symlink_status(_path, ec));
    if (ok || missing) {
        _flushAt = Clock::now() + _timing.syncInterval;
        _flushFailing = false;
    } else {
        if (!_flushFailing) log::error(formatText("Save file {0} not flushed: {1}", _path.string(), error));
        _flushFailing = true;
        _flushAt = Clock::now() + _timing.retryDelay;
    }
    if (ok) {
        std::lock_guard lock(_mutex);
        ++_stats.flushed;
    }
    return ok || missing;
}

bool SaveWriter::write(const SaveSnapshot& snapshot, Durability durability) {
    ++_writeCount;
    _document.clear();
    _document += "{";
    bool first = true;
    for (const SaveValue& value : snapshot.entries) {
        CachedText& cached = _cache[value->key];
        if (cached.value != value) {
            cached.value = value;
            cached.text = jsonText(value->value);
        }
        cached.usedBy = _writeCount;
        _document += first ? "\n" : ",\n";
        _document += jsonText(value->key);
        _document += ": ";
        _document += cached.text;
        first = false;
    }
    _document += "\n}\n";
    std::erase_if(_cache, [this](const auto& item) { return item.second.usedBy != _writeCount; });

    std::string error;
    bool ok = writeFileAtomically(_path, _document, FileBackup::Keep, error, durability);
    if (ok && durability == Durability::Durable) _flushAt = Clock::now() + _timing.syncInterval;
    if (!ok) {
        if (_failureStreak == 0)
            log::error(formatText("Save file {0} not stored: {1}", _path.string(), error));
        ++_failureStreak;
    } else if (_failureStreak > 0) {
        log::info(formatText("Save file {0} stored again after {1} failed attempts", _path.string(),
                             _failureStreak));
        _failureStreak = 0;
    }
    return ok;
}

}  // namespace engine
