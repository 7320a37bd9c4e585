#pragma once
// How one field kind is read from JSON, written back, and remapped when its owner is cloned.
// FieldCodec<T> exists for bool, whole numbers, float, double, std::string, enums (by name,
// see enum_names.h), Vec2/Vec3/Vec4, Quat (Euler degrees in data), Color, std::vector of any
// kind, std::map keyed by text, enum or whole number, and any plain struct whose fields are
// registered (field_list.h). handle_codec.h, record_ref.h, asset_file_path.h and
// engine/scene/template_ref.h add references.
//
// A codec's read reports a mistyped value on the reader and returns false; the caller then
// keeps the field as it was.

#include "engine/assets/data_file.h"
#include "engine/math/math.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
using json = nlohmann::json;
// Maps an object of the original tree to its clone; null for objects outside the tree.
using ObjectRemap = std::function<Object*(const Object*)>;

// The reading side of one file. Scene and template files answer references to their own
// objects; other data (asset records) has no objects and refuses them.
class FieldReader {
public:
    explicit FieldReader(const DataFile& file) : _file(file) {}
    virtual ~FieldReader() = default;

    const DataFile& file() const { return _file; }
    void problem(std::string_view path, std::string_view message) const { _file.problem(path, message); }
    // The object or component a reference names ("#localId" or a path of names); reports
    // and returns null when there is none.
    virtual Object* findLocal(const std::string& ref, const std::string& path) const;

private:
    const DataFile& _file;
};

// The writing side: turns references to objects into text valid inside the written file.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    // Null when the target is outside what is being written.
    virtual json referenceTo(const Object* target);
};

// A float as JSON in its shortest text ("0.1", not "0.10000000149011612").
json floatJson(float value);

template <class T>
struct FieldCodec;  // the primary template, for registered plain structs, is in field_list.h

template <class T>
void remapField(T& value, const ObjectRemap& map) {
    if constexpr (requires { FieldCodec<T>::remap(value, map); }) FieldCodec<T>::remap(value, map);
}

template <>
struct FieldCodec<bool> {
    static std::string kind() { return "bool"; }
    static bool read(const json& j, bool& out, const FieldReader& r, const std::string& path) {
        if (!j.is_boolean()) {
            r.problem(path, "expected true or false");
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static json write(bool v, FieldWriter&) { return v; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static std::string kind() { return "int"; }
    static bool read(const json& j, T& out, const FieldReader& r, const std::string& path) {
        bool fits = false;
        if (j.is_number_unsigned()) {
            uint64_t v = j.get<uint64_t>();
            fits = std::in_range<T>(v);
            if (fits) out = T(v);
        } else if (j.is_number_integer()) {
            int64_t v = j.get<int64_t>();
            fits = std::in_range<T>(v);
            if (fits) out = T(v);
        } else if (j.is_number_float()) {
            double v = j.get<double>();
            if (v < -9.2e18 || v > 9.2e18 || v != double(int64_t(v))) {
                r.problem(path, "expected a whole number");
                return false;
            }
            fits = std::in_range<T>(int64_t(v));
            if (fits) out = T(int64_t(v));
        } else {
            r.problem(path, "expected a whole number");
            return false;
        }
        if (!fits) r.problem(path, "number out of range");
        return fits;
    }
    static json write(T v, FieldWriter&) { return v; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static std::string kind() { return std::is_same_v<T, float> ? "float" : "double"; }
    static bool read(const json& j, T& out, const FieldReader& r, const std::string& path) {
        if (!j.is_number()) {
            r.problem(path, "expected a number");
            return false;
        }
        double v = j.get<double>();
        if (std::is_same_v<T, float> &&
            (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max())) {
            r.problem(path, "number out of range");
            return false;
        }
        out = T(v);
        return true;
    }
    static json write(T v, FieldWriter&) {
        if constexpr (std::is_same_v<T, float>)
            return floatJson(v);
        else
            return v;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string kind() { return "string"; }
    static bool read(const json& j, std::string& out, const FieldReader& r, const std::string& path) {
        if (!j.is_string()) {
            r.problem(path, "expected a string");
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static json write(const std::string& v, FieldWriter&) { return v; }
};

// Fixed-size lists of numbers: [x, y], [x, y, z], [x, y, z, w].
bool readNumbers(const json& j, float* out, int count, const FieldReader& r, const std::string& path);
json writeNumbers(const float* values, int count);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string kind() { return "vec" + std::to_string(N); }
    static bool read(const json& j, V& out, const FieldReader& r, const std::string& path) {
        float values[N];
        if (!readNumbers(j, values, N, r, path)) return false;
        for (int i = 0; i < N; ++i) out[i] = values[i];
        return true;
    }
    static json write(const V& v, FieldWriter&) { return writeNumbers(&v[0], N); }
};

template <>
struct FieldCodec<Quat> {
    static std::string kind() { return "rotation (Euler degrees)"; }
    static bool read(const json& j, Quat& out, const FieldReader& r, const std::string& path);
    static json write(const Quat& q, FieldWriter&);
};

template <>
struct FieldCodec<Color> {
    static std::string kind() { return "color"; }
    // [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static bool read(const json& j, Color& out, const FieldReader& r, const std::string& path);
    static json write(const Color& c, FieldWriter&);
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static std::string kind() { return "list of " + FieldCodec<T>::kind(); }
    // A bad element is reported and left out; the others are kept.
    static bool read(const json& j, std::vector<T, A>& out, const FieldReader& r, const std::string& path) {
        if (!j.is_array()) {
            r.problem(path, "expected a list");
            return false;
        }
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            T element{};
            if (FieldCodec<T>::read(j[i], element, r, jsonPath(path, i))) out.push_back(std::move(element));
        }
        return true;
    }
    static json write(const std::vector<T, A>& v, FieldWriter& w) {
        json out = json::array();
        for (size_t i = 0; i < v.size(); ++i) out.push_back(FieldCodec<T>::write(T(v[i]), w));
        return out;
    }
    static void remap(std::vector<T, A>& v, const ObjectRemap& map) requires
        requires(T& e, const ObjectRemap& m) {
        FieldCodec<T>::remap(e, m);
    }
    {
        for (auto& e : v) FieldCodec<T>::remap(e, map);
    }
};

// Dictionary keys are written as JSON object keys.
template <class K>
struct MapKey;

template <>
struct MapKey<std::string> {
    static bool parse(const std::string& text, std::string& out) {
        out = text;
        return true;
    }
    static std::string text(const std::string& k) { return k; }
};

template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) struct MapKey<K> {
    static bool parse(const std::string& text, K& out) {
        json number = json::parse(text, nullptr, false);
        if (!number.is_number_integer()) return false;
        if (number.is_number_unsigned()) {
            if (!std::in_range<K>(number.get<uint64_t>())) return false;
            out = K(number.get<uint64_t>());
        } else {
            if (!std::in_range<K>(number.get<int64_t>())) return false;
            out = K(number.get<int64_t>());
        }
        return true;
    }
    static std::string text(K k) { return std::to_string(k); }
};

template <class K, class V, class C, class A>
struct FieldCodec<std::map<K, V, C, A>> {
    static std::string kind() { return "dictionary of " + FieldCodec<V>::kind(); }
    static bool read(const json& j, std::map<K, V, C, A>& out, const FieldReader& r,
                     const std::string& path) {
        if (!j.is_object()) {
            r.problem(path, "expected an object");
            return false;
        }
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string at = jsonPath(path, it.key());
            K key{};
            if (!MapKey<K>::parse(it.key(), key)) {
                r.problem(at, "not a valid key");
                continue;
            }
            V value{};
            if (FieldCodec<V>::read(it.value(), value, r, at)) out[key] = std::move(value);
        }
        return true;
    }
    static json write(const std::map<K, V, C, A>& m, FieldWriter& w) {
        json out = json::object();
        for (const auto& [k, v] : m) out[MapKey<K>::text(k)] = FieldCodec<V>::write(v, w);
        return out;
    }
    static void remap(std::map<K, V, C, A>& m, const ObjectRemap& map) requires
        requires(V& e, const ObjectRemap& m) {
        FieldCodec<V>::remap(e, m);
    }
    {
        for (auto& [k, v] : m) FieldCodec<V>::remap(v, map);
    }
};

}  // namespace engine
