// Where the save file lives.
#include "game/data/SaveDefaults.h"

#include "engine/storage/DataFolder.h"

std::string SaveDefaults::FilePath() { return engine::DataFolder::Path() + "/" + std::string(FileName); }
