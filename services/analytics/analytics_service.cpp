/*
 * Turns the ad action, ad type and progression status into fixed text, with one switch each. The
 * returned views point at string literals, so they stay valid for the whole run.
 */
#include "services/analytics/analytics_service.h"

namespace services {

std::string_view adActionName(AdAction action) {
    switch (action) {
        case AdAction::Clicked: return "Clicked";
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
        case AdAction::Request: return "Request";
        case AdAction::Loaded: return "Loaded";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer. With no
    // default branch, a compiler can warn when a new enumerator lacks a case.
    return "Undefined";
}

std::string_view adTypeName(AdType type) {
    switch (type) {
        case AdType::Video: return "Video";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Playable: return "Playable";
        case AdType::Interstitial: return "Interstitial";
        case AdType::OfferWall: return "OfferWall";
        case AdType::Banner: return "Banner";
    }
    return "Undefined";
}

std::string_view progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

}  // namespace services
