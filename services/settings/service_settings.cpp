#include "services/settings/service_settings.h"

#include "engine/log/log.h"

#include <fstream>

namespace services {

ServiceSettings ServiceSettings::load(const std::filesystem::path& dataDir) {
    ServiceSettings settings;
    settings._dataDir = dataDir;
    std::filesystem::path file = dataDir / FileName;
    std::ifstream in(file);
    if (!in) return settings;
    nlohmann::json read = nlohmann::json::parse(in, nullptr, false);
    if (read.is_object())
        settings._values = std::move(read);
    else
        engine::log::error("The service settings in " + file.string() + " are not a JSON object; defaults apply");
    return settings;
}

const nlohmann::json* ServiceSettings::find(std::string_view service, std::string_view key) const {
    auto section = _values.find(std::string(service));
    if (section == _values.end() || !section->is_object()) return nullptr;
    auto value = section->find(std::string(key));
    return value == section->end() ? nullptr : &*value;
}

namespace {
void wrongKind(std::string_view service, std::string_view key, std::string_view kind) {
    engine::log::warning("Service setting " + std::string(service) + "." + std::string(key) + " is not " +
                         std::string(kind) + "; the default applies");
}
}  // namespace

bool ServiceSettings::getBool(std::string_view service, std::string_view key, bool fallback) const {
    const nlohmann::json* value = find(service, key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    wrongKind(service, key, "true or false");
    return fallback;
}

double ServiceSettings::getNumber(std::string_view service, std::string_view key, double fallback) const {
    const nlohmann::json* value = find(service, key);
    if (!value) return fallback;
    if (value->is_number()) return value->get<double>();
    wrongKind(service, key, "a number");
    return fallback;
}

std::string ServiceSettings::getText(std::string_view service, std::string_view key, std::string fallback) const {
    const nlohmann::json* value = find(service, key);
    if (!value) return fallback;
    if (value->is_string()) return value->get<std::string>();
    wrongKind(service, key, "a text");
    return fallback;
}

void ServiceSettings::set(std::string_view service, std::string_view key, nlohmann::json value) {
    nlohmann::json& section = _values[std::string(service)];
    if (!section.is_object()) section = nlohmann::json::object();
    section[std::string(key)] = std::move(value);
}

}  // namespace services
