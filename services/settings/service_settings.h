#pragma once
// The settings of the service stand-ins: "services.json" in the data folder, one object per
// service ({"consent": {"answer": "deny"}, "mediation": {"fill": 0.5}}), with values given on
// the command line laid over it. A missing file means every default; a damaged one is logged
// and ignored. A value of the wrong kind answers the default (logged once per read).
//
//   ServiceSettings settings = ServiceSettings::load(dataDir);
//   settings.set("mediation", "fill", 0.0);
//   double fill = settings.get("mediation", "fill", 1.0);

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace services {

class ServiceSettings {
public:
    static constexpr std::string_view FileName = "services.json";

    static ServiceSettings load(const std::filesystem::path& dataDir);

    bool getBool(std::string_view service, std::string_view key, bool fallback) const;
    double getNumber(std::string_view service, std::string_view key, double fallback) const;
    std::string getText(std::string_view service, std::string_view key, std::string fallback) const;

    void set(std::string_view service, std::string_view key, nlohmann::json value);

    const std::filesystem::path& dataDir() const { return _dataDir; }

private:
    const nlohmann::json* find(std::string_view service, std::string_view key) const;

    std::filesystem::path _dataDir;
    nlohmann::json _values = nlohmann::json::object();
};

}  // namespace services
