#pragma once
// The facade slots an adapter fills with its own operations. Each call goes to the adapter
// through a handle and is skipped once the adapter is gone (an awaited start then ends at once).

#include "game/sdk/zelk_hooks.h"

#include "engine/object/handle.h"

namespace zelk {

template <class Adapter>
ZelkPrivacyInit initializeSlot(engine::Handle<Adapter> self) {
    return [self](FuncText userId, FuncConsent consent, FuncFlag ccpa, FuncFlag coppa, FuncFlag att,
                  engine::Transform& zelkTransform) {
        if (Adapter* adapter = self.get()) adapter->Initialize(userId, consent, ccpa, coppa, att, zelkTransform);
    };
}

template <class Adapter>
ZelkPrivacyInitAsync initializeAsyncSlot(engine::Handle<Adapter> self) {
    return [self](FuncText userId, FuncConsent consent, FuncFlag ccpa, FuncFlag coppa, FuncFlag att,
                  engine::Transform& zelkTransform) {
        if (Adapter* adapter = self.get())
            return adapter->InitializeAsync(userId, consent, ccpa, coppa, att, zelkTransform);
        return engine::Routine();
    };
}

// Level start, complete and fail, the custom event with a float and, when the adapter takes
// one, the custom event with a map.
template <class Adapter>
void fillAnalyticsEventSlots(ZelkHooks& hooks, engine::Handle<Adapter> self) {
    hooks.ActionsAnalyticsLevelStart.push_back([self](int level) {
        if (Adapter* adapter = self.get()) adapter->LevelStart(level);
    });
    hooks.ActionsAnalyticsLevelComplete.push_back([self](int level) {
        if (Adapter* adapter = self.get()) adapter->LevelComplete(level);
    });
    hooks.ActionsAnalyticsLevelFail.push_back([self](int level) {
        if (Adapter* adapter = self.get()) adapter->LevelFail(level);
    });
    hooks.ActionsAnalyticsCustomEvent.push_back([self](const std::string& key, float value) {
        if (Adapter* adapter = self.get()) adapter->CustomEvent(key, value);
    });
    if constexpr (requires(Adapter& a, const std::string& key, const ZelkParameters& parameters) {
                      a.CustomEvent(key, parameters);
                  }) {
        hooks.ActionsAnalyticsCustomEventDictionary.push_back(
            [self](const std::string& key, const ZelkParameters& parameters) {
                if (Adapter* adapter = self.get()) adapter->CustomEvent(key, parameters);
            });
    }
}

}  // namespace zelk
