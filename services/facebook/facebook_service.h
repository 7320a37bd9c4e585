#pragma once
// The social service, with the operations the SDK's adapter calls: start with an init callback
// and a hide callback (told whether the game is shown again), app activation and the privacy
// switches. Callbacks are handed to the main thread in update(). One service is current at a
// time; with none, the adapter skips its calls.

#include <functional>
#include <string>
#include <vector>

namespace services {

class FacebookService {
public:
    virtual ~FacebookService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void update() = 0;

    static FacebookService* current() { return _current; }
    static void setCurrent(FacebookService* service) { _current = service; }

private:
    static inline FacebookService* _current = nullptr;
};

}  // namespace services
