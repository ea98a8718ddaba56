// Reading the wave table and choosing the wave a battle plays.
#include "game/data/WavesData.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/data/NumberText.h"
#include "game/data/XmlText.h"

namespace {

// Parses the wave table into WaveSave rows, then answers which row a battle plays and which enemy
// types that row sends. Reading checks only that values are integers; whether a row can be played
// matters in WaveAt once the table has run out. EnemyTypesOf then turns the row's switches into a
// list of type indices.
constexpr int WaveValues = 7;

void LogWave(int index, pugi::xml_node node, const std::string& problem) {
    std::string id = node.attribute("ID") ? node.attribute("ID").value() : "";
    engine::Debug::Log(std::string(WavesData::TableResource) + ": wave " + std::to_string(index) + " <" + node.name() +
                       " ID=\"" + id + "\"> " + problem);
}

bool Playable(const WaveSave& wave) { return wave.waveSumNumber > 0 && wave.currentMaxNumber > 0; }

}  // namespace

bool WavesData::ReadWavesDataByXml(const std::string& path) {
    pugi::xml_document doc;
    if (!XmlText::Parse(path, doc, TableResource)) return false;
    pugi::xml_node root = doc.child("Difficulty");
    if (!root) {
        engine::Debug::Log(std::string(TableResource) + ": no document element \"Difficulty\"");
        return false;
    }
    int index = 0;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling(), ++index) {
        if (node.type() != pugi::node_element) {
            LogWave(index, node, "is not an element");
            return false;
        }
        pugi::xml_attribute id = node.attribute("ID");
        if (!id) {
            LogWave(index, node, "has no ID");
            return false;
        }
        pugi::xml_node v[WaveValues];
        int count = XmlText::Elements(node, v, WaveValues);
        if (count < WaveValues) {
            LogWave(index, node, "has " + std::to_string(count) + " of " + std::to_string(WaveValues) + " values");
            return false;
        }
        // All seven numbers are gathered before the row is added, so a wave with a bad value
        // leaves nothing half-built in the list.
        std::int32_t numbers[WaveValues];
        for (int i = 0; i < WaveValues; ++i) {
            std::string text = XmlText::InnerText(v[i]);
            std::optional<std::int32_t> number = NumberText::ParseInt(text);
            if (!number) {
                LogWave(index, node,
                        "value " + std::to_string(i) + " <" + v[i].name() + "> is not an integer: \"" + text + "\"");
                return false;
            }
            numbers[i] = *number;
        }
        wavesDataList.emplace_back(id.value(), numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5],
                                   numbers[6]);
    }
    return true;
}

const WaveSave& WavesData::WaveAt(int waveNumber) const {
    // Five kills end it, three enemies may be afloat, and only type 0 is on. Being static, it
    // outlives the call, so returning a reference to it is valid.
    static const WaveSave builtIn("built-in", 5, 3, 1, 0, 0, 0, 0);
    int count = static_cast<int>(wavesDataList.size());
    if (waveNumber < 0) waveNumber = 0;
    // A row inside the table is returned as it stands; Playable is asked only past the end. With
    // 10 rows, wave 12 starts the search below at row 9.
    if (waveNumber < count) return wavesDataList[static_cast<std::size_t>(waveNumber)];
    for (int i = count - 1; i >= 0; --i) {
        if (Playable(wavesDataList[static_cast<std::size_t>(i)])) return wavesDataList[static_cast<std::size_t>(i)];
    }
    return builtIn;
}

int WavesData::EnemyTypesOf(const WaveSave& wave, int recordCount, std::array<int, WaveSave::EnemyTypeCount>& types) {
    // Returns before the fallback, since type 0 would name a record that an empty catalogue does
    // not have.
    if (recordCount <= 0) return 0;
    std::array<std::int32_t, WaveSave::EnemyTypeCount> switches = wave.EnemySwitches();
    int found = 0;
    for (int k = 0; k < WaveSave::EnemyTypeCount && k < recordCount; ++k) {
        // Switches 0, 1, 0, 1, 1 with 4 records store types 1 and 3 and return 2; entries past the
        // returned count are not written.
        if (switches[static_cast<std::size_t>(k)] == 1) types[static_cast<std::size_t>(found++)] = k;
    }
    if (found == 0) types[static_cast<std::size_t>(found++)] = 0;
    return found;
}
