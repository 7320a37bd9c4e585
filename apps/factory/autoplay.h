#pragma once
// A player that plays by itself, for headless runs and soak tests. It plays only through input,
// as a finger would: it looks at what the canvases show (buttons, their labels and prices, the
// cash label), taps the screen point of a button it sees and swipes across the world. It never
// calls the game's model; what it knows it read off the screen.
//
// The core is the finger (find a button on screen, tap it, swipe) and the notes it keeps; what
// to do is decided by behaviours, asked in order every time the finger is free, the first to
// make a gesture wins. To add one:
//   1. write `class MyBehaviour : public AutoplayBehaviour` in autoplay_<topic>.h/.cpp, whose
//      act() finds its buttons with finger.find<Component>() / finger.tapPoint(button) and
//      makes at most one gesture with finger.tap(button, "kind") or finger.swipe(dx);
//   2. add it with one line to makeAutoplayBehaviours() in autoplay_behaviours.cpp, at the
//      place in the order where it should get its turn.
// Taps are counted per kind; the summary prints them.

#include "autoplay_strategy.h"

#include "engine/event/event.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

struct AutoplayStats {
    std::map<std::string, int> taps;  // by button kind
    int swipes = 0;
    struct Unlock {
        std::string room;
        double time = 0;  // game seconds
    };
    std::vector<Unlock> unlocks;  // in order

    int totalTaps() const;
};

// What the bot has read off the screen and keeps in mind, shared by the behaviours.
struct AutoplayNotes {
    std::optional<double> nextUnlockPrice;    // the price on the last unlock button it saw
    std::string nextUnlockRoom;               // the room on screen then, by name
    std::map<std::string, double> cheapest;   // per room name: cheapest purchase last seen in its panel
    std::map<std::string, double> earned;     // per room name: what the sell taps there brought in
    std::map<std::string, double> timeIn;     // per room name: game seconds spent there
    int panelOpenings = 0;
    AutoplayStrategy strategy = AutoplayStrategy::Bot;
};

class AutoplayFinger {
public:
    explicit AutoplayFinger(engine::Input& input) : _input(input) {}

    // The centre of the button when a finger put there would press it: the button is shown,
    // interactable, and the topmost UI target under that point belongs to it.
    std::optional<engine::Vec2> tapPoint(const engine::Button& button) const;
    // Every component of type C on the objects the canvases show, in drawing order; looked for
    // once per type in a frame's look at the screen, however many behaviours ask.
    template <class C>
    std::vector<C*> findAll() const {
        const std::vector<engine::Component*>& found =
            foundOf(typeid(C), [](engine::Component& c) -> engine::Component* { return engine::componentCast<C>(c); });
        std::vector<C*> out;
        out.reserve(found.size());
        for (engine::Component* c : found) out.push_back(static_cast<C*>(c));
        return out;
    }
    // The first component of type C on or above an object the canvases show (a panel, say).
    template <class C>
    C* findAbove() const {
        for (engine::GameObject* object : shownObjects())
            if (C* c = object->getComponentInParent<C>()) return c;
        return nullptr;
    }
    // The open panel of type C the canvases show, or null. A level has one C (its `Ins()`),
    // which says at once whether it is open: a closed one costs no walk over the shown objects.
    template <class C>
    C* openPanel() const {
        const C* only = C::Ins();
        if (!only || !only->isOpen) return nullptr;
        C* shown = findAbove<C>();
        return shown && shown->isOpen ? shown : nullptr;
    }
    template <class C>
    C* find() const {
        auto all = findAll<C>();
        return all.empty() ? nullptr : all.front();
    }
    // The amount written in a label in the game's amount format ("1.5K"); none when unreadable.
    // With `atLeast`, the smallest amount that shows so (1.55K for "1.6K").
    static std::optional<double> readAmount(const engine::Text* text, bool atLeast = false);
    // The least amount of cash the cash label can stand for.
    std::optional<double> cash() const;

    // Presses the button's tap point now and lifts next frame; false when it cannot be tapped.
    bool tap(const engine::Button& button, std::string_view kind);
    // Presses the screen point `at` (a 3D object, a screen that takes taps anywhere) now and
    // lifts next frame.
    bool tapAt(engine::Vec2 at, std::string_view kind);
    // Presses a key now and lets it go next frame (the game's tester shortcuts).
    bool key(engine::Key key, std::string_view kind);
    // A horizontal swipe of `dx` pixels across the world, from a point with no UI under it.
    bool swipe(float dx);
    // A gesture takes at least three frames (down, up, and one for the screen to show what it
    // did) and, as a person's would, at least kGestureSeconds of game time, so the bot plays at
    // the same pace whatever the step.
    bool busy() const;
    // Called every frame while busy: lifts a finger (or key) put down the frame before, then
    // waits a frame and out the gesture's time.
    void beginFrame();

    // A new frame's look at the screen, at game time `time`, `frameSeconds` after the last:
    // what the canvases show is read once in it, however many behaviours look.
    void startFrame(double time, double frameSeconds);

    AutoplayStats stats;
    AutoplayNotes notes;
    double now = 0;  // game seconds of this frame

    // Game seconds from the start of one gesture to the earliest start of the next: a person's
    // pace of about a tap and a look every 3/4 s. It is three frames of the largest step, so
    // the bot's pace does not depend on the step.
    static constexpr double kGestureSeconds = 0.75;

private:
    void started();
    const std::vector<engine::GameObject*>& shownObjects() const;
    // The first component of each shown object that `cast` takes, as getComponent finds it,
    // kept by type while the shown objects are. `cast` is asked once per class of component
    // shown, which answers for every component of that class.
    const std::vector<engine::Component*>& foundOf(std::type_index type,
                                                   engine::Component* (*cast)(engine::Component&)) const;

    engine::Input& _input;
    std::optional<engine::Vec2> _lift;  // where the finger lifts next frame
    std::optional<engine::Key> _keyUp;  // the key let go next frame
    bool _settling = false;
    double _nextGesture = 0;  // game time the next gesture may start
    double _frameSeconds = 0;
    mutable std::vector<engine::GameObject*> _shown;  // what the canvases show, read this frame
    mutable bool _shownRead = false;
    mutable std::unordered_map<std::type_index, std::vector<engine::Component*>> _found;
    // The shown objects' components by class, read with the shown objects: for each class, its
    // components as (shown object's place, component) in the order getComponent meets them.
    struct ShownClass {
        engine::Component* sample = nullptr;
        std::vector<std::pair<uint32_t, engine::Component*>> components;
    };
    mutable std::vector<ShownClass> _classes;
    mutable std::vector<engine::Component*> _parts;  // scratch: one object's components
    mutable std::unordered_map<const std::type_info*, size_t> _classIndex;
    bool _frameStarted = false;  // without frames (a test) the screen is read at every look
};

class AutoplayBehaviour {
public:
    virtual ~AutoplayBehaviour() = default;
    // One look at the screen; at most one gesture through `finger`. True when it made one.
    virtual bool act(AutoplayFinger& finger) = 0;
};

// Every behaviour of the bot, in the order they get their turn (autoplay_behaviours.cpp).
std::vector<std::unique_ptr<AutoplayBehaviour>> makeAutoplayBehaviours();

// The bot over a whole run. Each scene `scenes` loads (the renovation opens the next level) is
// a new screen: the bot starts over on it as it would in a new process on the same save. What
// it noted and planned was about the rooms and panels of the scene before (rooms by name, a
// visit to one of them under way, the cheapest purchase seen in each, searches kept), and a
// plan about a room the new scene does not have would never end. Its stats and the gesture
// under way (a finger down lifts) go on.
class Autoplay {
public:
    Autoplay(engine::Input& input, engine::SceneManager& scenes, AutoplayStrategy strategy = AutoplayStrategy::Bot)
        : _finger(input), _behaviours(makeAutoplayBehaviours()),
          _sceneLoaded(scenes.sceneLoaded.connect([this](engine::Scene&) { startOver(); })) {
        _finger.notes.strategy = strategy;
    }

    // Called once a frame, in the Update phase.
    void update(const engine::Time& time);
    const AutoplayStats& stats() const { return _finger.stats; }

private:
    void startOver() {
        AutoplayNotes fresh;
        fresh.strategy = _finger.notes.strategy;
        _finger.notes = std::move(fresh);
        _behaviours = makeAutoplayBehaviours();
        _nextLook = 0;
    }

    AutoplayFinger _finger;
    std::vector<std::unique_ptr<AutoplayBehaviour>> _behaviours;
    double _nextLook = 0;
    engine::ScopedConnection _sceneLoaded;
};
