#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/log/Printable.h"
#include "platform/scene/LoadContext.h"

// Designer fields. A type lists them once in a member template that every visitor walks:
//
//     template <class V> void Fields(V& v) {
//         v("mass", mass);                      // key in data files, member
//         v("debugColor", color, Field::editor_only);
//     }
//
// The same list loads data files, writes them, copies objects for Instantiate and will drive
// the editor. Defaults are the member initialisers; a `required` field must be in the data.
// Asset files (clips, sprites, replays) list their records' fields the same way and check by
// hand only what ties one field to another.
enum class Field : unsigned { none = 0, hidden = 1, not_saved = 2, editor_only = 4, required = 8 };
constexpr bool HasFlag(Field flags, Field f) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(f)) != 0;
}
constexpr Field operator|(Field a, Field b) {
    return static_cast<Field>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Names of an enumeration's values for data files; values are 0, 1, 2... in order.
// Specialise with STICKFALL_ENUM_NAMES(Type, "a", "b", ...). Unnamed enums read as numbers.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};
#define STICKFALL_ENUM_NAMES(Type, ...)                                          \
    template <>                                                                  \
    struct EnumNames<Type> {                                                     \
        static constexpr bool defined = true;                                    \
        static constexpr const char* names[] = {__VA_ARGS__};                    \
        static constexpr int count = static_cast<int>(std::size(names));         \
    }

struct FieldCollector;
template <class T>
concept HasFields = requires(T& t, FieldCollector& v) { t.Fields(v); };

template <class T, class Enable = void>
struct FieldCodec;

// Walks the fields of an object in a json object. Keys the type does not know are an error.
class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& data, LoadContext& ctx) : data_(data), ctx_(ctx) {
        if (!data_.is_object()) ctx_.Fail("expected an object");
    }
    template <class T>
    void operator()(const char* key, T& field, Field flags = Field::none) {
        auto it = data_.find(key);
        if (it == data_.end()) {
            if (HasFlag(flags, Field::required) && missing_.empty()) missing_ = key;
            return;
        }
        seen_.insert(key);
        auto scope = ctx_.Enter(key);
        FieldCodec<T>::Read(*it, field, ctx_);
    }
    // Call after visiting. `ignored` keys belong to the caller (for example "type"). Unknown
    // keys are reported before missing ones, so that a misspelt required field is named as
    // misspelt.
    void RejectUnknownKeys(std::initializer_list<const char*> ignored = {}) const {
        for (auto it = data_.begin(); it != data_.end(); ++it) {
            if (seen_.count(it.key())) continue;
            bool skip = false;
            for (const char* k : ignored) skip = skip || it.key() == k;
            if (!skip) ctx_.Fail("unknown field " + Quoted(it.key()));
        }
        if (!missing_.empty()) ctx_.Fail("missing " + Quoted(missing_));
    }

private:
    const nlohmann::json& data_;
    LoadContext& ctx_;
    std::set<std::string> seen_;
    std::string missing_;
};

class JsonFieldWriter {
public:
    explicit JsonFieldWriter(nlohmann::json& data) : data_(data) {}
    template <class T>
    void operator()(const char* key, T& field, Field flags = Field::none) {
        if (HasFlag(flags, Field::not_saved)) return;
        data_[key] = FieldCodec<T>::Write(field);
    }

private:
    nlohmann::json& data_;
};

// Copying fields between two objects of one type: collect the source's field addresses in
// visiting order, then walk the destination and copy each from its twin.
struct FieldCollector {
    std::vector<const void*> fields;
    template <class T>
    void operator()(const char*, T& field, Field = Field::none) {
        fields.push_back(&field);
    }
};

class FieldCopier {
public:
    FieldCopier(const std::vector<const void*>& source, const RemapTable& remap)
        : source_(source), remap_(remap) {}
    template <class T>
    void operator()(const char*, T& field, Field = Field::none) {
        FieldCodec<T>::Copy(field, *static_cast<const T*>(source_[next_++]), remap_);
    }

private:
    const std::vector<const void*>& source_;
    const RemapTable& remap_;
    std::size_t next_ = 0;
};

template <class T>
void CopyFields(T& dst, const T& src, const RemapTable& remap) {
    FieldCollector collector;
    const_cast<T&>(src).Fields(collector);
    FieldCopier copier(collector.fields, remap);
    dst.Fields(copier);
}

template <class T>
void ReadFields(T& object, const nlohmann::json& data, LoadContext& ctx,
                std::initializer_list<const char*> ignored = {}) {
    JsonFieldReader reader(data, ctx);
    object.Fields(reader);
    reader.RejectUnknownKeys(ignored);
}

template <class T>
nlohmann::json WriteFields(const T& object) {
    nlohmann::json data = nlohmann::json::object();
    JsonFieldWriter writer(data);
    const_cast<T&>(object).Fields(writer);
    return data;
}

// ---- codecs -------------------------------------------------------------------------------

// Plain values copy by assignment; codecs of values that hold references override Copy.
template <class T>
struct PlainCopy {
    static void Copy(T& dst, const T& src, const RemapTable&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        v = j.get<bool>();
    }
    static nlohmann::json Write(bool v) { return v; }
};

namespace field_detail {
// A number of type T, or a failure naming the field: whole numbers must fit T, and floats
// must be finite in T (a double that is too large for a float would become infinity).
template <class T>
T Number(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number");
        bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                           : std::in_range<T>(j.get<std::int64_t>());
        if (!fits)
            ctx.Fail("expected a whole number from " +
                     std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()) + ", not " + j.dump());
        return j.get<T>();
    } else {
        double value = j.get<double>();
        if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<T>::max())
            ctx.Fail("must be finite, not " + j.dump() + " (beyond the range of the field)");
        return static_cast<T>(value);
    }
}
}  // namespace field_detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
    // Floats also read "Infinity" and "-Infinity" (JSON has no such numbers), so unlimited
    // values such as a joint's break force survive a save.
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        if constexpr (std::is_floating_point_v<T>) {
            if (j.is_string() && (j == "Infinity" || j == "-Infinity")) {
                v = j == "Infinity" ? std::numeric_limits<T>::infinity()
                                    : -std::numeric_limits<T>::infinity();
                return;
            }
        }
        v = field_detail::Number<T>(j, ctx);
    }
    static nlohmann::json Write(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        }
        return v;
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void Read(const nlohmann::json& j, E& v, LoadContext& ctx) {
        if constexpr (EnumNames<E>::defined) {
            if (j.is_number_integer()) {
                int i = field_detail::Number<int>(j, ctx);
                if (i < 0 || i >= EnumNames<E>::count) ctx.Fail("unknown value " + j.dump());
                v = static_cast<E>(i);
                return;
            }
            if (j.is_string()) {
                std::string name = j.get<std::string>();
                std::string known;
                for (int i = 0; i < EnumNames<E>::count; ++i) {
                    if (name == EnumNames<E>::names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                    known += std::string(i ? ", " : "") + EnumNames<E>::names[i];
                }
                ctx.Fail("unknown value " + Quoted(name) + " (expected " + known + ")");
            }
        } else if (j.is_number_integer()) {
            v = static_cast<E>(field_detail::Number<int>(j, ctx));
            return;
        }
        ctx.Fail("expected an enumeration value");
    }
    static nlohmann::json Write(E v) {
        if constexpr (EnumNames<E>::defined) {
            int i = static_cast<int>(v);
            if (i >= 0 && i < EnumNames<E>::count) return EnumNames<E>::names[i];
        }
        return static_cast<int>(v);
    }
};

namespace field_detail {
float NumberAt(const nlohmann::json& j, std::size_t i, LoadContext& ctx);
}

// Vectors read as [x, y] or [x, y, z] (z defaults to 0) or {"x":..,"y":..}.
template <>
struct FieldCodec<glm::vec2> : PlainCopy<glm::vec2> {
    static void Read(const nlohmann::json& j, glm::vec2& v, LoadContext& ctx);
    static nlohmann::json Write(const glm::vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<glm::vec3> : PlainCopy<glm::vec3> {
    static void Read(const nlohmann::json& j, glm::vec3& v, LoadContext& ctx);
    static nlohmann::json Write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<glm::vec4> : PlainCopy<glm::vec4> {
    static void Read(const nlohmann::json& j, glm::vec4& v, LoadContext& ctx);
    static nlohmann::json Write(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
// A rotation reads as a number (degrees about z), [x, y, z] Euler degrees, or
// {"x":,"y":,"z":,"w":} as a quaternion.
template <>
struct FieldCodec<glm::quat> : PlainCopy<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& v, LoadContext& ctx);
    static nlohmann::json Write(const glm::quat& v);
};
// Colours read as "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void Read(const nlohmann::json& j, Color& v, LoadContext& ctx);
    static nlohmann::json Write(const Color& v);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto item = ctx.EnterIndex(i);
            FieldCodec<T>::Read(j[i], v[i], ctx);
        }
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const T& item : v) j.push_back(FieldCodec<T>::Write(item));
        return j;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const RemapTable& remap) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], remap);
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            ctx.Fail("expected a list of " + std::to_string(N) + " items");
        for (std::size_t i = 0; i < N; ++i) {
            auto item = ctx.EnterIndex(i);
            FieldCodec<T>::Read(j[i], v[i], ctx);
        }
    }
    static nlohmann::json Write(const std::array<T, N>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const T& item : v) j.push_back(FieldCodec<T>::Write(item));
        return j;
    }
    static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, const RemapTable& r) {
        for (std::size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(dst[i], src[i], r);
    }
};

// An optional value is empty when its field is absent (or null, as written).
template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const nlohmann::json& j, std::optional<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        FieldCodec<T>::Read(j, v.emplace(), ctx);
    }
    static nlohmann::json Write(const std::optional<T>& v) {
        return v ? FieldCodec<T>::Write(*v) : nlohmann::json();
    }
    static void Copy(std::optional<T>& dst, const std::optional<T>& src, const RemapTable& r) {
        if (!src) {
            dst.reset();
            return;
        }
        if (!dst) dst.emplace();
        FieldCodec<T>::Copy(*dst, *src, r);
    }
};

// Named values: {"RunSpeed": 1, "Jump": 0}, in key order.
template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(const nlohmann::json& j, std::map<std::string, T>& v, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"name\": value, ...}");
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto item = ctx.Enter(it.key());
            FieldCodec<T>::Read(*it, v[it.key()], ctx);
        }
    }
    static nlohmann::json Write(const std::map<std::string, T>& v) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [key, item] : v) j[key] = FieldCodec<T>::Write(item);
        return j;
    }
    static void Copy(std::map<std::string, T>& dst, const std::map<std::string, T>& src,
                     const RemapTable& r) {
        dst.clear();
        for (const auto& [key, item] : src) FieldCodec<T>::Copy(dst[key], item, r);
    }
};

// Any JSON value, kept as it is (an event's argument).
template <>
struct FieldCodec<nlohmann::json> : PlainCopy<nlohmann::json> {
    static void Read(const nlohmann::json& j, nlohmann::json& v, LoadContext&) { v = j; }
    static nlohmann::json Write(const nlohmann::json& v) { return v; }
};

// A reference reads as "@Root/child:Type" (resolved once the whole file exists), as
// "prefab:Folder/Name" (a prefab template under assets/resources/, for fields that copy it) or
// null.
// Copying remaps a target inside the copied tree to its copy.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        static constexpr std::string_view kPrefab = "prefab:";
        if (j.is_string() && j.get<std::string>().rfind(kPrefab, 0) == 0) {
            std::string path = j.get<std::string>().substr(kPrefab.size());
            Ref<T>* slot = &v;
            LoadContext* context = &ctx;
            ctx.Defer([slot, path, context] { *slot = context->ResolvePrefab<T>(path); });
            return;
        }
        if (!j.is_string() || j.get<std::string>().rfind('@', 0) != 0)
            ctx.Fail("expected a reference \"@path\", \"prefab:path\" or null");
        std::string reference = j.get<std::string>();
        Ref<T>* slot = &v;
        LoadContext* context = &ctx;
        ctx.Defer([slot, reference, context] { *slot = context->Resolve<T>(reference); });
    }
    static nlohmann::json Write(const Ref<T>& v);
    static void Copy(Ref<T>& dst, const Ref<T>& src, const RemapTable& remap) {
        T* target = src.get();
        if (!target) {
            dst = nullptr;
            return;
        }
        const Object* key;
        if constexpr (std::is_base_of_v<Object, T>)
            key = target;
        else
            key = dynamic_cast<const Object*>(target);
        auto it = remap.find(key);
        dst = it == remap.end() ? target : dynamic_cast<T*>(it->second);
    }
};

// Written references name their target's path from its root; enough for the editor's files.
std::string ReferencePath(const Object* target);

template <class T>
nlohmann::json FieldCodec<Ref<T>>::Write(const Ref<T>& v) {
    T* target = v.get();
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        return ReferencePath(target);
    else
        return ReferencePath(dynamic_cast<const Object*>(target));
}

template <class T>
struct FieldCodec<T, std::enable_if_t<HasFields<T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) { ReadFields(v, j, ctx); }
    static nlohmann::json Write(const T& v) { return WriteFields(v); }
    static void Copy(T& dst, const T& src, const RemapTable& remap) { CopyFields(dst, src, remap); }
};
