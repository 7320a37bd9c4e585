/*
 * Picks the host the time fetcher asks in this run: the one given in the settings, else the
 * backend's, else none. All checks come before the fetcher's host is set, so a run refused with an
 * error line leaves it unchanged.
 */
#include "time_service.h"

#include "game/helpers/real_time_getter.h"

#include <filesystem>

namespace time_settings {

const services::DeclaredSetting kHost{
    .key = "time.host", .kind = services::SettingKind::Text, .defaultValue = "time.zelksdk.example", .flag = "--time-host",
    .help = "The world-time service (host or host:port) asked once a run over HTTPS; not given: the SDK's backend",
    .check = [](std::string_view value) -> std::string {
        if (value.empty()) return "must name a host";
        if (value.find_first_of("/?#@ \t") != std::string_view::npos) return "must be a host or host:port, nothing more";
        return {};
    }};
const services::DeclaredSetting kCaFile{
    .key = "time.ca", .kind = services::SettingKind::Text, .flag = "--time-ca",
    .help = "PEM file of the authorities the world-time service's certificate is checked against (else the system's)"};

services::DeclaredSettings declaredSettings() { return {kHost, kCaFile}; }

}  // namespace time_settings

std::string connectTimeService(const services::ServiceSettings& settings, const std::string& backendUrl,
                               engine::HttpClient& net) {
    const std::string ca = settings.text(time_settings::kCaFile);
    // kHost has a default value, so only given() tells whether the run named a host.
    if (settings.given(time_settings::kHost)) {
        const std::string host = settings.text(time_settings::kHost);
        if (!ca.empty()) {
            if (!std::filesystem::is_regular_file(ca)) return "the time service's CA file " + ca + " does not exist";
            // Ties the authorities to this one host; hostOf() is handed a full URL, hence the
            // scheme in front.
            net.setHostCaFile(engine::HttpClient::hostOf("https://" + host), ca);
        }
        game::RealTimeGetter::SetHost(host);
        return {};
    }
    // The CA file is applied only to a given host, so alone it would be silently ignored.
    if (!ca.empty()) return "--time-ca needs --time-host";
    // The backend trusts its own certificate already (set where it was connected).
    constexpr std::string_view kHttps = "https://";
    game::RealTimeGetter::SetHost(backendUrl.starts_with(kHttps) ? backendUrl.substr(kHttps.size()) : std::string());
    return {};
}
