// Choosing a catalogue ship from the command line.
#include "app/ShipChoice.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/data/ShopData.h"

namespace app {

// Loads the catalogue from its resource on each call and stores the chosen entry's model address
// in the player preferences, where it replaces any earlier choice.
bool ChooseShip(int index, std::string& error) {
    ShopData catalogue;
    catalogue.ReadItemByXml(engine::Resources::LoadText(std::string(ShopData::CatalogueResource)).value_or(""));
    const int ships = static_cast<int>(catalogue.shopItemList.size());
    // With 5 ships, 0 to 4 pass. This has to precede the cast below, which would turn -1 into a
    // huge index.
    if (index < 0 || index >= ships) {
        error = "no ship " + std::to_string(index) + " in the catalogue (it holds " + std::to_string(ships) + ")";
        return false;
    }
    engine::PlayerPrefs::SetString("PlayerPath", catalogue.shopItemList[static_cast<std::size_t>(index)].ModelAddress());
    return true;
}

}  // namespace app
