// Reading, ranking and writing the best runs.
#include "game/data/BestRuns.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "game/data/NumberText.h"
#include "game/data/SaveDefaults.h"

namespace {

// Keeps a short ranked list of runs in an XML file. Read checks the file's size, parses it, passes
// each entry through ReadRun, then sorts and trims what is left. Record builds on Read: it finds
// the new run's place with the same Better ordering, trims again and hands ToXml's text to an
// atomic write. No list is held between calls, so Record rereads the file, and entries that Read
// left out are gone once it writes.
void Log(const std::string& line) { engine::Debug::Log("best runs: " + line); }

// `text` cut to at most `max` bytes without splitting a UTF-8 character.
std::string Cut(std::string text, std::size_t max) {
    if (text.size() <= max) return text;
    // text[end] is the first byte to be dropped. While it is a continuation byte (10xxxxxx) the
    // cut would fall inside a character, so it moves back: with max 40 and a two-byte character at
    // bytes 39 and 40, end becomes 39 and the whole character goes.
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// An absent attribute reads as empty text, which ParseInt refuses, so missing, malformed and
// out-of-range values all come back as nothing. Both bounds are themselves allowed.
std::optional<int> IntIn(const pugi::xml_node& run, const char* name, int low, int high) {
    const std::optional<std::int32_t> v = NumberText::ParseInt(run.attribute(name).value());
    if (!v || *v < low || *v > high) return std::nullopt;
    return *v;
}

// One <Run>, or nothing when one of its values is missing or out of range.
std::optional<BestRun> ReadRun(const pugi::xml_node& node) {
    BestRun run;
    const std::optional<int> score = IntIn(node, "score", 0, SaveDefaults::MaxGold);
    const std::optional<int> waves = IntIn(node, "waves", 0, BestRuns::MaxWaves);
    if (!score || !waves) return std::nullopt;
    run.score = *score;
    run.waves = *waves;
    run.ship = Cut(node.attribute("ship").value(), BestRuns::MaxShipName);
    if (run.ship.empty()) return std::nullopt;
    // "2027-01-05": four digits, two and two.
    const std::string_view date = node.attribute("date").value();
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    // Must run before the digits helper below, which dereferences ParseInt's result without a
    // test.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < '0' || date[i] > '9') return std::nullopt;
    }
    const auto digits = [&](std::size_t at, std::size_t n) { return *NumberText::ParseInt(date.substr(at, n)); };
    run.year = digits(0, 4);
    run.month = digits(5, 2);
    run.day = digits(8, 2);
    if (run.year < 1 || run.month < 1 || run.month > 12 || run.day < 1 || run.day > 31) return std::nullopt;
    return run;
}

// Strict, so equal scores count as equivalent. The stable sort and the upper_bound search both
// need that to keep earlier runs first.
bool Better(const BestRun& a, const BestRun& b) { return a.score > b.score; }

}  // namespace

std::string BestRun::DateText() const {
    char text[32];
    // Zero padding gives the ten-character form ReadRun insists on: the year 33 is written as
    // 0033.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string BestRuns::FilePath() { return engine::DataFolder::Path() + "/" + std::string(FileName); }

std::vector<BestRun> BestRuns::Read(const std::string& path) {
    std::vector<BestRun> runs;
    if (!engine::FileSystem::Exists(path)) return runs;
    const std::optional<std::uint64_t> size = engine::FileSystem::Size(path);
    if (!size || *size > MaxBytes) {
        Log(path + " is larger than " + std::to_string(MaxBytes) + " bytes; it is read as no runs");
        return runs;
    }
    const std::optional<std::string> text = engine::FileSystem::ReadText(path, MaxBytes);
    pugi::xml_document doc;
    // Stays null when the text cannot be read, does not parse or has another root element, so one
    // test below covers all three.
    pugi::xml_node root;
    if (text) {
        const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
        if (parsed) root = doc.child("BestRuns");
    }
    if (!root) {
        Log(path + " is damaged (no <BestRuns> list); it is read as no runs");
        return runs;
    }
    // Counts rejected runs too, so the logged number is the run's place in the file, not in the
    // result.
    int position = 0;
    for (const pugi::xml_node& node : root.children("Run")) {
        ++position;
        if (std::optional<BestRun> run = ReadRun(node)) {
            runs.push_back(std::move(*run));
        } else {
            Log("run " + std::to_string(position) + " of " + path + " has a bad score, ship, waves or date; it is left out");
        }
    }
    // Sorted before the trim, so that in an overlong or reordered file the lowest scores are the
    // ones dropped.
    std::stable_sort(runs.begin(), runs.end(), Better);
    if (runs.size() > Kept) runs.resize(Kept);
    return runs;
}

bool BestRuns::Record(const std::string& path, const BestRun& run) {
    std::vector<BestRun> runs = Read(path);
    BestRun added = run;
    added.ship = Cut(added.ship, MaxShipName);
    // After every run of the same score: the earlier run keeps its place.
    auto at = std::upper_bound(runs.begin(), runs.end(), added, Better);
    // With ten runs kept, a score equal to the tenth lands at index 10 and is turned away. With
    // nine or fewer the index is at most 9, so any score gets in.
    if (static_cast<std::size_t>(at - runs.begin()) >= Kept) {
        Log("a run of " + std::to_string(run.score) + " is not among the best " + std::to_string(Kept));
        return false;
    }
    runs.insert(at, std::move(added));
    // Inserting into a full list makes eleven runs; the last, lowest one falls off.
    if (runs.size() > Kept) runs.resize(Kept);
    if (!engine::FileSystem::WriteTextAtomic(path, ToXml(runs))) {
        Log("the run of " + std::to_string(run.score) + " could not be saved in " + path);
        return false;
    }
    return true;
}

std::string BestRuns::ToXml(const std::vector<BestRun>& runs) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("BestRuns");
    for (const BestRun& run : runs) {
        pugi::xml_node node = root.append_child("Run");
        node.append_attribute("score") = run.score;
        node.append_attribute("ship") = run.ship.c_str();
        node.append_attribute("waves") = run.waves;
        node.append_attribute("date") = run.DateText().c_str();
    }
    struct Writer final : pugi::xml_writer {
        std::string text;
        // pugixml may hand over the document in several pieces, so each is appended.
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer, "  ", pugi::format_default | pugi::format_no_declaration);
    return writer.text;
}
