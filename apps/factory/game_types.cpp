#include "game_types.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/nav/nav_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/jobs/job_types.h"
#include "game/pools/pool_obj_so.h"
#include "game/resources/resource_so.h"
#include "game/managers/manager_records.h"
#include "game/manager_panels/manager_panel_types.h"
#include "game/presentation/presentation_types.h"
#include "game/machines/machine_variant_types.h"
#include "game/production/product_types.h"
#include "game/selling/sell_socket_types.h"
#include "game/spawners/spawner_types.h"
#include "game/rooms/room_records.h"
#include "game/rooms_scene/room_scene_types.h"
#include "game/room_sfx/room_sfx_types.h"
#include "game/sdk/sdk_types.h"
#include "game/startup/startup_types.h"

void registerGameDataTypes() {
    static const bool registered = [] {
        engine::registerUiTypes();
        engine::registerAnimTypes();
        engine::registerRenderTypes();
        engine::registerNavTypes();
        engine::registerAudioTypes();
        zelk::registerSdkTypes();
        game::registerStartupTypes();
        game::registerResourceRecords();
        game::registerManagerRecords();
        game::registerManagerPanelTypes();
        game::registerRoomRecords();
        game::registerPoolTypes();
        game::registerPresentationTypes();
        game::registerRoomSceneTypes();
        game::registerRoomSfxTypes();
        game::registerProductionTypes();
        game::registerMachineVariantTypes();
        game::registerSpawnerTypes();
        game::registerSellingTypes();
        game::registerJobTypes();
        return true;
    }();
    (void)registered;
}
