// Looks at the save on disk after every file change the program makes. A
// crash can come at any of those instants, so each snapshot is a save that
// the next launch could find: a change of progress made in one write shows
// as one new snapshot, one made in several shows its half-way states too.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/storage/FileSystem.h"
#include "game/data/ShopData.h"

class SaveWatch {
public:
    explicit SaveWatch(std::string path) : path_(std::move(path)) {
        last_ = engine::FileSystem::ReadText(path_).value_or("");
        current_ = this;
        engine::FileSystem::SetChangeListener(&SaveWatch::Changed);
    }
    ~SaveWatch() {
        engine::FileSystem::SetChangeListener(nullptr);
        current_ = nullptr;
    }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    // Every save the folder held after a change, as read then, in order;
    // a change that left the save as it was adds nothing.
    const std::vector<ShopData>& Snapshots() const { return snapshots_; }

private:
    static void Changed() {
        SaveWatch* watch = current_;
        if (!watch) return;
        std::string text = engine::FileSystem::ReadText(watch->path_).value_or("<missing>");
        if (text == watch->last_) return;
        watch->last_ = std::move(text);
        ShopData snapshot;
        snapshot.ReadSaveByXml(watch->path_);
        watch->snapshots_.push_back(std::move(snapshot));
    }

    static inline SaveWatch* current_ = nullptr;
    std::string path_;
    std::string last_;
    std::vector<ShopData> snapshots_;
};
