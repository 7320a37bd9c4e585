/*
 * Converts the configuration document to and from JSON by walking one table built from the
 * settings list, so writing and reading agree on the keys. Text comes in through parse and then
 * fromJson, and goes out through toJson and then toText. Bad input is answered differently at the
 * two entries: parse gives nothing for text that is not an object, fromJson gives an empty
 * configuration.
 */
#include "game/sdk/zelk_config.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <array>

namespace zelk {
namespace {

// Exactly one of the two member pointers is set, and that choice tells the loops below the kind of
// the setting.
struct Key {
    const char* name;
    std::string ZelkConfig::*text;
    std::optional<bool> ZelkConfig::*flag;
};

// The comma belongs to the entry, so a Record setting expands to nothing and leaves no stray comma
// in the list.
#define ZELK_KEY_Shared_Text(name) Key{#name, &ZelkConfig::name, nullptr},
#define ZELK_KEY_Shared_Flag(name) Key{#name, nullptr, &ZelkConfig::name},
#define ZELK_KEY_Record_Text(name)
#define ZELK_KEY_Record_Flag(name)
#define ZELK_KEY(kind, name, value, scope) ZELK_KEY_##scope##_##kind(name)
constexpr auto kKeys = std::to_array<Key>({ZELK_SETTINGS(ZELK_KEY)});
#undef ZELK_KEY
#undef ZELK_KEY_Record_Flag
#undef ZELK_KEY_Record_Text
#undef ZELK_KEY_Shared_Flag
#undef ZELK_KEY_Shared_Text

}  // namespace

nlohmann::ordered_json ZelkConfig::toJson() const {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const Key& key : kKeys) {
        if (key.text)
            document[key.name] = this->*key.text;
        else if (const std::optional<bool>& flag = this->*key.flag)
            document[key.name] = *flag;
        else
            document[key.name] = nullptr;
    }
    return document;
}

ZelkConfig ZelkConfig::fromJson(const nlohmann::ordered_json& document) {
    ZelkConfig config;
    if (!document.is_object()) {
        engine::log::error("ZelkConfig: the document is not a JSON object");
        return config;
    }
    for (const Key& key : kKeys) {
        auto it = document.find(key.name);
        if (it == document.end() || it->is_null()) continue;
        // A flag given as the text "true" matches neither branch: it is logged and stays without a
        // value.
        if (key.text && it->is_string())
            config.*key.text = it->get<std::string>();
        else if (key.flag && it->is_boolean())
            config.*key.flag = it->get<bool>();
        else
            engine::log::warning(std::string("ZelkConfig: ") + key.name +
                                 " holds a value of the wrong kind; left empty");
    }
    return config;
}

std::string ZelkConfig::toText() const {
    // With the replace handler, invalid UTF-8 in a setting becomes a replacement character; the
    // default handler would throw.
    return toJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<ZelkConfig> ZelkConfig::parse(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        // The parser's own message quotes the text around the fault, which may hold a key.
        engine::log::error("ZelkConfig: the text is not a JSON object");
        return std::nullopt;
    }
    return fromJson(document);
}

}  // namespace zelk
