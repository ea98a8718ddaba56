// The version and the shipped libraries, read once when the panel first opens.
#include "game/screens/AboutPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/data/AboutInfo.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/PanelRows.h"

using panel_rows::SetText;

// Awake does all the filling: it loads the resource text, parses it into an AboutInfo, and adds
// one row per library from the template. Close only deactivates the object, so the rows are still
// there at the next opening.
void AboutPanel::DeclareFields(engine::FieldTable<AboutPanel>& f) {
    f.Field("versionText", &AboutPanel::versionText)
        .Field("rows", &AboutPanel::rows)
        .Field("rowTemplate", &AboutPanel::rowTemplate)
        .Field("rowHeight", &AboutPanel::rowHeight)
        .Field("closeButton", &AboutPanel::closeButton);
    f.Method("Close", &AboutPanel::Close);
}

void AboutPanel::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    const std::optional<std::string> text = engine::Resources::LoadText(std::string(AboutInfo::Resource));
    // A resource that cannot be loaded is passed on as empty text. When Read returns nothing, the
    // version line says unknown and no rows are added.
    const std::optional<AboutInfo> info = AboutInfo::Read(text.value_or(""));
    if (versionText) versionText->text = "Version " + (info ? info->version : std::string("unknown"));
    engine::SceneObject* list = rows.Get();
    if (!info || !list) return;
    int index = 0;
    for (const ShippedLibrary& library : info->libraries) {
        engine::SceneObject* row = panel_rows::AddRow(*list, rowTemplate, index++, rowHeight, library.name, "about");
        // The first row that cannot be made ends the list; the rows before it stay.
        if (!row) return;
        std::string title = library.name;
        // Empty parts are left out with their separators: "Name", "1.2" and "sound" give "Name 1.2
        // -  sound", and without a version "Name  -  sound".
        if (!library.version.empty()) title += " " + library.version;
        if (!library.use.empty()) title += "  -  " + library.use;
        SetText(*row, "Name", title);
        SetText(*row, "Notice", library.licence + ". " + library.copyright + ".");
    }
}

void AboutPanel::Close() {
    if (MusicAndSoundController* sound = MusicAndSoundController::Instance) sound->PlayClickButtonSound();
    GetSceneObject().SetActive(false);
}
