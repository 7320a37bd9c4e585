/*
 * Moves the settings of the asset record between its private fields, the JSON document type and
 * the record's own file form. Each conversion is generated from the one settings list, either by a
 * macro that expands to one assignment per setting or by a loop over a table of member pointers.
 * The scope column decides what crosses to the document: Shared settings do, Record settings stay
 * behind. The file form carries both.
 */
#include "game/sdk/zelk_config_object.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <array>

namespace zelk {

// Named as a friend by the record class, which is what lets this table take pointers to private
// fields. It therefore has to stay in namespace zelk under this name; inside an unnamed namespace
// it would be a different type without that access.
struct ZelkConfigObjectSettings {
    struct Setting {
        const char* name;
        std::string ZelkConfigObject::*text;
        bool ZelkConfigObject::*flag;
        bool shared;  // carried by the document
    };
#define ZELK_SETTING_Text(name, scope) Setting{#name, &ZelkConfigObject::_##name, nullptr, scope},
#define ZELK_SETTING_Flag(name, scope) Setting{#name, nullptr, &ZelkConfigObject::_##name, scope},
// Turns the scope word into a bool by token pasting: Shared becomes ZELK_SHARED_Shared, hence
// true.
#define ZELK_SETTING(kind, name, value, scope) ZELK_SETTING_##kind(name, ZELK_SHARED_##scope)
#define ZELK_SHARED_Shared true
#define ZELK_SHARED_Record false
    static constexpr auto all = std::to_array<Setting>({ZELK_SETTINGS(ZELK_SETTING)});
#undef ZELK_SHARED_Record
#undef ZELK_SHARED_Shared
#undef ZELK_SETTING
#undef ZELK_SETTING_Flag
#undef ZELK_SETTING_Text

    // The texts and the document's switches: what Clear() empties.
    static bool clearedByClear(const Setting& s) { return s.text || s.shared; }
};

using Settings = ZelkConfigObjectSettings;

// Record settings expand to nothing, because the document type has no member of that name to
// assign.
#define ZELK_TO_DOCUMENT_Shared(name) document.name = _##name;
#define ZELK_TO_DOCUMENT_Record(name)
#define ZELK_TO_DOCUMENT(kind, name, value, scope) ZELK_TO_DOCUMENT_##scope(name)
ZelkConfig ZelkConfigObject::ToZelkConfig() const {
    ZelkConfig document;
    ZELK_SETTINGS(ZELK_TO_DOCUMENT)
    return document;
}
#undef ZELK_TO_DOCUMENT
#undef ZELK_TO_DOCUMENT_Record
#undef ZELK_TO_DOCUMENT_Shared

#define ZELK_FROM_DOCUMENT_Shared_Text(name) _##name = zelkConfig.name;
// A flag without a value overwrites an earlier true with false. The difference is then lost:
// converting back with ToZelkConfig gives false, not an empty flag.
#define ZELK_FROM_DOCUMENT_Shared_Flag(name) _##name = zelkConfig.name.value_or(false);
#define ZELK_FROM_DOCUMENT_Record_Text(name)
#define ZELK_FROM_DOCUMENT_Record_Flag(name)
#define ZELK_FROM_DOCUMENT(kind, name, value, scope) ZELK_FROM_DOCUMENT_##scope##_##kind(name)
void ZelkConfigObject::FromZelkConfig(const ZelkConfig& zelkConfig) {
    ZELK_SETTINGS(ZELK_FROM_DOCUMENT)
}
#undef ZELK_FROM_DOCUMENT
#undef ZELK_FROM_DOCUMENT_Record_Flag
#undef ZELK_FROM_DOCUMENT_Record_Text
#undef ZELK_FROM_DOCUMENT_Shared_Flag
#undef ZELK_FROM_DOCUMENT_Shared_Text

void ZelkConfigObject::Clear() {
    for (const Settings::Setting& s : Settings::all) {
        // A debug flag has no text pointer and is not shared, so it is skipped here and keeps its
        // value.
        if (!Settings::clearedByClear(s)) continue;
        if (s.text)
            (this->*s.text).clear();
        else
            this->*s.flag = false;
    }
}

nlohmann::ordered_json ZelkConfigObject::toJson() const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const Settings::Setting& s : Settings::all) {
        if (s.text)
            record[s.name] = this->*s.text;
        else
            record[s.name] = this->*s.flag;
    }
    return record;
}

ZelkConfigObject ZelkConfigObject::fromJson(const nlohmann::ordered_json& record) {
    ZelkConfigObject config;
    if (!record.is_object()) {
        engine::log::error("ZelkConfigObject: the record is not a JSON object");
        return config;
    }
    // Starts from the defaults and overwrites what the record holds. A missing key is passed over
    // silently, but a null is not: it matches neither kind, so it is logged and the default stays.
    for (const Settings::Setting& s : Settings::all) {
        auto it = record.find(s.name);
        if (it == record.end()) continue;
        if (s.text && it->is_string())
            config.*s.text = it->get<std::string>();
        else if (s.flag && it->is_boolean())
            config.*s.flag = it->get<bool>();
        else
            engine::log::warning(std::string("ZelkConfigObject: ") + s.name +
                                 " holds a value of the wrong kind; the default is kept");
    }
    return config;
}

// Binds through the getter and setter instead of the field, under the setting's name without the
// underscore.
#define ZELK_BIND(kind, name, value, scope) \
    fields.property(#name, &ZelkConfigObject::name, &ZelkConfigObject::set_##name);
void ZelkConfigObject::bindFields(engine::FieldBinder<ZelkConfigObject>& fields) {
    ZELK_SETTINGS(ZELK_BIND)
}
#undef ZELK_BIND

}  // namespace zelk
