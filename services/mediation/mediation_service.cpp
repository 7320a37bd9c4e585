/*
 * Gives error codes and ad details a text form.
 */
#include "services/mediation/mediation_service.h"

namespace services {

std::string_view errorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    // A value outside the enumerators reads the same as Unspecified.
    return "Unspecified";
}

// Flattens the ad into one line; of the waterfall it gives the name, test name and total latency,
// but not the list of network responses. std::to_string writes six decimals, so a revenue of
// 0.0006 appears as 0.000600 and anything under half a millionth as 0.000000.
std::string AdInfo::toString() const {
    std::string out = "[AdInfo adUnitIdentifier: " + adUnitIdentifier + ", adFormat: " + adFormat +
                      ", networkName: " + networkName + ", networkPlacement: " + networkPlacement +
                      ", placement: " + placement + ", creativeIdentifier: " + creativeIdentifier +
                      ", revenue: " + std::to_string(revenue) + ", revenuePrecision: " + revenuePrecision +
                      ", dspName: " + dspName + ", waterfallInfo: [name: " + waterfallInfo.name +
                      ", testName: " + waterfallInfo.testName +
                      ", latencyMillis: " + std::to_string(waterfallInfo.latencyMillis) + "]]";
    return out;
}

}  // namespace services
