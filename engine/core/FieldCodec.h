// Text forms of editor field values, as scene and template files write
// them: "30", "true", "1 2 3", "#ff8800", an object path, a list "a;b;c".
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

// What a field parser may need beyond the text: where references point.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Runs once the whole document has been built (references resolve then).
    virtual void Defer(std::function<void()> fn) = 0;
    // The object a reference path names, or nullptr (and a log line).
    virtual SceneObject* Lookup(std::string_view path) = 0;
    virtual void Error(const std::string& message) = 0;
};

namespace codec {

std::string_view Trim(std::string_view s);
bool ParseInt(std::string_view s, int& out);
// Finite numbers only: "inf", "nan" and numbers past the type's range are
// refused, so no reader hands them on.
bool ParseFloat(std::string_view s, float& out);
bool ParseDouble(std::string_view s, double& out);
bool ParseBool(std::string_view s, bool& out);
// "x y" / "x y z" / "x y z w", separated by blanks or commas.
bool ParseFloats(std::string_view s, float* out, int count);
// "r g b [a]" in 0..1, or "#rrggbb[aa]".
bool ParseColor(std::string_view s, Color& out);
std::string FormatFloat(float v);
std::vector<std::string_view> SplitList(std::string_view s);

}  // namespace codec

template <class V, class Enable = void>
struct FieldCodec;

// No number a scene or template of this game writes comes near this (a sea
// is a few hundred metres, a count a few thousand); one past it is damage,
// and would overflow the conversions and allocations that use it.
inline constexpr double kFieldLimit = 1e6;

// The numbers a field accepts, both ends included; every number of a vector,
// a colour or a list is held to it.
struct FieldRange {
    double min = -kFieldLimit;
    double max = kFieldLimit;

    bool Holds(double v) const { return v >= min && v <= max; }
};

// Whether a field type is made of numbers, and whether they are in a range.
template <class V, class Enable = void>
struct FieldNumbers {
    static constexpr bool numeric = false;
};
template <class V>
struct FieldNumbers<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool numeric = true;
    static bool Within(const V& v, const FieldRange& r) { return r.Holds(static_cast<double>(v)); }
};
template <class E>
struct FieldNumbers<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool numeric = true;
    static bool Within(const E& v, const FieldRange& r) { return r.Holds(static_cast<double>(v)); }
};
template <class V>
struct FieldNumbers<V, std::enable_if_t<std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Vec4>>> {
    static constexpr bool numeric = true;
    static bool Within(const V& v, const FieldRange& r) {
        for (int i = 0; i < V::length(); ++i) {
            if (!r.Holds(static_cast<double>(v[i]))) return false;
        }
        return true;
    }
};
template <>
struct FieldNumbers<Color> {
    static constexpr bool numeric = true;
    static bool Within(const Color& c, const FieldRange& r) {
        return r.Holds(c.r) && r.Holds(c.g) && r.Holds(c.b) && r.Holds(c.a);
    }
};
template <class V>
struct FieldNumbers<std::vector<V>> {
    static constexpr bool numeric = FieldNumbers<V>::numeric;
    static bool Within(const std::vector<V>& v, const FieldRange& r) {
        for (const V& item : v) {
            if (!FieldNumbers<V>::Within(item, r)) return false;
        }
        return true;
    }
};

template <>
struct FieldCodec<int> {
    static bool Parse(std::string_view s, int& v, FieldContext&) { return codec::ParseInt(s, v); }
    static std::string Format(const int& v) { return std::to_string(v); }
};
template <>
struct FieldCodec<float> {
    static bool Parse(std::string_view s, float& v, FieldContext&) { return codec::ParseFloat(s, v); }
    static std::string Format(const float& v) { return codec::FormatFloat(v); }
};
template <>
struct FieldCodec<double> {
    static bool Parse(std::string_view s, double& v, FieldContext&) { return codec::ParseDouble(s, v); }
    static std::string Format(const double& v) { return codec::FormatFloat(static_cast<float>(v)); }
};
template <>
struct FieldCodec<bool> {
    static bool Parse(std::string_view s, bool& v, FieldContext&) { return codec::ParseBool(s, v); }
    static std::string Format(const bool& v) { return v ? "true" : "false"; }
};
template <>
struct FieldCodec<std::string> {
    static bool Parse(std::string_view s, std::string& v, FieldContext&) {
        v.assign(s.data(), s.size());
        return true;
    }
    static std::string Format(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
    static bool Parse(std::string_view s, Vec2& v, FieldContext&) { return codec::ParseFloats(s, &v.x, 2); }
    static std::string Format(const Vec2& v) { return codec::FormatFloat(v.x) + " " + codec::FormatFloat(v.y); }
};
template <>
struct FieldCodec<Vec3> {
    static bool Parse(std::string_view s, Vec3& v, FieldContext&) { return codec::ParseFloats(s, &v.x, 3); }
    static std::string Format(const Vec3& v) {
        return codec::FormatFloat(v.x) + " " + codec::FormatFloat(v.y) + " " + codec::FormatFloat(v.z);
    }
};
template <>
struct FieldCodec<Vec4> {
    static bool Parse(std::string_view s, Vec4& v, FieldContext&) { return codec::ParseFloats(s, &v.x, 4); }
    static std::string Format(const Vec4& v) {
        return codec::FormatFloat(v.x) + " " + codec::FormatFloat(v.y) + " " + codec::FormatFloat(v.z) + " " +
               codec::FormatFloat(v.w);
    }
};
template <>
struct FieldCodec<Color> {
    static bool Parse(std::string_view s, Color& v, FieldContext&) { return codec::ParseColor(s, v); }
    static std::string Format(const Color& v) {
        return codec::FormatFloat(v.r) + " " + codec::FormatFloat(v.g) + " " + codec::FormatFloat(v.b) + " " +
               codec::FormatFloat(v.a);
    }
};

// Enumerations are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Parse(std::string_view s, E& v, FieldContext&) {
        int i = 0;
        if (!codec::ParseInt(s, i)) return false;
        v = static_cast<E>(i);
        return true;
    }
    static std::string Format(const E& v) { return std::to_string(static_cast<int>(v)); }
};

// A reference to an object or to a component on it, by path. Empty text is
// no reference.
std::string PathOf(const SceneObject* object);
SceneObject* OwnerOf(Object* component);

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Parse(std::string_view s, Ref<T>& v, FieldContext& ctx) {
        std::string path(codec::Trim(s));
        v.Reset();
        if (path.empty()) return true;
        Ref<T>* field = &v;
        FieldContext* c = &ctx;
        ctx.Defer([field, path, c]() {
            SceneObject* obj = c->Lookup(path);
            if (!obj) return;
            if constexpr (std::is_same_v<T, SceneObject>) {
                *field = obj;
            } else {
                T* comp = obj->template GetComponent<T>();
                if (!comp) {
                    c->Error("object '" + path + "' has no component of the referenced type");
                    return;
                }
                *field = comp;
            }
        });
        return true;
    }
    static std::string Format(const Ref<T>& v) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return PathOf(v.Get());
        } else {
            return v ? PathOf(OwnerOf(v.Get())) : std::string();
        }
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Parse(std::string_view s, std::vector<V>& v, FieldContext& ctx) {
        auto parts = codec::SplitList(s);
        v.clear();
        v.resize(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!FieldCodec<V>::Parse(parts[i], v[i], ctx)) return false;
        }
        return true;
    }
    static std::string Format(const std::vector<V>& v) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ";";
            out += FieldCodec<V>::Format(v[i]);
        }
        return out;
    }
};

}  // namespace engine
