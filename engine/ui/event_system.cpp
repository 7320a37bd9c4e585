/*
 * Turns the frame's touches into down, up, click and drag calls on UI objects. process() brings
 * the canvases up to date, runs each touch through begin(), move() or end() on a record kept by
 * finger id, ends the presses of fingers that vanished, and last tests the mouse position. begin()
 * picks the press and drag targets from one raycast and holds them as handles until end(), so a
 * target destroyed in between simply receives nothing more.
 */
#include "engine/ui/event_system.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
namespace {
EventSystem* gCurrent = nullptr;

// Positive when b points to the left of a: (1, 0) and (0, 1) give 1.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Inside a convex quad of either winding (mirrored objects turn clockwise).
bool insideQuad(const Vec2 c[4], Vec2 p) {
    bool anyLeft = false, anyRight = false;
    for (int i = 0; i < 4; ++i) {
        float side = cross(c[(i + 1) % 4] - c[i], p - c[i]);
        anyLeft = anyLeft || side > 0;
        anyRight = anyRight || side < 0;
    }
    // Inside, all sides share a sign; a point on an edge gives 0 and counts as inside. In a square
    // from (0, 0) to (10, 10), (5, 5) gives 50 four times, while (15, 5) gives 50 for the bottom
    // edge and -50 for the right one.
    return !(anyLeft && anyRight);
}

template <class H>
bool hasHandler(const GameObject& o) {
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (c.isActiveAndEnabled() && !c.isDestroying() && dynamic_cast<H*>(&c)) return true;
    }
    return false;
}

// The object that takes presses and clicks: the first, from the hit upwards, that handles either.
GameObject* pressTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (hasHandler<PointerDownHandler>(*o) || hasHandler<PointerClickHandler>(*o)) return o;
    return nullptr;
}

// Looked for apart from the press target, so a button can take the press while a panel around it
// takes the drag.
GameObject* dragTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (hasHandler<DragHandler>(*o)) return o;
    return nullptr;
}

// Calls `f` on every active handler of kind H on the object; handlers may change the tree.
template <class H, class F>
void send(const Handle<GameObject>& target, F&& f) {
    // The handle and the component count are read again on each round, because the handler just
    // called may have destroyed the object or changed its components.
    for (size_t i = 0; GameObject* o = target.get(); ++i) {
        if (i >= o->componentCount()) break;
        Component& c = o->component(i);
        if (!c.isActiveAndEnabled() || c.isDestroying()) continue;
        if (auto* h = dynamic_cast<H*>(&c)) f(*h);
    }
}
}  // namespace

EventSystem::EventSystem() : _previous(gCurrent) {
    gCurrent = this;
    _pointers.reserve(10);
}

EventSystem::~EventSystem() {
    if (gCurrent == this) gCurrent = _previous;
}

EventSystem* EventSystem::current() {
    return gCurrent;
}

GameObject* EventSystem::raycast(Vec2 screen) const {
    const std::vector<Canvas*>& canvases = Canvas::roots();
    // Both loops run backwards because what is drawn last lies on top.
    for (size_t i = canvases.size(); i-- > 0;) {
        const auto& elements = canvases[i]->elements();
        for (size_t j = elements.size(); j-- > 0;) {
            const CanvasElement& e = elements[j];
            // Skipped rather than ending the search, so the pointer reaches what lies behind.
            if (!e.hittable || !e.group.blocksRaycasts) continue;
            if (screen.x < e.boundsMin.x || screen.y < e.boundsMin.y || screen.x > e.boundsMax.x ||
                screen.y > e.boundsMax.y)
                continue;
            Graphic* g = e.graphic.get();
            if (g && g->raycastTarget && insideQuad(e.corners, screen)) return &g->gameObject();
        }
    }
    return nullptr;
}

EventSystem::Pointer& EventSystem::pointer(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return p;
    // Records stay after their finger lifts and are reused by id. Growing the list can move them,
    // so a returned reference holds only until the next call that adds one.
    Pointer& p = _pointers.emplace_back();
    p.id = id;
    return p;
}

void EventSystem::process(const Input& input) {
    // Pointers land on the screen as it is now: every change since the last frame is placed first.
    Canvas::refreshAllIfChanged(Canvas::roots());

    // Touches found below set this again; a record still unset afterwards has lost its finger.
    for (Pointer& p : _pointers) p.live = false;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.touch(i);
        Pointer& p = pointer(t.fingerId);
        p.live = true;
        switch (t.phase) {
            case TouchPhase::Began:
                begin(p, t);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                move(p, t);
                break;
            case TouchPhase::Ended:
                end(p, t, false);
                break;
            case TouchPhase::Canceled:
                end(p, t, true);
                break;
        }
    }
    // A finger pressed and lifted within one frame is gone before it reports its end.
    for (Pointer& p : _pointers) {
        if (p.live || (!p.press && !p.drag)) continue;
        Touch last;
        last.fingerId = p.id;
        last.position = p.lastPosition;
        last.phase = TouchPhase::Ended;
        // Not canceled, so a quick tap still clicks if its pressed object is under the last
        // position.
        end(p, last, false);
    }
    _mouseOver = raycast(input.pointerPosition()) != nullptr;
}

void EventSystem::begin(Pointer& p, const Touch& t) {
    // A new press on a record that still holds one first closes the old one as canceled, so its
    // handlers get their release but no click.
    if (p.press || p.drag) end(p, t, true);
    GameObject* hit = raycast(t.position);
    p.over = hit != nullptr;
    p.pressPosition = p.lastPosition = t.position;
    p.dragging = false;
    p.press = pressTarget(hit);
    p.drag = dragTarget(hit);
    PointerEvent event{p.id, t.position, {0, 0}, t.position};
    send<PointerDownHandler>(p.press, [&](PointerDownHandler& h) { h.onPointerDown(event); });
}

void EventSystem::move(Pointer& p, const Touch& t) {
    // Updated even for a finger at rest, since the UI may have moved beneath it.
    p.over = raycast(t.position) != nullptr;
    if (t.position == p.lastPosition) return;
    PointerEvent event{p.id, t.position, t.position - p.lastPosition, p.pressPosition};
    p.lastPosition = t.position;
    if (!p.drag) return;
    // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away.
    // That move sends onBeginDrag and then onDrag with the same event, and moving back does not
    // undo the drag.
    if (!p.dragging && glm::length(t.position - p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        send<DragHandler>(p.drag, [&](DragHandler& h) { h.onBeginDrag(event); });
    }
    if (p.dragging) send<DragHandler>(p.drag, [&](DragHandler& h) { h.onDrag(event); });
}

void EventSystem::end(Pointer& p, const Touch& t, bool canceled) {
    PointerEvent event{p.id, t.position, t.position - p.lastPosition, p.pressPosition};
    GameObject* hit = raycast(t.position);
    p.over = hit != nullptr;
    // The targets are copied and the record cleared before any handler runs, so a handler that
    // leads back here finds no press still held.
    Handle<GameObject> press = p.press, drag = p.drag;
    bool dragging = p.dragging;
    p.press.reset();
    p.drag.reset();
    p.dragging = false;
    send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(event); });
    // A press that became a drag (a swipe, a scroll) is not a click.
    if (!canceled && !dragging && press && pressTarget(hit) == press.get())
        send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(event); });
    // Sent for canceled touches too, so a handler that got onBeginDrag is not left in mid-drag.
    if (dragging) send<DragHandler>(drag, [&](DragHandler& h) { h.onEndDrag(event); });
}

bool EventSystem::isPointerOverUI() const {
    if (_mouseOver) return true;
    for (const Pointer& p : _pointers)
        if (p.live && p.over) return true;
    return false;
}

bool EventSystem::isPointerOverUI(int fingerId) const {
    for (const Pointer& p : _pointers)
        if (p.id == fingerId && p.live) return p.over;
    // Finger 0 stands for the mouse only when no live pointer has that id.
    return fingerId == 0 && _mouseOver;
}

}  // namespace engine
