/*
 * Plays the game by queuing pointer and key input, one gesture at a time. Each frame
 * Autoplay::update first tells the finger that a new frame has begun; a busy finger then carries
 * its gesture on, and a free one is offered to the behaviours in order. A gesture is a press
 * queued at once and a release queued by beginFrame on the next busy frame, followed by a wait.
 * The shown objects and their components are read at the first question of a frame and kept until
 * the next, so pointers found in one frame are not for use in another.
 */
#include "autoplay.h"

#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_label.h"

#include <algorithm>
#include <cstdlib>

namespace {
// A look at the screen when nothing was worth doing at the last one.
constexpr double kIdleLookSeconds = 0.5;

// Climbs from the hit object, so a label inside the button counts as the button, while a smaller
// button nested in it does not. The target is compared before the Selectable test because the
// target may itself be Selectable. A null hit belongs to nothing.
bool belongsTo(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::GameObject* o = hit; o; o = o->parent()) {
        if (o == &target) return true;
        // The first object that takes presses is the one pressed.
        if (o->getComponent<engine::Selectable>()) return false;
    }
    return false;
}
}  // namespace

int AutoplayStats::totalTaps() const {
    int total = 0;
    for (const auto& [kind, count] : taps) total += count;
    return total;
}

void AutoplayFinger::startFrame(double time, double frameSeconds) {
    now = time;
    _frameSeconds = frameSeconds;
    _frameStarted = true;
    // Only marks the look as stale; the canvases are walked when something asks, so a frame spent
    // waiting out a gesture costs no walk.
    _shownRead = false;
}

const std::vector<engine::GameObject*>& AutoplayFinger::shownObjects() const {
    if (_shownRead) return _shown;
    _shown.clear();
    _found.clear();
    // The lists are emptied but the classes stay, because `_classIndex` holds positions in
    // `_classes`.
    for (ShownClass& c : _classes) c.components.clear();
    for (engine::Canvas* canvas : engine::Canvas::roots())
        for (const engine::CanvasElement& e : canvas->elements())
            if (engine::Graphic* g = e.graphic.get(); g && e.visible) _shown.push_back(&g->gameObject());
    std::vector<engine::Component*>& parts = _parts;
    for (uint32_t i = 0; i < _shown.size(); ++i) {
        parts.clear();
        _shown[i]->getComponents<engine::Component>(parts);
        for (engine::Component* c : parts) {
            // Keyed by the component's dynamic class. A new class gets the current size as its
            // index, which is the place emplace_back then fills.
            auto [at, added] = _classIndex.try_emplace(&typeid(*c), _classes.size());
            if (added) _classes.emplace_back();
            ShownClass& shownClass = _classes[at->second];
            shownClass.sample = c;
            shownClass.components.emplace_back(i, c);
        }
    }
    // Stays false until startFrame has been called once, so without frames every call reads the
    // screen again.
    _shownRead = _frameStarted;
    return _shown;
}

const std::vector<engine::Component*>& AutoplayFinger::foundOf(std::type_index type,
                                                               engine::Component* (*cast)(engine::Component&)) const {
    // Must run before the lookup: a fresh read clears `_found`, which would leave a reference
    // taken earlier dangling.
    shownObjects();
    auto [at, added] = _found.try_emplace(type);
    std::vector<engine::Component*>& found = at->second;
    if (!added && _shownRead) return found;
    found.clear();
    // The classes cast takes, then their components by shown object and, on one object, in
    // component order: the first on each object is the one getComponent returns.
    std::vector<std::pair<uint32_t, engine::Component*>> taken;
    size_t classes = 0;
    for (const ShownClass& c : _classes) {
        // A class with nothing shown is skipped before its sample is touched, since that pointer
        // is left from an earlier read and its component may be gone.
        if (c.components.empty() || !cast(*c.sample)) continue;
        ++classes;
        taken.insert(taken.end(), c.components.begin(), c.components.end());
    }
    // A single class is already in shown order. Several are joined one after another, so objects 0
    // and 3 of one class and 1 of another arrive as 0, 3, 1 and need sorting.
    if (classes > 1) {
        auto componentOrder = [](const std::pair<uint32_t, engine::Component*>& a,
                                 const std::pair<uint32_t, engine::Component*>& b) {
            if (a.first != b.first) return a.first < b.first;
            const engine::GameObject& object = a.second->gameObject();
            for (size_t i = 0; i < object.componentCount(); ++i) {
                if (&object.component(i) == a.second) return true;
                if (&object.component(i) == b.second) return false;
            }
            return false;
        };
        std::stable_sort(taken.begin(), taken.end(), componentOrder);
    }
    // Equal objects are now neighbours, so keeping the first of each run gives one component per
    // object.
    for (size_t i = 0; i < taken.size(); ++i)
        if (i == 0 || taken[i].first != taken[i - 1].first) found.push_back(cast(*taken[i].second));
    return found;
}

std::optional<engine::Vec2> AutoplayFinger::tapPoint(const engine::Button& button) const {
    if (!button.isActiveAndEnabled() || !button.isInteractable()) return std::nullopt;
    const auto* rect = button.getComponent<engine::RectTransform>();
    engine::Vec2 corners[4];
    if (!rect || !rect->worldCorners(corners)) return std::nullopt;
    // The midpoint of two opposite corners, which is the centre for a rotated button too.
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vec2 screen = engine::Screen::size();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) return std::nullopt;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !belongsTo(events->raycast(centre), button.gameObject())) return std::nullopt;
    return centre;
}

std::optional<double> AutoplayFinger::readAmount(const engine::Text* text, bool atLeast) {
    if (!text || text->text().empty()) return std::nullopt;
    std::string digits = text->text();
    // strtod is given a '.' whatever separator the game shows.
    for (char& c : digits)
        if (c == game::ResourceFormat::decimalSeparator()) c = '.';
    char* end = nullptr;
    double value = std::strtod(digits.c_str(), &end);
    if (end == digits.c_str()) return std::nullopt;
    std::string_view suffix(end);
    double scale = 1;
    // The rest of the text must equal a suffix exactly, and each place in the list is worth 1000
    // times the one before. "1.6K" gives 1.6 * 1000 = 1600, or 1600 - 50 = 1550 with `atLeast`;
    // other trailing text gives no amount.
    for (const char* known : game::ResourceFormat::FormatSuffixes) {
        // Shortened amounts show one decimal, rounded half away from zero.
        if (suffix == known) return value * scale - (atLeast && scale > 1 ? 0.05 * scale : 0);
        scale *= 1000;
    }
    return std::nullopt;
}

std::optional<double> AutoplayFinger::cash() const {
    for (game::ResourceLabel* label : findAll<game::ResourceLabel>())
        if (label->resourceType == game::ResourceSaveId::Cash) return readAmount(label->resourceText.get(), true);
    return std::nullopt;
}

bool AutoplayFinger::busy() const {
    // Game time summed frame by frame may fall a hair short of the gesture's end.
    constexpr double kTimeSlack = 1e-6;
    // A release still to come, the frame after it, or the pace each keep the finger busy.
    return _lift.has_value() || _keyUp.has_value() || _settling || now + kTimeSlack < _nextGesture;
}

void AutoplayFinger::started() {
    // On the pace's beat: a gesture that could start only at the first frame after its time
    // does not push the next one back, so a step that does not divide the pace keeps it.
    _nextGesture = std::max(_nextGesture, now - _frameSeconds) + kGestureSeconds;
}

bool AutoplayFinger::tap(const engine::Button& button, std::string_view kind) {
    if (busy()) return false;
    std::optional<engine::Vec2> point = tapPoint(button);
    if (!point) return false;
    return tapAt(*point, kind);
}

bool AutoplayFinger::tapAt(engine::Vec2 at, std::string_view kind) {
    if (busy()) return false;
    // The move goes ahead of the press so that the press lands on `at`.
    _input.queuePointerMove(at);
    _input.queuePointerButton(engine::PointerButton::Primary, true);
    _lift = at;
    ++stats.taps[std::string(kind)];
    started();
    return true;
}

bool AutoplayFinger::key(engine::Key key, std::string_view kind) {
    if (busy()) return false;
    _input.queueKey(key, true);
    _keyUp = key;
    ++stats.taps[std::string(kind)];
    started();
    return true;
}

bool AutoplayFinger::swipe(float dx) {
    if (busy()) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    const engine::Vec2 screen = engine::Screen::size();
    // Across the middle band of the screen, at the first height where both ends are clear of UI.
    for (float share : {0.55f, 0.65f, 0.45f, 0.75f, 0.35f}) {
        // The swipe is centred across the width: 200 pixels on a screen 1000 wide run from 400 to
        // 600, and a negative `dx` runs the other way.
        engine::Vec2 from{screen.x * 0.5f - dx * 0.5f, screen.y * share};
        engine::Vec2 to = from + engine::Vec2(dx, 0);
        if (events && (events->raycast(from) || events->raycast(to))) continue;
        _input.queuePointerMove(from);
        _input.queuePointerButton(engine::PointerButton::Primary, true);
        // The release point differs from the press point, and beginFrame moves there before
        // lifting; that move is the swipe. When UI blocks all five heights nothing is queued, and
        // the turn can pass on.
        _lift = to;
        ++stats.swipes;
        started();
        return true;
    }
    return false;
}

// Takes one step per busy frame: the frame after the press releases and sets `_settling`, and the
// next one clears it. After that only the pace can keep the finger busy, and further calls change
// nothing.
void AutoplayFinger::beginFrame() {
    if (_keyUp) {
        _input.queueKey(*_keyUp, false);
        _keyUp.reset();
        _settling = true;
        return;
    }
    if (!_lift) {
        _settling = false;
        return;
    }
    _input.queuePointerMove(*_lift);
    _input.queuePointerButton(engine::PointerButton::Primary, false);
    _lift.reset();
    _settling = true;
}

void Autoplay::update(const engine::Time& time) {
    _finger.startFrame(time.time, time.deltaTime);
    // Behaviours are not asked in a frame that carries a gesture on, even the one in which
    // settling ends.
    if (_finger.busy()) {
        _finger.beginFrame();
        return;
    }
    if (time.time < _nextLook) return;
    for (auto& behaviour : _behaviours)
        if (behaviour->act(_finger)) return;
    // Reached only when no behaviour made a gesture. After a gesture there is no such pause, and
    // the next look comes as soon as the finger is free.
    _nextLook = time.time + kIdleLookSeconds;
}
