#include "game_types.h"

#include "game/core/pool_obj_so.h"
#include "game/core/resource_so.h"
#include "game/managers/manager_records.h"
#include "game/presentation/presentation_types.h"
#include "game/rooms/room_records.h"

void registerGameDataTypes() {
    static const bool registered = [] {
        game::registerResourceRecords();
        game::registerManagerRecords();
        game::registerRoomRecords();
        game::registerPoolTypes();
        game::registerPresentationTypes();
        return true;
    }();
    (void)registered;
}
