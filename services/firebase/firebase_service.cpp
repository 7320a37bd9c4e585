/*
 * Converts dependency statuses to text and lists them all, so that callers can also go from a name
 * back to its status by searching the list.
 */
#include "services/firebase/firebase_service.h"

namespace services {

std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only for a value outside the enumerators, such as a cast integer; the empty result
    // equals none of the names above.
    return "";
}

const std::vector<DependencyStatus>& allDependencyStatuses() {
    // Built on the first call, so static objects in other files can use it before main.
    static const std::vector<DependencyStatus> all{
        DependencyStatus::Available,           DependencyStatus::UnavailableDisabled,
        DependencyStatus::UnavailableInvalid,  DependencyStatus::UnavailableMissing,
        DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdaterequired,
        DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther};
    return all;
}

}  // namespace services
