/*
 * Bounds a loaded tutorial row: the stage index is clamped, the ended flag passes through
 * untouched.
 */
#include "game/tutorial/tutorial_save_table.h"

#include "game/core/saved_value_checks.h"

namespace game {

void TutorialSaveTable::ClampToGameRange(TutorialSaveId, TutorialSaveRow& row, std::vector<std::string>& clamped) {
    clampSaved(row.stageIndex, 0, largestSavedCount, "stageIndex", clamped);
}

}  // namespace game
