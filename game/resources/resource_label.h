#pragma once
// On-screen pieces that show currency amounts: the label of one currency (with the flight
// of icons into it on earnings), the cash label with its double-income marks, and the list of
// rewards shown after a gain.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/scene_files/template_ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/resources/resource_save_table.h"
#include "game/presentation/base_canvas_component.h"

#include <functional>
#include <map>

namespace game {

class ResourceLabel : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ResourceLabel>& fields);
    ResourceSaveId resourceType = ResourceSaveId::Cash;
    engine::Handle<engine::Image> resourceIcon;
    engine::Handle<engine::Text> resourceText;
    bool hideIfZero = false;
    ResourceSaveRow* saveRow = nullptr;  // rows live as long as their table (the run)

    void RefreshResource();
    // Shows `value` rather than the row's amount (the amount a flight of icons brought).
    void RefreshResourceWithAnim(double value);
    void ShakeIcon();
    void StartResourceCollectAnim(engine::Vec2 uiStartPos, double amount,
                                  engine::GameObject* parent = nullptr);

    // 1 to 10 icons: one more per ten of the amount, from a single one for nothing.
    static int IconCount(double amount);

    void onCreate() override;
    void onFirstFrame() override;
};

class CoinResourceLabel : public ResourceLabel {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<CoinResourceLabel>& fields);
    engine::Handle<engine::GameObject> _fireIcon;
    engine::Handle<engine::GameObject> _2xIncomeText;

    void SetFireActive(bool active);
};

class ResourceEarnItem : public engine::Component {
public:
    engine::Handle<engine::Image> resourceIcon;
    engine::Handle<engine::Text> resourceAmountText;

    void SetResourceItem(ResourceSaveId resourceType, double resourceAmount);
};

class ResourceRewardList : public engine::Component {
public:
    static ResourceRewardList* Ins();

    engine::Handle<engine::GameObject> _rewardsParent;
    engine::TemplateRef _resourceItem_PRF;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool _isOpen = false;

    void Open();
    void Close();
    void ShowRewards(const std::map<ResourceSaveId, double>& rewardsDic);

    void onCreate() override;
    void onUpdate() override;
};

// Lists nothing yet: it only passes on to the next action.
class ResourceEarnList : public BaseCanvasComponent {
public:
    static ResourceEarnList* Ins();

    engine::Handle<engine::GameObject> resourcesParent;
    engine::TemplateRef resourceItemPref;

    void ActivateComponent(std::function<void()> nextAction = {}) override;
};

// "+" and the amount in the plain number format (not the short currency format).
std::string plainAmountText(double amount);

}  // namespace game
