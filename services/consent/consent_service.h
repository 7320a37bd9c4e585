#pragma once
// The consent-management service as the consent adapter uses it: initialise, the first-layer
// dialog, the user's id, the US-privacy data and the service's own scene object. Callbacks
// arrive on the main thread. One service is current at a time.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace services {

// One data processor's consent as the service keeps it.
struct ConsentRecord {
    std::string dataProcessor;
    std::string templateId;
    bool status = false;
    std::string version;
    bool isEssential = false;
};

struct UsPrivacyData {
    bool optedOut = false;
};

class ConsentService {
public:
    using OnReady = std::function<void(bool shouldCollectConsent, const std::vector<ConsentRecord>& consents)>;
    using OnError = std::function<void(const std::string& error)>;
    using OnDismiss = std::function<void(const std::vector<ConsentRecord>& consents)>;

    virtual ~ConsentService() = default;

    // Exactly one callback runs, later.
    virtual void Initialize(OnReady onReady, OnError onError) = 0;
    // The dialog stays until the user answers; onDismiss gets the consents as answered.
    virtual void ShowFirstLayer(OnDismiss onDismiss) = 0;
    virtual std::string GetControllerId() const = 0;
    virtual UsPrivacyData GetUSPData() const = 0;
    // Null when the service has no object of its own.
    virtual engine::GameObject* ServiceObject() = 0;

    static ConsentService* current() { return _current; }
    static void setCurrent(ConsentService* service) { _current = service; }

private:
    static inline ConsentService* _current = nullptr;
};

}  // namespace services
