/*
 * Fills the upgrade panel from the current room's record and keeps it current while it is open.
 * Open rebuilds the rows, subscribes to cash and upgrade events, then draws everything without
 * animation; Close and onDestroy drop the subscriptions. A level-up does not redraw the panel
 * directly: the record's onUpgrade event leads back to Refresh. Cash changes take the shorter path
 * through RefreshCanAfford, which only swaps the button background.
 */
#include "game/rooms_ui/room_upgrade_panel.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_change_gate.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_ui/current_room.h"
#include "game/rooms_ui/purchase_feedback.h"
#include "game/rooms_ui/room_rewarded_video.h"
#include "game/rooms_ui/room_upgrade_row.h"

#include <cmath>
#include <sstream>

namespace game {
namespace {
// Duration given to the bar's tween when a refresh is animated.
constexpr float kBarSeconds = 0.07f;

// Lets the callers fill text fields without checking each handle; an empty one is skipped.
void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

// A float as a player reads it: up to seven significant digits, no trailing zeros.
std::string plainNumber(float value) {
    std::ostringstream out;
    // Seven digits hide float rounding: 1.1f is stored as about 1.10000002 and still prints as
    // "1.1".
    out.precision(7);
    out << value;
    return out.str();
}

void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}
}  // namespace

RoomUpgradePanel* RoomUpgradePanel::Ins() {
    return engine::sceneInstance<RoomUpgradePanel>();
}

// Clicks are bound once here rather than in Open, so reopening the panel does not make one press
// count several times.
void RoomUpgradePanel::onCreate() {
    CanvasController::onCreate();
    RoomChangeGate::setUpgradePanel(*this);
    const std::string cash = cashIconSprite();
    if (engine::Image* icon = _productPriceIcon.get()) icon->sprite = cash;
    if (engine::Image* icon = _roomUpgradeCostIcon.get()) icon->sprite = cash;
    if (engine::Button* b = _roomRewardedUpgradeButton.get()) b->onClick.add(this, &RoomUpgradePanel::TryShowRewarded);
    if (engine::Button* b = _roomUpgradeButton.get()) b->onClick.add(this, &RoomUpgradePanel::Upgrade);
    if (engine::Button* b = _closeButton.get()) b->onClick.add(this, &RoomUpgradePanel::Close);
}

// Covers a panel destroyed while open, for which Close never ran.
void RoomUpgradePanel::onDestroy() {
    unsubscribe();
}

void RoomUpgradePanel::Open() {
    // A second Open would rebuild the rows and restart the display for nothing.
    if (isOpen) return;
    CanvasController::Open();
    SetCurRoom();
    if (RoomSO* record = currentRoomRecord()) subscribe(*record);
    // The bar jumps straight to its value at opening; only later upgrade events animate it.
    Refresh(false);
}

void RoomUpgradePanel::Close() {
    if (!isOpen) return;
    CanvasController::Close();
    unsubscribe();
}

// Starts by dropping earlier subscriptions, so each listener is registered once at most. The exact
// record and Tools upgrade are remembered, because asking for the current room again at Close
// could name a different one.
void RoomUpgradePanel::subscribe(RoomSO& record) {
    unsubscribe();
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Cash, this, &RoomUpgradePanel::RefreshCanAfford);
    _subscribedCash = true;
    if (RoomUpgrade* tools = record.GetRoomUpgradeOfType(RoomUpgradeType::Tools)) {
        tools->onUpgrade.add(this, &RoomUpgradePanel::RefreshWithAnim);
        _subscribedTools = tools;
    }
    record.onUpgrade.add(this, &RoomUpgradePanel::RefreshWithAnim);
    _subscribedRecord = &record;
}

// Can be called at any time, even twice: each subscription has its own marker, cleared after
// removal.
void RoomUpgradePanel::unsubscribe() {
    if (_subscribedCash)
        ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Cash, this, &RoomUpgradePanel::RefreshCanAfford);
    _subscribedCash = false;
    if (_subscribedTools) _subscribedTools->onUpgrade.remove(this, &RoomUpgradePanel::RefreshWithAnim);
    _subscribedTools = nullptr;
    if (_subscribedRecord) _subscribedRecord->onUpgrade.remove(this, &RoomUpgradePanel::RefreshWithAnim);
    _subscribedRecord = nullptr;
}

void RoomUpgradePanel::SetCurRoom() {
    RoomSO* record = currentRoomRecord();
    if (!record) return;
    setText(_roomTitleTxt, record->roomName + " Room");
    if (engine::Image* icon = _productionPlatformIcon.get()) icon->sprite = record->productionPlatformIcon.path;
    setText(_productionPlatformTitleText, "New " + record->productionPlatformName);
    SpawnUpgradeRows();
}

// Old rows go first, so a missing record or template leaves the list empty instead of showing
// another room's upgrades. Only the missing template is logged.
void RoomUpgradePanel::SpawnUpgradeRows() {
    DestroyCurUpgradeRow();
    RoomSO* record = currentRoomRecord();
    engine::GameObject* parent = _upgradeRowsParent.get();
    const engine::GameObject* prf = _upgradeRow_PRF.get();
    if (!record || !parent || !prf) {
        if (!prf) engine::log::error("RoomUpgradePanel has no row template", name());
        return;
    }
    for (RoomUpgrade& upgrade : record->GetRoomUpgrades()) {
        engine::GameObject& object = world().instantiate(*prf, parent);
        RoomUpgradeRow* row = object.getComponent<RoomUpgradeRow>();
        if (!row) {
            // Every copy would lack the component too, so the first failure removes its object and
            // ends the loop.
            engine::log::error("The upgrade row template has no RoomUpgradeRow", name());
            world().destroy(object);
            return;
        }
        row->SetUpgradeData(upgrade);
    }
}

// Empties the whole parent, including any child that is not an upgrade row, so nothing permanent
// should be placed under it.
void RoomUpgradePanel::DestroyCurUpgradeRow() {
    engine::GameObject* parent = _upgradeRowsParent.get();
    if (!parent) return;
    // Detached first, so the new rows are the only children from now on.
    while (parent->childCount() > 0) {
        // Taking the last child each time keeps the indices of the remaining ones unchanged while
        // the list shrinks.
        engine::GameObject& row = parent->child(parent->childCount() - 1);
        row.setActive(false);
        row.setParent(nullptr, engine::KeepWorldPosition::No);
        world().destroy(row);
    }
}

RoomUpgradeRow* RoomUpgradePanel::GetUpRowOfType(RoomUpgradeType type) const {
    engine::GameObject* parent = _upgradeRowsParent.get();
    if (!parent) return nullptr;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        RoomUpgradeRow* row = parent->child(i).getComponent<RoomUpgradeRow>();
        if (row && row->roomUpgrade() && row->roomUpgrade()->upgradeType == type) return row;
    }
    return nullptr;
}

void RoomUpgradePanel::Refresh(bool withAnim) {
    RoomSO* record = currentRoomRecord();
    if (!record) return;
    const int level = record->curRoomLevel();
    setText(_roomLevelText, "Level " + std::to_string(level));

    const float prev = float(record->prevProdPlatformUnlockLevel());
    const float cur = float(record->curProdPlatformUnlockLevel());
    // Share of the way from the previous platform's level to the next one's. With prev 10, cur 25
    // and level 16 it is 6 / 15 = 0.4.
    float bar = std::abs(prev - float(level)) / std::abs(cur - prev);
    // When both platform levels and the room level are equal, 0 / 0 gives NaN, which is drawn as
    // an empty bar.
    if (std::isnan(bar)) bar = 0;
    if (engine::Slider* slider = _levelBarFill.get()) {
        engine::Tweens* tweens = engine::Tweens::current();
        // A tween still running from an earlier refresh would go on writing its old target over
        // the new value.
        if (tweens) tweens->kill(*slider);
        if (withAnim && tweens)
            tweens->to(*slider, &engine::Slider::value, &engine::Slider::setValue, bar, kBarSeconds);
        else
            slider->setValue(bar);
    }

    setText(_productionDurText, plainNumber(record->GetProductionDur()) + "s");

    const bool max = record->IsMax();
    setActive(_maxLevText.get(), max);
    // The buttons' visibility is settled before RefreshCanAfford runs below, as that does nothing
    // for an inactive upgrade button.
    if (engine::Button* b = _roomUpgradeButton.get()) b->gameObject().setActive(!max);
    if (engine::Button* b = _roomRewardedUpgradeButton.get()) b->gameObject().setActive(!max);

    setText(_productPriceText, ResourceFormat::Format(record->GetCurSellPrice()));
    // At the maximum there is no next price to ask for, and the button that carries it is hidden.
    if (!max) setText(_roomUpgradeCostText, ResourceFormat::Format(record->GetUpgradeCost()));
    RefreshCanAfford();
}

// Changes only the background and leaves the button pressable, so that Upgrade can answer a press
// with the fail text.
void RoomUpgradePanel::RefreshCanAfford() {
    engine::Button* button = _roomUpgradeButton.get();
    if (!isOpen || !button || !button->gameObject().activeInHierarchy()) return;
    RoomSO* record = currentRoomRecord();
    bool canAfford = record && record->CanAffordUpgrade();
    auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get());
    // The target graphic may be unset or something other than an Image; the Image on the button's
    // own object then takes the sprite.
    if (!image) image = button->getComponent<engine::Image>();
    if (image) image->sprite = canAfford ? _affordableButtonBackground.path : _unaffordableButtonBackground.path;
}

// Success returns without drawing, because the record's onUpgrade already leads to RefreshWithAnim
// while the panel is open. Any refusal, even for lack of a current room, shows the same text.
void RoomUpgradePanel::Upgrade() {
    RoomSO* record = currentRoomRecord();
    if (record && record->Upgrade(true)) return;
    if (engine::Button* b = _roomUpgradeButton.get()) SpawnFailText(b->gameObject(), kNotEnoughMoney);
}

void RoomUpgradePanel::TryShowRewarded() {
    // The answer may come long after the press, when the panel could be gone, so the callback
    // holds a handle and checks it instead of keeping a raw pointer.
    engine::Handle<RoomUpgradePanel> self(*this);
    RoomRewardedVideo::Show([self](bool watched) {
        RoomUpgradePanel* panel = self.get();
        if (!panel) return;
        if (watched) {
            // Passes false where the paid button passes true. The record is looked up now, so the
            // level goes to the room that is current when the video ends.
            if (RoomSO* record = currentRoomRecord()) record->Upgrade(false);
            return;
        }
        // Reached when the video was not watched to its reward, and also at once when no show
        // operation is installed.
        if (engine::Button* b = panel->_roomRewardedUpgradeButton.get())
            SpawnFailText(b->gameObject(), kRewardedFailed);
    });
}

}  // namespace game
