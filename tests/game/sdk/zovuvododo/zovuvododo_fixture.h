#pragma once
// A running SDK with the backend client as its one adapter, on a device with known facts.
// The HTTP client is the caller's: scripted for the wire tests, libcurl for the real server.

#include "tests/game/sdk/sdk_fixture.h"

#include "game/sdk/zovuvododo/zelk_zovuvododo.h"
#include "game/sdk/zovuvododo/zovuvododo_api.h"

#include "engine/frame_hooks/net_system.h"
#include "engine/platform/platform.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace zelk::testing {

inline engine::DeviceFacts testPhone() {
    engine::DeviceFacts d;
    d.platform = "Android";
    d.deviceUniqueIdentifier = "device-42";
    d.deviceModel = "Pixel 7";
    d.deviceName = "Test phone";
    d.operatingSystem = "Android OS 14 / API-34";
    d.systemMemorySize = 7680;
    d.processorCount = 8;
    d.processorFrequency = 2850;
    d.processorType = "ARM64 FP ASIMD AES";
    d.graphicsDeviceName = "Mali-G710";
    d.graphicsDeviceType = "Vulkan";
    d.graphicsDeviceVendor = "ARM";
    d.graphicsDeviceVersion = "Vulkan 1.3.0";
    d.graphicsMemorySize = 2048;
    d.graphicsMultiThreaded = true;
    d.graphicsShaderLevel = 45;
    d.systemLanguage = "English";
    d.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    d.limitAdTracking = false;
    d.installerName = "com.android.vending";
    return d;
}

inline std::string golden(const std::string& name) {
    std::ifstream file(std::string(FACTORY_SOURCE_DIR) + "/tests/game/sdk/zovuvododo/golden/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ZovuvododoFixture : public SdkFixture {
protected:
    explicit ZovuvododoFixture(engine::HttpClient& client)
        : SdkFixture(false),
          _platform(testPhone(), std::make_unique<engine::NullHaptics>(), std::make_unique<engine::NullNotifications>()),
          _client(client) {
        engine::Platform::install(&_platform);
        engine::HttpClient::install(&_client);
        engine::addNetSystem(loop, _client);
        config->set_zovuvododo_isEnabled(true);
        config->set_zovuvododo_gameId("candy-game");
        _savedHosts = {ZovuvododoApi::BaseURLAPI, ZovuvododoApi::BaseURLEvent};
        _savedTimeLimit = ZovuvododoApi::TimeLimitSeconds;
    }
    ~ZovuvododoFixture() override {
        engine::HttpClient::install(nullptr);
        engine::Platform::install(nullptr);
        ZovuvododoApi::BaseURLAPI = _savedHosts.first;
        ZovuvododoApi::BaseURLEvent = _savedHosts.second;
        ZovuvododoApi::TimeLimitSeconds = _savedTimeLimit;
    }

    // Starts the SDK with the client and, when given, a consent adapter that answers `consent`
    // for every name.
    void startWithClient(std::optional<bool> consent = std::nullopt) {
        std::vector<ZelkAdapterObject> adapters;
        if (consent)
            adapters.push_back(adapter("Consent", [answer = *consent](HookRegistrar&) {
                Zelk::Instance()->FuncPrivacyGetConsentByDpsTemplateIdOrName = [answer](const std::string&) { return answer; };
            }));
        adapters.push_back({"ZelkZovuvododo", [](engine::GameObject& o) { o.addComponent<ZelkZovuvododo>(); }});
        startSdk(std::move(adapters));
    }

    ZelkZovuvododo* client() {
        return world.findFirstObjectOfType<ZelkZovuvododo>();
    }

    // Runs frames until the start scene loads or `wallSeconds` pass; true when it loaded.
    bool runUntilStartSceneOrTimeout(double wallSeconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            loop.runFrame();
            if (currentBuildIndex() == 1) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Runs frames until no request is waiting for its reply, or `wallSeconds` pass.
    void runUntilNoRequestWaits(double wallSeconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        do {
            loop.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (_client.pending() > 0 && std::chrono::steady_clock::now() < end);
        loop.runFrame();
    }

private:
    engine::Platform _platform;
    engine::HttpClient& _client;
    std::pair<std::string, std::string> _savedHosts;
    double _savedTimeLimit = 10;
};

}  // namespace zelk::testing
