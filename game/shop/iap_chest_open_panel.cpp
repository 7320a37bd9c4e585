/*
 * Grants a chest's items and then presents them step by step, with _curItemIndex as the state of
 * the presentation. ShowChestItems resets that state and starts the animation, whose completion
 * shows the first item; from then on each pointer press in onUpdate calls ShowNextItem. Views are
 * rebuilt from the template at every step, and the end action runs after the screen has closed.
 */
#include "game/shop/iap_chest_open_panel.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "game/shop/iap_chest_item.h"

#include <utility>

namespace game {

namespace {
}

IAP_ChestOpenPanel* IAP_ChestOpenPanel::Ins() {
    return engine::sceneInstance<IAP_ChestOpenPanel>();
}

void IAP_ChestOpenPanel::onCreate() {
    CanvasController::onCreate();
    // The animation is optional: without one, ShowChestItems goes straight to the first item.
    if (ChestOpenAnim* anim = gameObject().getComponentInChildren<ChestOpenAnim>(engine::IncludeInactive::Yes)) {
        _anim = anim;
        anim->onComplete.add(this, &IAP_ChestOpenPanel::onAnimComplete);
    }
}

void IAP_ChestOpenPanel::ShowChestItems(const std::string& chestIcon, std::vector<ChestItemData> items,
                                        std::function<void()> onEnd) {
    // Must stay the only grant for these items: callers claim them themselves only when there is
    // no screen.
    for (const ChestItemData& item : items) item.ClaimItem();
    _curItemIndex = 0;
    // Holds back taps in onUpdate until the animation has completed and ShowNextItem sets the
    // flag.
    _isAnimSeqEnded = false;
    if (engine::GameObject* title = _title.get()) title->setActive(false);
    if (engine::Text* next = _nextText.get()) next->gameObject().setActive(false);
    if (engine::Image* icon = _chestIcon.get()) {
        icon->sprite = chestIcon;
        icon->gameObject().setActive(true);
    }
    if (engine::ParticleBurst* particles = _chestOpenParticle.get()) particles->play();
    clearItems();
    Open();
    _items = std::move(items);
    _onEnd = std::move(onEnd);
    if (ChestOpenAnim* anim = _anim.get())
        anim->Restart();
    else
        onAnimComplete();
}

void IAP_ChestOpenPanel::onAnimComplete() {
    if (engine::ParticleBurst* particles = _chestOpenParticle.get()) particles->stop();
    ShowNextItem();
}

void IAP_ChestOpenPanel::ShowNextItem() {
    _isAnimSeqEnded = true;
    if (engine::Image* icon = _chestIcon.get()) icon->gameObject().setActive(false);
    clearItems();
    int count = int(_items.size());
    engine::Text* next = _nextText.get();
    // With two items, indices 0 and 1 show them singly, 2 shows both together and 3 closes the
    // screen. An empty list starts at the "Tap To Continue" step.
    if (_curItemIndex < count) {
        if (next) {
            next->setText("Next");
            next->gameObject().setActive(true);
        }
        showItem(_items[size_t(_curItemIndex)], kItemScale);
    } else if (_curItemIndex == count) {
        if (engine::GameObject* title = _title.get()) title->setActive(true);
        for (const ChestItemData& item : _items) showItem(item, kAllItemsScale);
        if (next) {
            next->setText("Tap To Continue");
            next->gameObject().setActive(true);
        }
    } else {
        Close();
        // The action is taken out of _onEnd before it runs, so it runs once, and it may open this
        // screen again without its new end action being cleared afterwards.
        if (auto end = std::exchange(_onEnd, nullptr)) end();
        return;
    }
    // Moved on after showing, so curItemIndex() is one past the step on show.
    ++_curItemIndex;
}

void IAP_ChestOpenPanel::onUpdate() {
    if (!isOpen || !_isAnimSeqEnded) return;
    engine::Input* input = engine::Input::current();
    if (input && input->pointerDown()) ShowNextItem();
}

std::vector<IAP_ChestItem*> IAP_ChestOpenPanel::shownItems() const {
    std::vector<IAP_ChestItem*> out;
    if (engine::GameObject* parent = _chestItemsParent.get())
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (auto* item = parent->child(i).getComponent<IAP_ChestItem>()) out.push_back(item);
    return out;
}

void IAP_ChestOpenPanel::clearItems() {
    engine::GameObject* parent = _chestItemsParent.get();
    if (!parent) return;
    engine::Tweens* tweens = engine::Tweens::current();
    // Detached first, so the views are gone from the parent at once though deleted later.
    while (parent->childCount() > 0) {
        engine::GameObject& child = parent->child(parent->childCount() - 1);
        // A view may still be growing when the next tap comes, so its tween is stopped before its
        // transform goes away.
        if (tweens) tweens->kill(child.transform());
        child.setParent(nullptr);
        world().destroy(child);
    }
}

void IAP_ChestOpenPanel::showItem(const ChestItemData& item, float scale) {
    const engine::GameObject* original = _chestItem_PRF.get();
    engine::GameObject* parent = _chestItemsParent.get();
    if (!original || !parent) {
        engine::log::error("IAP_ChestOpenPanel: no item template or parent");
        return;
    }
    engine::GameObject& view = world().instantiate(*original, parent);
    if (auto* itemView = view.getComponent<IAP_ChestItem>()) itemView->SetData(item);
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        // Starts from zero and grows to the target scale; without a tween runner the target is set
        // directly, so the view never stays invisible.
        view.transform().setLocalScale(engine::Vec3(0));
        tweens->scale(view.transform(), engine::Vec3(scale), kItemGrowSeconds);
    } else {
        view.transform().setLocalScale(engine::Vec3(scale));
    }
}

}  // namespace game
