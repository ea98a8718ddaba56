// The table from resource path to synthesis.
#include "tools/soundgen/SoundCatalog.h"

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"

namespace soundgen {
namespace {

// Pairs each resource path with the function that renders it; nothing is synthesised until a
// caller invokes render. The generator walks the table in order and adds the content folder and
// extension to each path, so a new row is enough to produce another file.
const SoundSpec kSounds[] = {
    {"Sounds/Musics/Music_StartBackground", MenuMusic},
    {"Sounds/Musics/Music_GameBackground_00", BattleMusic},
    {"Sounds/Effects/GunFire", GunFire},
    {"Sounds/Effects/GunVolley", GunVolley},
    {"Sounds/Effects/ShellSplash", ShellSplash},
    {"Sounds/Effects/ShellHit", ShellHit},
    {"Sounds/Effects/Explosion", Explosion},
    {"Sounds/Effects/GetGold", GetGold},
    {"Sounds/Effects/GetLife", GetLife},
    {"Sounds/Effects/ClickButton", ClickButton},
    {"Sounds/Effects/OpenTips", OpenTips},
    {"Sounds/Effects/ShipItemChoose", ShipItemChoose},
    {"Sounds/Effects/GetNewShip", GetNewShip},
    {"Sounds/Effects/NewRecord", NewRecord},
    {"Sounds/Effects/Result", Result},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const SoundSpec> SoundCatalog() { return kSounds; }

}  // namespace soundgen
