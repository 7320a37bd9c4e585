#pragma once
// Owner of the save file and of every save table. Created on the first use of any table,
// on a scene object named "SaveTable" that survives scene loads; the tables are components
// on that same object. Alerts mark a flush due; the flush runs once a frame in the frame
// loop's SaveFlush phase, after the end-of-frame routines, so a change made anywhere in the
// frame reaches the writer thread in that same frame.

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/storage/save_file.h"

#include <memory>

namespace game {

class SaveTableManager : public engine::Component {
public:
    static SaveTableManager& Ins();
    SaveTableManager() = default;
    SaveTableManager(const SaveTableManager&) = delete;

    bool saveData = false;

    template <class SaveTable>
    SaveTable& CreateSaveTable() {
        return gameObject().addComponent<SaveTable>();
    }
    void Alert() { saveData = true; }

    engine::SaveFile& saveFile() { return *_saveFile; }
    // Number of times the file was handed to the writer; for tests and the summary.
    int flushCount() const { return _flushCount; }

    // Hands the file to the writer if an alert marked it due; the SaveFlush phase calls it.
    static void flushIfDue();

    void onCreate() override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    void flush();

    std::unique_ptr<engine::SaveFile> _saveFile;
    int _flushCount = 0;
};

}  // namespace game
