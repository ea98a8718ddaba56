// XML reading of scenes and templates with pugixml.
#include "engine/core/TemplateLibrary.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/XmlNesting.h"

namespace engine {
namespace {

// Scenes and templates nest about ten levels deep. The reader recurses once
// a level, so a file nested thousands deep would overflow the stack: one
// past this is refused whole.
constexpr int kMaxNesting = 100;

// Line numbers from byte offsets, for messages that name the line.
class LineIndex {
public:
    explicit LineIndex(const std::string& text) {
        starts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') starts_.push_back(i + 1);
        }
    }
    int LineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto it = std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - starts_.begin());
    }

private:
    std::vector<std::size_t> starts_;
};

// Reads XML nodes into descriptions, calling itself for nested objects and going back to the
// library for nested templates. `lines` must be built from the same text as the document, or
// messages name the wrong lines.
struct Parser {
    TemplateLibrary& library;
    // Shared with the positions handed out by Pos, which stay in the descriptions after the parser
    // is gone.
    std::shared_ptr<const std::string> file;
    LineIndex lines;
    // Decides where references start: at the scene's roots for a scene, at the template's root for
    // a template.
    bool inScene;

    SourcePos Pos(const pugi::xml_node& n) const { return {file, lines.LineOf(n.offset_debug())}; }
    void Problem(const pugi::xml_node& n, const std::string& what) const { Debug::Log(Pos(n).Where() + ": " + what); }

    // Leaves `out` alone when the attribute is missing or bad, so the default or the copied
    // template value stays. Only a bad value is logged. The parse writes three floats from v.x on,
    // so the members of Vec3 must lie next to each other.
    bool ReadVec3(const pugi::xml_node& n, const char* attr, Vec3& out) const {
        pugi::xml_attribute a = n.attribute(attr);
        if (!a) return false;
        Vec3 v;
        if (!codec::ParseFloats(a.value(), &v.x, 3) || !FieldNumbers<Vec3>::Within(v, FieldRange{})) {
            Problem(n, std::string("bad value '") + a.value() + "' for " + attr + " (three numbers from " +
                           codec::FormatFloat(static_cast<float>(-kFieldLimit)) + " to " +
                           codec::FormatFloat(static_cast<float>(kFieldLimit)) + ")");
            return false;
        }
        out = v;
        return true;
    }

    // Object attributes shared by <Object>, <Instance> and <Modify>.
    void ReadObjectAttributes(const pugi::xml_node& n, ObjectDesc& o) const {
        // Only attributes that are present overwrite anything, so <Instance> and <Modify> keep the
        // rest of what the template said.
        if (auto a = n.attribute("name")) o.name = a.value();
        if (auto a = n.attribute("tag")) o.tag = a.value();
        if (auto a = n.attribute("active")) {
            bool v = true;
            if (codec::ParseBool(a.value(), v)) {
                o.active = v;
            } else {
                Problem(n, std::string("bad value '") + a.value() + "' for active");
            }
        }
        if (auto a = n.attribute("layer")) {
            int v = 0;
            if (codec::ParseInt(a.value(), v)) {
                o.layer = v;
            } else {
                Problem(n, std::string("bad value '") + a.value() + "' for layer");
            }
        }
        ReadVec3(n, "position", o.position);
        ReadVec3(n, "rotation", o.euler);
        ReadVec3(n, "scale", o.scale);
    }

    // The element's name is the component type, and each attribute is a field. Attribute fields
    // take the component's position, while <field> children carry their own line.
    ComponentDesc ReadComponent(const pugi::xml_node& n, int depth) const {
        ComponentDesc c;
        c.type = n.name();
        c.pos = Pos(n);
        // The number of parents to climb to reach the template's root: a component on an object
        // two levels below the root gets 2. In a scene, -1 makes the builder look from the scene's
        // roots instead.
        c.referenceBase = inScene ? -1 : depth;
        for (pugi::xml_attribute a : n.attributes()) c.fields.push_back({a.name(), a.value(), c.pos});
        // Long values (lists) may also be written as <field name="...">text</field>.
        for (pugi::xml_node f : n.children("field")) c.fields.push_back({f.attribute("name").value(), f.text().as_string(), Pos(f)});
        return c;
    }

    // Edits the first component of the same type, or adds a new one if there is none, so an edit
    // cannot add a second component of a type already there. The existing component keeps its
    // referenceBase, so a reference changed from a scene is still looked up from the template's
    // root.
    static void MergeComponent(ObjectDesc& o, const ComponentDesc& c) {
        for (ComponentDesc& existing : o.components) {
            if (existing.type == c.type) {
                for (const FieldText& f : c.fields) existing.SetField(f);
                return;
            }
        }
        o.components.push_back(c);
    }

    // depth: how far `o` is below the root of the template being read.
    void ReadChildren(const pugi::xml_node& n, ObjectDesc& o, int depth) const {
        for (pugi::xml_node child : n.children()) {
            // Skips comments and loose text, which pugixml also lists as children.
            if (child.type() != pugi::node_element) continue;
            std::string tag = child.name();
            if (tag == "Object") {
                o.children.push_back(ReadObject(child, depth + 1));
            } else if (tag == "Instance") {
                // An instance whose template is missing has been logged and is left out; its
                // siblings are still read.
                if (auto inst = ReadInstance(child, depth + 1)) o.children.push_back(std::move(*inst));
            } else if (tag == "Modify" || tag == "Remove") {
                Problem(child, "<" + tag + "> belongs directly under <Template> or <Instance>");
            } else {
                // Added without merging, so one <Object> may hold several components of the same
                // type.
                o.components.push_back(ReadComponent(child, depth));
            }
        }
    }

    ObjectDesc ReadObject(const pugi::xml_node& n, int depth) const {
        ObjectDesc o;
        o.pos = Pos(n);
        o.name = "Object";
        ReadObjectAttributes(n, o);
        ReadChildren(n, o, depth);
        return o;
    }

    // <Modify>, <Remove>, components and children applied to a copy of a
    // template root.
    void ApplyEdits(const pugi::xml_node& n, ObjectDesc& root, int rootDepth) const {
        // Edits apply in document order, so a <Modify> can reach an object added above it but not
        // one already removed.
        for (pugi::xml_node child : n.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string tag = child.name();
            if (tag == "Modify") {
                std::string path = child.attribute("path").value();
                ObjectDesc* target = root.Find(path);
                if (!target) {
                    Problem(child, "no object '" + path + "' to modify");
                    // A wrong path drops this <Modify> with everything inside it, and the other
                    // edits go on.
                    continue;
                }
                // Components and children added here belong to the file being read, so their depth
                // counts from that file's root: with rootDepth 1, the path "Panel/Icon" gives 3.
                int depth = rootDepth + PathDepth(path);
                ReadObjectAttributes(child, *target);
                for (pugi::xml_node m : child.children()) {
                    if (m.type() != pugi::node_element) continue;
                    std::string mt = m.name();
                    if (mt == "Object") {
                        target->children.push_back(ReadObject(m, depth + 1));
                    } else if (mt == "Instance") {
                        if (auto inst = ReadInstance(m, depth + 1)) target->children.push_back(std::move(*inst));
                    } else if (mt == "RemoveComponent") {
                        std::string type = m.attribute("type").value();
                        auto& cs = target->components;
                        // Takes out every component of the type, and does nothing when there is
                        // none.
                        cs.erase(std::remove_if(cs.begin(), cs.end(), [&](const ComponentDesc& c) { return c.type == type; }), cs.end());
                    } else {
                        MergeComponent(*target, ReadComponent(m, depth));
                    }
                }
            } else if (tag == "Remove") {
                std::string path = child.attribute("path").value();
                // Splits the path into parent and leaf: "Panel/Icon" looks for "Panel" and erases
                // its child "Icon". Without a slash the leaf is a direct child of the root. Only
                // the first child of that name goes, along with everything below it.
                std::size_t slash = path.find_last_of('/');
                ObjectDesc* parent = slash == std::string::npos ? &root : root.Find(path.substr(0, slash));
                std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
                bool removed = false;
                if (parent) {
                    auto& cs = parent->children;
                    auto it = std::find_if(cs.begin(), cs.end(), [&](const ObjectDesc& c) { return c.name == leaf; });
                    if (it != cs.end()) {
                        cs.erase(it);
                        removed = true;
                    }
                }
                if (!removed) Problem(child, "no object '" + path + "' to remove");
            } else if (tag == "Object") {
                root.children.push_back(ReadObject(child, rootDepth + 1));
            } else if (tag == "Instance") {
                if (auto inst = ReadInstance(child, rootDepth + 1)) root.children.push_back(std::move(*inst));
            } else {
                MergeComponent(root, ReadComponent(child, rootDepth));
            }
        }
    }

    // Counts the named steps of a path, passing over empty parts and ".". For "Panel/./Icon" the
    // parts are "Panel", "." and "Icon", which gives 2. An empty path gives 0, the root itself.
    static int PathDepth(const std::string& path) {
        int depth = 0;
        std::size_t start = 0;
        while (start < path.size()) {
            std::size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!part.empty() && part != ".") ++depth;
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
        return depth;
    }

    // Expands a nested template in place. Its components keep a referenceBase counted from their
    // own template's root, while those added by the edits count from the root of the file being
    // read, which is what `depth` is for.
    std::optional<ObjectDesc> ReadInstance(const pugi::xml_node& n, int depth) const {
        std::string path = n.attribute("template").value();
        std::shared_ptr<const TemplateDesc> t = library.Get(path);
        if (!t) {
            Problem(n, "missing template '" + path + "'");
            return std::nullopt;
        }
        // A copy, since the cached description is shared by every user of the template and must
        // not change.
        ObjectDesc o = t->root;
        o.pos = Pos(n);
        ReadObjectAttributes(n, o);
        ApplyEdits(n, o, depth);
        return o;
    }
};

// "UI/Panels/Shop" gives "Shop"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TemplateLibrary& TemplateLibrary::Instance() {
    static TemplateLibrary library;
    return library;
}

// Returns the cached template or loads it, with the templates it builds on loaded on the way
// through nested calls. Failures are cached as null too, so a missing or malformed file is not
// read again.
std::shared_ptr<const TemplateDesc> TemplateLibrary::Get(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // loading_ holds the paths now being parsed, outermost first. Meeting one again means a cycle,
    // such as A holding B holding A, which would otherwise recurse without end. Nothing is cached
    // here, because the outer call for the same path is still to store its own result.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        Debug::Log("template '" + path + "' contains itself");
        return nullptr;
    }
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        cache_[path] = nullptr;
        return nullptr;
    }
    // Must surround the parse, as ParseTemplate comes back to Get for base templates and
    // instances.
    loading_.push_back(path);
    std::shared_ptr<const TemplateDesc> t = ParseTemplate(*text, path);
    loading_.pop_back();
    cache_[path] = t;
    return t;
}

// Gives nullptr when the text does not parse, has no <Template> or no <Object>, nests too deep or
// lacks its base. Smaller mistakes inside the tree are logged and passed over.
std::shared_ptr<const TemplateDesc> TemplateLibrary::ParseTemplate(const std::string& text, const std::string& path) {
    auto file = std::make_shared<const std::string>(path);
    Parser parser{*this, file, LineIndex(text), false};
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        Debug::Log(*file + ":" + std::to_string(parser.lines.LineOf(result.offset)) + ": " + result.description());
        return nullptr;
    }
    pugi::xml_node root = doc.child("Template");
    if (!root) {
        Debug::Log(*file + ": no <Template> element");
        return nullptr;
    }
    // Has to come before ReadObject and ApplyEdits, which recurse along the nesting.
    if (!XmlNesting::Within(root, kMaxNesting, *file)) return nullptr;
    auto t = std::make_shared<TemplateDesc>();
    t->path = path;
    t->name = LastSegment(path);
    if (pugi::xml_attribute base = root.attribute("base")) {
        std::shared_ptr<const TemplateDesc> b = Get(base.value());
        if (!b) {
            parser.Problem(root, std::string("missing base template '") + base.value() + "'");
            return nullptr;
        }
        // A derived template starts as a copy of its base's tree. Both roots are at depth 0, so
        // the inherited components' referenceBase values stay right.
        t->root = b->root;
        t->root.pos = parser.Pos(root);
        parser.ApplyEdits(root, t->root, 0);
    } else {
        pugi::xml_node obj = root.child("Object");
        if (!obj) {
            parser.Problem(root, "template has no <Object>");
            return nullptr;
        }
        t->root = parser.ReadObject(obj, 0);
    }
    // Set last, so the root carries the template's name whatever its <Object> or its base called
    // it. Instances take this name unless they give their own.
    t->root.name = t->name;
    return t;
}

// Hands the caller a description of its own; unlike templates, scenes are not cached. Templates
// that the scene names come through Get, so any loaded beforehand are not read again.
std::unique_ptr<SceneDesc> TemplateLibrary::ParseScene(const std::string& text, const std::string& fileName) {
    auto file = std::make_shared<const std::string>(fileName);
    Parser parser{*this, file, LineIndex(text), true};
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        Debug::Log(*file + ":" + std::to_string(parser.lines.LineOf(result.offset)) + ": " + result.description());
        return nullptr;
    }
    pugi::xml_node root = doc.child("Scene");
    if (!root) {
        Debug::Log(*file + ": no <Scene> element");
        return nullptr;
    }
    if (!XmlNesting::Within(root, kMaxNesting, *file)) return nullptr;
    auto scene = std::make_unique<SceneDesc>();
    scene->name = root.attribute("name").value();
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string tag = child.name();
        if (tag == "Object") {
            scene->roots.push_back(parser.ReadObject(child, 0));
        } else if (tag == "Instance") {
            // Roots are at depth 0. A missing template costs only this root, and the rest of the
            // scene still loads.
            if (auto inst = parser.ReadInstance(child, 0)) scene->roots.push_back(std::move(*inst));
        } else {
            parser.Problem(child, "unexpected <" + tag + "> in a scene");
        }
    }
    return scene;
}

// Lists each template the text names directly, in the order first met, so that a background load
// can fetch them one by one. Templates nested inside those are not listed, as Get loads them along
// with their parent. Text that does not parse gives an empty list, and the later parse reports the
// error.
std::vector<std::string> TemplateLibrary::ReferencedTemplates(const std::string& text) {
    std::vector<std::string> paths;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return paths;
    struct Walker : pugi::xml_tree_walker {
        std::vector<std::string>* out = nullptr;
        bool for_each(pugi::xml_node& n) override {
            // Returning true keeps the walk going; false would end the whole traversal.
            if (std::string_view(n.name()) != "Instance") return true;
            std::string p = n.attribute("template").value();
            if (!p.empty() && std::find(out->begin(), out->end(), p) == out->end()) out->push_back(p);
            return true;
        }
    } walker;
    walker.out = &paths;
    doc.traverse(walker);
    // The walker collects only <Instance> elements, so a template's base is added separately. A
    // scene has no <Template>, and pugixml's empty handles make this a quiet no.
    if (pugi::xml_attribute base = doc.child("Template").attribute("base")) paths.push_back(base.value());
    return paths;
}

}  // namespace engine
