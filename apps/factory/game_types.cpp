/*
 * Runs the type registration functions of the engine, the SDK and the game modules from one place,
 * so that their types are known before data is loaded. The work sits in the initialiser of a
 * function-local static, which the language runs on the first call; a later call finds it done and
 * returns. The registrations run one after another in the order written, and the remote record
 * loader is installed after them. A new module joins by including its header here and adding its
 * call to the list.
 */
#include "game_types.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/nav/nav_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/ads/ads_types.h"
#include "game/analytics/analytics_types.h"
#include "game/helpers/helper_types.h"
#include "game/audio/audio_types.h"
#include "game/jobs/job_types.h"
#include "game/offer_timer/iap_timer.h"
#include "game/renovation/renovation_types.h"
#include "game/shop/shop_types.h"
#include "game/shop_records/shop_records.h"
#include "game/pools/pool_obj_so.h"
#include "game/resources/resource_so.h"
#include "game/managers/manager_records.h"
#include "game/manager_panels/manager_panel_types.h"
#include "game/presentation/presentation_types.h"
#include "game/machines/machine_variant_types.h"
#include "game/remote_values/remote_record_loader.h"
#include "game/production/product_types.h"
#include "game/selling/sell_socket_types.h"
#include "game/spawners/spawner_types.h"
#include "game/rewarded/rewarded_types.h"
#include "game/rooms/room_records.h"
#include "game/rooms_scene/room_scene_types.h"
#include "game/room_sfx/room_sfx_types.h"
#include "game/sdk/maxsdk/zelk_max_sdk.h"
#include "game/sdk/sdk_types.h"
#include "game/sdk/usercentrics/zelk_usercentrics.h"
#include "game/rooms_ui/room_ui_types.h"
#include "game/camera/camera_types.h"
#include "engine/camera_rig/camera_rig_types.h"
#include "engine/physics/physics_types.h"
#include "game/sdk/appsflyer/zelk_appsflyer.h"
#include "game/sdk/demo/zelk_demo_script.h"
#include "game/sdk/facebook/zelk_facebook_sdk.h"
#include "game/sdk/firebase/zelk_firebase.h"
#include "game/sdk/game_analytics/zelk_game_analytics.h"
#include "game/sdk/sdk_types.h"
#include "game/sdk/zovuvododo/zovuvododo_types.h"
#include "game/settings/settings_types.h"
#include "game/tutorial/module/tutorial_module_types.h"
#include "game/tutorial/tutorial_types.h"
#include "game/notifications/notification_types.h"
#include "game/debug_overlay/debug_overlay_types.h"
#include "game/audio_test/audio_test_types.h"
#include "game/startup/startup_types.h"

void registerGameDataTypes() {
    // C++ guards the initialisation of a local static: if two threads arrive together, one runs
    // the lambda and the other waits for it. Should the lambda throw, the static stays
    // uninitialised and the next call starts the list again from its first line. main calls this
    // before it builds an asset overlay and the GameSession constructor calls it again, which then
    // costs only the check.
    static const bool registered = [] {
        engine::registerUiTypes();
        engine::registerAnimTypes();
        engine::registerRenderTypes();
        engine::registerNavTypes();
        engine::registerAudioTypes();
        zelk::registerSdkTypes();
        zelk::registerUsercentricsTypes();
        zelk::registerMaxSdkTypes();
        zelk::registerZovuvododoTypes();
        zelk::registerGameAnalyticsTypes();
        zelk::registerFirebaseTypes();
        zelk::registerAppsFlyerTypes();
        zelk::registerFacebookTypes();
        zelk::registerDemoTypes();
        game::registerStartupTypes();
        game::registerResourceRecords();
        game::registerManagerRecords();
        game::registerManagerPanelTypes();
        game::registerRoomRecords();
        game::registerPoolTypes();
        game::registerPresentationTypes();
        game::registerRoomSceneTypes();
        game::registerRoomSfxTypes();
        game::registerRoomUiTypes();
        engine::registerPhysicsTypes();
        engine::registerCameraRigTypes();
        game::registerCameraTypes();
        game::registerProductionTypes();
        game::registerMachineVariantTypes();
        game::registerSpawnerTypes();
        game::registerSellingTypes();
        game::registerJobTypes();
        game::registerAdsTypes();
        game::registerRewardedTypes();
        game::registerAnalyticsTypes();
        game::registerShopRecords();
        game::registerOfferTimerComponents();
        game::registerHelperComponents();
        game::registerShopComponents();
        game::registerRenovationComponents();
        game::registerSoundAndHapticsTypes();
        game::registerSettingsTypes();
        game::registerTutorialTypes();
        game::TutorialModule::registerTutorialModuleTypes();
        game::registerNotificationTypes();
        game::registerDebugOverlayTypes();
        game::registerAudioTestTypes();
        // Stands behind the registrations, so each call above has returned by the time the loader
        // is installed.
        game::installRemoteRecordLoader();
        // The value only gives the static something to hold; nothing depends on it, hence the cast
        // to void below.
        return true;
    }();
    (void)registered;
}
