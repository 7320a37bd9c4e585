/*
 * Forks a child that stores snapshot after snapshot, kills it, and judges what is left on disk. A
 * pipe tells the parent when the first new snapshot is stored, and the kill delay counts from
 * there. The parent then loads the save through SaveFile, as a program would, and hands the result
 * to checkSnapshot, which recomputes the contents from the counters stored in it. The writing and
 * checking sides share rowValue and the table names, so they must change together.
 */
#include "tests/engine/storage/crash_trial.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"
#include "engine/storage/save_file.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// A table's index goes into its row values, and the child's rotation counts on there being four,
// so reordering or adding names affects both. runCrashTrial lists the same names again when it
// loads the save.
const char* const tableNames[] = {"Resource_Table", "Rooms_Table", "ManagerSaveTable", "Int_Table"};
constexpr int rowsPerTable = 120;

// Depends on nothing but its arguments, so the checker can recompute any row. Counter 1, table 2,
// row 3 gives 7919 + 262 + 51 = 8232; counter 13 gives 103260, which wraps to 3257.
long rowValue(long counter, int table, int row) {
    return (counter * 7919 + table * 131 + row * 17) % 100003;
}

json makeTable(long counter, int table) {
    json rows = json::object();
    long sum = 0;
    for (int row = 0; row < rowsPerTable; ++row) {
        long value = rowValue(counter, table, row);
        sum += value;
        rows[std::to_string(row)] = {{"id", row}, {"value", value}};
    }
    return {{"counter", counter}, {"rows", std::move(rows)}, {"checksum", sum}};
}

// Never returns, because the forked copy must not carry on with the parent's test run. It ends by
// SIGKILL, or by _exit if the pipe fails.
[[noreturn]] void runChild(const std::filesystem::path& folder, int readyPipe) {
    SaveFile save(folder);
    // With no earlier save the count starts from 0; otherwise it goes on from the stored counter,
    // so trials can follow one another in the same folder.
    json meta = save.read("Meta", {{"counter", 0}, {"tables", json::object()}});
    long counter = meta.value("counter", 0L);
    bool signalled = false;
    for (;;) {
        ++counter;
        // Every table changes now and then, one of them every time, so texts are both reused and renewed.
        for (int table = 0; table < int(std::size(tableNames)); ++table) {
            // A table is left alone unless it is its turn, the counter is a multiple of 9, or it
            // was never saved. Counter 6 renews only table 2, and counter 9 renews all four.
            if (table != counter % 4 && counter % 9 != 0 && save.has(tableNames[table])) continue;
            save.write(tableNames[table], makeTable(counter, table));
            meta["tables"][tableNames[table]] = counter;
        }
        meta["counter"] = counter;
        // Meta is written after the tables and before store, so what gets stored holds tables and
        // Meta from the same round.
        save.write("Meta", meta);
        save.store();
        if (!signalled) {
            // Only the first store is waited for. It guarantees the parent one new snapshot; later
            // rounds run on without waiting, so the kill can land in the middle of a write.
            save.waitUntilStored();
            char ready = 1;
            if (::write(readyPipe, &ready, 1) != 1) ::_exit(3);
            signalled = true;
        }
    }
}

// Gives 0 for a missing or unusable file and for one without Meta, the same starting point the
// child uses.
long counterInSave(const std::filesystem::path& folder) {
    JsonFileRead file = readJsonObjectFile(folder / SaveFile::defaultFileName);
    if (file.state != JsonFileState::Good || !file.object.contains("Meta")) return 0;
    return file.object["Meta"].value("counter", 0L);
}

}  // namespace

long checkSnapshot(const json& save, std::string& problem) {
    // The calls to at and get throw on a missing key or a wrong type, so malformed data ends in
    // the catch below and gives -1 instead of escaping to the caller.
    try {
        if (!save.is_object() || !save.contains("Meta")) {
            problem = "no Meta key";
            return -1;
        }
        const json& meta = save.at("Meta");
        long counter = meta.at("counter").get<long>();
        for (int table = 0; table < int(std::size(tableNames)); ++table) {
            const std::string name = tableNames[table];
            if (!save.contains(name)) {
                problem = "no table " + name;
                return -1;
            }
            const json& data = save.at(name);
            long tableCounter = data.at("counter").get<long>();
            // The table must be exactly as old as Meta says, and it cannot be newer than the
            // snapshot that contains it.
            if (tableCounter != meta.at("tables").at(name).get<long>() || tableCounter > counter) {
                problem = "table " + name + " is from another snapshot";
                return -1;
            }
            const json& rows = data.at("rows");
            long sum = 0;
            for (int row = 0; row < rowsPerTable; ++row) {
                long value = rows.at(std::to_string(row)).at("value").get<long>();
                // Uses the table's own counter, not the snapshot's, because most rounds leave some
                // tables unchanged.
                if (value != rowValue(tableCounter, table, row)) {
                    problem = "table " + name + " has a wrong row " + std::to_string(row);
                    return -1;
                }
                sum += value;
            }
            // Missing rows already threw in the loop; the size check catches surplus ones.
            if (sum != data.at("checksum").get<long>() || rows.size() != size_t(rowsPerTable)) {
                problem = "table " + name + " fails its checksum";
                return -1;
            }
        }
        return counter;
    } catch (const json::exception& e) {
        problem = std::string("malformed snapshot: ") + e.what();
        return -1;
    }
}

CrashTrialResult runCrashTrial(const std::filesystem::path& folder, std::chrono::microseconds killAfter) {
    CrashTrialResult result;
    // Read before the fork, since the child starts changing the file at once.
    result.counterBefore = counterInSave(folder);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        result.problem = "no pipe";
        return result;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        runChild(folder, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        result.problem = "fork failed";
        return result;
    }
    // Waits up to 20 seconds for the ready byte. The parent has closed its own write end, so if
    // the child dies early the pipe hangs up, the read returns 0 and the wait ends without running
    // out the time.
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char byte = 0;
    bool started = ::poll(&ready, 1, 20000) == 1 && ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    if (started) std::this_thread::sleep_for(killAfter);
    ::kill(child, SIGKILL);
    // Waiting for the child ensures that it is gone, and no longer writing, before the files are
    // examined.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!started) {
        result.problem = "the child never stored its first snapshot";
        return result;
    }

    // Captures messages from the load that follows. Even a load that recovers fails the trial if
    // it logs a line.
    LogCapture log;
    json loaded = json::object();
    {
        SaveFile save(folder);
        // A key that is absent is left out here, so checkSnapshot can name it as the problem.
        for (const char* key : {"Meta", "Resource_Table", "Rooms_Table", "ManagerSaveTable", "Int_Table"})
            if (save.has(key)) loaded[key] = save.read(key);
    }
    if (!log.lines().empty()) {
        result.problem = "loading logged: " + log.lines().front().text;
        return result;
    }
    result.counterAfter = checkSnapshot(loaded, result.problem);
    if (result.counterAfter < 0) return result;
    // An equal counter fails too: the child reported a newer snapshot as stored before it was
    // killed.
    if (result.counterAfter <= result.counterBefore) {
        result.problem = "the save went back to counter " + std::to_string(result.counterAfter);
        return result;
    }
    // The backup must be complete if it can be read, but its counter is not compared, since it may
    // be older. Without a readable backup the trial can still pass, with backupChecked left false.
    JsonFileRead backup = readJsonObjectFile(backupPathOf(folder / SaveFile::defaultFileName));
    if (backup.state == JsonFileState::Good) {
        if (checkSnapshot(backup.object, result.problem) < 0) {
            result.problem = "backup: " + result.problem;
            return result;
        }
        result.backupChecked = true;
    } else if (backup.state == JsonFileState::Damaged) {
        result.problem = "backup damaged: " + backup.problem;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace engine::testing
