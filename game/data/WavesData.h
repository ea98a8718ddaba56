// The wave table the spawner reads once when a battle starts, and the two
// rules that keep a battle spawning whatever the table holds:
//
// - After the last wave the battle replays the last wave for ever: it is the
//   hardest row of the table, so a player who outlasts the table keeps
//   fighting at the peak. (Should the last row be unplayable, with no kills to
//   make or no room for a ship, the latest playable row is replayed instead;
//   an empty table plays a built-in wave of type 0.)
// - A wave that enables no enemy type, or only types the enemy catalogue
//   lacks, sends type 0.
//
// Neither rule changes how the table is read; the shipped table avoids both
// cases and the content tests hold it to that.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/WaveSave.h"

class WavesData {
public:
    static constexpr std::string_view TableResource = "DataXml/WavesData";

    // `path` is the table's XML text itself. Appends the waves in document
    // order; a bad wave logs one line and ends the read there.
    bool ReadWavesDataByXml(const std::string& path);

    // The wave the battle plays as wave `waveNumber` (0 is the first); never
    // fails, see the rules above.
    const WaveSave& WaveAt(int waveNumber) const;

    // The enemy types `wave` sends, in type order, limited to the first
    // `recordCount` records of the catalogue; returns how many it stored.
    // Falls back to type 0; gives 0 only when the catalogue is empty.
    static int EnemyTypesOf(const WaveSave& wave, int recordCount, std::array<int, WaveSave::EnemyTypeCount>& types);

    std::vector<WaveSave> wavesDataList;
};
