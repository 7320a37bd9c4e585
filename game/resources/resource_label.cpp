/*
 * Shows currency amounts and animates their changes. A label caches its save row and registers
 * with ResourceManager in onCreate; the manager then calls it back, either to redraw at once or to
 * launch a flight of icons that redraws on landing. The reward list works apart from the manager:
 * it is handed finished amounts in a map, builds one line per entry and fades through its canvas
 * group. Widgets are reached through handles that are tested before use, so an unset one is
 * skipped.
 */
#include "game/resources/resource_label.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_types.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/presentation/presentation.h"
#include "engine/tween/tweens.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/presentation/canvas_particle_manager.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace game {

int ResourceLabel::IconCount(double amount) {
    float share = std::clamp(float(amount) / 100.f, 0.f, 1.f);
    // The cast drops the fraction: 0 gives 1, 50 gives 5 (from 5.5), 99 gives 9, and ten icons
    // need 100 or more. Negative amounts clamp to a single icon.
    return int(1.f + 9.f * share);
}

void ResourceLabel::onCreate() {
    // The row pointer must be set before any refresh, as RefreshResource does nothing without it.
    saveRow = &ResourceSaveTable::Ins()->GetOrDefault(resourceType);
    ResourceManager::Ins()->AddResourceLabel(resourceType, *this);
}

void ResourceLabel::onFirstFrame() {
    if (const ResourceSO* record = ResourceSO_Finder::GetResourceData(resourceType))
        if (auto* icon = resourceIcon.get()) icon->sprite = record->icon.path;
    RefreshResource();
}

void ResourceLabel::RefreshResource() {
    if (!saveRow) return;
    if (auto* text = resourceText.get()) text->setText(ResourceFormat::Format(saveRow->amount));
    // Tests for exactly 0, so a negative amount stays visible. RefreshResourceWithAnim has no such
    // test.
    if (saveRow->amount == 0 && hideIfZero) gameObject().setActive(false);
    ShakeIcon();
}

void ResourceLabel::RefreshResourceWithAnim(double value) {
    if (auto* text = resourceText.get()) text->setText(ResourceFormat::Format(value));
    ShakeIcon();
}

void ResourceLabel::ShakeIcon() {
    if (engine::Presentation::skipped()) return;
    engine::Image* icon = resourceIcon.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!icon || !tweens) return;
    engine::Transform& t = icon->transform();
    // Ends a shake still in progress first; otherwise the new one would take a half-grown scale as
    // its resting size.
    tweens->complete(t);
    // Four yoyo legs of 0.1 s go up, down, up, down, so the icon ends at the scale it started
    // from. An odd count would leave it enlarged.
    tweens->scale(t, 1.1f, 0.1f)
        .setLoops(4, engine::LoopType::Yoyo)
        .setEase(engine::Ease::InOutQuad)
        .setId(t);
}

void ResourceLabel::StartResourceCollectAnim(engine::Vec2 uiStartPos, double amount,
                                             engine::GameObject* parent) {
    // Expects the row to hold the new total already: if 50 was added to 100, this captures 150 and
    // the flight has 5 icons. Being captured now, the text shown on landing ignores later changes
    // to the row.
    double target = saveRow ? saveRow->amount : 0;
    int count = IconCount(amount);
    // The label may be destroyed while icons are in the air, so the callback holds a handle
    // instead of a bare pointer.
    engine::Handle<ResourceLabel> self(this);
    // The icons of one flight arrive in one frame: the first shows the amount for all of them.
    auto arrive = [self, target, arrived = std::make_shared<bool>(false)] {
        // The flag is shared, so copies of the callback see the same value and the text and shake
        // happen once per flight.
        if (std::exchange(*arrived, true)) return;
        if (ResourceLabel* label = self.get()) label->RefreshResourceWithAnim(target);
    };
    CanvasParticleManager* particles = CanvasParticleManager::Ins();
    engine::Image* icon = resourceIcon.get();
    if (!particles || !icon) {
        // With nothing to fly, the arrival runs at once; otherwise the text would keep the old
        // amount.
        arrive();
        return;
    }
    particles->SpawnIconsWithAnim(count, engine::Vec3(uiStartPos, 0), icon->transform().position(),
                                  icon->sprite, parent, 1, 0.6f, 0.007f, 0.1f, arrive);
}

void CoinResourceLabel::SetFireActive(bool active) {
    if (auto* fire = _fireIcon.get()) fire->setActive(active);
    if (auto* text = _2xIncomeText.get()) text->setActive(active);
}

std::string plainAmountText(double amount) {
    char buf[64];
    // Up to 15 significant digits without trailing zeros: 1500 gives "+1500" and 0.5 gives "+0.5",
    // while 1e15 turns into "+1e+15".
    std::snprintf(buf, sizeof buf, "%.15g", amount);
    return std::string("+") + buf;
}

void ResourceEarnItem::SetResourceItem(ResourceSaveId resourceType, double resourceAmount) {
    if (const ResourceSO* record = ResourceSO_Finder::GetResourceData(resourceType))
        if (auto* icon = resourceIcon.get()) icon->sprite = record->icon.path;
    if (auto* text = resourceAmountText.get()) text->setText(plainAmountText(resourceAmount));
}

namespace {

void fadeGroup(engine::CanvasGroup& group, float to) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        group.setAlpha(to);
        return;
    }
    // Stops the opposite fade first, so that a quick Open and Close do not both drive the alpha.
    tweens->kill(group);
    tweens->to(group, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, to, 0.1f);
}
}  // namespace

ResourceRewardList* ResourceRewardList::Ins() {
    return engine::sceneInstance<ResourceRewardList>();
}

void ResourceRewardList::onCreate() {
    // Matches _isOpen being false at the start; the first Open fades in from here.
    if (auto* group = _canvasGroup.get()) group->setAlpha(0);
}

void ResourceRewardList::Open() {
    if (_isOpen) return;
    _isOpen = true;
    if (auto* group = _canvasGroup.get()) fadeGroup(*group, 1);
}

void ResourceRewardList::Close() {
    if (!_isOpen) return;
    _isOpen = false;
    if (auto* group = _canvasGroup.get()) fadeGroup(*group, 0);
}

void ResourceRewardList::onUpdate() {
    if (!_isOpen) return;
    if (engine::Input* input = engine::Input::current(); input && input->pointerDown()) Close();
}

void ResourceRewardList::ShowRewards(const std::map<ResourceSaveId, double>& rewardsDic) {
    // If the list is already open this does nothing, and the lines are simply replaced below.
    Open();
    engine::GameObject* parent = _rewardsParent.get();
    if (!parent) return;
    while (parent->childCount() > 0) {
        engine::GameObject& line = parent->child(parent->childCount() - 1);
        // Detaching lowers childCount at once, so the loop ends even if destroy takes effect
        // later.
        line.setParent(nullptr);
        world().destroy(line);
    }
    const engine::GameObject* lineTemplate = _resourceItem_PRF.get();
    if (!lineTemplate) return;
    // The map is ordered by enum value, so Cash comes first whatever order the rewards were added
    // in.
    for (const auto& [type, amount] : rewardsDic) {
        engine::GameObject& line = world().instantiate(*lineTemplate, parent);
        if (auto* item = line.getComponent<ResourceEarnItem>()) item->SetResourceItem(type, amount);
    }
}

ResourceEarnList* ResourceEarnList::Ins() {
    return engine::sceneInstance<ResourceEarnList>();
}

void ResourceEarnList::ActivateComponent(std::function<void()> nextAction) {
    // Calling an empty std::function throws, hence the test.
    if (nextAction) nextAction();
}

void ResourceLabel::bindFields(engine::FieldBinder<ResourceLabel>& fields) {
    fields.field("resourceType", &ResourceLabel::resourceType)
        .field("resourceIcon", &ResourceLabel::resourceIcon)
        .field("resourceText", &ResourceLabel::resourceText)
        .field("hideIfZero", &ResourceLabel::hideIfZero);
}

// This binder is of another type than the base label's, so the four inherited fields are listed
// again; a field added to ResourceLabel::bindFields has to be added here too.
void CoinResourceLabel::bindFields(engine::FieldBinder<CoinResourceLabel>& fields) {
    fields.field("resourceType", &CoinResourceLabel::resourceType)
        .field("resourceIcon", &CoinResourceLabel::resourceIcon)
        .field("resourceText", &CoinResourceLabel::resourceText)
        .field("hideIfZero", &CoinResourceLabel::hideIfZero)
        .field("_fireIcon", &CoinResourceLabel::_fireIcon)
        .field("_2xIncomeText", &CoinResourceLabel::_2xIncomeText);
}

}  // namespace game
