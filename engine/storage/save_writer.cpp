#include "engine/storage/save_writer.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"

namespace engine {

SaveWriter::SaveWriter(std::filesystem::path path, std::chrono::milliseconds retryDelay)
    : _path(std::move(path)), _retryDelay(retryDelay), _thread([this] { run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void SaveWriter::submit(SaveSnapshot snapshot) {
    {
        std::lock_guard lock(_mutex);
        _pending = Job{std::move(snapshot), ++_submittedGeneration};
        ++_stats.submitted;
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
    std::unique_lock lock(_mutex);
    for (;;) {
        auto hasWork = [this] { return _pending.has_value() || _stopping; };
        if (!retry)
            _wake.wait(lock, hasWork);
        else if (!_stopping)
            _wake.wait_for(lock, _retryDelay, hasWork);

        // The newest snapshot wins over an older one that failed; stopping still gets one attempt.
        Job job;
        if (_pending) {
            job = std::move(*_pending);
            _pending.reset();
            retry.reset();
        } else if (retry) {
            job = std::move(*retry);
            retry.reset();
        } else {
            return;
        }
        lock.unlock();
        bool ok = write(job.snapshot);
        lock.lock();
        _finishedGeneration = std::max(_finishedGeneration, job.generation);
        _lastWriteOk = ok;
        ++(ok ? _stats.written : _stats.failed);
        if (!ok && !_stopping) retry = std::move(job);
        _done.notify_all();
    }
}

bool SaveWriter::write(const SaveSnapshot& snapshot) {
    ++_writeCount;
    _document.clear();
    _document += "{";
    bool first = true;
    for (const auto& [key, value] : snapshot.entries) {
        CachedText& cached = _cache[key];
        if (cached.value != value) {
            cached.value = value;
            cached.text = jsonText(*value);
        }
        cached.usedBy = _writeCount;
        _document += first ? "\n" : ",\n";
        _document += jsonText(key);
        _document += ": ";
        _document += cached.text;
        first = false;
    }
    _document += "\n}\n";
    std::erase_if(_cache, [this](const auto& item) { return item.second.usedBy != _writeCount; });

    std::string error;
    bool ok = writeFileAtomically(_path, _document, FileBackup::Keep, error);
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
