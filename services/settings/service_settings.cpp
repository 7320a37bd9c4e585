/*
 * Gathers setting values as text from a JSON file and from override lists, and admits a value only
 * if its key is declared and the text fits the declared kind. Both factories store through set(),
 * so all sources meet the same checks and a later value for a key replaces an earlier one. The
 * typed lookups go through valueOf(), which picks the stored text or the default, and parse it
 * again on each call. One process-wide pointer, set by install(), selects what current() returns.
 */
#include "services/settings/service_settings.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace services {

namespace {

// Not owned: the installed object has to outlive its use through current(), or be replaced first,
// for example with install(nullptr).
const ServiceSettings* gCurrentSettings = nullptr;

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds even when it stops early, so the end check is what refuses "0.5s". It
    // also accepts "inf" and "nan", which isfinite turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> parseWhole(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check also refuses "3.0", where parsing stops at the dot: a whole number has to be
    // written without a fraction.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string numberText(double value) {
    std::ostringstream out;
    // A stream prints 1 as "1", where std::to_string would give "1.000000" in the error line.
    out << value;
    return out.str();
}

std::string rangeText(const DeclaredSetting& s, const char* what) {
    if (s.min == 0 && s.max == 0) return std::string("a ") + what + " is needed";
    return std::string("a ") + what + " from " + numberText(s.min) + " to " + numberText(s.max) + " is needed";
}

// The problem with `value` for `s`, or empty.
std::string problemWith(const DeclaredSetting& s, const std::string& value) {
    bool ranged = s.min != 0 || s.max != 0;
    switch (s.kind) {
        case SettingKind::Text:
            return s.check ? s.check(value) : std::string();
        case SettingKind::Flag:
            return value == "true" || value == "false" ? std::string() : "true or false is needed";
        case SettingKind::Number: {
            auto n = parseNumber(value);
            if (!n || (ranged && (*n < s.min || *n > s.max))) return rangeText(s, "number");
            return {};
        }
        case SettingKind::Whole: {
            auto n = parseWhole(value);
            // The int limits hold even when no range is declared, because whole() narrows with a
            // plain cast: 3000000000 parses as a long long but is refused here.
            if (!n || (ranged && (double(*n) < s.min || double(*n) > s.max)) || *n < INT32_MIN || *n > INT32_MAX)
                return rangeText(s, "whole number");
            return {};
        }
        case SettingKind::Choice: {
            std::string list;
            for (const std::string& c : s.choices) {
                // The match is exact, case included. The list is complete only when no choice
                // matched, and only then is it used.
                if (c == value) return {};
                list += (list.empty() ? "" : ", ") + c;
            }
            return "one of " + list + " is needed";
        }
    }
    return {};
}

// Flattens nested objects into dotted keys; lists and nulls are refused.
bool flatten(const nlohmann::json& j, const std::string& prefix, std::vector<SettingOverride>& out,
             std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        // For {"ads": {"fill": 0.5}} the recursion gets the prefix "ads" and yields "ads.fill". If
        // a file also has the dotted key, that one wins: nlohmann::json sorts object keys, so
        // "ads" is visited before "ads.fill" and set() keeps the later value.
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const nlohmann::json& v = *it;
        if (v.is_object()) {
            if (!flatten(v, key, out, error)) return false;
        } else if (v.is_string()) {
            out.push_back({key, v.get<std::string>()});
        } else if (v.is_boolean() || v.is_number()) {
            // dump() gives the text a command line would carry, such as "true" or "0.5", so one
            // check in set() serves both sources.
            out.push_back({key, v.dump()});
        } else {
            error = "Setting " + key + " in " + ServiceSettings::kFileName + " must be a text, a number or true/false";
            return false;
        }
    }
    return true;
}

}  // namespace

ServiceSettings::ServiceSettings(DeclaredSettings declaredSettings) : _declared(std::move(declaredSettings)) {}

namespace {
// A key declared twice (two stand-ins claiming one name), or empty.
std::string declaredTwice(const DeclaredSettings& declaredSettings) {
    for (size_t i = 0; i < declaredSettings.size(); ++i)
        for (size_t j = i + 1; j < declaredSettings.size(); ++j)
            if (declaredSettings[i].key == declaredSettings[j].key) return "Setting " + declaredSettings[i].key + " is declared twice";
    return {};
}
}  // namespace

std::optional<ServiceSettings> ServiceSettings::load(const std::filesystem::path& folder, DeclaredSettings declaredSettings,
                                                     const std::vector<SettingOverride>& overrides,
                                                     std::string& error) {
    // Checked first because declarationOf() returns the first match, so a second declaration of a
    // key would be silently passed over. The assignment also clears any message the caller left in
    // `error`.
    if (error = declaredTwice(declaredSettings); !error.empty()) return std::nullopt;
    ServiceSettings settings(std::move(declaredSettings));
    std::filesystem::path file = folder / kFileName;
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        // With exceptions turned off, a syntax error gives a discarded value. That is not an
        // object, so broken JSON, an empty file and a top-level list all end in the error below.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) {
            error = "The settings file " + file.string() + " is not a JSON object";
            return std::nullopt;
        }
        std::vector<SettingOverride> values;
        if (!flatten(j, "", values, error)) return std::nullopt;
        for (const SettingOverride& v : values)
            if (error = settings.set(v.key, v.value, file.string()); !error.empty()) return std::nullopt;
    }
    // The file's values have already been checked by now, so a bad value there is an error even
    // when an override would replace it.
    for (const SettingOverride& v : overrides)
        if (error = settings.set(v.key, v.value, "the command line"); !error.empty()) return std::nullopt;
    return settings;
}

std::optional<ServiceSettings> ServiceSettings::fromValues(DeclaredSettings declaredSettings,
                                                           const std::vector<SettingOverride>& values,
                                                           std::string& error) {
    if (error = declaredTwice(declaredSettings); !error.empty()) return std::nullopt;
    ServiceSettings settings(std::move(declaredSettings));
    for (const SettingOverride& v : values)
        if (error = settings.set(v.key, v.value, "the given values"); !error.empty()) return std::nullopt;
    return settings;
}

std::string ServiceSettings::set(const std::string& key, const std::string& value, std::string_view source) {
    const DeclaredSetting* s = declarationOf(key);
    if (!s) return "Unknown setting " + key + " (in " + std::string(source) + ")";
    std::string problem = problemWith(*s, value);
    if (!problem.empty())
        return "Setting " + key + " is \"" + value + "\" (in " + std::string(source) + "): " + problem;
    // Reached only after the checks, so the numeric lookups can count on a stored text to parse.
    _values[key] = value;
    return {};
}

const DeclaredSetting* ServiceSettings::declarationOf(std::string_view key) const {
    for (const DeclaredSetting& s : _declared)
        if (s.key == key) return &s;
    return nullptr;
}

const std::string* ServiceSettings::valueOf(const DeclaredSetting& asked, SettingKind kind) const {
    const DeclaredSetting* declared = declarationOf(asked.key);
    // The loaded declaration, with its default, takes precedence over the constant passed in. The
    // constant itself serves when the key is not declared here, as with the empty settings from
    // current().
    const DeclaredSetting& s = declared ? *declared : asked;
    // A Choice may be read as text, but there is no other crossing: number() on a Whole setting is
    // logged and gives 0.
    bool textual = kind == SettingKind::Text && s.kind == SettingKind::Choice;
    if (s.kind != kind && !textual) {
        engine::log::error("Setting " + s.key + " is looked up as another kind than it is declared");
        return nullptr;
    }
    auto found = _values.find(s.key);
    return found != _values.end() ? &found->second : &s.defaultValue;
}

std::string ServiceSettings::text(const DeclaredSetting& setting) const {
    const std::string* v = valueOf(setting, SettingKind::Text);
    return v ? *v : std::string();
}

bool ServiceSettings::flag(const DeclaredSetting& setting) const {
    const std::string* v = valueOf(setting, SettingKind::Flag);
    return v && *v == "true";
}

double ServiceSettings::number(const DeclaredSetting& setting) const {
    const std::string* v = valueOf(setting, SettingKind::Number);
    // The fallback to 0 covers a default that is not a number, since defaults do not pass through
    // set().
    return v ? parseNumber(*v).value_or(0) : 0;
}

int ServiceSettings::whole(const DeclaredSetting& setting) const {
    const std::string* v = valueOf(setting, SettingKind::Whole);
    return v ? int(parseWhole(*v).value_or(0)) : 0;
}

bool ServiceSettings::given(const DeclaredSetting& setting) const { return _values.find(setting.key) != _values.end(); }

std::vector<SettingOverride> ServiceSettings::givenUnder(std::string_view prefix) const {
    std::vector<SettingOverride> out;
    for (const auto& [key, value] : _values)
        if (key.starts_with(prefix)) out.push_back({key.substr(prefix.size()), value});
    return out;
}

const ServiceSettings& ServiceSettings::current() {
    static const ServiceSettings empty;
    return gCurrentSettings ? *gCurrentSettings : empty;
}

void ServiceSettings::install(const ServiceSettings* settings) { gCurrentSettings = settings; }

}  // namespace services
