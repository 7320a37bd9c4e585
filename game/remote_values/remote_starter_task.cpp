/*
 * Loads the records of the remote folder once and calls LoadData on each non-null one.
 */
#include "game/remote_values/remote_starter_task.h"

#include "game/remote_values/remote_field_base.h"

namespace game {

void RemoteStarterTask::onFirstFrame() {
    for (const auto& record : RemoteFieldBase<>::LoadAll(std::string(RemoteFieldBase<>::Directory)))
        if (record) record->LoadData();
}

}  // namespace game
