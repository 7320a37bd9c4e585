#pragma once
// Owner of the save file and of every save table. Created on the first use of any table,
// on a scene object named "SaveTable" that survives scene loads; the tables are components
// on that same object. Alerts mark a flush due; the flush runs once a frame in the frame
// loop's SaveFlush phase, after the end-of-frame routines, so a change made anywhere in the
// frame reaches the writer thread in that same frame. The writer replaces the file on disk at
// once and flushes it to the device at most once a second. When the application loses focus
// or quits, the file is flushed without waiting for that second.

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/storage/save_file.h"

#include <memory>

namespace game {

class SaveTableManager : public engine::Component {
public:
    static SaveTableManager* Ins();
    SaveTableManager() = default;
    SaveTableManager(const SaveTableManager&) = delete;

    bool saveData = false;

    void Alert() { saveData = true; }

    engine::SaveFile& saveFile() { return *_saveFile; }
    // Number of times the file was handed to the writer; for tests and the summary.
    int flushCount() const { return _flushCount; }
    // False once a run ended with its last state not on disk (it was logged); the program
    // then exits with a failure.
    static bool lastRunStored() { return _lastRunStored; }

    // Hands the file to the writer if an alert marked it due; the SaveFlush phase calls it.
    static void flushIfDue();

    void onCreate() override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    void flush();
    void storeToEnd();

    std::unique_ptr<engine::SaveFile> _saveFile;
    int _flushCount = 0;
    engine::ScopedConnection _focusConnection;
    static inline bool _lastRunStored = true;
};

}  // namespace game
