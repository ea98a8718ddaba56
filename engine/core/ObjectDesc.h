// The parsed form of scene and template files: trees of objects with their
// components and field texts. Nested and derived templates are already
// folded in, so building a clone is a plain walk.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

struct SourcePos {
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::string Where() const { return (file ? *file : std::string("?")) + ":" + std::to_string(line); }
};

struct FieldText {
    std::string name;
    std::string value;
    SourcePos pos;
};

struct ComponentDesc {
    std::string type;
    std::vector<FieldText> fields;
    SourcePos pos;
    // Where relative reference paths start: this many parents up from the
    // component's object (0: the object itself); -1 means the scene root.
    int referenceBase = -1;

    void SetField(const FieldText& f);
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    int layer = 0;
    Vec3 position{0, 0, 0};
    Vec3 euler{0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    SourcePos pos;

    // A descendant by a path of child names; nullptr when missing.
    ObjectDesc* Find(const std::string& path);
};

struct TemplateDesc {
    std::string path;  // resource path
    std::string name;  // last segment of the path
    ObjectDesc root;
};

struct SceneDesc {
    std::string name;
    std::vector<ObjectDesc> roots;
};

}  // namespace engine
