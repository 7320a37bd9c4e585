#pragma once
// Owner of the save file and of every save table. Created on the first use of any table,
// on a scene object named "SaveTable" that survives scene loads; the tables are components
// on that same object. Alerts mark a flush due; the flush (which first writes each alerted
// table into the in-memory file) runs once a frame in the frame
// loop's SaveFlush phase, after the end-of-frame routines, so a change made anywhere in the
// frame reaches the writer thread in that same frame. The writer replaces the file on disk at
// once and flushes it to the device at most once a second. When the application loses focus
// or quits, the file is flushed without waiting for that second.
// A run with nobody to lose progress (the balancing simulator) may space the hand-overs out in
// game time, SetStoreInterval(): then the file goes to the writer at most once per interval,
// at the first frame after a scene load, at focus loss and at the end, so what is on disk when
// the run ends is the same as with a hand-over every frame.

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/storage/save_file.h"

#include <memory>
#include <vector>

namespace game {

// What the manager needs of every table on its object: writing its rows into the file when it
// was alerted, handing them over when the saved progress is deleted.
class SaveTableBase : public engine::Component {
public:
    // The rows, moved out; the table is empty afterwards.
    virtual std::shared_ptr<void> TakeRows() = 0;
    // Writes the rows into the in-memory file.
    virtual void WriteRows(engine::SaveFile& file) = 0;
};

class SaveTableManager : public engine::Component {
public:
    static SaveTableManager* Ins();
    SaveTableManager() = default;
    SaveTableManager(const SaveTableManager&) = delete;

    bool saveData = false;

    // Marks the flush due; `table` writes its rows into the in-memory file before the file is
    // handed over (once, however often it was alerted), so a row changed every frame costs no
    // more than the hand-overs.
    void Alert(SaveTableBase& table);
    // A table going away writes what it was alerted for first.
    void TableGone(SaveTableBase& table);

    engine::SaveFile& saveFile() { return *_saveFile; }
    // Number of times the file was handed to the writer; for tests and the summary.
    int flushCount() const { return _flushCount; }
    // False once a run ended with its last state not on disk (it was logged); the program
    // then exits with a failure.
    static bool lastRunStored() { return _lastRunStored; }

    // Hands the file to the writer if an alert marked it due (and, with a store interval, the
    // interval is over or a scene was loaded since); the SaveFlush phase calls it.
    static void flushIfDue();
    // Game seconds between two hand-overs of the file to the writer; 0 (the default): every
    // frame that changed it. For every manager made afterwards in this process.
    static void SetStoreInterval(double gameSeconds) { _storeInterval = gameSeconds; }

    // Deletes the saved progress: the save file and its backup leave the disk and memory, and
    // every table is removed, so the next use of a table reads an empty save and nothing of
    // the old progress is written back. Owners that keep a row hold a SaveRowRef, which fetches
    // a fresh one from the new table on the next use. The old rows stay alive, unused, until the manager goes, so a row still held somewhere never
    // dangles. False when a file could not be deleted (logged); the tables are dropped anyway.
    bool DropAllData();

    void onCreate() override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    void flush();
    void writeAlertedTables();
    void storeToEnd();
    bool storeDue();

    std::unique_ptr<engine::SaveFile> _saveFile;
    int _flushCount = 0;
    std::vector<std::shared_ptr<void>> _droppedRows;
    std::vector<SaveTableBase*> _alertedTables;  // in the order of their first alert
    engine::ScopedConnection _focusConnection;
    engine::ScopedConnection _sceneLoadedConnection;
    double _nextStoreTime = 0;     // game time; with a store interval only
    bool _sceneLoaded = false;     // since the last hand-over
    static inline bool _lastRunStored = true;
    static inline double _storeInterval = 0;
};

}  // namespace game
