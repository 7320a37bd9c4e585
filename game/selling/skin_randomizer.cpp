/*
 * Shows one body with one group of props and hides the other bodies. onEnable calls Randomize;
 * both Randomize and Test go through show, which lets SkinData::SetActive switch objects and then
 * records the body and its Animator. GetAnimator and shownBody therefore describe the last look
 * shown.
 */
#include "game/selling/skin_randomizer.h"

#include "engine/assets/field_list.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"

#include "game/core/run_random.h"

namespace game {
namespace {

// For 3 entries it asks for a number from 0 to 2. An empty list gives 0, which is no valid index,
// so callers test for emptiness themselves.
int randomIndex(size_t count) {
    return count == 0 ? 0 : RandomInt(0, int(count) - 1);
}

}  // namespace

void SkinData::SetActive(bool isActive, std::optional<int> forceIndex) {
    if (engine::GameObject* body = chatBody.get()) body->setActive(isActive);
    // A hidden body's props keep their state; they are reset when it is next shown.
    if (!isActive) return;
    // All groups are cleared before one is shown, so a prop listed in two groups is visible when
    // either is picked.
    for (PropData& group : propGroup)
        for (auto& prop : group.props)
            if (prop) prop->setActive(false);
    if (propGroup.empty()) return;
    // The argument of value_or is evaluated in any case, so a random number is drawn even when
    // forceIndex is given.
    const int pick = forceIndex.value_or(randomIndex(propGroup.size()));
    // A forced index out of range leaves the body shown without props.
    if (pick < 0 || size_t(pick) >= propGroup.size()) return;
    for (auto& prop : propGroup[size_t(pick)].props)
        if (prop) prop->setActive(true);
}

void SkinRandomizer::onEnable() {
    Randomize();
}

void SkinRandomizer::Randomize() {
    if (!skinData.empty()) show(randomIndex(skinData.size()), std::nullopt);
}

void SkinRandomizer::Test() {
    // show indexes skinData directly, so bodyIndex is tested here; setIndex is tested in
    // SetActive.
    if (bodyIndex >= 0 && size_t(bodyIndex) < skinData.size()) show(bodyIndex, setIndex);
}

void SkinRandomizer::show(int body, std::optional<int> props) {
    for (size_t i = 0; i < skinData.size(); ++i)
        if (int(i) != body) skinData[i].SetActive(false);
    SkinData& picked = skinData[size_t(body)];
    picked.SetActive(true, props);
    _shownBody = body;
    engine::GameObject* bodyObj = picked.chatBody.get();
    // Inactive children are searched too, so an Animator on a switched-off child is still found.
    _anim =
        bodyObj ? bodyObj->getComponentInChildren<engine::Animator>(engine::IncludeInactive::Yes) : nullptr;
}

engine::Animator* SkinRandomizer::GetAnimator() const { return _anim.get(); }

void PropData::bindFields(engine::FieldBinder<PropData>& fields) {
    fields.field("props", &PropData::props);
}

void SkinData::bindFields(engine::FieldBinder<SkinData>& fields) {
    fields.field("chatBody", &SkinData::chatBody)
        .field("propGroup", &SkinData::propGroup);
}

void SkinRandomizer::bindFields(engine::FieldBinder<SkinRandomizer>& fields) {
    fields.field("skinData", &SkinRandomizer::skinData)
        .field("bodyIndex", &SkinRandomizer::bodyIndex)
        .field("setIndex", &SkinRandomizer::setIndex);
}

}  // namespace game
