// Reads template and scene files into ObjectDesc trees, folding in nested
// instances and derived templates, and caches templates by resource path.
//
// A template file:
//   <Template>                       <Template base="Ships/ShipBase">
//     <Object name="..." tag="..."     <Modify path="GunTotalNode/GunTop" active="false">
//             position="0 0 0">          <BoxCollider size="4 2 30"/>   (merged into the existing one)
//       <Rigidbody useGravity="false"/>  <Object name="Extra"/>          (added as a child)
//       <Object name="Child"/>         </Modify>
//     </Object>                        <Remove path="SprayFxTop"/>
//   </Template>                      </Template>
// A scene file holds <Object> and <Instance template="..."> elements under
// <Scene>; an <Instance> takes the same <Modify>/<Remove> children.
// Reference paths in a template are relative to its root ("." is the root);
// in a scene, and with a leading "/", they start at the scene root.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectDesc.h"

namespace engine {

class TemplateLibrary {
public:
    static TemplateLibrary& Instance();

    // The folded template at a resource path, loaded once; nullptr (and a
    // log line) when it is missing or broken beyond use.
    std::shared_ptr<const TemplateDesc> Get(const std::string& path);
    // Parses a scene from its file's text. Problems are logged with the
    // file and line; what can be read is kept.
    std::unique_ptr<SceneDesc> ParseScene(const std::string& text, const std::string& fileName);
    // Parses template text (tests and tools).
    std::shared_ptr<const TemplateDesc> ParseTemplate(const std::string& text, const std::string& path);
    // Resource paths of every template the text names directly.
    static std::vector<std::string> ReferencedTemplates(const std::string& text);
    bool IsCached(const std::string& path) const { return cache_.count(path) > 0; }
    void Clear() { cache_.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const TemplateDesc>> cache_;
    std::vector<std::string> loading_;
};

}  // namespace engine
