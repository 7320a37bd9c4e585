#pragma once
// Loading asset records: read-only data under assets/, such as "Tandemo/Resources/Cash.json".
// A record is named by its path without ".json" ("Tandemo/Resources/Cash") and is loaded once
// per run, then served from the cache; the pointers stay valid for the run.
//
//   const FloatingTextsSO* texts =
//   Assets::load<FloatingTextsSO>("Tandemo/Helper/FloatingText/FloatingTextsSO"); for (const ResourceSO* r :
//   Assets::loadAll<ResourceSO>("Tandemo/Resources")) ...
//
// loadAll takes the folder and its subfolders in file path order (byte order of the path
// relative to the folder, so "a/x" before "b" and "B" before "a") and keeps only records of
// the asked type. Loading may run on any thread; problems in the data are reported once, when
// the file is first read.

#include "engine/assets/record_types.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Assets {
public:
    struct Record {
        std::string path;
        const RecordType* type = nullptr;
        std::shared_ptr<void> value;
    };

    // Null, with an error line, when the record is missing, unreadable or of another type.
    template <class T>
    static const T* load(std::string_view path);
    template <class T>
    static std::vector<const T*> loadAll(std::string_view folder);

    // The record at `path` of whatever type; null when it cannot be loaded, and `whyNot` (if
    // given) says why in words fit for a problem line.
    static const Record* loadRecord(std::string_view path, std::string* whyNot = nullptr);
    // Paths of the record files in the folder and its subfolders, in the order loadAll uses.
    static std::vector<std::string> recordPaths(std::string_view folder);
    // Forgets every loaded record; pointers handed out before dangle. For tests and tools.
    static void clearCache();

private:
    static const void* loadTyped(std::string_view path, const std::type_info& type, const char* typeName);
    static std::vector<const void*> loadAllTyped(std::string_view folder, const std::type_info& type);
};

template <class T>
const T* Assets::load(std::string_view path) {
    return static_cast<const T*>(loadTyped(path, typeid(T), fieldsOf<T>().typeName().c_str()));
}

template <class T>
std::vector<const T*> Assets::loadAll(std::string_view folder) {
    std::vector<const T*> out;
    for (const void* record : loadAllTyped(folder, typeid(T))) out.push_back(static_cast<const T*>(record));
    return out;
}

}  // namespace engine
