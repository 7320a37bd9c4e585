/*
 * Runs the step from one level to the next. Creation resolves the room records, caches the cash
 * row and fills in the texts and images; each opening then refreshes what is shown. A press closes
 * the panel, reports the event and grants the rewards, and only when those have been shown does
 * onRewardsShown change the saved progress and start the scene change. The saved count must rise
 * before OpenNewLevel runs, because the level to open is chosen from it.
 */
#include "game/renovation/renovate_panel.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/progression_events.h"
#include "game/core/general_save_tables.h"
#include "game/managers/manager_finders.h"
#include "game/resources/resource_manager.h"
#include "game/rooms/room_save_table.h"
#include "game/rooms_scene/room_so_finder.h"
#include "game/shop/iap_chest_open_panel.h"
#include "game/startup/renovate_scene_selector.h"
#include "game/startup/scene_transitioner.h"

#include <sstream>

namespace game {

namespace {

// The cost as the default float formatting writes it: "150000", "2.5".
std::string costText(float cost) {
    // Default formatting keeps six significant digits: 999999 is written in full, 1000000 as
    // "1e+06".
    std::ostringstream out;
    out << cost;
    return out.str();
}
}  // namespace

RenovatePanel* RenovatePanel::Ins() {
    return engine::sceneInstance<RenovatePanel>();
}

void RenovatePanel::onCreate() {
    CanvasController::onCreate();
    // Rooms given earlier through SetRooms are kept; roomAr is resolved only when there are none.
    if (_rooms.empty())
        for (const auto& ref : roomAr) _rooms.push_back(RoomSO_Finder::GetRoomSO(ref));
    // The row is made with 0 cash if the save has none. The pointer is kept, so later refreshes
    // read the current amount without another lookup.
    _resourceRow = &ResourceSaveTable::Ins()->GetOrDefault(
        ResourceSaveId::Cash, std::make_unique<ResourceSaveRow>(ResourceSaveId::Cash, 0));
    if (engine::Button* button = renovateButton.get()) {
        if (auto* text = button->gameObject().getComponentInChildren<engine::Text>(engine::IncludeInactive::Yes))
            _renovateCostText = text;
        button->onClick.add(this, &RenovatePanel::BTN_Renovate);
    }
    if (engine::Button* close = closeButton.get()) close->onClick.add(this, [this] { Close(); });
    if (engine::Text* text = _renovateCostText.get()) text->setText(costText(renovateCost));
    if (engine::Text* t = prevTitle.get()) t->setText(prevStr);
    if (engine::Image* i = prevImage.get()) i->sprite = prevIcon.path;
    if (engine::Text* t = nextTitle.get()) t->setText(nextStr);
    if (engine::Image* i = nextImage.get()) i->sprite = nextIcon.path;
    RefreshRenovateState();
}

void RenovatePanel::Open() {
    RefreshRenovateState();
    CanvasController::Open();
}

bool RenovatePanel::AllRoomsAtMax() const {
    if (_rooms.empty()) return false;
    for (RoomSO* room : _rooms)
        if (!room || !room->IsMax()) return false;
    return true;
}

bool RenovatePanel::IsComingSoon() const {
    if (isComingSoon) return true;
    engine::SceneManager* scenes = engine::SceneManager::current();
    // Build indices start at 0: with 4 scenes, a current index of 2 gives 3 >= 4, so a next level
    // exists, while index 3 gives 4 >= 4 and none is left.
    return scenes && RenovateSceneSelector::CurrentLevelBuildIndex() + 1 >= scenes->buildCount();
}

// Coming soon takes precedence and hides rewards, button and requirements alike. Otherwise the
// button and the requirements are alternatives: exactly one of them is set active, depending on
// the rooms, and cash decides only whether the button can be pressed.
void RenovatePanel::RefreshRenovateState() {
    engine::GameObject* rewards = rewardLayout.get();
    engine::Button* button = renovateButton.get();
    engine::GameObject* requirements = renovateRequirements.get();
    if (IsComingSoon()) {
        if (rewards) rewards->setActive(false);
        if (button) button->gameObject().setActive(false);
        if (requirements) requirements->setActive(false);
        return;
    }
    if (rewards) rewards->setActive(true);
    bool all = AllRoomsAtMax();
    if (button) button->gameObject().setActive(all);
    if (requirements) requirements->setActive(!all);
    double cash = _resourceRow ? _resourceRow->amount : 0;
    if (button) button->setInteractable(cash >= double(renovateCost));
}

void RenovatePanel::BTN_Renovate() {
    Close();
    ProgressionEvents::Ins()->Renovate();
    // The chest screen may call back after this panel is gone; the handle then yields null and the
    // renovation steps are skipped.
    engine::Handle<RenovatePanel> self(this);
    auto end = [self] {
        if (RenovatePanel* panel = self.get()) panel->onRewardsShown();
    };
    if (IAP_ChestOpenPanel* chests = IAP_ChestOpenPanel::Ins()) {
        chests->ShowChestItems(chestIcon.path, items, end);
    } else {
        engine::log::error("RenovatePanel: no chest opening screen in the scene; the rewards are granted without it");
        // Without a chest screen the items are claimed here, and the same continuation runs at
        // once.
        for (const ChestItemData& item : items) item.ClaimItem();
        end();
    }
}

void RenovatePanel::onRewardsShown() {
    // A save without this row starts from 0, so the first renovation stores 1. The id is written
    // separately because the default row is built from the value alone.
    IntSaveRow& index = IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0));
    index.id = IntSaveId::RenovateIndex;
    index.value += 1;
    IntSaveTable::Ins()->Alert();
    for (const auto& manager : ManagerSO_Finder::allSOs())
        if (manager) manager->setIsHired(false);
    // The saved rooms are reset before the scene change is requested, so the next level finds them
    // already cleared.
    startRoomsAfresh();
    // The level opens behind the fader even if this panel is gone by then.
    if (SceneTransitioner* fader = SceneTransitioner::Ins())
        fader->TransitionTo(&RenovatePanel::OpenNewLevel);
    else
        OpenNewLevel();
}

// Rooms are saved by their id, and every level numbers its rooms from Room1 again: the next
// level's rooms start as a new player's would (level 1, locked unless free, no manager, no
// upgrades) instead of carrying this level's levels over.
void RenovatePanel::startRoomsAfresh() {
    RoomSaveTable* rooms = RoomSaveTable::Ins();
    if (!rooms) return;
    // Goes through every named room id, not just this panel's rooms. Ids without a saved row are
    // skipped, so no rows are created here.
    for (const auto& entry : enumTable(RoomId{}).names)
        if (RoomSaveRow* row = rooms->Get(entry.value)) {
            row->curRoomLevel = 1;
            row->isUnlocked = false;
            row->hiredManagerId = ManagerId::None;
            row->upgradeLevelsDict.reset();
        }
    // One alert after the loop covers all the changed rows.
    rooms->Alert();
}

// Static, so the fader can call it without a panel to call it on.
void RenovatePanel::OpenNewLevel() {
    RenovateSceneSelector::OpenCurrentLevel();
    ResourceManager::Ins()->SetResourceAmount(ResourceSaveId::Cash, 0);
}

}  // namespace game
