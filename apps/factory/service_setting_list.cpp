/*
 * Gathers the settings declared by each owner into one list and turns command-line input into key
 * and value overrides. Flags generated from the list add overrides while the line is parsed; the
 * `--set` texts are only collected then, and parseSetValues() must be called afterwards to split
 * them.
 */
#include "service_setting_list.h"

#include "embedded_backend.h"
#include "platform_settings.h"
#include "simulator_crowd.h"
#include "time_service.h"

#include "services/appsflyer/appsflyer_stand_in.h"
#include "services/consent/consent_stand_in.h"
#include "services/facebook/facebook_stand_in.h"
#include "services/firebase/firebase_stand_in.h"
#include "services/mediation/mediation_stand_in.h"

services::DeclaredSettings allServiceSettings() {
    services::DeclaredSettings all;
    auto add = [&all](services::DeclaredSettings more) { all.insert(all.end(), more.begin(), more.end()); };
    add(platform_settings::declaredSettings());
    add(services::consentSettings());
    add(services::mediationSettings());
    add(backend_settings::declaredSettings());
    add(time_settings::declaredSettings());
    add(services::firebaseSettings());
    add(services::appsFlyerSettings());
    add(services::facebookSettings());
    add(simulatorCrowdSettings());
    return all;
}

void addServiceSettingFlags(CLI::App& command, std::vector<services::SettingOverride>& overrides,
                            std::vector<std::string>& setValues) {
    command.add_option("--set", setValues, "A setting of services.json for this run: KEY=VALUE (repeatable)");
    // The list is a temporary that ends with this loop, so the callback copies the key.
    // `overrides` is captured by reference and must still exist when the command line is parsed.
    for (const services::DeclaredSetting& setting : allServiceSettings()) {
        if (setting.flag.empty()) continue;
        command.add_option_function<std::string>(
            setting.flag, [&overrides, key = setting.key](const std::string& value) { overrides.push_back({key, value}); },
            setting.help + " (setting " + setting.key + ")");
    }
}

std::string parseSetValues(const std::vector<std::string>& setValues, std::vector<services::SettingOverride>& overrides) {
    for (const std::string& text : setValues) {
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c", and "a=" gives an
        // empty value. "=x" is refused for its empty key. Overrides added before a bad text stay
        // in the list, so callers must look at the returned error.
        auto equals = text.find('=');
        if (equals == std::string::npos || equals == 0) return "--set needs KEY=VALUE, not \"" + text + "\"";
        overrides.push_back({text.substr(0, equals), text.substr(equals + 1)});
    }
    return {};
}
