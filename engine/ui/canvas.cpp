#include "engine/ui/canvas.h"

#include "engine/assets/field_list.h"
#include "engine/assets/asset_file_path.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_changes.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Handle<Canvas>>& registry() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}

// Canvas components made or destroyed so far: whether a canvas heads its tree changes with them
// and with its ancestors.
uint64_t gCanvasesMade = 0;
// Canvases enabled or disabled so far: the registry changes with them.
uint64_t gCanvasesSwitched = 0;

// The root canvases in drawing order and what they were chosen by.
struct RootList {
    std::vector<Canvas*> canvases;
    std::vector<int> sortOrders;  // each one's sortOrder when sorted
    std::vector<Canvas*> enabled;  // every enabled canvas then, and whether it headed its tree
    std::vector<bool> wasRoot;
    uint64_t switched = ~uint64_t(0), made = ~uint64_t(0), parents = ~uint64_t(0);

    // Objects changed parent since: the list holds while every canvas is as much a root as it was.
    bool sameRoots() {
        for (size_t i = 0; i < enabled.size(); ++i)
            if (enabled[i]->isRoot() != wasRoot[i]) return false;
        parents = GameObject::parentChanges();
        return true;
    }
};
RootList gRoots;

bool shows(const CanvasElement& e) {
    const Graphic* graphic = e.graphic.get();
    return e.hittable && graphic && e.group.alpha > 0 && graphic->color().a * graphic->tint().a > 0;
}
}  // namespace

void Canvas::onCreate() {
    ++gCanvasesMade;
    RectTransform::registerPart(&UiParts::canvas, *this, true);
}

void Canvas::onDestroy() {
    ++gCanvasesMade;
    RectTransform::registerPart(&UiParts::canvas, *this, false);
}

void Canvas::onEnable() {
    auto& all = registry();
    if (std::find(all.begin(), all.end(), Handle<Canvas>(this)) == all.end()) all.push_back(this);
    ++gCanvasesSwitched;
    Screen::resized().add(this, [this](int, int) { placeRoot(); });
    // A nested canvas switched on shows its subtree again.
    UiChanges::note(gameObject());
    placeRoot();
}

void Canvas::onDisable() {
    std::erase(registry(), Handle<Canvas>(this));
    ++gCanvasesSwitched;
    Screen::resized().removeAll(this);
    UiChanges::note(gameObject());
    _elements.clear();
    _visited.clear();
    _fresh = false;
}

bool Canvas::isRoot() const {
    // The ancestors are compared as they are now, from this live object up, so the answer holds
    // while they are the same objects and no canvas was added or removed anywhere.
    bool same = _rootChainCanvases == gCanvasesMade;
    size_t depth = 0;
    for (const GameObject* o = gameObject().parent(); o && same; o = o->parent(), ++depth)
        same = depth < _rootChain.size() && _rootChain[depth] == o;
    if (same && depth == _rootChain.size()) return _root;
    _rootChain.clear();
    _root = true;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        _rootChain.push_back(o);
        if (o->getComponent<Canvas>()) _root = false;
    }
    _rootChainCanvases = gCanvasesMade;
    return _root;
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

float Canvas::scale() const {
    const ScaleInputs inputs{Screen::size(), referenceResolution, matchWidthOrHeight, scaleFactor};
    if (inputs == _scaleInputs) return _scale;
    _scaleInputs = inputs;
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        // Blending in log space keeps a width match and a height match symmetric.
        float byWidth = std::log2(float(Screen::width()) / referenceResolution.x);
        float byHeight = std::log2(float(Screen::height()) / referenceResolution.y);
        _scale = std::exp2(lerp(byWidth, byHeight, clamp01(matchWidthOrHeight)));
    } else {
        _scale = scaleFactor > 1e-6f ? scaleFactor : 1e-6f;
    }
    return _scale;
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return Screen::size() / scale();
    auto* rect = getComponent<RectTransform>();
    return rect ? rect->size() : Vec2(0, 0);
}

void Canvas::placeRoot() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRoot()) return;
    RectTransform& rect = RectTransform::on(gameObject());
    if (rect.anchorMin() != Vec2(0.5f) || rect.anchorMax() != Vec2(0.5f))
        rect.setAnchors(Vec2(0.5f), Vec2(0.5f));
    if (rect.pivot() != Vec2(0.5f)) rect.setPivot(Vec2(0.5f));
    if (rect.sizeDelta() != size()) rect.setSizeDelta(size());
    // The canvas centre sits at the screen centre and one canvas unit spans `scale` pixels, so
    // world positions below it are screen pixels.
    Transform& t = transform();
    Vec3 centre{float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0};
    if (t.position() != centre) t.setPosition(centre);
    if (t.rotation() != Quat(1, 0, 0, 0)) t.setRotation(Quat(1, 0, 0, 0));
    Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1);
    float s = scale();
    Vec3 local{parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s,
               parentScale.z != 0 ? 1 / parentScale.z : 1};
    if (t.localScale() != local) t.setLocalScale(local);
}

Canvas::PassView Canvas::PassView::now() {
    PassView view;
    view.screen = Screen::size();
    view.camera = Camera::main();
    if (view.camera) view.mapping = view.camera->screenMapping();
    return view;
}

Canvas::Seen Canvas::seenIn(const PassView& view) const {
    Seen now{_changes, view.screen, scale(), renderMode};
    if (renderMode == RenderMode::WorldSpace) now.camera = view.camera;
    return now;
}

const ScreenMapping& Canvas::mappingIn(const PassView& view) const {
    static const ScreenMapping identity;
    return renderMode == RenderMode::WorldSpace ? view.mapping : identity;
}

bool Canvas::refreshIfChanged() {
    CanvasGroup::noteFlagChanges();
    return refreshIfChangedNoted(PassView::now());
}

void Canvas::refreshAllIfChanged(const std::vector<Canvas*>& canvases) {
    // A refresh writes no group's flags and moves neither the screen nor the camera, so one
    // look serves every canvas of the pass.
    CanvasGroup::noteFlagChanges();
    const PassView view = PassView::now();
    for (Canvas* c : canvases) c->refreshIfChangedNoted(view);
}

bool Canvas::refreshIfChangedNoted(const PassView& view) {
    if (!_fresh || !(seenIn(view) == _seen)) {
        refresh();
        return true;
    }
    const ScreenMapping& mapping = mappingIn(view);
    const bool cameraMoved = !(mapping == _mapping);
    const bool faded = _fades != _seenFades;
    if (!cameraMoved && !faded && Transform::watchedChanges() == _seenMoves) return false;
    _seenMoves = Transform::watchedChanges();
    _seenFades = _fades;
    _mapping = mapping;
    switch (placeMoved(cameraMoved)) {
        case Moves::None:
            if (!faded) return false;
            break;
        case Moves::Placed:
            break;
        case Moves::Reshaped:
            refresh();
            return true;
    }
    if (faded) combineGroups();
    ++_refreshes;
    return true;
}

void Canvas::combineGroups() {
    for (Visited& v : _visited) {
        GroupState group = v.parent >= 0 ? _visited[size_t(v.parent)].group : GroupState{};
        if (const CanvasGroup* g = v.rect->parts().group.get()) group = g->combine(group);
        v.group = group;
        if (v.element < 0) continue;
        CanvasElement& e = _elements[size_t(v.element)];
        e.group = group;
        e.visible = shows(e);
    }
}

Canvas::Moves Canvas::placeMoved(bool cameraMoved) {
    Moves moves = cameraMoved ? Moves::Placed : Moves::None;
    for (size_t i = 0; i < _visited.size(); ++i) {
        Visited& v = _visited[i];
        const GameObject& object = *v.object;
        if (object.childCount() != v.childCount) return Moves::Reshaped;
        for (uint32_t k = 0; k < v.childCount; ++k)
            if (&object.child(k) != _children[v.firstChild + k]) return Moves::Reshaped;
        // An unchanged count is an unchanged matrix: only a transform that may have moved is
        // read and compared (set to the values it had, it did not move).
        const Transform& transform = object.transform();
        bool moved = false;
        if (transform.changeCount() != v.changes) {
            moved = transform.localToWorld() != v.world;
            v.changes = transform.changeCount();
        }
        if (!moved && !cameraMoved) continue;
        if (moved) {
            // A layout group puts its children back, and the root of a screen-space canvas
            // covers the screen: both need the layout.
            if (v.laidOut || (i == 0 && renderMode == RenderMode::ScreenSpaceOverlay)) return Moves::Reshaped;
            v.world = transform.localToWorld();
            moves = Moves::Placed;
        }
        if (v.element >= 0) place(_elements[size_t(v.element)], v.world, v.own);
    }
    return moves;
}

void Canvas::refresh() {
    ++_refreshes;
    ++_layouts;
    const uint64_t before = _changes + Transform::watchedChanges();
    const PassView view = PassView::now();
    refreshTree(view);
    // A refresh that moved things itself (a layout group placing its children) may not have
    // settled in one pass: the next check refreshes again, until one pass changes nothing.
    _fresh = _changes + Transform::watchedChanges() == before;
    _seen = seenIn(view);
    _seenMoves = Transform::watchedChanges();
    _seenFades = _fades;
}

void Canvas::refreshTree(const PassView& view) {
    _elements.clear();
    _visited.clear();
    _children.clear();
    _mapping = mappingIn(view);
    _mapped = renderMode == RenderMode::WorldSpace && view.camera;
    if (!isActiveAndEnabled() || !isRoot()) return;
    placeRoot();
    RectTransform& rect = RectTransform::on(gameObject());
    visit(rect, Rect{}, GroupState{}, -1, false);
}

void Canvas::visit(RectTransform& rect, const Rect& parentRect, GroupState group, int parent, bool laidOut) {
    GameObject& object = rect.gameObject();
    if (!object.activeInHierarchy()) return;
    const UiParts& parts = rect.parts();
    if (parent >= 0) {
        // A nested canvas that is switched off hides its subtree.
        if (Canvas* nested = parts.canvas.get(); nested && !nested->enabled()) return;
        rect.applyPlacement(parentRect);
    }
    if (const CanvasGroup* g = parts.group.get()) group = g->combine(group);
    LayoutRebuilder::layoutNode(rect);
    Rect own = rect.rectIn(parentRect);
    if (Selectable* selectable = parts.selectable.get()) selectable->refreshTint(group.interactable);

    const int index = int(_visited.size());
    Visited& v = _visited.emplace_back();
    v.object = &object;
    v.rect = &rect;
    v.parent = parent;
    v.group = group;
    v.world = rect.transform().localToWorld();
    v.changes = rect.transform().changeCount();
    v.own = own;
    v.laidOut = laidOut;
    v.firstChild = uint32_t(_children.size());
    v.childCount = uint32_t(object.childCount());
    for (size_t i = 0; i < object.childCount(); ++i) _children.push_back(&object.child(i));
    if (Graphic* graphic = parts.graphic.get()) {
        v.element = int(_elements.size());
        CanvasElement& e = _elements.emplace_back();
        e.graphic = graphic;
        e.group = group;
        place(e, v.world, own);
    }
    const bool arranges = parts.layout.get() != nullptr;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (auto* child = object.child(i).getComponent<RectTransform>()) visit(*child, own, group, index, arranges);
}

void Canvas::place(CanvasElement& e, const Mat4& toWorld, const Rect& own) const {
    e.hittable = corners(toWorld, own, e.corners);
    e.boundsMin = glm::min(glm::min(e.corners[0], e.corners[1]), glm::min(e.corners[2], e.corners[3]));
    e.boundsMax = glm::max(glm::max(e.corners[0], e.corners[1]), glm::max(e.corners[2], e.corners[3]));
    float height = own.size().y;
    e.pixelsPerUnit = height > 0 ? glm::length(e.corners[3] - e.corners[0]) / height : scale();
    e.visible = shows(e);
}

namespace {
// The corners of a rectangle, counter-clockwise from the bottom left.
void rectCorners(const Rect& rect, Vec2 out[4]) {
    out[0] = rect.min, out[1] = {rect.max.x, rect.min.y}, out[2] = rect.max, out[3] = {rect.min.x, rect.max.y};
}

bool projectCorners(const ScreenMapping& toWorldSpace, const Mat4& toWorld, const Rect& rect, Vec2 out[4]) {
    const ScreenMapping mapping = toWorldSpace.from(toWorld);
    rectCorners(rect, out);
    for (int i = 0; i < 4; ++i) {
        Vec3 screen = mapping.map(Vec3(out[i], 0));
        if (screen.z <= kMinDepth) return false;
        out[i] = Vec2(screen);
    }
    return true;
}
}  // namespace

bool Canvas::corners(const Mat4& toWorld, const Rect& rect, Vec2 out[4]) const {
    if (renderMode == RenderMode::WorldSpace) return _mapped && projectCorners(_mapping, toWorld, rect, out);
    rectCorners(rect, out);
    for (int i = 0; i < 4; ++i) out[i] = Vec2(toWorld * Vec4(out[i], 0, 1));
    return true;
}

bool Canvas::screenCorners(const Transform& transform, const Rect& rect, Vec2 out[4]) const {
    if (renderMode != RenderMode::WorldSpace) return corners(transform.localToWorld(), rect, out);
    const Camera* camera = Camera::main();
    return camera && projectCorners(camera->screenMapping(), transform.localToWorld(), rect, out);
}

void Canvas::appendDrawing(DrawList2D& list) const {
    for (const CanvasElement& e : _elements) {
        const Graphic* graphic = e.graphic.get();
        if (!e.visible || !graphic) continue;
        Color c = graphic->color();
        Color tint = graphic->tint();
        Color final{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * e.group.alpha};
        graphic->draw(list, e.corners, final, e.pixelsPerUnit);
    }
}

const std::vector<Canvas*>& Canvas::roots() {
    RootList& r = gRoots;
    bool same = r.switched == gCanvasesSwitched && r.made == gCanvasesMade &&
                (r.parents == GameObject::parentChanges() || r.sameRoots());
    for (size_t i = 0; same && i < r.canvases.size(); ++i) same = r.canvases[i]->sortOrder == r.sortOrders[i];
    if (same) return r.canvases;
    std::vector<Canvas*>& out = r.canvases;
    out.clear();
    r.enabled.clear();
    r.wasRoot.clear();
    auto& all = registry();
    std::erase_if(all, [](const Handle<Canvas>& h) { return !h; });
    for (const Handle<Canvas>& h : all) {
        Canvas* c = h.get();
        if (!c->isActiveAndEnabled()) continue;
        r.enabled.push_back(c);
        r.wasRoot.push_back(c->isRoot());
        if (r.wasRoot.back()) out.push_back(c);
    }
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortOrder > out[j]->sortOrder; --j)
            std::swap(out[j - 1], out[j]);
    r.sortOrders.clear();
    for (const Canvas* c : out) r.sortOrders.push_back(c->sortOrder);
    r.switched = gCanvasesSwitched;
    r.made = gCanvasesMade;
    r.parents = GameObject::parentChanges();
    return out;
}

void Canvas::drawAll(DrawList2D& list) {
    list.clear();
    const std::vector<Canvas*>& canvases = roots();
    refreshAllIfChanged(canvases);
    for (Canvas* c : canvases) c->appendDrawing(list);
}

void Canvas::bindFields(engine::FieldBinder<Canvas>& fields) {
    fields.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine
