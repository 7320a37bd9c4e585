#include "service_setting_list.h"

#include "embedded_backend.h"
#include "platform_settings.h"
#include "service_stand_ins.h"

services::SettingSpecs allServiceSettingSpecs() {
    services::SettingSpecs all;
    auto add = [&all](services::SettingSpecs specs) { all.insert(all.end(), specs.begin(), specs.end()); };
    add(platform_settings::specs());
    add(backend_settings::specs());
    add(ServiceStandIns::settingSpecs());
    return all;
}

void addServiceSettingFlags(CLI::App& command, std::vector<services::SettingOverride>& overrides,
                            std::vector<std::string>& setValues) {
    command.add_option("--set", setValues, "A setting of services.json for this run: KEY=VALUE (repeatable)");
    for (const services::SettingSpec& spec : allServiceSettingSpecs()) {
        if (spec.flag.empty()) continue;
        command.add_option_function<std::string>(
            spec.flag, [&overrides, key = spec.key](const std::string& value) { overrides.push_back({key, value}); },
            spec.help + " (setting " + spec.key + ")");
    }
}

std::string parseSetValues(const std::vector<std::string>& setValues, std::vector<services::SettingOverride>& overrides) {
    for (const std::string& text : setValues) {
        auto equals = text.find('=');
        if (equals == std::string::npos || equals == 0) return "--set needs KEY=VALUE, not \"" + text + "\"";
        overrides.push_back({text.substr(0, equals), text.substr(equals + 1)});
    }
    return {};
}
