// What the best runs keep of a finished battle: its score, the ship sailed
// by its catalogue name, the waves reached and today's date.
#pragma once

#include <string>

#include "game/data/BestRuns.h"

class BattleRun {
public:
    // `modelPath` is the model of the ship sailed ("PlayerPath"),
    // `catalogueText` the ship catalogue's text.
    static BestRun Of(int score, const std::string& modelPath, const std::string& catalogueText, int wavesReached);
};
