// The room scene: rooms built in code under a rooms manager with its swipe detector and a
// camera rig, driven through the frame loop and scripted pointer input.

#include "tests/game/rooms/room_fixture.h"

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_walkable.h"
#include "engine/render/camera.h"
#include "engine/scene_files/scene_file.h"
#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/tween/tweens.h"
#include "game/managers/manager_records.h"
#include "game/rooms_scene/activate_with_room.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_change_gate.h"
#include "game/rooms_scene/room_double.h"
#include "game/rooms_scene/room_manager_buttons.h"
#include "game/rooms/room_records.h"
#include "game/rooms_scene/room_scene_types.h"
#include "game/rooms_scene/room_so_finder.h"
#include "game/rooms_scene/rooms_cam_manager.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_scene/swipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Holds just the flag a test flips by hand; it is passed to RoomChangeGate::setUpgradePanel, which
// takes this type as it is.
struct UpgradePanelStandIn : engine::Component {
    bool isOpen = false;
};

// Answers the gate's question from a plain field, so a test can forbid or allow room changes
// between two frames without running a tutorial.
struct TutorialStandIn : engine::Component {
    bool canSwipeRoom = true;
    bool CanChangeIndex() { return canSwipeRoom; }
};

struct ButtonStandIn : engine::Component {
    engine::Handle<Room> target;
};

// Counts the buttons it hands out and ties each one to its room through a handle. The caller
// receives a plain engine::Component, and the tests get the concrete type back with
// managerAssignButton<ButtonStandIn>().
struct ButtonManagerStandIn : engine::Component {
    int made = 0;
    engine::Component* AddButtonToRoom(Room& room) {
        ++made;
        auto& button = gameObject().createChild("Button " + room.name()).addComponent<ButtonStandIn>();
        button.target = &room;
        return &button;
    }
};

// Replaces the OnActive hook with a counter, so a test can tell an object shown once from one
// shown again by a later event.
struct CountingActivate : ActivateWithRoom {
    int activations = 0;
    void OnActive() override { ++activations; }
};

// The objects of one room, as built.
struct BuiltRoom {
    // None of these pointers own anything. The objects belong to the world, so the pointers are
    // stale once the room or one of its parents is destroyed.
    Room* room = nullptr;
    GameObject* contents = nullptr;
    GameObject* lock = nullptr;
    std::vector<GameObject*> platforms;      // the first object of each platform
    std::vector<GameObject*> platformProps;  // the second object of each platform
    std::vector<GameObject*> workers;
    std::vector<GameObject*> secondWorkers;
};

// Chooses between Room and RoomDouble in addRoom; a double room also gets a second list of
// workers.
enum class Kind { Single, Double };

// Clears the process-wide state the room scene keeps, after everything else has gone.
struct ResetRoomState {
    // The gate, the manager buttons and the record finder are static, so whatever one test leaves
    // in them would still be there for the next test in the process.
    ~ResetRoomState() {
        RoomChangeGate::reset();
        RoomManagerButtons::reset();
        RoomSO_Finder::reset();
    }
};

// Each test adds rooms and other objects to a scene that is not live yet, calls start(), then acts
// through the manager, the records or queued pointer input. Fields the components read at start-up
// therefore have to be set before start().
class RoomScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The rig's glide is checked after a number of frames, so the tweens have to be advanced
        // by the same loop that frame() runs.
        engine::attachToFrameLoop(level.loop, tweens);
        // Created without going live, so that rooms, records and component fields can be put in
        // place first; start() activates it.
        scene = &level.world.createScene("rooms", -1, engine::World::Live::No);
        roomsObject = &level.world.createObjectIn(*scene, "Rooms");
        // The manager and the swipe detector share the object under which the tests put their
        // rooms, which makes it the root of the hierarchy the manager collects from.
        manager = &roomsObject->addComponent<RoomsManager>();
        swipe = &roomsObject->addComponent<SwipeDetector>();
        // The rig comes after the rooms, so it is not active yet when the manager first focuses.
        rigObject = &level.world.createObjectIn(*scene, "Camera Rig");
        rig = &rigObject->addComponent<RoomsCamManager>();
        rigObject->addComponent<engine::Camera>();
    }

    // A record with `Worker` and `Worker2` steps of the given values.
    RoomSO& record(RoomId id, int unlockCost = 0, std::vector<int> platformLevels = {10, 20},
                   std::vector<float> workerValues = {1, 2, 3}) {
        // The record is held by unique_ptr, so the reference returned below stays valid while
        // later calls make the vector grow.
        auto so = std::make_unique<RoomSO>();
        so->roomId = id;
        so->unlockCost = unlockCost;
        // With the default {10, 20} and three platforms, the first platform is open from the
        // start, the second opens at level 10 and the third at level 20.
        so->_productionPlatformUnlockLevels = std::move(platformLevels);
        std::vector<UpgradeData> steps;
        // Each step costs 10 and carries one of the given values, so the defaults {1, 2, 3} make
        // three steps worth 1, 2 and 3 workers.
        for (float v : workerValues) steps.push_back({10, v});
        so->_roomUpgrades.push_back(upgrade(id, RoomUpgradeType::Worker, steps));
        so->_roomUpgrades.push_back(upgrade(id, RoomUpgradeType::Worker2, steps));
        records.push_back(std::move(so));
        // The local pointer is empty after the move above, so the record has to be reached through
        // the vector.
        return *records.back();
    }

    // Builds the whole room by hand: the record, the contents and lock objects, then platforms and
    // workers wired into the room's own fields. Call it before start(), so that the room wakes up
    // with its lists already filled.
    BuiltRoom addRoom(GameObject& parent, RoomSO& so, Vec3 position, Kind kind = Kind::Single,
                      int platforms = 3, int workers = 4) {
        BuiltRoom built;
        GameObject& object = parent.createChild(std::string(roomIdName(so.roomId)));
        object.transform().setPosition(position);
        if (kind == Kind::Double) {
            auto& room = object.addComponent<RoomDouble>();
            // Contents does not exist yet at this point, so the second workers become direct
            // children of the room object, unlike the first line of workers, which goes under
            // Contents.
            for (int i = 0; i < workers; ++i) {
                built.secondWorkers.push_back(&object.createChild("Second worker " + std::to_string(i)));
                room._secondWorkers.push_back(built.secondWorkers.back());
            }
            built.room = &room;
        } else {
            built.room = &object.addComponent<Room>();
        }
        // From here on both kinds are handled through the base type, so a RoomDouble gets the same
        // contents, lock, platforms and first workers as a Room.
        Room& room = *built.room;
        room.setRoomSO(so);
        built.contents = &object.createChild("Contents");
        built.lock = &object.createChild("Lock");
        room._room = built.contents;
        room._roomLock = built.lock;
        for (int i = 0; i < platforms; ++i) {
            built.platforms.push_back(&built.contents->createChild("Platform " + std::to_string(i)));
            built.platformProps.push_back(
                &built.contents->createChild("Platform props " + std::to_string(i)));
            // One platform is a group of two objects. Keeping them in separate lists lets a test
            // check that both members of the group switch together.
            room._productionPlatform.push_back({{built.platforms.back(), built.platformProps.back()}});
        }
        for (int i = 0; i < workers; ++i) {
            built.workers.push_back(&built.contents->createChild("Worker " + std::to_string(i)));
            room._workers.push_back(built.workers.back());
        }
        return built;
    }

    // Three open rooms side by side, 20 units apart.
    std::vector<BuiltRoom> threeRooms() {
        // The ids run from RoomId(0) to RoomId(2) and the positions are x = 0, 20 and 40. No
        // unlock cost is passed, so the rooms start open.
        std::vector<BuiltRoom> rooms;
        for (int i = 0; i < 3; ++i)
            rooms.push_back(addRoom(*roomsObject, record(RoomId(i)), Vec3(20.f * float(i), 0, 0)));
        return rooms;
    }

    // Activates the prepared scene and runs one frame, so a test looks at the scene only after its
    // components have had a first turn of the loop.
    void start() {
        level.world.activateScene(*scene);
        frame();
    }
    void frame() { level.loop.runFrame(); }
    // Counts 60 frames to the second and rounds up: 0.1 gives 6 frames, 0.25 gives 15 and 0.5
    // gives 30.
    void advance(float seconds) {
        for (int i = 0; i < int(std::ceil(seconds * 60)); ++i) frame();
    }
    // Press and release fall in two separate frames. The end position is queued ahead of the
    // release, so the detector sees the pointer at `to` when the button goes up.
    void drag(Vec2 from, Vec2 to) {
        level.input.queuePointerMove(from);
        level.input.queuePointerButton(engine::PointerButton::Primary, true);
        frame();
        level.input.queuePointerMove(to);
        level.input.queuePointerButton(engine::PointerButton::Primary, false);
        frame();
    }
    // Reads each object's own flag, not whether it is visible in the world. A platform under a
    // hidden Contents can still report true, which lets the tests see what the room decided for
    // it.
    static std::vector<bool> activeSelf(const std::vector<GameObject*>& objects) {
        std::vector<bool> out;
        for (GameObject* o : objects) out.push_back(o->activeSelf());
        return out;
    }

    // Declared first so that it is destroyed last: members go in reverse order, so the level and
    // its components are gone before the static state is cleared.
    ResetRoomState resets;
    std::vector<std::unique_ptr<RoomSO>> records;  // outlive the world, as records outlive scenes
    Level level{"room-scene"};
    engine::Tweens tweens;
    engine::Scene* scene = nullptr;
    // The pointers from here down refer to objects and components the world owns. After a test
    // destroys roomsObject, `manager` and `swipe` must not be followed any more.
    GameObject* roomsObject = nullptr;
    GameObject* rigObject = nullptr;
    RoomsManager* manager = nullptr;
    SwipeDetector* swipe = nullptr;
    RoomsCamManager* rig = nullptr;
};

// Runs a table of drags around the default minimum distance. 49 px gives nothing and 50 px gives a
// swipe, so the limit itself counts as far enough.
TEST_F(RoomScene, a_release_closer_than_the_minimum_distance_is_no_swipe_and_the_larger_axis_decides) {
    threeRooms();
    start();
    std::vector<SwipeDirection> seen;
    // The listener writes into `seen`, which is declared before the connection and so outlives it.
    engine::ScopedConnection c1 = swipe->onSwipe.connect([&](SwipeDirection d) { seen.push_back(d); });
    struct Case {
        Vec2 move;
        std::vector<SwipeDirection> expected;
    };
    // The distance is the length of the whole move, not of one axis: (-40, 30) is exactly 50 px
    // long and passes with neither axis reaching 50. Positive y is up. For (40, 40), 56.6 px long,
    // neither axis is larger and the vertical one wins.
    const Case cases[] = {
        {{49, 0}, {}},
        {{0, -49}, {}},
        {{34.6f, 34.6f}, {}},  // 48.9 px on the diagonal
        {{50, 0}, {SwipeDirection::Right}},
        {{-50, 0}, {SwipeDirection::Left}},
        {{0, 50}, {SwipeDirection::Up}},
        {{0, -50}, {SwipeDirection::Down}},
        {{-40, 30}, {SwipeDirection::Left}},
        {{30, -40}, {SwipeDirection::Down}},
        {{40, 40}, {SwipeDirection::Up}},  // a tie counts as vertical
    };
    for (const Case& c : cases) {
        seen.clear();
        // Each drag moves the pointer back to (300, 300) before pressing, so where the former case
        // ended does not add to the measured distance.
        drag({300, 300}, Vec2(300, 300) + c.move);
        EXPECT_EQ(seen, c.expected) << "move " << c.move.x << ", " << c.move.y;
    }
}

// Walks the three rooms from end to end. The change counter shows that a swipe beyond either end
// is dropped altogether rather than clamped into another focus on the same room.
TEST_F(RoomScene, a_left_swipe_goes_to_the_next_room_and_a_right_one_back_but_never_past_the_ends) {
    threeRooms();
    start();
    int changes = 0;
    engine::ScopedConnection c2 = manager->onRoomChange.connect([&] { ++changes; });

    drag({300, 300}, {400, 300});  // right on the first room
    EXPECT_EQ(manager->curRoomIndex(), 0);
    EXPECT_EQ(changes, 0) << "a swipe past the first room raises nothing";

    // Two swipes of 100 px to the left take the index from 0 to 1 to 2, with one change event for
    // each.
    drag({400, 300}, {300, 300});
    drag({400, 300}, {300, 300});
    EXPECT_EQ(manager->curRoomIndex(), 2);
    EXPECT_EQ(changes, 2);

    drag({400, 300}, {300, 300});  // left on the last room
    EXPECT_EQ(manager->curRoomIndex(), 2);
    EXPECT_EQ(changes, 2);

    // Goes from room 2 back to room 1. prevRoom() then gives room 0, the neighbour before the
    // current one by index, and not room 2, which was on show a moment ago.
    drag({300, 300}, {400, 300});
    EXPECT_EQ(manager->curRoomIndex(), 1);
    EXPECT_EQ(manager->curRoom(), manager->rooms()[1].get());
    EXPECT_EQ(manager->prevRoom(), manager->rooms()[0].get());
}

// An up or down swipe leaves the index alone but still goes through the whole focus sequence,
// which brings back a rig that has been moved away.
TEST_F(RoomScene, a_vertical_swipe_refocuses_the_current_room_and_raises_its_events_again) {
    std::vector<BuiltRoom> rooms = threeRooms();
    start();
    manager->SetCurRoom(1);
    // Lets the glide to room 1 finish before the rig is moved by hand below. Otherwise a leftover
    // glide could bring it back and hide a missing refocus.
    advance(0.5f);
    std::vector<std::string> events;
    Room& middle = *rooms[1].room;
    // Connected after SetCurRoom(1), so the events of that first change are not in the list.
    engine::ScopedConnection c3 = middle.onRoomLostFocus.connect([&] { events.push_back("lost"); });
    engine::ScopedConnection c4 = middle.onRoomFocus.connect([&] { events.push_back("focus"); });
    engine::ScopedConnection c5 = manager->onRoomChange.connect([&] { events.push_back("change"); });
    // Far from any focus position, so the rig can be at the room again at the end only if a swipe
    // started a new glide.
    rigObject->transform().setPosition({100, 100, 100});

    // 100 px up, then 100 px down. The list is emptied for each, so both directions have to raise
    // the full sequence by themselves.
    for (Vec2 end : {Vec2(300, 400), Vec2(300, 200)}) {
        events.clear();
        drag({300, 300}, end);
        EXPECT_EQ(events, (std::vector<std::string>{"lost", "focus", "change"}));
        EXPECT_EQ(manager->curRoomIndex(), 1);
    }
    advance(0.5f);
    // Uses the rig's own offset field, so the check holds for whatever offset the rig starts with.
    const Vec3 focused = middle.transform().position() + rig->_offset;
    EXPECT_NEAR(glm::distance(rigObject->transform().position(), focused), 0, 1e-4f) << "the rig came back";
}

// Listeners must see the old room lose focus before the new one gains it, and the manager's change
// event last, when curRoomIndex() is already the new index. The events are recorded in one shared
// list to fix that order.
TEST_F(RoomScene, set_cur_room_runs_every_step_in_order_even_for_the_same_index_and_clamps) {
    std::vector<BuiltRoom> rooms = threeRooms();
    start();
    std::vector<std::string> events;
    // Keeps the connections alive for the whole test; a scoped connection that is not stored
    // disconnects at once.
    std::vector<engine::ScopedConnection> focus;
    for (size_t i = 0; i < rooms.size(); ++i) {
        // The index is captured by value, because the loop variable is gone by the time the event
        // fires, while the shared list is captured by reference.
        focus.emplace_back(rooms[i].room->onRoomLostFocus.connect(
            [&, i] { events.push_back("lost " + std::to_string(i)); }));
        focus.emplace_back(
            rooms[i].room->onRoomFocus.connect([&, i] { events.push_back("focus " + std::to_string(i)); }));
    }
    engine::ScopedConnection c6 = manager->onRoomChange.connect([&] { events.push_back("change"); });

    // Room 0 is already current. The call still runs every step, which is what the vertical swipe
    // relies on.
    manager->SetCurRoom(0);
    EXPECT_EQ(events, (std::vector<std::string>{"lost 0", "focus 0", "change"}));

    events.clear();
    // With three rooms, 99 is clamped to 2. Room 1 lies between the old and the new index but gets
    // no event, as the change is a single jump.
    manager->SetCurRoom(99);
    EXPECT_EQ(manager->curRoomIndex(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"lost 0", "focus 2", "change"}));

    // Clamped at the lower end, from -5 to 0. The next call is relative: 0 + 1 gives room 1.
    manager->SetCurRoom(-5);
    EXPECT_EQ(manager->curRoomIndex(), 0);
    manager->AddRoomIndex(1);
    EXPECT_EQ(manager->curRoomIndex(), 1);
    // The overload taking a room looks up its index. It also leaves the manager on room 2, so the
    // stranger below has to move it to 0 and cannot pass by merely being ignored.
    manager->SetCurRoom(*rooms[2].room);
    EXPECT_EQ(manager->curRoomIndex(), 2);

    // Made in the world but not under the Rooms object, and after start(), so the manager has not
    // collected it.
    GameObject& elsewhere = level.world.createObject("Elsewhere");
    Room& stranger = elsewhere.addComponent<Room>();
    manager->SetCurRoom(stranger);
    EXPECT_EQ(manager->curRoomIndex(), 0) << "a room outside the level counts as the first";
}

// Three focuses follow one another: the one made at start-up, one cut short after 6 frames, and
// the one that cuts it short.
TEST_F(RoomScene, the_rig_glides_to_the_current_room_plus_its_offset_and_a_new_focus_replaces_the_old) {
    std::vector<BuiltRoom> rooms = threeRooms();
    start();
    advance(0.5f);
    // Room 0 stands at the origin, so the rig is expected at (0, 12, -12). Writing the offset out
    // here fixes its default value.
    const Vec3 first = rooms[0].room->transform().position() + Vec3(0, 12, -12);
    EXPECT_NEAR(glm::distance(rigObject->transform().position(), first), 0, 1e-4f) << "focused on creation";
    EXPECT_EQ(rig->Camera(), rigObject->getComponent<engine::Camera>());
    EXPECT_EQ(RoomsCamManager::Ins(), rig);

    manager->SetCurRoom(1);
    // Rooms 0 and 1 are at x = 0 and x = 20. After 6 frames the rig must be strictly between them,
    // which rules out both a jump and a glide that has not begun.
    advance(0.1f);
    const float x = rigObject->transform().position().x;
    EXPECT_GT(x, 0.f);
    EXPECT_LT(x, 20.f) << "half way after half the focus time";

    // Called while the glide towards x = 20 is still running. The rig has to leave from where it
    // is and end at x = 40.
    manager->SetCurRoom(2);
    advance(0.25f);
    const Vec3 last = rooms[2].room->transform().position() + Vec3(0, 12, -12);
    EXPECT_NEAR(glm::distance(rigObject->transform().position(), last), 0, 1e-4f);
    // Waits on after the arrival. If the glide to room 1 were still alive, its remaining frames
    // would drag the rig back towards x = 20.
    advance(0.25f);
    EXPECT_NEAR(glm::distance(rigObject->transform().position(), last), 0, 1e-4f)
        << "the interrupted glide does not pull the rig back";
}

// The two conditions act at different points. The tutorial stops the detector from raising a
// swipe, while an open panel lets the swipe through and the manager then ignores it. Counting
// swipes apart from the room index tells the two cases apart.
TEST_F(RoomScene, swipes_change_no_room_while_the_upgrade_panel_is_open_or_the_tutorial_forbids_it) {
    threeRooms();
    GameObject& ui = level.world.createObjectIn(*scene, "UI");
    auto& panel = ui.addComponent<UpgradePanelStandIn>();
    auto& tutorial = ui.addComponent<TutorialStandIn>();
    // Both are registered before start(), so the gate knows them from the first frame on.
    RoomChangeGate::setUpgradePanel(panel);
    RoomChangeGate::setTutorial(tutorial);
    start();
    int swipes = 0;
    engine::ScopedConnection c7 = swipe->onSwipe.connect([&](SwipeDirection) { ++swipes; });

    panel.isOpen = true;
    drag({400, 300}, {300, 300});
    EXPECT_EQ(swipes, 1) << "the swipe is seen";
    EXPECT_EQ(manager->curRoomIndex(), 0) << "but the open panel holds the room";
    panel.isOpen = false;

    tutorial.canSwipeRoom = false;
    drag({400, 300}, {300, 300});
    EXPECT_EQ(swipes, 1) << "the tutorial stops swipes before they are seen";
    EXPECT_EQ(manager->curRoomIndex(), 0);

    // A press made while forbidden is not finished into a swipe once allowed.
    level.input.queuePointerMove({400, 300});
    // Pressed while the tutorial still forbids swiping. Permission comes between press and
    // release, and the 100 px moved would otherwise be enough for a swipe.
    level.input.queuePointerButton(engine::PointerButton::Primary, true);
    frame();
    tutorial.canSwipeRoom = true;
    level.input.queuePointerMove({300, 300});
    level.input.queuePointerButton(engine::PointerButton::Primary, false);
    frame();
    EXPECT_EQ(swipes, 1);

    // A fresh press made while allowed works again and moves from room 0 to room 1, so the dropped
    // press left nothing behind.
    drag({400, 300}, {300, 300});
    EXPECT_EQ(manager->curRoomIndex(), 1);

    // Both refuse at the moment they are destroyed. The gate has to notice that they are gone
    // instead of keeping their last answer, and the swipe then moves from room 1 to room 2.
    // `panel` and `tutorial` are dangling after the destroy.
    panel.isOpen = true;
    tutorial.canSwipeRoom = false;
    level.world.destroy(ui);
    frame();
    drag({400, 300}, {300, 300});
    EXPECT_EQ(manager->curRoomIndex(), 2) << "a destroyed panel or tutorial holds nothing back";
}

// The number of active workers is the whole part of the upgrade's value, limited by how many the
// room has: 0.5 gives 0, 2.9 gives 2, 3 gives 3, and 40 gives the 4 that exist.
TEST_F(RoomScene, workers_follow_the_truncated_worker_value) {
    BuiltRoom built =
        addRoom(*roomsObject, record(RoomId::Room1, 0, {10}, {0.5f, 2.9f, 3, 40}), {}, Kind::Single, 1, 4);
    start();
    RoomUpgrade& workers = *built.room->roomSO()->GetRoomUpgradeOfType(RoomUpgradeType::Worker);
    EXPECT_EQ(activeSelf(built.workers), (std::vector<bool>{false, false, false, false})) << "0.5";
    // Upgrade(false) goes through although the test earns no cash. The workers are compared right
    // after it with no frame in between, so the room has to react inside the call.
    ASSERT_TRUE(workers.Upgrade(false));
    EXPECT_EQ(activeSelf(built.workers), (std::vector<bool>{true, true, false, false})) << "2.9";
    ASSERT_TRUE(workers.Upgrade(false));
    EXPECT_EQ(activeSelf(built.workers), (std::vector<bool>{true, true, true, false})) << "3";
    ASSERT_TRUE(workers.Upgrade(false));
    EXPECT_EQ(activeSelf(built.workers), (std::vector<bool>{true, true, true, true}))
        << "more than there are";
}

// Both upgrades have the values 1, 2.9 and 3, and both lines start with one worker. Raising
// Worker2 alone must bring the second line to 2 and leave the first at 1.
TEST_F(RoomScene, a_double_room_drives_its_second_line_by_worker2_apart_from_the_first) {
    BuiltRoom built =
        addRoom(*roomsObject, record(RoomId::Room3, 0, {10}, {1, 2.9f, 3}), {}, Kind::Double, 1, 3);
    start();
    RoomSO& so = *built.room->roomSO();
    EXPECT_EQ(activeSelf(built.workers), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(activeSelf(built.secondWorkers), (std::vector<bool>{true, false, false}));
    ASSERT_TRUE(so.GetRoomUpgradeOfType(RoomUpgradeType::Worker2)->Upgrade(false));
    EXPECT_EQ(activeSelf(built.workers), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(activeSelf(built.secondWorkers), (std::vector<bool>{true, true, false}));
}

// Three platforms share two unlock levels, since the first one needs none. Both objects of every
// platform are compared at each level from 1 to 10.
TEST_F(RoomScene, platforms_unlocked_at_levels_five_and_ten_open_one_by_one) {
    BuiltRoom built = addRoom(*roomsObject, record(RoomId::Room1, 0, {5, 10}), {}, Kind::Single, 3, 1);
    start();
    RoomSO& so = *built.room->roomSO();
    // This int hides the fixture's `level` member inside the loop, so the world and the input
    // queue cannot be reached by that name here.
    for (int level = 1; level <= 10; ++level) {
        // The record starts at level 1, so the first pass checks the starting state and the nine
        // later ones upgrade first.
        if (level > 1) {
            ASSERT_TRUE(so.Upgrade(false));
        }
        ASSERT_EQ(so.curRoomLevel(), level);
        // Levels 1 to 4 expect one open platform, 5 to 9 two, and 10 all three.
        std::vector<bool> expected{true, level >= 5, level >= 10};
        EXPECT_EQ(activeSelf(built.platforms), expected) << "level " << level;
        EXPECT_EQ(activeSelf(built.platformProps), expected) << "level " << level;
    }
}

// Follows an open and a locked room through start-up and unlock. Contents and lock must show
// opposite states, and a room asks for its manager button when it is open, so the locked one asks
// only after its unlock.
TEST_F(RoomScene, a_locked_room_shows_its_lock_until_unlocked_and_then_gets_one_manager_button) {
    GameObject& buttons = level.world.createObjectIn(*scene, "Manager buttons");
    auto& buttonManager = buttons.addComponent<ButtonManagerStandIn>();
    // Registered before start(), because the open room asks for its button while starting up.
    RoomManagerButtons::setManager(buttonManager);
    BuiltRoom open = addRoom(*roomsObject, record(RoomId::Room1), {});
    BuiltRoom locked = addRoom(*roomsObject, record(RoomId::Room2, 500), {20, 0, 0});
    start();

    EXPECT_TRUE(open.contents->activeSelf());
    EXPECT_FALSE(open.lock->activeSelf());
    EXPECT_FALSE(locked.contents->activeSelf());
    EXPECT_TRUE(locked.lock->activeSelf());
    EXPECT_EQ(buttonManager.made, 1);
    // Asserted, not merely expected, because the next line follows the pointer.
    ASSERT_NE(open.room->managerAssignButton<ButtonStandIn>(), nullptr);
    EXPECT_EQ(open.room->managerAssignButton<ButtonStandIn>()->target.get(), open.room);
    EXPECT_EQ(locked.room->managerAssignButton<ButtonStandIn>(), nullptr);

    RoomSO& so = *locked.room->roomSO();
    ASSERT_TRUE(so.Unlock(false));
    EXPECT_TRUE(locked.contents->activeSelf());
    EXPECT_FALSE(locked.lock->activeSelf());
    // One button came from the open room at the start and one from this unlock. Repeating the
    // unlock below must not add a third.
    EXPECT_EQ(buttonManager.made, 2);
    EXPECT_EQ(locked.room->managerAssignButton<ButtonStandIn>()->target.get(), locked.room);

    ASSERT_TRUE(so.Unlock(false));  // unlocking again is allowed and changes nothing
    EXPECT_EQ(buttonManager.made, 2);
}

// The rooms are laid out so that hierarchy order differs from id order: Room2 sits deeper, inside
// Wing, yet comes first because Wing is the first child. Room4 is switched off before the start
// and must not take an index.
TEST_F(RoomScene, rooms_are_collected_in_hierarchy_order_without_inactive_ones_and_answer_by_id) {
    GameObject& wing = roomsObject->createChild("Wing");
    BuiltRoom first = addRoom(wing, record(RoomId::Room2), {});
    BuiltRoom second = addRoom(*roomsObject, record(RoomId::Room1, 300), {20, 0, 0});
    BuiltRoom hidden = addRoom(*roomsObject, record(RoomId::Room4), {40, 0, 0});
    // Has to happen before start(), when the manager collects its rooms.
    hidden.room->gameObject().setActive(false);
    BuiltRoom third = addRoom(*roomsObject, record(RoomId::Room3, 900), {60, 0, 0});
    start();

    ASSERT_EQ(manager->rooms().size(), 3u);
    EXPECT_EQ(manager->rooms()[0].get(), first.room);
    EXPECT_EQ(manager->rooms()[1].get(), second.room);
    EXPECT_EQ(manager->rooms()[2].get(), third.room);
    EXPECT_EQ(RoomsManager::Ins(), manager);

    EXPECT_EQ(manager->GetRoom(RoomId::Room1), second.room);
    EXPECT_EQ(manager->GetRoom(RoomId::Room4), nullptr) << "an inactive room is not part of the level";
    EXPECT_TRUE(manager->IsRoomUnlocked(RoomId::Room2));
    EXPECT_FALSE(manager->IsRoomUnlocked(RoomId::Room1));
    // Starts capturing just before the failing lookup. An id the level lacks answers false and
    // logs one message with the id's name, rather than crashing.
    engine::LogCapture log;
    EXPECT_FALSE(manager->IsRoomUnlocked(RoomId::Room8));
    EXPECT_EQ(log.count("Room Of Id Not Found Room8"), 1);

    // The first room has no room before it, so nothing can hold it back. Index 2 depends on index
    // 1, which costs 300 and is still locked, and becomes available as soon as that one is
    // unlocked.
    EXPECT_TRUE(manager->CanUnlockCurRoom()) << "the first room";
    manager->SetCurRoom(2);
    EXPECT_FALSE(manager->CanUnlockCurRoom()) << "the room before is locked";
    ASSERT_TRUE(second.room->roomSO()->Unlock(false));
    EXPECT_TRUE(manager->CanUnlockCurRoom());
}

// The manager passes on level rises from its rooms' records. The records live longer than the
// scene, so the connections to them have to be dropped when the scene objects go.
TEST_F(RoomScene, any_room_level_rise_is_raised_as_a_room_upgrade_until_the_manager_is_gone) {
    std::vector<BuiltRoom> rooms = threeRooms();
    start();
    int upgrades = 0;
    engine::ScopedConnection c8 = manager->onRoomUpgrade.connect([&] { ++upgrades; });
    // The current room is 0, but the rise in room 2 counts as well: the event covers the whole
    // level and not just the room on show.
    ASSERT_TRUE(rooms[2].room->roomSO()->Upgrade(false));
    ASSERT_TRUE(rooms[0].room->roomSO()->Upgrade(false));
    EXPECT_EQ(upgrades, 2);

    // Taken before the destroy, because the Room that leads to it goes with its parent. The record
    // itself stays alive in the fixture's list.
    RoomSO& so = *rooms[1].room->roomSO();
    level.world.destroy(*roomsObject);
    frame();
    EXPECT_EQ(so.onUpgrade.count(), 0) << "the manager and the rooms left the record";
    // The record still works without listeners. The count stays at 2 because nobody is left to
    // pass the rise on.
    ASSERT_TRUE(so.Upgrade(false));
    EXPECT_EQ(upgrades, 2);
    EXPECT_EQ(RoomsManager::Ins(), nullptr);
}

// An object bound to Room2 waits for the unlock, while one bound to Room7, which this level does
// not have, has nothing to wait for and shows at the start.
TEST_F(RoomScene, an_object_bound_to_a_room_shows_once_that_room_unlocks_and_one_the_level_lacks_at_once) {
    BuiltRoom locked = addRoom(*roomsObject, record(RoomId::Room2, 500), {});
    GameObject& gate = level.world.createObjectIn(*scene, "Room2 gate");
    auto& bound = gate.addComponent<CountingActivate>();
    bound._requiredRoomId = RoomId::Room2;
    GameObject& free = level.world.createObjectIn(*scene, "Room7 gate");
    auto& unbound = free.addComponent<CountingActivate>();
    unbound._requiredRoomId = RoomId::Room7;
    start();

    EXPECT_TRUE(free.activeSelf());
    EXPECT_EQ(unbound.activations, 1);
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_EQ(bound.activations, 0);

    // Raised by hand with Room2 still locked. The object must check its own room on every such
    // event and not take the event itself as permission.
    manager->onRoomUnlock.invoke();
    EXPECT_FALSE(gate.activeSelf()) << "another room's unlock";
    ASSERT_TRUE(locked.room->roomSO()->Unlock(false));
    manager->onRoomUnlock.invoke();
    EXPECT_TRUE(gate.activeSelf());
    EXPECT_EQ(bound.activations, 1);
    // A third event after the object was shown: the count staying at 1 proves the hook does not
    // run again.
    manager->onRoomUnlock.invoke();
    EXPECT_EQ(bound.activations, 1) << "it stopped listening once shown";
    EXPECT_EQ(unbound.activations, 1);
}

// Platform 1 opens at level 2 and carries its own walkable area, so the mesh has to be built again
// for that area to be included.
TEST_F(RoomScene, a_room_rebuilds_its_navigation_mesh_when_a_platform_opens) {
    BuiltRoom built = addRoom(*roomsObject, record(RoomId::Room1, 0, {2}), {}, Kind::Single, 2, 1);
    Room& room = *built.room;
    auto& surface = room.gameObject().addComponent<engine::NavSurface>();
    room._navMeshSurface = &surface;
    // The flag and the surface are both set before start(), when the first mesh is built.
    room._refreshNavMesh = true;
    built.contents->addComponent<engine::NavWalkable>().size = {10, 0.2f, 10};
    // The platform lies 15 units out and is 6 wide, well clear of the 10 wide floor at the origin.
    // A hit near x = 15 can therefore come only from the platform.
    built.platforms[1]->transform().setLocalPosition({15, 0, 0});
    built.platforms[1]->addComponent<engine::NavWalkable>().size = {6, 0.2f, 6};
    start();

    ASSERT_TRUE(surface.hasMesh());
    EXPECT_TRUE(surface.samplePosition({0, 0, 0}, 1).has_value());
    EXPECT_FALSE(surface.samplePosition({15, 0, 0}, 1).has_value()) << "platform 1 is closed";
    // No frame runs between the upgrade and the next sample, so the rebuild has to finish inside
    // the upgrade call.
    ASSERT_TRUE(room.roomSO()->Upgrade(false));
    EXPECT_TRUE(surface.samplePosition({15, 0, 0}, 1).has_value()) << "rebuilt at once";
}

TEST_F(RoomScene, a_locked_room_keeps_its_navigation_surface_off_and_unbuilt_until_the_unlock) {
    BuiltRoom built = addRoom(*roomsObject, record(RoomId::Room2, 500), {});
    Room& room = *built.room;
    auto& surface = room.gameObject().addComponent<engine::NavSurface>();
    room._navMeshSurface = &surface;
    room._refreshNavMesh = true;
    built.contents->addComponent<engine::NavWalkable>().size = {10, 0.2f, 10};
    // The visible lock also has something to walk on, so a mesh could be built from it. The test
    // shows that the room does not build one while locked.
    built.lock->addComponent<engine::NavWalkable>().size = {10, 0.2f, 10};
    start();

    EXPECT_FALSE(surface.enabled());
    EXPECT_FALSE(surface.hasMesh()) << "nothing is built for a room nobody walks in";
    ASSERT_TRUE(room.roomSO()->Unlock(false));
    // The unlock must both enable the surface and build its mesh within the call, as no frame is
    // run before the checks.
    EXPECT_TRUE(surface.isActiveAndEnabled());
    EXPECT_TRUE(surface.samplePosition({0, 0, 0}, 1).has_value()) << "built at the unlock";
}

// Builds the scene from JSON instead of code, so it covers what the fixture bypasses: type
// registration, object references by id, record paths and values read from the file.
TEST(RoomSceneFile, authored_rooms_work_on_one_shared_copy_of_their_record_and_read_every_field) {
    // These come before buildScene, which has to find the types named by "$type" and the record
    // type behind "_roomSO".
    registerManagerRecords();
    registerRoomRecords();
    registerRoomSceneTypes();
    // Declared ahead of the level for the same reason as in the fixture: the level must be
    // destroyed before the static state is reset.
    ResetRoomState resets;
    Level level("room-scene-file");
    const char* candy = "Tandemo/Rooms/Level1/Room3_CandyKitchen";
    // A value such as "#contents" refers to the object whose "id" is "contents". The second room,
    // "Candy again", names the same record path and nothing else, so it serves to compare record
    // identity.
    nlohmann::json file = {
        {"objects",
         nlohmann::json::array(
             {{{"name", "Rooms"},
               {"components",
                {{{"$type", "RoomsManager"}}, {{"$type", "SwipeDetector"}, {"minSwipeDistance", 80}}}},
               {"children",
                {{{"name", "Candy"},
                  {"position", {20, 0, 0}},
                  {"components",
                   {{{"$type", "RoomDouble"},
                     {"_roomSO", candy},
                     {"_room", "#contents"},
                     {"_roomLock", "#lock"},
                     {"_managerAssignButtonPos", "#pin"},
                     {"_productionPlatform", {{{"platforms", {"#p0"}}}, {{"platforms", {"#p1"}}}}},
                     {"_workers", {"#w0", "#w1"}},
                     {"_secondWorkers", {"#s0", "#s1"}}}}},
                  {"children",
                   {{{"id", "contents"},
                     {"name", "Contents"},
                     {"children",
                      {{{"id", "p0"}, {"name", "P0"}},
                       {{"id", "p1"}, {"name", "P1"}},
                       {{"id", "w0"}, {"name", "W0"}},
                       {{"id", "w1"}, {"name", "W1"}},
                       {{"id", "s0"}, {"name", "S0"}},
                       {{"id", "s1"}, {"name", "S1"}}}}},
                    {{"id", "lock"}, {"name", "Lock"}},
                    {{"id", "pin"}, {"name", "Pin"}, {"position", {0, 3, 0}}}}}},
                 {{"name", "Candy again"}, {"components", {{{"$type", "Room"}, {"_roomSO", candy}}}}}}}},
              {{"name", "Rig"},
               {"components",
                {{{"$type", "RoomsCamManager"}, {"_offset", {0, 10, -8}}, {"_focusDur", 0.5}}}}},
              {{"name", "Gate"},
               {"components", {{{"$type", "ActivateWithRoom"}, {"_requiredRoomId", "Room3"}}}}}})}};
    engine::SceneFileData data{"rooms.scene.json", file};
    engine::Scene& scene = level.world.createScene("rooms", -1, engine::World::Live::No);
    ASSERT_EQ(engine::buildScene(level.world, scene, data), 0);
    level.world.activateScene(scene);
    level.loop.runFrame();

    RoomsManager* manager = RoomsManager::Ins();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->rooms().size(), 2u);
    // The manager keeps rooms by their base type. The cast confirms that the authored RoomDouble
    // was really created as one.
    auto* room = dynamic_cast<RoomDouble*>(manager->rooms()[0].get());
    ASSERT_NE(room, nullptr);
    RoomSO* so = room->roomSO();
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(so->roomName, "Candy Kitchen");
    EXPECT_EQ(manager->rooms()[1]->roomSO(), so) << "one copy per record path";
    EXPECT_NE(so, engine::Assets::load<RoomSO>(candy)) << "not the shared read-only record";
    // Both rooms carry this id because they share one record; the lookup gives the first in
    // hierarchy order.
    EXPECT_EQ(manager->GetRoom(RoomId::Room3), room);
    EXPECT_FALSE(manager->IsRoomUnlocked(RoomId::Room3)) << "it costs 1500 on a fresh save";

    GameObject* candyObject = &room->gameObject();
    EXPECT_FALSE(candyObject->find("Contents")->activeSelf());
    EXPECT_TRUE(candyObject->find("Lock")->activeSelf());
    EXPECT_TRUE(candyObject->find("Contents/P0")->activeSelf());
    EXPECT_FALSE(candyObject->find("Contents/P1")->activeSelf())
        << "level 1 of a room opening its next at 10";
    EXPECT_TRUE(candyObject->find("Contents/W0")->activeSelf());
    EXPECT_FALSE(candyObject->find("Contents/W1")->activeSelf()) << "Worker 1";
    EXPECT_TRUE(candyObject->find("Contents/S0")->activeSelf());
    EXPECT_FALSE(candyObject->find("Contents/S1")->activeSelf()) << "Worker2 1";
    ASSERT_NE(room->managerAssignButtonPos(), nullptr);
    // The pin is 3 above its parent and the room stands at x = 20, which makes (20, 3, 0) in the
    // world.
    EXPECT_EQ(room->managerAssignButtonPos()->position(), Vec3(20, 3, 0));
    EXPECT_FLOAT_EQ(manager->getComponent<SwipeDetector>()->minSwipeDistance, 80);

    RoomsCamManager* rig = RoomsCamManager::Ins();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->_offset, Vec3(0, 10, -8));
    EXPECT_FLOAT_EQ(rig->_focusDur, 0.5f);
    // The search finds nothing while the object is hidden, and finds it after the unlock below.
    EXPECT_FALSE(level.world.findObject("Gate")) << "Room3 is locked";

    // Unlocking the record switches the room's contents, but the gate object listens to the
    // manager, so that event is raised here by hand.
    ASSERT_TRUE(so->Unlock(false));
    manager->onRoomUnlock.invoke();
    EXPECT_TRUE(candyObject->find("Contents")->activeSelf());
    EXPECT_NE(level.world.findObject("Gate"), nullptr);
}

}  // namespace
}  // namespace game::test
