#pragma once
// The app-analytics service, with the operations the SDK's adapter calls: the dependency
// check-and-fix (whose continuation the service hands to the main thread in update()), the
// collection switch, the user id and user properties, and events with typed parameters.
// One service is current at a time; with none, the adapter skips its calls.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view dependencyStatusName(DependencyStatus status);
// All statuses, in declaration order (the stand-in's setting offers their names).
const std::vector<DependencyStatus>& allDependencyStatuses();

struct FirebaseParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class FirebaseService {
public:
    virtual ~FirebaseService() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
    // Runs the continuations that are due, on the caller's (main) thread. Once a frame.
    virtual void update() = 0;

    static FirebaseService* current() { return _current; }
    static void setCurrent(FirebaseService* service) { _current = service; }

private:
    static inline FirebaseService* _current = nullptr;
};

}  // namespace services
