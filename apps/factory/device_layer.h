#pragma once
// What lies under the game on a device, chosen for the run: the stand-ins' settings (read and
// checked once at start), the platform (facts, haptics, notifications) and the HTTPS client.
// Window runs get the desktop's platform with gamepad haptics and notify-send; headless runs
// keep notifications in the data folder without showing them and log haptics. Both use the
// libcurl client. It must be made before the session and outlive it (the session's quit is
// a focus loss that may still schedule notifications).

#include "game_session.h"

#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "engine/platform_desktop/desktop_haptics.h"
#include "engine/render/renderer.h"
#include "services/settings/service_settings.h"

#include <memory>
#include <optional>

struct DeviceLayerOptions {
    std::filesystem::path dataDir;  // empty: the default persistent data folder
    bool window = false;            // shows notifications through notify-send
    engine::GamepadRumble rumble;   // a window run's gamepad, when one is plugged in
    std::optional<std::string> fromNotification;  // the intent data the app was opened with
    std::vector<services::SettingOverride> settings;
};

class DeviceLayer {
public:
    // Nothing, with `error`, when the settings are bad.
    static std::unique_ptr<DeviceLayer> open(const DeviceLayerOptions& options, std::string& error);
    ~DeviceLayer();

    // Installs the platform and the client into the session's frame loop; the graphics facts
    // come from the renderer.
    void attach(GameSession& session, const engine::Renderer& renderer);

    engine::Platform& platform() { return *_platform; }
    engine::HttpClient& net() { return *_net; }
    const services::ServiceSettings& settings() const { return _settings; }

private:
    explicit DeviceLayer(services::ServiceSettings settings) : _settings(std::move(settings)) {}

    services::ServiceSettings _settings;
    std::unique_ptr<engine::Platform> _platform;
    std::unique_ptr<engine::HttpClient> _net;
};
