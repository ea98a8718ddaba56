// A finished battle as one of the best runs.
#include "game/screens/BattleRun.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "game/data/ShopData.h"

// The score and waves are copied, the date is taken from the device's clock at the time of the
// call, and the ship's name is found by matching its model path against the catalogue.
BestRun BattleRun::Of(int score, const std::string& modelPath, const std::string& catalogueText, int wavesReached) {
    BestRun run;
    run.score = score;
    run.waves = wavesReached;
    const engine::LocalDateTime today = engine::DeviceClock::Now();
    run.year = today.year;
    run.month = today.month;
    run.day = today.day;
    ShopData catalogue;
    catalogue.ReadItemByXml(catalogueText);
    // The search does not stop at a match, so of two entries sharing a model the later one names
    // the ship.
    for (const ShopItem& item : catalogue.shopItemList) {
        if (item.ModelAddress() == modelPath) run.ship = item.Name();
    }
    // An entry that matches but has an empty name ends up here too.
    if (run.ship.empty()) {
        engine::Debug::Log("hud: no catalogue ship sails as \"" + modelPath + "\"; the run is kept as an unknown ship");
        run.ship.push_back('?');
    }
    return run;
}
