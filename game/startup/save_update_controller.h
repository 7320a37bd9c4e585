#pragma once
// Brings an existing save up to date when the start scene is created, and makes sure the rows
// the first level needs exist. Each step is idempotent on a save that is already migrated.

#include "engine/object/component.h"
#include "game/core/general_save_tables.h"

#include <string_view>

namespace game {

class SaveUpdateController : public engine::Component {
public:
    static constexpr std::string_view CurSaveVersion = "1.0.0";

    bool firstStart = false;

    void onCreate() override;

    void VersionChangeEaseySaveHandle();
    void HandlePathChange();
    void NewWorkerUpgradeHandle();

private:
    StringSaveRow* _savePathData = nullptr;  // rows live as long as their table (the run)
    StringSaveRow* _saveVersionData = nullptr;
};

}  // namespace game
