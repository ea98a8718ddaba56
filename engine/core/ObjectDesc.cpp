// Small edits on parsed object trees, used when templates are folded in.
#include "engine/core/ObjectDesc.h"

namespace engine {

// A known name is overwritten where it stands, source position included, so the field order is
// kept; a new name goes to the end.
void ComponentDesc::SetField(const FieldText& f) {
    for (FieldText& existing : fields) {
        if (existing.name == f.name) {
            existing = f;
            return;
        }
    }
    fields.push_back(f);
}

// Empty and "." parts are skipped, so "a//b" equals "a/b" and an empty path gives this object.
// Among siblings of the same name only the first is followed.
ObjectDesc* ObjectDesc::Find(const std::string& path) {
    ObjectDesc* current = this;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty() || part == ".") continue;
        ObjectDesc* next = nullptr;
        for (ObjectDesc& c : current->children) {
            if (c.name == part) {
                next = &c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

}  // namespace engine
