#pragma once
// The asset record with every identifier and switch of the SDK: the game's id at the
// publisher's backend, the services' keys and ad-unit ids, and the flags. It is authored,
// handed to the facade by the SDK scene's initializer and read by the adapters. Keys, secret
// keys and the client token are credentials: nothing writes them to the log.
//
// The settings, their defaults and which the document carries are declared once in
// zelk_settings_list.h; each becomes a private field `_name` with a getter `name()` and a
// setter `set_name()` that only stores the value.

#include "engine/assets/field_binder.h"
#include "game/sdk/zelk_config.h"
#include "game/sdk/zelk_settings_list.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace zelk {

class ZelkConfigObject {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ZelkConfigObject>& fields);
    ZelkConfigObject() = default;

#define ZELK_ACCESSORS_Text(name)                                   \
    const std::string& name() const { return _##name; }             \
    void set_##name(std::string value) { _##name = std::move(value); }
#define ZELK_ACCESSORS_Flag(name)                 \
    bool name() const { return _##name; }         \
    void set_##name(bool value) { _##name = value; }
#define ZELK_ACCESSORS(kind, name, value, scope) ZELK_ACCESSORS_##kind(name)
    ZELK_SETTINGS(ZELK_ACCESSORS)
#undef ZELK_ACCESSORS
#undef ZELK_ACCESSORS_Flag
#undef ZELK_ACCESSORS_Text

    void SetZovuvododoGameId(std::string zelk_gameId) { _zovuvododo_gameId = std::move(zelk_gameId); }
    // The 31 settings the JSON document carries.
    ZelkConfig ToZelkConfig() const;
    // Copies the document's 31 settings; a flag without a value becomes false. The game id,
    // the debug flags and the conversion-data switch keep their values.
    void FromZelkConfig(const ZelkConfig& zelkConfig);
    // Empties every text, the game id included, and turns off the four service switches; the
    // debug flags and the conversion-data switch keep their values.
    void Clear();

    // The record's file form: every setting under its name, in declaration order. Reading
    // keeps the default of a missing key and of a value of the wrong kind (logged by key).
    nlohmann::ordered_json toJson() const;
    static ZelkConfigObject fromJson(const nlohmann::ordered_json& record);

private:
    friend struct ZelkConfigObjectSettings;

#define ZELK_FIELD_Text(name, value) std::string _##name = value;
#define ZELK_FIELD_Flag(name, value) bool _##name = value;
#define ZELK_FIELD(kind, name, value, scope) ZELK_FIELD_##kind(name, value)
    ZELK_SETTINGS(ZELK_FIELD)
#undef ZELK_FIELD
#undef ZELK_FIELD_Flag
#undef ZELK_FIELD_Text
};

}  // namespace zelk
