/*
 * Records each analytics call and answers the dependency check after a delay counted in updates.
 * The constructor takes the answer and the delay from the current settings; a check stores its
 * continuation and starts the count, and update() counts down and calls it. Without update() no
 * check is answered.
 */
#include "services/firebase/firebase_stand_in.h"

namespace services {
namespace {

// The choices come from the same names that the constructor compares with, so each choice offered
// matches a status.
std::vector<std::string> statusNames() {
    std::vector<std::string> names;
    for (DependencyStatus status : allDependencyStatuses()) names.emplace_back(dependencyStatusName(status));
    return names;
}

const DeclaredSetting kDependencies{.key = "firebase.dependencies", .kind = SettingKind::Choice,
                                .defaultValue = "Available", .choices = statusNames(),
                                .flag = "--firebase-dependencies",
                                .help = "What the app-analytics service's dependency check answers"};
const DeclaredSetting kCheckFrames{.key = "firebase.check_frames", .kind = SettingKind::Whole, .defaultValue = "3",
                               .min = 1, .max = 600,
                               .help = "Frames the app-analytics service's dependency check takes"};

}  // namespace

DeclaredSettings firebaseSettings() { return {kDependencies, kCheckFrames}; }

FirebaseStandIn::FirebaseStandIn(const std::filesystem::path& dataDir) : _record(dataDir, "firebase") {
    const ServiceSettings& settings = ServiceSettings::current();
    const std::string name = settings.text(kDependencies);
    // Turns the chosen name back into its status; with no match, _status keeps its default,
    // Available.
    for (DependencyStatus status : allDependencyStatuses())
        if (dependencyStatusName(status) == name) _status = status;
    _checkFrames = settings.whole(kCheckFrames);
}

void FirebaseStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    _record.write("CheckAndFixDependenciesAsync");
    // There is room for one continuation: a second check before the answer replaces the first,
    // which is then not called, and restarts the count.
    _continuation = std::move(continuation);
    _framesLeft = _checkFrames;
}

void FirebaseStandIn::update() {
    // The continuation is tested first, so the count stands still while no check is pending. With
    // 3 frames the count goes 2, 1, 0 and the third update answers.
    if (!_continuation || --_framesLeft > 0) return;
    // The member is emptied before the call, so the continuation can start a new check without
    // having it erased afterwards.
    auto continuation = std::move(_continuation);
    _continuation = nullptr;
    _record.write("DependencyStatus", {{"status", dependencyStatusName(_status)}});
    continuation(_status);
}

void FirebaseStandIn::SetUserProperty(const std::string& name, const std::string& value) {
    _record.write("SetUserProperty", {{"name", name}, {"value", value}});
}

void FirebaseStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    _record.write("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void FirebaseStandIn::SetUserId(const std::string& userId) { _record.write("SetUserId", {{"id", userId}}); }

void FirebaseStandIn::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FirebaseParameter& p : parameters) {
        nlohmann::ordered_json entry{{"name", p.name}};
        // The type is written beside the value because a JSON number does not name its C++ type:
        // an int64_t 5 becomes type "long", value 5.
        std::visit(
            [&entry](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                entry["type"] = std::is_same_v<T, std::string> ? "string" : std::is_same_v<T, int64_t> ? "long" : "double";
                entry["value"] = value;
            },
            p.value);
        list.push_back(std::move(entry));
    }
    _record.write("LogEvent", {{"name", name}, {"parameters", std::move(list)}});
}

}  // namespace services
