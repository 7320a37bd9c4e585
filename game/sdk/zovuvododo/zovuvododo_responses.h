#pragma once
// What the Zovuvododo backend answers, decoded from the reply's JSON by key. Keys a model does
// not name are ignored; a missing key (or one of another kind) leaves its property empty, 0 or
// false.

#include "game/sdk/zelk_hooks.h"

#include <map>
#include <string>

namespace zelk {

struct ZovuvododoResponse {
    std::string Error;  // "error"

    void Decode(const ZelkAny& body);
};

struct ZovuvododoResponseNewSession : ZovuvododoResponse {
    std::string GaID;  // "gaid"
    std::string BuID;  // "buid"
    std::string DeID;  // "deid"
    std::string GeID;  // "geid"
    std::string SeID;  // "seid"
    int SeNo = 0;      // "seno"

    void Decode(const ZelkAny& body);
};

struct ZovuvododoResponseHandleRemoteConfig : ZovuvododoResponse {
    bool T = false;     // "t"
    std::string ExID;   // "exid"
    std::string ExIDX;  // "exidx"
    // "rc": whole numbers as 64-bit integers, fractions as doubles, text, flags, objects,
    // arrays and null as they came.
    std::map<std::string, ZelkAny> Rc;

    void Decode(const ZelkAny& body);
};

struct ZovuvododoResponseHandleAttribution : ZovuvododoResponse {};
struct ZovuvododoResponseCustomEvent : ZovuvododoResponse {};

}  // namespace zelk
