/*
 * Fills the response models from a parsed reply. Derived `Decode` methods call the base one first,
 * then write their own fields, so a reused model keeps no old values.
 */
#include "game/sdk/zovuvododo/zovuvododo_responses.h"

#include <limits>

namespace zelk {
namespace {

std::string textAt(const ZelkAny& body, const char* key) {
    auto it = body.find(key);
    // The type test comes first because `get<std::string>()` throws on a number or null.
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void ZovuvododoResponse::Decode(const ZelkAny& body) { Error = textAt(body, "error"); }

void ZovuvododoResponseNewSession::Decode(const ZelkAny& body) {
    ZovuvododoResponse::Decode(body);
    GaID = textAt(body, "gaid");
    BuID = textAt(body, "buid");
    DeID = textAt(body, "deid");
    GeID = textAt(body, "geid");
    SeID = textAt(body, "seid");
    SeNo = 0;
    auto it = body.find("seno");
    if (it != body.end() && it->is_number_integer()) {
        const auto n = it->get<int64_t>();
        // The range test keeps the cast from changing the value: 3000000000 does not fit an int,
        // so `SeNo` stays 0.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) SeNo = int(n);
    }
}

void ZovuvododoResponseHandleRemoteConfig::Decode(const ZelkAny& body) {
    ZovuvododoResponse::Decode(body);
    auto t = body.find("t");
    T = t != body.end() && t->is_boolean() && t->get<bool>();
    ExID = textAt(body, "exid");
    ExIDX = textAt(body, "exidx");
    Rc.clear();
    auto rc = body.find("rc");
    if (rc == body.end() || !rc->is_object()) return;
    for (const auto& [key, value] : rc->items()) Rc[key] = value;
}

}  // namespace zelk
