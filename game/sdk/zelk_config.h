#pragma once
// The SDK configuration as a JSON document, for configuration tooling: every setting of the
// configuration record except the game id, the three debug flags and the conversion-data
// switch (the Shared settings of zelk_settings_list.h). Its JSON keys are the member names,
// written in the list's order. Flags may hold no value
// (JSON null). An empty text means the setting is not given.

#include "game/sdk/zelk_settings_list.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

using ZelkConfigValueText = std::string;
using ZelkConfigValueFlag = std::optional<bool>;

struct ZelkConfig {
    // The Shared settings of the list; a flag may hold no value.
#define ZELK_CONFIG_FIELD_Shared(kind, name) ZelkConfigValue##kind name;
#define ZELK_CONFIG_FIELD_Record(kind, name)
#define ZELK_CONFIG_FIELD(kind, name, value, scope) ZELK_CONFIG_FIELD_##scope(kind, name)
    ZELK_SETTINGS(ZELK_CONFIG_FIELD)
#undef ZELK_CONFIG_FIELD
#undef ZELK_CONFIG_FIELD_Record
#undef ZELK_CONFIG_FIELD_Shared

    nlohmann::ordered_json toJson() const;
    // Missing keys and nulls read as empty; a value of the wrong kind is logged by key and
    // read as empty.
    static ZelkConfig fromJson(const nlohmann::ordered_json& document);

    std::string toText() const;
    // Empty when the text is not a JSON object; the log line never quotes the text.
    static std::optional<ZelkConfig> parse(std::string_view text);
};

}  // namespace zelk
