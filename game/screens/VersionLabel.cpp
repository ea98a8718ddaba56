// The version label, read from the build's about file.
#include "game/screens/VersionLabel.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "game/data/AboutInfo.h"

void VersionLabel::Awake() {
    auto* label = GetSceneObject().GetComponent<engine::Text>();
    if (!label) {
        engine::Debug::Log(GetSceneObject().Path() + ": a version label with no text to show it in");
        return;
    }
    const std::optional<std::string> text = engine::Resources::LoadText(std::string(AboutInfo::Resource));
    const std::optional<AboutInfo> info = AboutInfo::Read(text.value_or(""));
    if (!info || info->version.empty()) {
        // The name alone rather than a version that may be wrong.
        engine::Debug::Log("version label: no version in the build's about file; the label shows the name only");
        label->text = prefix.substr(0, prefix.find_last_not_of(" v") + 1);
        return;
    }
    label->text = prefix + info->version;
}
