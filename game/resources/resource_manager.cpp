/*
 * Applies amount changes to the save rows and passes them on. A change runs in a fixed order: find
 * the row, store the bounded total, alert the table, update the label, then notify subscribers,
 * who can therefore read the new amount. Labels are kept by handle, one per resource, so one that
 * has been destroyed reads as null and its place can be taken by another.
 */
#include "game/resources/resource_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/resources/resource_label.h"
#include "game/core/saved_value_checks.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
}

// The switch has no default, which lets a compiler warn when a new enumerator is left out; a value
// outside the enum falls through to "Unknown".
const char* resourceName(ResourceSaveId id) {
    switch (id) {
        case ResourceSaveId::Cash:
            return "Cash";
        case ResourceSaveId::Diamond:
            return "Diamond";
        case ResourceSaveId::Collectable1:
            return "Collectable1";
        case ResourceSaveId::PrizeType1:
            return "PrizeType1";
        case ResourceSaveId::PrizeType2:
            return "PrizeType2";
        case ResourceSaveId::PrizeType3:
            return "PrizeType3";
        case ResourceSaveId::BattlePassKey:
            return "BattlePassKey";
        case ResourceSaveId::Star:
            return "Star";
    }
    return "Unknown";
}

// Callers use the result without a null test, so this has to keep returning an instance.
ResourceManager* ResourceManager::Ins() {
    return engine::sceneOrNewInstance<ResourceManager>();
}

// GetAmount comes through here as well, so even a read can create a missing row.
ResourceSaveRow& ResourceManager::rowOf(ResourceSaveId resourceType) {
    if (ResourceSaveRow* row = ResourceSaveTable::Ins()->Get(resourceType)) return *row;
    // Start-up creates every row first; a change without one must still not lose the change.
    engine::log::error(std::string("Resource row of ") + resourceName(resourceType) +
                       " is missing; it is created with amount 0");
    return ResourceSaveTable::Ins()->GetOrDefault(resourceType,
                                                 std::make_unique<ResourceSaveRow>(resourceType, 0));
}

void ResourceManager::notify(ResourceSaveId resourceType) {
    // Uses find rather than the index operator, so a resource without subscribers gets no empty
    // event.
    auto it = _resourceEventDict.find(resourceType);
    if (it != _resourceEventDict.end()) it->second.invoke();
}

namespace {

// Amounts stay inside what the save holds, so the game never shows what it cannot store.
void changeAmount(ResourceSaveRow& row, double amount) {
    // NaN has to be stopped here: its comparisons are false, so clamp would let it through into
    // the row.
    if (std::isnan(amount)) return;
    // The argument is the new total, not the difference. Infinity becomes the largest storable
    // value, and negative totals are kept.
    row.amount = std::clamp(amount, -largestSavedReal(), largestSavedReal());
}

}  // namespace

// A negative amount lowers the row by the same path. The source is accepted but not used.
void ResourceManager::AddEarn(ResourceSaveId resourceType, double amount, ResourceSource) {
    ResourceSaveRow& row = rowOf(resourceType);
    changeAmount(row, row.amount + amount);
    ResourceSaveTable::Ins()->Alert();
    RefreshResourceLabel(resourceType);
    notify(resourceType);
}

void ResourceManager::AddEarnUISpawn(ResourceSaveId resourceType, double amount, engine::Vec2 uiStartPos,
                                     ResourceSource source, engine::GameObject* parent) {
    ResourceLabel* label = nullptr;
    if (auto it = _resourceLabelDict.find(resourceType); it != _resourceLabelDict.end())
        label = it->second.get();
    if (!label) {
        AddEarn(resourceType, amount, source);
        return;
    }
    ResourceSaveRow& row = rowOf(resourceType);
    // The row must change before the flight starts, because the label reads it there as the amount
    // to show on landing. Subscribers are told without waiting for the icons.
    changeAmount(row, row.amount + amount);
    ResourceSaveTable::Ins()->Alert();
    label->StartResourceCollectAnim(uiStartPos, amount, parent);
    notify(resourceType);
}

void ResourceManager::SetResourceAmount(ResourceSaveId resourceType, double amount) {
    // A NaN leaves the old amount in place, yet the alert, refresh and notification still follow.
    changeAmount(rowOf(resourceType), amount);
    ResourceSaveTable::Ins()->Alert();
    RefreshResourceLabel(resourceType);
    notify(resourceType);
}

void ResourceManager::AddResourceLabel(ResourceSaveId resourceType, ResourceLabel& label) {
    auto& slot = _resourceLabelDict[resourceType];
    // An empty slot is either new or belonged to a label that is gone, so a label created later
    // can take over.
    if (!slot) slot = &label;
}

void ResourceManager::RefreshResourceLabel(ResourceSaveId resourceType) {
    auto it = _resourceLabelDict.find(resourceType);
    if (it == _resourceLabelDict.end()) return;
    if (ResourceLabel* label = it->second.get()) label->RefreshResource();
}

ResourceLabel* ResourceManager::GetLabel(ResourceSaveId resourceType) {
    auto it = _resourceLabelDict.find(resourceType);
    if (it == _resourceLabelDict.end() || !it->second) {
        // The search registers each label it finds under its own type, not just the requested one,
        // so later lookups for the others can skip it.
        for (ResourceLabel* label : world().findObjectsOfType<ResourceLabel>())
            AddResourceLabel(label->resourceType, *label);
        // The lookup is repeated because the old iterator may be the end iterator even though an
        // entry was added meanwhile.
        it = _resourceLabelDict.find(resourceType);
    }
    return it == _resourceLabelDict.end() ? nullptr : it->second.get();
}

void ResourceManager::onFirstFrame() {
    for (auto& [type, label] : _resourceLabelDict)
        if (ResourceLabel* l = label.get()) l->RefreshResource();
}

}  // namespace game
