// Main-thread cost of putting a frame's save changes on their way to disk, for a save of
// about 50 KB: ours (a snapshot handed to the writer thread) against a synchronous rewrite
// of the whole file with fsync, plus the two other ways a snapshot could have been taken; and
// the writer thread's files and CPU when the game stores as fast as it can, for a few gaps.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <thread>

#include "bench/storage/realistic_save.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"
#include "engine/storage/save_file.h"
#include "tests/engine/storage/temp_folder.h"

namespace engine::bench {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void fillSave(SaveFile& save) {
    for (auto& [key, value] : realisticSave()) save.write(key, std::move(value));
    save.store();
    save.waitUntilStored();
}

json wholeDocument() {
    json document = json::object();
    for (auto& [key, value] : realisticSave()) document[key] = std::move(value);
    return document;
}

void reportSaveSize(benchmark::State& state, const std::filesystem::path& path) {
    state.counters["file_KB"] = double(std::filesystem::file_size(path)) / 1000.0;
}

// Ours, timing store() alone: the frame's writes are made first, untimed.
void flushWithWriterThread(benchmark::State& state, std::chrono::microseconds frameGap) {
    testing::TempFolder folder;
    SaveFile save(folder.path());
    fillSave(save);
    long frame = 0;
    for (auto _ : state) {
        for (auto& [key, value] : tablesChangedInFrame(++frame)) save.write(key, std::move(value));
        Clock::time_point start = Clock::now();
        save.store();
        state.SetIterationTime(secondsSince(start));
        if (frameGap.count() > 0) std::this_thread::sleep_for(frameGap);
    }
    save.waitUntilStored();
    SaveWriterStats stats = save.writerStats();
    state.counters["files_written_per_flush"] = double(stats.written) / double(stats.submitted);
    reportSaveSize(state, save.path());
}

void BM_FlushWithWriterThread(benchmark::State& state) {
    flushWithWriterThread(state, {});
}
BENCHMARK(BM_FlushWithWriterThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same at a frame's pace, so the writer is idle and caches are as cold as in the game.
void BM_FlushWithWriterThreadAtFramePace(benchmark::State& state) {
    flushWithWriterThread(state, std::chrono::microseconds(2000));
}
BENCHMARK(BM_FlushWithWriterThreadAtFramePace)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The baseline: the main thread serialises the whole file and writes it atomically with fsync.
void BM_FlushSynchronousRewrite(benchmark::State& state) {
    testing::TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    json document = wholeDocument();
    long frame = 0;
    std::string error;
    for (auto _ : state) {
        for (auto& [key, value] : tablesChangedInFrame(++frame)) document[key] = std::move(value);
        Clock::time_point start = Clock::now();
        if (!writeFileAtomically(path, jsonText(document), FileBackup::Keep, error))
            state.SkipWithError(error.c_str());
        state.SetIterationTime(secondsSince(start));
    }
    reportSaveSize(state, path);
}
BENCHMARK(BM_FlushSynchronousRewrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole frame of ours: the tables' writes (their dictionaries already built) and the flush.
void BM_FrameWritesAndFlushWithWriterThread(benchmark::State& state) {
    testing::TempFolder folder;
    SaveFile save(folder.path());
    fillSave(save);
    long frame = 0;
    for (auto _ : state) {
        auto changed = tablesChangedInFrame(++frame);
        Clock::time_point start = Clock::now();
        for (auto& [key, value] : changed) save.write(key, std::move(value));
        save.store();
        state.SetIterationTime(secondsSince(start));
    }
    save.waitUntilStored();
}
BENCHMARK(BM_FrameWritesAndFlushWithWriterThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The writer thread while the game runs as fast as it can: a frame's changes stored every
// 400 us, as a headless run at full speed does. The argument is the writer's gap between writes
// in microseconds (0: a file whenever the thread is free). The writer's CPU is the process's
// less the main thread's, as a share of one core.
void BM_WriterAtFullSpeed(benchmark::State& state) {
    testing::TempFolder folder;
    SaveFile save(folder.path(), {.writeGap = std::chrono::microseconds(state.range(0))});
    fillSave(save);
    long frame = 0;
    Clock::time_point start = Clock::now();
    double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double mainStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    int writtenBefore = save.writerStats().written;
    Clock::time_point nextFrame = start;
    for (auto _ : state) {
        for (auto& [key, value] : tablesChangedInFrame(++frame)) save.write(key, std::move(value));
        save.store();
        nextFrame += std::chrono::microseconds(400);
        std::this_thread::sleep_until(nextFrame);
    }
    double seconds = secondsSince(start);
    double writerCpu = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) -
                       (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart);
    int written = save.writerStats().written - writtenBefore;
    state.counters["frames_per_s"] = double(frame) / seconds;
    state.counters["files_per_s"] = double(written) / seconds;
    state.counters["writer_cpu_pct"] = 100.0 * writerCpu / seconds;
    state.counters["writer_us_per_file"] = written > 0 ? 1e6 * writerCpu / written : 0.0;
}
BENCHMARK(BM_WriterAtFullSpeed)
    ->Arg(0)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

// Ways of taking a snapshot that were not chosen: a deep copy or the text of the whole file.
void BM_SnapshotByCopyingTheWholeTree(benchmark::State& state) {
    json document = wholeDocument();
    for (auto _ : state) {
        json copy = document;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SnapshotByCopyingTheWholeTree)->Unit(benchmark::kMicrosecond);

void BM_SnapshotBySerialisingTheWholeFile(benchmark::State& state) {
    json document = wholeDocument();
    for (auto _ : state) benchmark::DoNotOptimize(jsonText(document));
}
BENCHMARK(BM_SnapshotBySerialisingTheWholeFile)->Unit(benchmark::kMicrosecond);

// Latency, not main-thread cost: from store() until the file is on disk.
void BM_StoreUntilOnDisk(benchmark::State& state) {
    testing::TempFolder folder;
    SaveFile save(folder.path());
    fillSave(save);
    long frame = 0;
    for (auto _ : state) {
        for (auto& [key, value] : tablesChangedInFrame(++frame)) save.write(key, std::move(value));
        Clock::time_point start = Clock::now();
        save.store();
        save.waitUntilStored();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_StoreUntilOnDisk)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
