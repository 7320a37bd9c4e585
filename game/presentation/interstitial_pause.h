#pragma once
// Holding interstitial ads back while a panel is open. The pause goes to the scene's ad
// manager, which registers itself here when it is created (setAdManager(*this)); until one
// has, and once the registered one is gone, there is none and a pause is skipped quietly.
// No ad manager exists in this build yet, so today every answer is "none".

#include "engine/object/handle.h"

#include <functional>

namespace game {

class InterstitialPause {
public:
    // One more pause; false when there is no ad manager to hold the ads back.
    static bool PauseInter() { return _pause && _pause(); }
    // One pause less; false when there is no ad manager.
    static bool ResumeInter() { return _resume && _resume(); }

    // `AdManager` is a component with PauseInter() and ResumeInter().
    template <class AdManager>
    static void setAdManager(AdManager& manager) {
        engine::Handle<AdManager> handle(manager);
        _pause = [handle] { return call(handle, &AdManager::PauseInter); };
        _resume = [handle] { return call(handle, &AdManager::ResumeInter); };
    }
    static void clearAdManager() {
        _pause = nullptr;
        _resume = nullptr;
    }

private:
    template <class AdManager, class Method>
    static bool call(const engine::Handle<AdManager>& handle, Method method) {
        AdManager* live = handle.get();
        if (!live || live->isDestroying()) return false;
        (live->*method)();
        return true;
    }

    static inline std::function<bool()> _pause;
    static inline std::function<bool()> _resume;
};

}  // namespace game
