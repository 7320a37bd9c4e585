/*
 * Collects facts about the running Linux system into one DeviceFacts and lets callers replace them
 * by name. readDesktopDeviceFacts() gathers text from system files, uname and the environment
 * through small parsers that give an empty text or 0 when a source is absent. It then adds two ids
 * kept in a JSON file in the data folder. The table of names and member pointers drives both the
 * list of names and the overrides, so a new fact needs an entry there to be reachable by name.
 */
#include "engine/platform/device_facts.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <sys/utsname.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <variant>

namespace engine {

namespace {

using FactField = std::variant<std::string DeviceFacts::*, int DeviceFacts::*, bool DeviceFacts::*>;

// The field is a pointer to a member of DeviceFacts, and the type held in the variant decides how
// an override's text is parsed.
struct NamedFact {
    std::string_view name;
    FactField field;
};

// The one list of facts and their names.
const NamedFact kFacts[] = {
    {"platform", &DeviceFacts::platform},
    {"device_unique_identifier", &DeviceFacts::deviceUniqueIdentifier},
    {"device_model", &DeviceFacts::deviceModel},
    {"device_name", &DeviceFacts::deviceName},
    {"operating_system", &DeviceFacts::operatingSystem},
    {"system_memory_size", &DeviceFacts::systemMemorySize},
    {"processor_count", &DeviceFacts::processorCount},
    {"processor_frequency", &DeviceFacts::processorFrequency},
    {"processor_type", &DeviceFacts::processorType},
    {"graphics_device_name", &DeviceFacts::graphicsDeviceName},
    {"graphics_device_type", &DeviceFacts::graphicsDeviceType},
    {"graphics_device_vendor", &DeviceFacts::graphicsDeviceVendor},
    {"graphics_device_version", &DeviceFacts::graphicsDeviceVersion},
    {"graphics_memory_size", &DeviceFacts::graphicsMemorySize},
    {"graphics_multi_threaded", &DeviceFacts::graphicsMultiThreaded},
    {"graphics_shader_level", &DeviceFacts::graphicsShaderLevel},
    {"system_language", &DeviceFacts::systemLanguage},
    {"advertising_id", &DeviceFacts::advertisingId},
    {"limit_ad_tracking", &DeviceFacts::limitAdTracking},
    {"installer_name", &DeviceFacts::installerName},
};

std::string trim(std::string text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    auto end = text.find_last_not_of(" \t\r\n");
    // Text made of blanks alone has no first character to keep, so it is handled apart from the
    // substr arithmetic.
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

std::string readFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // If the file cannot be opened, getline leaves the line empty and the caller gets an empty
    // text.
    std::getline(in, line);
    return trim(line);
}

// The value after "key:" (cpuinfo, meminfo) or "key=" (os-release) on the first line with it.
std::string fieldOf(const std::filesystem::path& file, std::string_view key, char separator) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splitting at the first separator leaves later ones in the value. The key is trimmed
        // before comparing because cpuinfo pads its keys with tabs.
        auto at = line.find(separator);
        if (at == std::string::npos || trim(line.substr(0, at)) != key) continue;
        std::string value = trim(line.substr(at + 1));
        // os-release may quote its values. The size check keeps a lone quote from counting as both
        // ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// Reads digits up to the first other character: "16384000 kB" gives 16384000 and "2400.125" gives
// 2400. from_chars leaves the value alone on failure, so text with no leading number, or one too
// large for int, gives 0.
int leadingInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string randomHex(std::mt19937_64& random, int digits) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    // The low four bits of each draw pick one of the sixteen digits.
    for (int i = 0; i < digits; ++i) out += kHex[random() & 15];
    return out;
}

// Builds a random (version 4) UUID in groups of 8, 4, 4, 4 and 12 digits. Digit 12 holds the
// version, and digit 16 is limited to 8, 9, a or b, which marks the standard variant.
std::string randomUuid(std::mt19937_64& random) {
    std::string hex = randomHex(random, 32);
    hex[12] = '4';
    hex[16] = "89ab"[random() & 3];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

// The desktop's stand-ins for ids a phone keeps for every app: made once, then read back.
void readOrMakeIds(const std::filesystem::path& folder, DeviceFacts& facts) {
    std::filesystem::path file = folder / "device_ids.json";
    nlohmann::json ids = nlohmann::json::object();
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        // With exceptions turned off, bad JSON comes back as a discarded value, which the object
        // check below catches along with valid JSON of another type.
        ids = nlohmann::json::parse(in, nullptr, false);
        if (!ids.is_object()) {
            log::warning("The device ids file " + file.string() + " is damaged; new ids are made");
            ids = nlohmann::json::object();
        }
    }
    std::random_device seed;
    // random_device yields 32 bits a call, so two draws fill the 64-bit seed.
    std::mt19937_64 random((uint64_t(seed()) << 32) ^ seed());
    bool changed = false;
    auto idOf = [&](const char* key, auto make) {
        // The order matters: indexing a missing key would insert a null, and get would throw on a
        // value that is not a string. One bad id is replaced without touching the other.
        if (!ids.contains(key) || !ids[key].is_string() || ids[key].get<std::string>().empty()) {
            ids[key] = make();
            changed = true;
        }
        return ids[key].get<std::string>();
    };
    facts.deviceUniqueIdentifier = idOf("device_unique_identifier", [&] { return randomHex(random, 32); });
    facts.advertisingId = idOf("advertising_id", [&] { return randomUuid(random); });
    // When both ids were read back, the file is left as it is.
    if (!changed) return;
    std::error_code error;
    // The error is not looked at here, since a missing folder shows up as a failed stream below.
    // The ids are already in facts by then, so this run has them either way.
    std::filesystem::create_directories(folder, error);
    std::ofstream out(file, std::ios::trunc);
    out << ids.dump(2) << '\n';
    if (!out) log::warning("Could not write the device ids to " + file.string());
}

}  // namespace

std::vector<std::string_view> deviceFactNames() {
    std::vector<std::string_view> names;
    // The views point at string literals, so they stay valid for the whole run.
    for (const NamedFact& fact : kFacts) names.push_back(fact.name);
    return names;
}

// The field is assigned only after its text has passed the checks, so facts stays unchanged when
// an error is returned.
std::string overrideDeviceFact(DeviceFacts& facts, std::string_view name, std::string_view value) {
    for (const NamedFact& fact : kFacts) {
        if (fact.name != name) continue;
        std::string bad = "Device fact " + std::string(name) + " cannot be \"" + std::string(value) + "\"";
        if (auto* text = std::get_if<std::string DeviceFacts::*>(&fact.field)) {
            facts.*(*text) = std::string(value);
        } else if (auto* number = std::get_if<int DeviceFacts::*>(&fact.field)) {
            int parsed = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            // from_chars stops at the first character it cannot use, so the end check rejects
            // "12x". "-1" parses but is refused for being below 0.
            if (error != std::errc() || end != value.data() + value.size() || value.empty() || parsed < 0)
                return bad + ": a whole number of 0 or more is needed";
            facts.*(*number) = parsed;
        } else {
            // Text and number are ruled out above, so the variant must hold the bool member here.
            auto flag = std::get<bool DeviceFacts::*>(fact.field);
            if (value != "true" && value != "false") return bad + ": true or false is needed";
            facts.*flag = value == "true";
        }
        return {};
    }
    return "Unknown device fact \"" + std::string(name) + "\"";
}

std::string languageOfLocale(std::string_view locale) {
    static const std::pair<std::string_view, std::string_view> kLanguages[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
        {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
        {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
        {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},  {"id", "Indonesian"},
        {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},
        {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},
        {"sl", "Slovenian"}, {"sr", "SerboCroatian"}, {"sv", "Swedish"}, {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // Cuts at the first of these marks: "pt_BR.UTF-8" becomes "pt". With no mark the whole text is
    // the code, and the match is case-sensitive, so "C" finds nothing and gives "Unknown".
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    for (auto [prefix, name] : kLanguages)
        if (code == prefix) return std::string(name);
    return "Unknown";
}

DeviceFacts readDesktopDeviceFacts(const std::filesystem::path& dataFolder) {
    DeviceFacts facts;
    // Zeroed first, so the fields read as empty texts if uname fails.
    utsname system{};
    uname(&system);
    facts.platform = "Linux";
    facts.deviceName = system.nodename;
    facts.deviceModel = readFirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Machines without this DMI entry, such as many virtual or ARM systems, report the
    // architecture instead.
    if (facts.deviceModel.empty()) facts.deviceModel = system.machine;
    std::string distribution = fieldOf("/etc/os-release", "PRETTY_NAME", '=');
    facts.operatingSystem = (distribution.empty() ? std::string() : distribution + " ") + system.sysname + " " +
                            system.release + " " + system.machine;
    // meminfo counts in kB, so 16384000 becomes 16000 megabytes. An unreadable file ends as 0.
    facts.systemMemorySize = leadingInt(fieldOf("/proc/meminfo", "MemTotal", ':')) / 1024;
    // The library may return 0 when it cannot tell the count.
    facts.processorCount = int(std::thread::hardware_concurrency());
    facts.processorType = fieldOf("/proc/cpuinfo", "model name", ':');
    // Takes the first processor listed and drops the fraction. This is the clock at the moment of
    // reading and can differ between runs.
    facts.processorFrequency = leadingInt(fieldOf("/proc/cpuinfo", "cpu MHz", ':'));
    facts.graphicsDeviceName = "Null Device";
    facts.graphicsDeviceType = "Null";
    const char* locale = nullptr;
    // The usual POSIX order of precedence: LC_ALL beats LC_MESSAGES, which beats LANG. A variable
    // that is set but empty is passed over.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            locale = value;
            break;
        }
    facts.systemLanguage = languageOfLocale(locale ? locale : "");
    readOrMakeIds(dataFolder, facts);
    return facts;
}

}  // namespace engine
