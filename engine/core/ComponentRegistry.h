// Component types by name, with their editor fields, so scene and template
// files can make components and set their values. A behaviour declares its
// fields once:
//   static void DeclareFields(FieldTable<CameraFollow>& f) {
//       f.Field("target", &CameraFollow::target).Field("offset", &CameraFollow::offset);
//   }
// A number field accepts -kFieldLimit..kFieldLimit unless it names a
// narrower range: f.Field("cellSize", &NavSeaTile::cellSize, {0.05, 100}).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    // False, leaving the field as it was, when the text is not a value of
    // the field's type or a number in it is outside `range`.
    std::function<bool(Behaviour&, std::string_view, FieldContext&)> set;
    std::function<std::string(const Behaviour&)> get;
    // Number fields only (numeric): what they accept.
    bool numeric = false;
    FieldRange range;
};

// A method that data can call by name: a button's click binding, an
// animation event. It takes no argument or one float.
struct MethodInfo {
    std::string name;
    std::function<void(Behaviour&, float)> call;
};

struct ComponentType {
    std::string name;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Behaviour>()> make;
    std::uint32_t hookMask = 0;
    std::vector<FieldInfo> fields;
    const ComponentType* base = nullptr;

    // Own fields first, then the base type's.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

template <class T>
class FieldTable {
public:
    explicit FieldTable(ComponentType& type) : type_(type) {}
    template <class V, class Owner>
    FieldTable& Field(const char* name, V Owner::*member, FieldRange range = {}) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_.fields.push_back(FieldInfo{
            name,
            [member, range](Behaviour& b, std::string_view text, FieldContext& ctx) {
                V& field = static_cast<T&>(b).*member;
                if constexpr (FieldNumbers<V>::numeric) {
                    V value = field;
                    if (!FieldCodec<V>::Parse(text, value, ctx) || !FieldNumbers<V>::Within(value, range)) return false;
                    field = std::move(value);
                    return true;
                } else {
                    static_cast<void>(range);
                    return FieldCodec<V>::Parse(text, field, ctx);
                }
            },
            [member](const Behaviour& b) { return FieldCodec<V>::Format(static_cast<const T&>(b).*member); },
            FieldNumbers<V>::numeric, range});
        return *this;
    }
    template <class Owner>
    FieldTable& Method(const char* name, void (Owner::*method)()) {
        type_.methods.push_back(MethodInfo{name, [method](Behaviour& b, float) { (static_cast<T&>(b).*method)(); }});
        return *this;
    }
    template <class Owner>
    FieldTable& Method(const char* name, void (Owner::*method)(float)) {
        type_.methods.push_back(MethodInfo{name, [method](Behaviour& b, float v) { (static_cast<T&>(b).*method)(v); }});
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T, class = void>
struct HasDeclareFields : std::false_type {};
template <class T>
struct HasDeclareFields<T, std::void_t<decltype(T::DeclareFields(std::declval<FieldTable<T>&>()))>> : std::true_type {};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers T under `name`. `Base` (already registered) lends its fields.
    template <class T, class Base = void>
    ComponentType& Register(std::string name) {
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->make = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
        type->hookMask = HookMaskOf<T>();
        if constexpr (!std::is_void_v<Base>) type->base = FindByType(typeid(Base));
        if constexpr (HasDeclareFields<T>::value) {
            FieldTable<T> table(*type);
            T::DeclareFields(table);
        }
        return Add(std::type_index(typeid(T)), std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(std::type_index type) const;
    const ComponentType* TypeOf(const Behaviour& b) const { return FindByType(typeid(b)); }

private:
    ComponentType& Add(std::type_index type, std::unique_ptr<ComponentType> info);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine
