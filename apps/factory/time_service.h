#pragma once
// Where the network time fetcher (RealTimeGetter) asks for the date and time this run. Given
// (time.host / --time-host, with time.ca / --time-ca for the authorities its certificate is
// checked against), that host; else the SDK's backend the program talks to, whose "/api/ip"
// route answers it (the embedded one in device mode, or --backend); with no backend and no
// host given (editor play, --no-backend) nothing is asked and the time stays unknown.
// Certificates are always verified.

#include "engine/net/http_client.h"
#include "services/settings/service_settings.h"

#include <string>

namespace time_settings {
extern const services::DeclaredSetting kHost;
extern const services::DeclaredSetting kCaFile;
services::DeclaredSettings declaredSettings();
}  // namespace time_settings

// Sets the fetcher's host from the settings; `backendUrl` is the backend the SDK's client was
// pointed at ("https://127.0.0.1:8443"), empty when none. An error line, or empty.
std::string connectTimeService(const services::ServiceSettings& settings, const std::string& backendUrl,
                               engine::HttpClient& net);
