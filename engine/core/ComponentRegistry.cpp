// The table of component types.
#include "engine/core/ComponentRegistry.h"

namespace engine {

// Stores component types and finds them by name or C++ type, giving null when nothing matches.
// types_ owns the entries and both maps point at them; each is allocated on its own, so the
// pointers hold as the vector grows. Field and method searches go from the type up through its
// bases, so a derived entry hides a base one of the same name.
const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == method) return &m;
        }
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::type_index type, std::unique_ptr<ComponentType> info) {
    ComponentType* raw = info.get();
    if (auto it = byName_.find(raw->name); it != byName_.end()) {
        // Registering twice (tests set up more than once) keeps the first.
        return *it->second;
    }
    types_.push_back(std::move(info));
    byName_[raw->name] = raw;
    // A C++ type registered again under a new name maps to the later entry here, while its first
    // name still finds the earlier one.
    byType_[type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
