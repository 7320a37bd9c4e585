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
}  // namespace

void Canvas::onCreate() {
    RectTransform::registerPart(&UiParts::canvas, *this, true);
}

void Canvas::onDestroy() {
    RectTransform::registerPart(&UiParts::canvas, *this, false);
}

void Canvas::onEnable() {
    auto& all = registry();
    if (std::find(all.begin(), all.end(), Handle<Canvas>(this)) == all.end()) all.push_back(this);
    Screen::resized().add(this, [this](int, int) { placeRoot(); });
    placeRoot();
}

void Canvas::onDisable() {
    std::erase(registry(), Handle<Canvas>(this));
    Screen::resized().removeAll(this);
    _elements.clear();
    _fresh = false;
}

bool Canvas::isRoot() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

float Canvas::scale() const {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        // Blending in log space keeps a width match and a height match symmetric.
        float byWidth = std::log2(float(Screen::width()) / referenceResolution.x);
        float byHeight = std::log2(float(Screen::height()) / referenceResolution.y);
        return std::exp2(lerp(byWidth, byHeight, clamp01(matchWidthOrHeight)));
    }
    return scaleFactor > 1e-6f ? scaleFactor : 1e-6f;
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

Canvas::Seen Canvas::seenNow() const {
    Seen now{UiChanges::count(), Transform::watchedChanges(), Screen::size(), scale(), renderMode};
    if (renderMode == RenderMode::WorldSpace) {
        now.camera = Camera::main();
        if (now.camera) now.cameraView = now.camera->projectionMatrix() * now.camera->viewMatrix();
    }
    return now;
}

bool Canvas::refreshIfChanged() {
    CanvasGroup::noteFlagChanges();
    if (_fresh && seenNow() == _seen) return false;
    refresh();
    return true;
}

void Canvas::refresh() {
    ++_refreshes;
    const uint64_t before = UiChanges::count() + Transform::watchedChanges();
    refreshTree();
    // A refresh that moved things itself (a layout group placing its children) may not have
    // settled in one pass: the next check refreshes again, until one pass changes nothing.
    _fresh = UiChanges::count() + Transform::watchedChanges() == before;
    _seen = seenNow();
}

void Canvas::refreshTree() {
    _elements.clear();
    if (!isActiveAndEnabled() || !isRoot()) return;
    placeRoot();
    RectTransform& rect = RectTransform::on(gameObject());
    if (renderMode == RenderMode::WorldSpace) _camera = Camera::main();
    visit(rect, Rect{}, GroupState{}, true);
    _camera = nullptr;
}

void Canvas::visit(RectTransform& rect, const Rect& parentRect, GroupState group, bool top) {
    GameObject& object = rect.gameObject();
    if (!object.activeInHierarchy()) return;
    const UiParts& parts = rect.parts();
    if (!top) {
        // A nested canvas that is switched off hides its subtree.
        if (Canvas* nested = parts.canvas.get(); nested && !nested->enabled()) return;
        rect.applyPlacement(parentRect);
    }
    if (const CanvasGroup* g = parts.group.get()) group = g->combine(group);
    LayoutRebuilder::layoutNode(rect);
    Rect own = rect.rectIn(parentRect);
    if (Selectable* selectable = parts.selectable.get()) selectable->refreshTint(group.interactable);

    if (Graphic* graphic = parts.graphic.get()) {
        CanvasElement& e = _elements.emplace_back();
        e.graphic = graphic;
        e.group = group;
        e.hittable = screenCorners(rect.transform(), own, e.corners);
        float height = own.size().y;
        e.pixelsPerUnit = height > 0 ? glm::length(e.corners[3] - e.corners[0]) / height : scale();
        Color c = graphic->color();
        Color tint = graphic->tint();
        e.visible = e.hittable && group.alpha > 0 && c.a * tint.a > 0;
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        if (auto* child = object.child(i).getComponent<RectTransform>()) visit(*child, own, group, false);
}

bool Canvas::screenCorners(const Transform& transform, const Rect& rect, Vec2 out[4]) const {
    const Vec2 local[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    const Mat4& toWorld = transform.localToWorld();
    bool world = renderMode == RenderMode::WorldSpace;
    const Camera* camera = !world ? nullptr : _camera ? _camera : Camera::main();
    if (world && !camera) return false;
    for (int i = 0; i < 4; ++i) {
        Vec3 p = Vec3(toWorld * Vec4(local[i], 0, 1));
        if (!world) {
            out[i] = Vec2(p);
            continue;
        }
        Vec3 screen = camera->worldToScreenPoint(p);
        if (screen.z <= kMinDepth) return false;
        out[i] = Vec2(screen);
    }
    return true;
}

void Canvas::buildDrawList(DrawList2D& list) {
    refreshIfChanged();
    for (const CanvasElement& e : _elements) {
        const Graphic* graphic = e.graphic.get();
        if (!e.visible || !graphic) continue;
        Color c = graphic->color();
        Color tint = graphic->tint();
        Color final{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * e.group.alpha};
        graphic->draw(list, e.corners, final, e.pixelsPerUnit);
    }
}

void Canvas::collectRoots(std::vector<Canvas*>& out) {
    out.clear();
    auto& all = registry();
    std::erase_if(all, [](const Handle<Canvas>& h) { return !h; });
    for (const Handle<Canvas>& h : all) {
        Canvas* c = h.get();
        if (c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    }
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortOrder > out[j]->sortOrder; --j)
            std::swap(out[j - 1], out[j]);
}

void Canvas::drawAll(DrawList2D& list) {
    static std::vector<Canvas*> roots;
    list.clear();
    collectRoots(roots);
    for (Canvas* c : roots) c->buildDrawList(list);
}

void Canvas::bindFields(engine::FieldBinder<Canvas>& fields) {
    fields.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine
