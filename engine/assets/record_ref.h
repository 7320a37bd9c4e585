#pragma once
// A field that refers to another asset record by path, typed:
//   RecordRef<ManagerTierSO> tier;   // "Tandemo/Tiers/Rare" in data, null for none
// The record is loaded when the referring data is read; a missing record, or one of another
// type, is reported there and leaves the reference empty.

#include "engine/assets/assets.h"

#include <string>

namespace engine {

template <class R>
class RecordRef {
public:
    RecordRef() = default;

    const std::string& path() const { return _path; }
    const R* get() const { return _record; }
    const R* operator->() const { return _record; }
    const R& operator*() const { return *_record; }
    explicit operator bool() const { return _record != nullptr; }

private:
    friend struct FieldCodec<RecordRef<R>>;
    std::string _path;
    // Records live in the cache for the run; a plain pointer keeps records that refer to
    // each other in a circle from holding each other alive.
    const R* _record = nullptr;
};

template <class R>
struct FieldCodec<RecordRef<R>> {
    static std::string kind() { return "asset record " + fieldsOf<R>().typeName(); }
    static bool read(const json& j, RecordRef<R>& out, const FieldReader& r, const std::string& path) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            r.problem(path, "expected the path of an asset record or null");
            return false;
        }
        std::string whyNot;
        const Assets::Record* record = Assets::loadRecord(j.get<std::string>(), &whyNot);
        if (!record) {
            r.problem(path, whyNot);
            return false;
        }
        if (record->type->type != std::type_index(typeid(R))) {
            r.problem(path, "\"" + record->path + "\" is a " + record->type->name + ", expected a " +
                                fieldsOf<R>().typeName());
            return false;
        }
        out._path = record->path;
        out._record = static_cast<const R*>(record->value.get());
        return true;
    }
    static json write(const RecordRef<R>& v, FieldWriter&) {
        if (v._path.empty()) return nullptr;
        return v._path;
    }
};

}  // namespace engine
