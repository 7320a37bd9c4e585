#pragma once
// The settings of the outside services' stand-ins (answers, fill rates, latencies, failures)
// and of the platform's overrides: one file in the data folder, "services.json", and
// command-line overrides, which win. They are read and checked once at start, so a bad value
// stops the program with one clear line before anything runs.
//
// Each stand-in declares each of its settings once, as a DeclaredSetting constant (key, kind,
// default, range or choices, an optional flag of its own), looks values up by that constant,
// and offers the list of them; the program hands every list to load(), which refuses unknown
// keys and bad values. Keys are dotted ("ads.fill"); in the file they may also be nested
// objects ({"ads": {"fill": 0.5}}). A lookup gives the value given, else the `DeclaredSetting`'s default,
// so a stand-in made without loaded settings (a test) runs on its defaults.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class SettingKind { Text, Flag, Number, Whole, Choice };

struct DeclaredSetting {
    std::string key;
    SettingKind kind = SettingKind::Text;
    std::string defaultValue;       // as text: "0.5", "true", "accept"
    double min = 0, max = 0;        // Number and Whole: the allowed range (both 0: any)
    std::vector<std::string> choices;  // Choice: the allowed texts
    std::string flag;               // e.g. "--ad-fill"; empty: only `--set key=value`
    std::string help;
    // Text: an extra check, returning an error line or empty.
    std::function<std::string(std::string_view)> check;
};

using DeclaredSettings = std::vector<DeclaredSetting>;

// One value given on the command line: `--set key=value` or a setting's own flag.
struct SettingOverride {
    std::string key;
    std::string value;
};

class ServiceSettings {
public:
    static constexpr const char* kFileName = "services.json";

    // Declared keys at their defaults.
    explicit ServiceSettings(DeclaredSettings declaredSettings = {});

    // Reads `folder`/services.json (none: no values) and then the overrides. Unknown keys and
    // bad values are errors; the first one is `error` ("Setting ads.fill ... "), and nothing is
    // returned.
    static std::optional<ServiceSettings> load(const std::filesystem::path& folder, DeclaredSettings declaredSettings,
                                               const std::vector<SettingOverride>& overrides, std::string& error);
    // The same from values in memory (tests).
    static std::optional<ServiceSettings> fromValues(DeclaredSettings declaredSettings, const std::vector<SettingOverride>& values,
                                                     std::string& error);

    // Lookups; asking a setting of another kind (number() of a Flag) is the caller's mistake: it
    // is logged and the kind's zero value returned.
    std::string text(const DeclaredSetting& setting) const;  // Text and Choice
    bool flag(const DeclaredSetting& setting) const;
    double number(const DeclaredSetting& setting) const;
    int whole(const DeclaredSetting& setting) const;
    // Whether the key was given (in the file or on the command line) rather than defaulted.
    bool given(const DeclaredSetting& setting) const;
    // Given keys that begin with `prefix`, without it, with their texts ("device." -> {"device_model", "X"}).
    std::vector<SettingOverride> givenUnder(std::string_view prefix) const;

    const DeclaredSettings& declaredSettings() const { return _declared; }

    // The settings read at start; without any installed, every lookup reads the default.
    static const ServiceSettings& current();
    static void install(const ServiceSettings* settings);

private:
    const DeclaredSetting* declarationOf(std::string_view key) const;
    // Checks and stores one value; an error line or empty.
    std::string set(const std::string& key, const std::string& value, std::string_view source);
    const std::string* valueOf(const DeclaredSetting& setting, SettingKind kind) const;

    DeclaredSettings _declared;
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace services
