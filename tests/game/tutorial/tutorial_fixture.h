/*
 * Lets a test prepare a whole tutorial scene while it is inactive and then run it frame by frame.
 * The constructor builds rooms, buttons and overlay, the test adds stages and sets fields, and
 * start() activates everything together. From then on input is queued and takes effect when a
 * frame runs: the event system passes it to the buttons or the swipe detector, and the stages
 * report their ends to the manager. The room gate and the room finder are process-wide, so the
 * fixture clears them when it is destroyed, and the order of its members is part of how it works.
 */
#pragma once
// The stage tutorial on a level built in code: two rooms under a rooms manager with its swipe
// detector, the tutorial overlay with its dimming pieces, a canvas with two buttons, and the
// tutorial manager whose stages a test adds. Taps and drags go through the UI's event system.

#include "tests/game/rooms/room_fixture.h"

#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_change_gate.h"
#include "game/rooms_scene/room_so_finder.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_scene/swipe.h"
#include "game/tutorial/click_tutorial.h"
#include "game/tutorial/tutorial_maneger.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::test {

// A stage that records what the manager asked of it and ends when the test says so.
struct ProbeStage : TutorialStage {
    // Empty until Init is called, so a test can tell "never initialised" from "initialised as
    // unfinished".
    std::optional<bool> initWith;
    int starts = 0;
    void Init(bool isFinished) override { initWith = isFinished; }
    void StartStage() override {
        beginStage();
        ++starts;
    }
    // Does not check whether the stage is running, so a test can call it twice and see what the
    // manager makes of the second end.
    void finish() { TriggerNextStage(); }
};

// Clears the process-wide state the rooms keep, after everything else has gone.
struct ResetTutorialState {
    // Both are static and would otherwise carry one test's rooms and restrictions into the next
    // test of the same process.
    ~ResetTutorialState() {
        RoomChangeGate::reset();
        RoomSO_Finder::reset();
    }
};

struct TutorialLevel {
    explicit TutorialLevel(const std::string& name, Folder folder = Folder::Fresh) : level(name, 0, folder) {
        engine::Screen::setSize(540, 960);
        engine::attachToFrameLoop(level.loop, tweens);
        level.loop.addSystem(engine::FramePhase::Input, "ui events", [this] { events.process(level.input); });
        scene = &level.world.createScene("tutorial", -1, engine::World::Live::No);

        engine::GameObject& roomsObject = level.world.createObjectIn(*scene, "Rooms");
        rooms = &roomsObject.addComponent<RoomsManager>();
        roomsObject.addComponent<SwipeDetector>();
        for (int i = 0; i < 2; ++i) {
            auto so = std::make_unique<RoomSO>();
            // Ids count from 0 and names from 1: id 0 is "Room 1" at x = 0, id 1 is "Room 2" at x
            // = 14.
            so->roomId = RoomId(i);
            so->roomName = "Room " + std::to_string(i + 1);
            engine::GameObject& object = roomsObject.createChild(so->roomName);
            object.transform().setPosition({14.f * float(i), 0, 0});
            object.addComponent<Room>().setRoomSO(*so);
            // Moving the pointer does not move the RoomSO itself, so the reference the room was
            // given stays valid.
            records.push_back(std::move(so));
        }

        engine::GameObject& ui = canvasObject("UI", 10);
        target = &button(ui, "Target", {0, -300});
        other = &button(ui, "Other", {0, 300});

        // The sort order 40 puts the overlay above the buttons' canvas at 10; its dimming could
        // not stop their presses from below.
        engine::GameObject& overlayObject = canvasObject("Overlay", 40);
        auto& group = overlayObject.addComponent<engine::CanvasGroup>();
        // The overlay starts closed: invisible and letting presses through until a stage or a test
        // opens it.
        group.setAlpha(0);
        group.blocksRaycasts = false;
        group.interactable = false;
        engine::RectTransform& dim = engine::RectTransform::create(overlayObject, "Dim");
        dim.stretchToParent();
        for (const char* piece : {"Top", "Bottom", "Left", "Right"})
            engine::RectTransform::create(dim.gameObject(), piece).gameObject().addComponent<engine::Image>();
        engine::RectTransform& mask = engine::RectTransform::create(overlayObject, "Spotlight");
        engine::RectTransform& hand = engine::RectTransform::create(overlayObject, "Hand");
        hand.setSizeDelta({150, 150});
        // The hand is drawn over the button it points at, and as a raycast target it would take
        // the press meant for that button.
        hand.gameObject().addComponent<engine::Image>().raycastTarget = false;
        overlay = &overlayObject.addComponent<ClickTutorial>();
        overlay->_mask = &mask;
        overlay->_hand = &hand;
        overlay->_dim = &dim.gameObject();

        tutorialObject = &level.world.createObjectIn(*scene, "Tutorial");
        tutorial = &tutorialObject->addComponent<TutorialManeger>();
    }

    engine::GameObject& canvasObject(const std::string& name, int sortOrder) {
        engine::GameObject& object = level.world.createObjectIn(*scene, name);
        auto& canvas = object.addComponent<engine::Canvas>();
        canvas.referenceResolution = {1080, 1920};
        // The screen is half the reference size both ways, so width and height ask for the same
        // scale and the match value does not change it.
        canvas.matchWidthOrHeight = 0.5f;
        canvas.sortOrder = sortOrder;
        engine::RectTransform::on(object);
        return object;
    }

    static engine::Button& button(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
        engine::RectTransform& rect = engine::RectTransform::create(parent, name);
        rect.setAnchoredPosition(at);
        rect.setSizeDelta({300, 120});
        rect.gameObject().addComponent<engine::Image>();
        return rect.gameObject().addComponent<engine::Button>();
    }

    template <class Stage>
    Stage& addStage(const std::string& eventName, bool canSwipeRoom = true) {
        // Each stage is a child of the tutorial object, and the order of the calls is the order of
        // the stages: the first one added has index 0. Call this before start().
        Stage& stage = tutorialObject->createChild(eventName).addComponent<Stage>();
        stage.stageEventName = eventName;
        stage.canSwipeRoom = canSwipeRoom;
        return stage;
    }

    // Activates the scene and runs its first frames (the tutorial starts at the end of the first).
    void start() {
        level.world.activateScene(*scene);
        frames(2);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) level.loop.runFrame();
    }
    // Counts 60 frames to the second and rounds up, so a part of a frame costs a whole one: 0.6 s
    // is 36 frames, 0.01 s is 1.
    void advance(float seconds) { frames(int(std::ceil(seconds * 60))); }
    // The pointer goes down at `at` in one frame and comes up at `to` in the next. With equal
    // points this is a tap, with distant ones a swipe.
    void press(engine::Vec2 at, engine::Vec2 to) {
        level.input.queuePointerMove(at);
        level.input.queuePointerButton(engine::PointerButton::Primary, true);
        frames(1);
        level.input.queuePointerMove(to);
        level.input.queuePointerButton(engine::PointerButton::Primary, false);
        frames(1);
    }
    void tap(engine::Vec2 at) { press(at, at); }
    static engine::Vec2 centre(const engine::Button& b) {
        return *b.getComponent<engine::RectTransform>()->screenPosition();
    }
    std::vector<std::string> sentKeys() const {
        std::vector<std::string> keys;
        for (const SentEvent& e : level.sent) keys.push_back(e.key);
        return keys;
    }

    ResetTutorialState reset;  // runs after everything below is gone
    std::vector<std::unique_ptr<RoomSO>> records;  // outlive the rooms
    // Declared before `level` and so destroyed after it, because the frame loop in `level` calls
    // both the tweens and the event system.
    engine::Tweens tweens;
    engine::EventSystem events;
    Level level;
    engine::Scene* scene = nullptr;
    RoomsManager* rooms = nullptr;
    engine::Button* target = nullptr;
    engine::Button* other = nullptr;
    ClickTutorial* overlay = nullptr;
    engine::GameObject* tutorialObject = nullptr;
    TutorialManeger* tutorial = nullptr;
};

}  // namespace game::test
