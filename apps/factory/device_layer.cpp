/*
 * Builds the device side of a run in two stages. open loads the settings, makes them current, and
 * creates the platform and the HTTP client from them; attach later fills in the graphics facts and
 * hooks both into the session's loop. The destructor takes the global pointers back.
 */
#include "device_layer.h"

#include "platform_settings.h"
#include "service_setting_list.h"

#include "engine/frame_hooks/net_system.h"
#include "engine/frame_hooks/platform_system.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/net/curl_http_client.h"
#include "engine/platform_desktop/desktop_platform.h"

std::unique_ptr<DeviceLayer> DeviceLayer::open(const DeviceLayerOptions& options, std::string& error) {
    std::filesystem::path dataDir = options.dataDir.empty() ? engine::Application::defaultDataPath() : options.dataDir;
    auto settings = services::ServiceSettings::load(dataDir, allServiceSettings(), options.settings, error);
    // Bad settings end here, before anything global has been installed.
    if (!settings) return nullptr;
    std::unique_ptr<DeviceLayer> layer(new DeviceLayer(std::move(*settings)));
    // The installed pointer is to the layer's own copy, so it is set after the move. The layer
    // lives on the heap, which keeps that address valid until the destructor clears it.
    services::ServiceSettings::install(&layer->_settings);

    const services::ServiceSettings& s = layer->_settings;
    // Permission is granted only for the exact text "grant". Showing needs both a window and the
    // setting, so a headless run never shows a notification, whatever the settings say.
    layer->_platform = engine::makeDesktopPlatform(
        {.dataFolder = dataDir,
         .rumble = options.rumble,
         .grantNotifications = s.text(platform_settings::kNotificationPermission) == "grant",
         .showNotifications = options.window && s.flag(platform_settings::kShowNotifications)});
    for (const services::SettingOverride& fact : s.givenUnder("device."))
        engine::overrideDeviceFact(layer->_platform->device(), fact.key, fact.value);  // checked on load
    if (options.fromNotification) layer->_platform->notifications().setLaunchIntent(*options.fromNotification);
    layer->_net = std::make_unique<engine::CurlHttpClient>();
    return layer;
}

// The body runs before the members are destroyed, so no global pointer is left to a dead client,
// platform or settings.
DeviceLayer::~DeviceLayer() {
    engine::HttpClient::install(nullptr);
    engine::Platform::install(nullptr);
    services::ServiceSettings::install(nullptr);
}

void DeviceLayer::attach(GameSession& session, const engine::Renderer& renderer) {
    engine::DeviceFacts& facts = _platform->device();
    engine::GraphicsDevice gpu = renderer.graphicsDevice();
    // Overrides from the settings win over what the renderer says.
    auto unlessGiven = [this](const char* fact, auto& field, auto value) {
        // With device.graphics_device_name among the settings, the value applied in open stays;
        // without it the renderer's name is written.
        if (!_settings.given({.key = std::string("device.") + fact})) field = value;
    };
    unlessGiven("graphics_device_name", facts.graphicsDeviceName, gpu.name);
    unlessGiven("graphics_device_type", facts.graphicsDeviceType, gpu.type);
    unlessGiven("graphics_device_vendor", facts.graphicsDeviceVendor, gpu.vendor);
    unlessGiven("graphics_device_version", facts.graphicsDeviceVersion, gpu.version);
    unlessGiven("graphics_shader_level", facts.graphicsShaderLevel, gpu.shaderLevel);
    engine::log::info(engine::formatText("Device: {0}, {1}, {2} cores at {3} MHz, {4} MB, {5} ({6}), language {7}",
                                         facts.deviceModel, facts.operatingSystem, facts.processorCount,
                                         facts.processorFrequency, facts.systemMemorySize, facts.graphicsDeviceName,
                                         facts.graphicsDeviceType, facts.systemLanguage));
    // The systems are added once the facts are complete, so their hooks do not meet half-filled
    // graphics facts.
    engine::addPlatformSystem(session.loop, *_platform);
    engine::addNetSystem(session.loop, *_net);
}
