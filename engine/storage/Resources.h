// Packaged resources addressed by path under the content folder
// ("DataXml/ShopData", "PlayerShip/Player_Ship_00").
#pragma once

#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    // The content folder; defaults to $BROADSIDE_CONTENT, else the "content"
    // folder beside the executable, else the one the build was made from.
    static const std::string& ContentRoot();
    static void SetContentRoot(const std::string& path);

    // The file for a resource path: "<root>/<path><extension>", or the path
    // itself when it carries its extension. Empty when no such file exists,
    // and for paths that would leave the content folder.
    static std::string Locate(const std::string& path, const std::string& extension = ".xml");
    // The text of a resource; a missing one logs a line and gives nothing.
    static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace engine
