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
    Seen now{view.screen, scale(), renderMode};
    if (renderMode == RenderMode::WorldSpace) now.camera = view.camera;
    return now;
}

const ScreenMapping& Canvas::mappingIn(const PassView& view) const {
    static const ScreenMapping identity;
    return renderMode == RenderMode::WorldSpace ? view.mapping : identity;
}

void Canvas::noteChange(const GameObject& where) {
    ++_changes;
    if (_notedOverflow) return;
    // A subtree switched on or off notes each of its objects, one after another.
    if (!_noted.empty() && _noted.back().id() == where.id()) return;
    if (_noted.size() < kMaxNoted) {
        _noted.emplace_back(const_cast<GameObject*>(&where));
        return;
    }
    _noted.clear();
    _notedOverflow = true;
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
    if (!_fresh || _notedOverflow || !(seenIn(view) == _seen)) {
        refresh();
        return true;
    }
    const ScreenMapping& mapping = mappingIn(view);
    const bool cameraMoved = !(mapping == _mapping);
    const bool faded = _fades != _seenFades;
    const bool noted = !_noted.empty();
    if (!cameraMoved && !faded && !noted && Transform::watchedChanges() == _seenMoves) return false;
    _seenMoves = Transform::watchedChanges();
    _seenFades = _fades;
    _mapping = mapping;
    ++_looks;
    std::vector<Redo>& redo = _redo;
    redo.clear();
    // Children lists are compared first: the entries a noted object is looked up through must
    // hold the objects they held.
    const Moves moves = placeMoved(cameraMoved, redo);
    if (moves == Moves::Reshaped) {
        refresh();
        return true;
    }
    // Changes noted while laying out are seen at the next look.
    std::vector<Handle<GameObject>> notes;
    notes.swap(_noted);
    for (const Handle<GameObject>& h : notes)
        if (const GameObject* object = h.get(); object && !noteRedo(*object, redo)) {
            refresh();
            return true;
        }
    notes.clear();
    if (_noted.empty()) _noted.swap(notes);  // keeps the list's storage
    if (!redo.empty() && !relayout(redo)) {
        refresh();
        return true;
    }
    if (redo.empty() && moves == Moves::None && !faded) return false;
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

Canvas::Moves Canvas::placeMoved(bool cameraMoved, std::vector<Redo>& redo) {
    Moves moves = cameraMoved ? Moves::Placed : Moves::None;
    size_t i = 0;
    for (;;) {
        // The common look, at entries whose children are those listed; the lists change only
        // below, where an entry's children did.
        Visited* const visited = _visited.data();
        const size_t count = _visited.size();
        const GameObject* const* const children = _children.data();
        for (; i < count; ++i) {
            Visited& v = visited[i];
            const GameObject& object = *v.object;
            if (object.childCount() != v.childCount) break;
            uint32_t k = 0;
            while (k < v.childCount && &object.child(k) == children[v.firstChild + k]) ++k;
            if (k < v.childCount) break;
            // An unchanged count is an unchanged matrix: only a transform that may have moved
            // is read and compared (set to the values it had, it did not move).
            const Transform& transform = object.transform();
            bool moved = false;
            if (transform.changeCount() != v.changes) {
                moved = transform.localToWorld() != v.world;
                v.changes = transform.changeCount();
            }
            if (!moved && !cameraMoved) continue;
            if (moved) {
                // The root of a screen-space canvas covers the screen: it needs the whole layout.
                if (i == 0 && renderMode == RenderMode::ScreenSpaceOverlay) return Moves::Reshaped;
                // A layout group puts its children back: the group's subtree is laid out again.
                if (v.laidOut) {
                    const uint32_t group = uint32_t(v.parent);
                    redo.push_back(redoOf(group));
                    i = visited[group].end - 1;
                    continue;
                }
                v.world = transform.localToWorld();
                moves = Moves::Placed;
            }
            if (v.element >= 0) place(_elements[size_t(v.element)], v.world, v.own);
        }
        if (i >= count) return moves;
        // Entry i's children changed.
        if (_visited[i].rect->parts().layout) {
            // Its subtree is laid out again; what it held may be gone, so it is not looked at.
            redo.push_back(redoOf(uint32_t(i)));
            i = _visited[i].end;
            continue;
        }
        // Its entries list its children as they are now; the entry and the children it kept
        // are looked at next, like the rest.
        restructure(uint32_t(i));
    }
}

Canvas::Redo Canvas::redoOf(uint32_t entry) const {
    const Visited& v = _visited[entry];
    return {entry, v.end, v.parent, v.object};
}

bool Canvas::noteRedo(const GameObject& object, std::vector<Redo>& redo) const {
    if (_visited.empty()) return false;
    const GameObject* top = _visited[0].object;
    std::vector<const GameObject*>& chain = _chain;
    chain.clear();
    for (const GameObject* o = &object; o != top; o = o->parent()) {
        if (!o) return true;  // no longer in this tree: the tree it joined sees it
        chain.push_back(o);
    }
    // The object a layout starts from: a layout group places its children by their sizes, so a
    // change below one is laid out from the group, and from the group's group.
    size_t depth = 0;  // chain[depth] is that object; chain.size() stands for the root
    while (depth < chain.size()) {
        const GameObject* parent = depth + 1 < chain.size() ? chain[depth + 1] : top;
        const auto* rect = parent->getComponent<RectTransform>();
        if (!rect || !rect->parts().layout) break;
        ++depth;
    }
    auto laidOutAnyway = [&](uint32_t entry) {
        for (const Redo& r : redo)
            if (!r.inserts() && r.from == entry) return true;
        return false;
    };
    // Down from the root through the entries of the live ancestors: each entry looked at was
    // compared with its object's children, so the entries below it hold live objects.
    uint32_t at = 0;
    for (size_t k = chain.size(); k-- > depth;) {
        // Laid out in this look already (shown anew among its siblings), after the change.
        if (_visited[at].look == _looks || laidOutAnyway(at)) return true;
        const GameObject* next = chain[k];
        uint32_t found = 0, before = _visited[at].end;
        for (uint32_t j = at + 1; j < _visited[at].end; j = _visited[j].end)
            if (_visited[j].object == next) {
                found = j;
                break;
            }
        if (found) {
            at = found;
            continue;
        }
        // Not shown before (it was switched off, say): visited anew into its place among the
        // shown siblings, unless a sibling is shown anew too, when the parent is laid out again.
        const GameObject& parent = *_visited[at].object;
        bool after = false;
        for (size_t c = 0; c < parent.childCount() && before == _visited[at].end; ++c) {
            const GameObject* child = &parent.child(c);
            if (child == next) {
                after = true;
                continue;
            }
            if (!after) continue;
            for (uint32_t j = at + 1; j < _visited[at].end; j = _visited[j].end)
                if (_visited[j].object == child) {
                    before = j;
                    break;
                }
        }
        for (Redo& r : redo)
            if (r.inserts() && r.parent == int(at)) {
                if (r.object == next) return true;
                r = redoOf(at);
                return at != 0;
            }
        redo.push_back({before, before, int(at), next});
        return true;
    }
    if (at == 0) return false;
    if (_visited[at].look == _looks) return true;
    redo.push_back(redoOf(at));
    return true;
}

bool Canvas::relayout(std::vector<Redo>& redo) {
    // By place, done from the last: where a subtree and an object shown anew before it share
    // one, the subtree is laid out first, so the object goes in before it; where objects shown
    // anew share one (the last child of an entry and a sibling of that entry after it), the
    // deeper one goes in last, so it comes first.
    std::sort(redo.begin(), redo.end(), [](const Redo& a, const Redo& b) {
        if (a.from != b.from) return a.from < b.from;
        if (a.inserts() != b.inserts()) return a.inserts();
        return a.parent > b.parent;
    });
    // Subtrees nest or are apart: a part inside the subtree before it is laid out with it.
    size_t kept = 0;
    uint32_t openFrom = 0, openTo = 0;  // the last subtree kept
    for (const Redo& r : redo) {
        const uint32_t anchor = r.inserts() ? uint32_t(r.parent) : r.from;
        if (openTo > openFrom && anchor >= openFrom && anchor < openTo) continue;
        if (!r.inserts()) {
            if (r.from == 0) return false;
            openFrom = r.from;
            openTo = r.to;
        }
        redo[kept++] = r;
    }
    redo.resize(kept);
    ++_layouts;
    // From the last, so the parts still to do keep their places.
    for (size_t i = redo.size(); i-- > 0;)
        if (!relayoutPart(redo[i])) return false;
    return true;
}

bool Canvas::relayoutPart(const Redo& part) {
    // Its object is alive (its parent's children are those listed); its parts may have changed.
    RectTransform* rect = const_cast<GameObject*>(part.object)->getComponent<RectTransform>();
    if (!rect) return part.inserts();  // not a UI object: nothing of it is shown
    const uint32_t count = uint32_t(_visited.size());
    auto childrenAt = [&](uint32_t entry) {
        return entry < count ? _visited[entry].firstChild : uint32_t(_children.size());
    };
    const uint32_t from = part.from, to = part.to;
    const uint32_t childrenFrom = childrenAt(from), childrenTo = childrenAt(to);
    const int parent = part.parent;
    // Copied: the visit below grows the list.
    const Rect parentRect = _visited[size_t(parent)].own;
    const GroupState group = _visited[size_t(parent)].group;
    const bool arranges = _visited[size_t(parent)].rect->parts().layout.get() != nullptr;
    const uint32_t elementsEnd = uint32_t(_elements.size()), childrenEnd = uint32_t(_children.size());
    // Visited at the end, then moved into the old subtree's place.
    visit(*rect, parentRect, group, parent, arranges);
    spliceAppended(parent, from, to, childrenFrom, childrenTo, count, elementsEnd, childrenEnd);
    return true;
}

void Canvas::spliceAppended(int parent, uint32_t from, uint32_t to, uint32_t childrenFrom, uint32_t childrenTo,
                            uint32_t count, uint32_t elementsEnd, uint32_t childrenEnd) {
    auto elementsAt = [&](uint32_t entry) { return entry < count ? _visited[entry].elementsBefore : elementsEnd; };
    const uint32_t elementsFrom = elementsAt(from), elementsTo = elementsAt(to);
    const uint32_t added = uint32_t(_visited.size()) - count;
    const int64_t dVisited = int64_t(added) - int64_t(to - from);
    const int64_t dElements = int64_t(_elements.size() - elementsEnd) - int64_t(elementsTo - elementsFrom);
    const int64_t dChildren = int64_t(_children.size() - childrenEnd) - int64_t(childrenTo - childrenFrom);
    auto shift = [](uint32_t& value, int64_t by) { value = uint32_t(int64_t(value) + by); };
    for (int a = parent; a >= 0; a = _visited[size_t(a)].parent) shift(_visited[size_t(a)].end, dVisited);
    // Entries [first, last) move by the given distances; so do their parents from `movedFrom` on.
    auto renumber = [&](uint32_t first, uint32_t last, uint32_t movedFrom, int64_t byVisited, int64_t byElements,
                        int64_t byChildren) {
        for (uint32_t i = first; i < last; ++i) {
            Visited& v = _visited[i];
            if (v.parent >= int(movedFrom)) v.parent = int(v.parent + byVisited);
            shift(v.end, byVisited);
            shift(v.elementsBefore, byElements);
            shift(v.firstChild, byChildren);
            if (v.element >= 0) v.element = int(v.element + byElements);
        }
    };
    renumber(to, count, to, dVisited, dElements, dChildren);
    renumber(count, uint32_t(_visited.size()), count, int64_t(from) - count, int64_t(elementsFrom) - elementsEnd,
             int64_t(childrenFrom) - childrenEnd);
    auto splice = [](auto& list, uint32_t from, uint32_t to, uint32_t at) {
        std::rotate(list.begin() + from, list.begin() + at, list.end());
        const uint32_t moved = uint32_t(list.size()) - at;
        list.erase(list.begin() + from + moved, list.begin() + from + moved + (to - from));
    };
    splice(_visited, from, to, count);
    splice(_elements, elementsFrom, elementsTo, elementsEnd);
    splice(_children, childrenFrom, childrenTo, childrenEnd);
}

void Canvas::restructure(uint32_t entry) {
    const uint32_t count = uint32_t(_visited.size());
    const uint32_t elementsEnd = uint32_t(_elements.size()), childrenEnd = uint32_t(_children.size());
    const uint32_t oldEnd = _visited[entry].end;
    const uint32_t childrenTo = oldEnd < count ? _visited[oldEnd].firstChild : childrenEnd;
    auto elementsAt = [&](uint32_t e) { return e < count ? _visited[e].elementsBefore : elementsEnd; };
    auto childrenAt = [&](uint32_t e) { return e < count ? _visited[e].firstChild : childrenEnd; };
    const GameObject& object = *_visited[entry].object;
    const Rect own = _visited[entry].own;
    const GroupState group = _visited[entry].group;
    // Its own children first, as a visit lists them; then a block for each child shown.
    for (size_t c = 0; c < object.childCount(); ++c) _children.push_back(&object.child(c));
    uint32_t next = entry + 1;
    for (size_t c = 0; c < object.childCount(); ++c) {
        GameObject& child = object.child(c);
        // Children mostly keep their order: the block after the last one kept is looked at first.
        uint32_t kept = 0;
        if (next < oldEnd && _visited[next].id == child.id()) kept = next;
        for (uint32_t j = entry + 1; j < oldEnd && !kept; j = _visited[j].end)
            if (_visited[j].id == child.id()) kept = j;
        if (kept) next = _visited[kept].end;
        const Canvas* nested = nullptr;
        if (auto* rect = child.getComponent<RectTransform>()) nested = rect->parts().canvas.get();
        if (!kept || !child.activeInHierarchy() || (nested && !nested->enabled())) {
            if (auto* rect = child.getComponent<RectTransform>()) visit(*rect, own, group, int(entry), false);
            continue;
        }
        // The kept block, appended as if visited here: its entries, elements and children.
        const uint32_t blockEnd = _visited[kept].end;
        const int64_t dEntry = int64_t(_visited.size()) - kept;
        const int64_t dElement = int64_t(_elements.size()) - elementsAt(kept);
        const int64_t dChild = int64_t(_children.size()) - childrenAt(kept);
        const uint32_t elementsFrom = elementsAt(kept), elementsTo = elementsAt(blockEnd);
        const uint32_t childrenFrom = childrenAt(kept), childrenTo2 = childrenAt(blockEnd);
        for (uint32_t k = kept; k < blockEnd; ++k) {
            Visited v = _visited[k];
            v.parent = k == kept ? int(entry) : int(v.parent + dEntry);
            v.end = uint32_t(v.end + dEntry);
            v.elementsBefore = uint32_t(v.elementsBefore + dElement);
            v.firstChild = uint32_t(v.firstChild + dChild);
            if (v.element >= 0) v.element = int(v.element + dElement);
            _visited.push_back(v);
        }
        for (uint32_t k = elementsFrom; k < elementsTo; ++k) {
            CanvasElement e = _elements[k];
            _elements.push_back(e);
        }
        for (uint32_t k = childrenFrom; k < childrenTo2; ++k) _children.push_back(_children[k]);
    }
    _visited[entry].childCount = uint32_t(object.childCount());
    spliceAppended(int(entry), entry + 1, oldEnd, _visited[entry].firstChild, childrenTo, count, elementsEnd,
                   childrenEnd);
}

void Canvas::refresh() {
    ++_looks;
    ++_refreshes;
    ++_layouts;
    _noted.clear();
    _notedOverflow = false;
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
    ++_laidOutObjects;
    Visited& v = _visited.emplace_back();
    v.elementsBefore = uint32_t(_elements.size());
    v.object = &object;
    v.id = object.id();
    v.look = _looks;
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
    _visited[size_t(index)].end = uint32_t(_visited.size());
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
