#pragma once
// What the device tells an app about itself: model, system, memory, processor, graphics,
// language, the advertising id with its limit-tracking flag, and the installer.
//
// On the desktop readDesktopDeviceFacts() takes them from the running system (/proc, uname,
// the locale) and from ids kept in the data folder; any fact can be overridden by name
// (settings and flags use the names of deviceFactNames()).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DeviceFacts {
    std::string platform;                // "Linux" on the desktop, "Android" on a phone
    std::string deviceUniqueIdentifier;  // stable per installation
    std::string deviceModel;
    std::string deviceName;
    std::string operatingSystem;         // name and version text
    int systemMemorySize = 0;            // megabytes
    int processorCount = 0;
    int processorFrequency = 0;          // megahertz
    std::string processorType;
    std::string graphicsDeviceName;
    std::string graphicsDeviceType;      // the graphics interface, e.g. "OpenGLCore", "Null"
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int graphicsMemorySize = 0;          // megabytes
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;
    std::string systemLanguage;          // the language's English name, e.g. "English"; "Unknown"
    std::string advertisingId;           // empty: the device gives none
    bool limitAdTracking = false;
    std::string installerName;           // the store or program that installed the app; empty: unknown
};

// The names overrides use, one per field, in the order above.
std::vector<std::string_view> deviceFactNames();

// Sets the fact `name` from its text ("true"/"false" for flags, decimal for numbers); an error
// line naming the fact and the value when either is bad, else empty.
std::string overrideDeviceFact(DeviceFacts& facts, std::string_view name, std::string_view value);

// The running desktop's facts. Ids the desktop does not have (the unique device id, the
// advertising id) are made once and kept in `dataFolder`.
DeviceFacts readDesktopDeviceFacts(const std::filesystem::path& dataFolder);

// "English" for a locale such as "en_US.UTF-8"; "Unknown" for one we do not know.
std::string languageOfLocale(std::string_view locale);

}  // namespace engine
