/*
 * Sets up a throwaway asset folder, the process-wide registries and a small world for the room
 * sound tests, then steps them frame by frame. The constructor fills the folder before pointing
 * the asset root at it, installs the records, and builds the rooms last. Tests start sounds
 * through roomA() and roomB(), move the focus with focusRoom(), and let time pass only through
 * frame() and advance(). The destructor undoes the global state, which would otherwise reach the
 * next test.
 */
#pragma once
// Two rooms side by side under a rooms manager, each with a sound manager whose sound object
// template "RoomSFX" is pooled; records for Blender (volume 1) and Liquid (volume 0.8), both
// playing the 0.35 s coin chime; a silent audio output moved on by every frame's real time.
// Room 0 is the current room.

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry/component_registry.h"
#include "engine/object/world.h"
#include "engine/scene_files/templates.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_obj_so.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/core/record_finder.h"
#include "game/rooms_scene/room.h"
#include "game/room_sfx/room_sfx_manager.h"
#include "game/room_sfx/room_sfx_so.h"
#include "game/room_sfx/room_sfx_types.h"
#include "game/rooms_scene/rooms_manager.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace game {

struct RoomSfxFixture : ::testing::Test {
    // Must match the length of the copied coin.wav, because the tests time a sound's end against
    // it.
    static constexpr float kClipSeconds = 0.35f;

    std::filesystem::path root;
    engine::NullAudioOutput output;
    engine::World world;
    engine::Tweens tweens;
    engine::Handle<RoomsManager> rooms;
    engine::Handle<RoomSFX_Manager> sfx[2];

    RoomSfxFixture() {
        root = uniqueTestFolder("room-sfx");
        std::filesystem::create_directories(root / "templates");
        std::filesystem::create_directories(root / "sounds");
        std::filesystem::copy_file(engine::assetsRoot() / "sounds/coin.wav", root / "sounds/coin.wav");
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the template can be loaded.
        std::ofstream(root / "templates/RoomSFX.template.json")
            << R"({"objects": [{"name": "RoomSFX", "components": [{"$type": "AudioSource"}, {"$type": "RoomSFX_Obj"}]}]})";

        engine::AudioOutput::install(&output);
        engine::registerComponent<engine::AudioSource>("AudioSource");
        registerPoolTypes();
        registerRoomSfxTypes();
        engine::setAssetsRoot(root);
        // Both caches outlive a single test, so they are emptied once the root has changed;
        // otherwise entries loaded under an earlier root could be served.
        engine::Templates::instance().clear();
        engine::Assets::clearCache();
        engine::ComponentRegistry::instance().installCloneFixup(world);
        world.createScene("level");

        auto pooled = std::make_unique<PoolObjSO>();
        // The same path is given to both sound managers below; the pool record and the managers
        // have to name one template.
        pooled->template_ = engine::TemplateRef("templates/RoomSFX.template.json");
        RecordFinder<PoolObjSO>::Records pools;
        pools.push_back(std::move(pooled));
        RecordFinder<PoolObjSO>::setRecords(std::move(pools));
        PoolObjSO_Finder::Reset();

        RecordFinder<RoomSFX_SO>::Records records;
        records.push_back(record(RoomSFX_Id::Blender, 1));
        records.push_back(record(RoomSFX_Id::Liquid, 0.8f));
        RecordFinder<RoomSFX_SO>::setRecords(std::move(records));

        engine::GameObject& manager = world.createObject("Rooms");
        // The tree stays inactive while it is assembled and is switched on once, when the rooms,
        // their template references and the rooms manager are all in place.
        manager.setActive(false);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& roomObj = manager.createChild("Room" + std::to_string(i));
            roomObj.addComponent<Room>();
            auto& s = roomObj.addComponent<RoomSFX_Manager>();
            s._roomSFX_Obj_PRF = engine::TemplateRef("templates/RoomSFX.template.json");
            sfx[i] = s;
        }
        rooms = manager.addComponent<RoomsManager>();
        manager.setActive(true);
        frame();
    }
    ~RoomSfxFixture() override {
        RecordFinder<RoomSFX_SO>::reset();
        RecordFinder<PoolObjSO>::reset();
        PoolObjSO_Finder::Reset();
        engine::Templates::instance().clear();
        engine::Assets::clearCache();
        engine::setAssetsRoot({});
        // The output is a member of this fixture, so the global pointer to it must be cleared
        // before it is destroyed.
        engine::AudioOutput::install(nullptr);
        // The error_code form reports a failed removal instead of throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static std::unique_ptr<RoomSFX_SO> record(RoomSFX_Id id, float volume) {
        auto r = std::make_unique<RoomSFX_SO>();
        r->id = id;
        r->clip.path = "sounds/coin.wav";
        r->volume = volume;
        return r;
    }

    RoomSFX_Manager& roomA() { return *sfx[0]; }
    RoomSFX_Manager& roomB() { return *sfx[1]; }
    void focusRoom(int index) { rooms->SetCurRoom(index); }

    void frame(float dt = 0.01f) {
        world.time().beginFrame(dt);
        world.runFirstFrames();
        world.runUpdates();
        world.runRoutines();
        tweens.update(world.time());
        world.runAfterUpdates();
        world.runEndOfFrame();
        // The output gets the raw dt rather than the world's scaled time, so timeScale does not
        // change how fast a clip runs.
        output.update(dt);
        world.flushDestroyed();
    }
    void advance(float seconds) {
        // Rounds to the nearest frame count, so a float quotient just under a whole number does
        // not lose a frame: 0.31 s runs 31 frames.
        for (int i = 0, n = int(std::lround(seconds / 0.01f)); i < n; ++i) frame();
    }
};

}  // namespace game
