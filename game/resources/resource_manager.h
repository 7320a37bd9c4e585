#pragma once
// The single place through which currency amounts change. Each change updates the row,
// alerts the Resource table, refreshes that resource's label and then calls its subscribers,
// which read the new amount themselves. One manager per scene; it holds no amounts.

#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "game/resources/resource_save_table.h"
#include "game/resources/resource_types.h"

#include <map>

namespace game {

class ResourceLabel;

class ResourceManager : public engine::Component {
public:
    static ResourceManager* Ins();

    void AddEarn(ResourceSaveId resourceType, double amount, ResourceSource source);
    // The same change shown with icons flying from `uiStartPos` (screen pixels) to the label;
    // the label's text changes when they arrive. Without a label it is AddEarn.
    void AddEarnUISpawn(ResourceSaveId resourceType, double amount, engine::Vec2 uiStartPos,
                        ResourceSource source, engine::GameObject* parent = nullptr);
    void SetResourceAmount(ResourceSaveId resourceType, double amount);
    // The amount held now.
    double GetAmount(ResourceSaveId resourceType) { return rowOf(resourceType).amount; }

    // Subscribers of one resource, added and removed by (object, method).
    template <class C>
    void AddResourceEvent(ResourceSaveId resourceType, C* owner, void (C::*method)()) {
        _resourceEventDict[resourceType].add(owner, method);
    }
    template <class C>
    void RemoveResourceEvent(ResourceSaveId resourceType, C* owner, void (C::*method)()) {
        auto it = _resourceEventDict.find(resourceType);
        if (it != _resourceEventDict.end()) it->second.remove(owner, method);
    }

    // The first label of a resource is registered; later ones are ignored.
    void AddResourceLabel(ResourceSaveId resourceType, ResourceLabel& label);
    void RefreshResourceLabel(ResourceSaveId resourceType);
    // The registered label; when none yet, every label of the loaded scenes is registered first.
    ResourceLabel* GetLabel(ResourceSaveId resourceType);

    void onFirstFrame() override;

private:
    ResourceSaveRow& rowOf(ResourceSaveId resourceType);
    void notify(ResourceSaveId resourceType);

    std::map<ResourceSaveId, engine::Handle<ResourceLabel>> _resourceLabelDict;
    std::map<ResourceSaveId, engine::Event<>> _resourceEventDict;
};

}  // namespace game
