#include "engine/storage/save_writer.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"

namespace engine {

SaveWriter::SaveWriter(std::filesystem::path path, std::chrono::milliseconds retryDelay,
                       std::chrono::milliseconds syncInterval)
    : _path(std::move(path)), _retryDelay(retryDelay), _syncInterval(syncInterval), _thread([this] { run(); }) {}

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
    {
        std::lock_guard lock(_mutex);
        bool durable = durability == Durability::Durable;
        if (_pending) {
            // Not taken yet: the newer snapshot replaces it, and a durable one stays durable.
            durable = durable || _pending->durable;
            recycled.swap(_pending->snapshot.entries);
        } else {
            _pending = Job{};
            recycled.swap(_spare.entries);
        }
        _pending->snapshot.entries.swap(snapshot.entries);
        _pending->generation = ++_submittedGeneration;
        _pending->durable = durable;
        ++_stats.submitted;
    }
    _wake.notify_one();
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
    _done.wait(lock, [&] { return _finishedGeneration >= target; });
    return _lastWriteOk;
}

SaveWriterStats SaveWriter::stats() const {
    std::lock_guard lock(_mutex);
    return _stats;
}

void SaveWriter::run() {
    std::optional<Job> retry;
    Clock::time_point retryAt;
    std::unique_lock lock(_mutex);
    for (;;) {
        auto hasWork = [this] { return _pending.has_value() || _stopping || _durableRequested; };
        Clock::time_point flushAt = _lastFlush + _syncInterval;
        if (retry && _unflushed)
            _wake.wait_until(lock, std::min(retryAt, flushAt), hasWork);
        else if (retry)
            _wake.wait_until(lock, retryAt, hasWork);
        else if (_unflushed)
            _wake.wait_until(lock, flushAt, hasWork);
        else
            _wake.wait(lock, hasWork);
        Clock::time_point now = Clock::now();
        bool flushDue = _durableRequested || _stopping || now >= flushAt;

        // The newest snapshot wins over an older one that failed; stopping still gets one attempt.
        Job job;
        if (_pending) {
            job = std::move(*_pending);
            _pending.reset();
            retry.reset();
        } else if (retry && (now >= retryAt || _stopping)) {
            job = std::move(*retry);
            retry.reset();
        } else {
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
            if (_stopping && !retry && !_pending) return;
            continue;
        }
        bool durable = job.durable || flushDue;
        // A request for durability made before this write is answered by it.
        int generation = durable ? _submittedGeneration : job.generation;
        if (durable) _durableRequested = false;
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
            retryAt = Clock::now() + _retryDelay;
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

bool SaveWriter::sync() {
    std::string error;
    bool ok = syncFile(_path, error);
    std::lock_guard lock(_mutex);
    if (ok) {
        _lastFlush = Clock::now();
        ++_stats.flushed;
    } else {
        log::error(formatText("Save file {0} not flushed: {1}", _path.string(), error));
    }
    return ok;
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
    if (ok && durability == Durability::Durable) _lastFlush = Clock::now();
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
