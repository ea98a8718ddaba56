// The ship catalogue and the player's save file. Every screen that needs them
// owns one of these, fills it by reading and writes single values straight
// back: the file, not this object, is what the screens share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/ShopItem.h"

class ShopData {
public:
    static constexpr std::string_view CatalogueResource = "DataXml/ShopData";

    // `path` is the catalogue's XML text itself. Appends the records in
    // document order; on a bad record logs one line and stops there, keeping
    // the records before it.
    bool ReadItemByXml(const std::string& path);

    // `path` is the save file. Overwrites the twelve values and appends the
    // ship states; a bad element stops the read there (earlier fields keep the
    // new values, later ones their old). A value outside its sane range
    // (SaveDefaults::ValueRanges) is read as the nearest end, with a log
    // line; a file larger than SaveDefaults::MaxBytes is not read at all.
    bool ReadSaveByXml(const std::string& path);

    // Sets the text of every element named exactly `key` and writes the file
    // back after each, keeping the last good copy beside it. A key that names
    // nothing leaves the file untouched and returns false.
    bool UpdateSaveByXml(const std::string& path, const std::string& key, const std::string& value);

    // Element name and new text, for changes that touch several values.
    using SaveChanges = std::vector<std::pair<std::string, std::string>>;

    // One change of the player's progress (a purchase: gold, ships owned and
    // the ship's state) as one write of the whole file: a crash leaves the
    // file before or after it, never half-way. If any key names no element,
    // or the write fails, nothing is changed and it returns false.
    bool UpdateSaveByXml(const std::string& path, const SaveChanges& changes);

    // `gold` + `amount`, held to 0..SaveDefaults::MaxGold instead of wrapping.
    static std::int32_t AddGold(std::int64_t gold, std::int64_t amount);

    std::vector<ShopItem> shopItemList;
    std::vector<std::int32_t> shopItemState;
    std::int32_t goldCount = 0;
    std::int32_t hightCount = 0;
    std::int32_t getShipNumber = 0;
    std::int32_t musicOnOff = 0;
    std::int32_t soundOnOff = 0;
    std::int32_t signInNumber = 0;
    std::int32_t signInTimeYear = 0;
    std::int32_t signInTimeMonth = 0;
    std::int32_t signInTimeDay = 0;
    std::int32_t currentDayADWatchCounter = 0;
    std::int32_t rewardADCounter = 0;
    std::int32_t interstitialADCounter = 0;
};
