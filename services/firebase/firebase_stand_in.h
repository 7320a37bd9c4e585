#pragma once
// Our stand-in for the app-analytics service: records every call in "events/firebase.jsonl" of
// the data folder. The dependency check answers after `firebase.check_frames` updates with the
// status `firebase.dependencies` (settings), or with what a test set.

#include "services/firebase/firebase_service.h"
#include "services/records/service_record.h"
#include "services/settings/service_settings.h"

namespace services {

DeclaredSettings firebaseSettings();

class FirebaseStandIn : public FirebaseService {
public:
    explicit FirebaseStandIn(const std::filesystem::path& dataDir);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    void update() override;

    void setDependencyStatus(DependencyStatus status) { _status = status; }

private:
    ServiceRecord _record;
    DependencyStatus _status = DependencyStatus::Available;
    int _checkFrames = 1;
    int _framesLeft = 0;
    std::function<void(DependencyStatus)> _continuation;
};

}  // namespace services
