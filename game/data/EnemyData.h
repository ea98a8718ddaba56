// The enemy catalogue the wave spawner reads once when a battle starts. A
// record's position is its enemy type; type k's template path carries k's two
// digits at characters 17 and 18.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/EnemyRecord.h"

class EnemyData {
public:
    static constexpr std::string_view CatalogueResource = "DataXml/EnemyData";

    // `path` is the catalogue's XML text itself. Appends the records in
    // document order; a bad record logs one line and ends the read there.
    bool ReadEnemyDataXml(const std::string& path);

    std::vector<EnemyRecord> enemyRecordsList;
};
