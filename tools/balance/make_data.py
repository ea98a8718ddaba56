#!/usr/bin/env python3
"""Writes the game's three data tables from the balance below.

    python3 tools/balance/make_data.py

This file is the one place to tune the battle and the shop: ship stats and
prices, enemy stats and the wave curve. It rewrites content/DataXml/ShopData.xml,
EnemyData.xml and WavesData.xml; commit them together with this file. The
data tests check the rules the game relies on (ids, the two-digit indexes in
the model and template paths, number forms), so run them after a change.

How the numbers fit the battle:
- The player's ship sails at 2 x its catalogue speed (8..16 units/s); enemies
  sail at their own speed (6..11), so most player ships can out-turn and
  out-run a chase, the heavy ones less so.
- Enemies appear 60 units away (the spawner's createRadius in the battle
  scene); every attack distance here is shorter (18..48), so each enemy first
  closes in and the player sees it coming.
- Shell damage against hit points: the starter needs two volleys for a patrol
  boat and a patrol boat needs a few dozen hits on the starter, so a fight
  lasts a few volleys and losing takes a crowd.
- Attack time is the volley interval for fire mode 0 (all guns of a group at
  once) and only drives the shop's rate bar for mode 1 (guns one after
  another): under 3 for mode 0 and under 2 for mode 1, the bars' ceilings.
"""

import os
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "DataXml")

# name, hp, moveSpeed, attack, attackMode, attackTime, attackDistance, quality, cameraDistance
SHIPS = [
    ("Harbor Sloop",                      300, 5,  18, 0, 2.5, 22, 1, 18),
    ("Coastal Cutter",                    360, 6,  20, 0, 2.4, 24, 1, 18),
    ("Flower-class Corvette",             440, 6,  22, 1, 1.8, 25, 1, 20),
    ("Castle-class Corvette",             520, 6,  26, 0, 2.2, 26, 2, 20),
    ("River-class Frigate",               600, 6,  28, 0, 2.1, 28, 2, 22),
    ("Sea Kestrel",                       720, 7,  32, 1, 1.5, 30, 3, 22),   # sign-in reward
    ("Black Swan Sloop",                  700, 7,  32, 0, 2.0, 29, 2, 22),
    ("Hunt-class Escort",                 780, 7,  35, 1, 1.5, 30, 2, 24),
    ("Tribal-class Destroyer",            860, 8,  40, 0, 1.9, 31, 3, 24),
    ("Storm Petrel",                     1000, 8,  46, 1, 1.2, 33, 3, 26),   # sign-in reward
    ("Fletcher-class Destroyer",          950, 8,  44, 0, 1.8, 32, 3, 26),
    ("Gearing-class Destroyer",          1040, 8,  48, 1, 1.3, 33, 3, 26),
    ("Battle-class Destroyer",           1130, 8,  52, 0, 1.7, 34, 3, 28),
    ("Dido-class Cruiser",               1260, 7,  56, 1, 1.2, 35, 4, 28),
    ("Town-class Cruiser",               1400, 7,  60, 0, 1.7, 36, 4, 30),
    ("County-class Cruiser",             1540, 7,  64, 0, 1.6, 37, 4, 30),
    ("Brooklyn-class Cruiser",           1680, 7,  70, 1, 1.1, 38, 4, 32),
    ("Hipper-class Cruiser",             1820, 7,  74, 0, 1.6, 39, 4, 32),
    ("Baltimore-class Cruiser",          1980, 7,  80, 0, 1.5, 40, 5, 34),
    ("Des Moines-class Cruiser",         2150, 7,  86, 1, 1.0, 41, 5, 34),
    ("Dunkerque-class Battlecruiser",    2400, 7,  94, 0, 1.5, 42, 5, 36),
    ("Renown-class Battlecruiser",       2600, 7, 100, 0, 1.4, 43, 5, 36),
    ("Queen Elizabeth-class Battleship", 2900, 6, 110, 0, 1.4, 44, 5, 38),
    ("King George V-class Battleship",   3200, 6, 120, 1, 0.9, 45, 5, 38),
    ("Iowa-class Battleship",            3500, 7, 130, 0, 1.3, 46, 5, 40),
    ("Yamato-class Battleship",          4000, 6, 150, 0, 1.3, 48, 5, 40),
]
SIGN_IN_SHIPS = (5, 9)

# The first paid ship costs about two early runs; each next one about a
# quarter more, so the last is a long-term goal (some 87,000 gold).
FIRST_PRICE = 500
PRICE_STEP = 1.24

# Folder plus "/" is nine characters and the template name carries the index
# at 10-11, so the path carries it at 19-20.
MODEL_PATH = "ShopShip/ShipModel_{:02d}"

# name, hp, moveSpeed, rotationSpeed, attack, attackTime, attackDistance, attackMode, valueGold
ENEMIES = [
    ("PatrolBoat",        60,  9, 120,  8, 2.5, 18.0, 0,  5),
    ("Gunboat",          120,  8, 100, 12, 2.2, 21.0, 1, 10),
    ("RaiderDestroyer",  220, 11, 140, 16, 1.8, 24.0, 0, 20),
    ("HeavyCruiser",     420,  7,  70, 26, 2.6, 28.0, 0, 40),
    ("Dreadnought",      800,  6,  50, 40, 3.0, 32.5, 1, 80),
]
# Characters 17-18 carry the type index.
ENEMY_PATH = "EnemyShips/Enemy_{:02d}"

WAVE_COUNT = 240
# The wave a type first appears in.
UNLOCK = (0, 3, 8, 18, 30)


def number(value):
    return ("%g" % value) if isinstance(value, float) else str(value)


def price(index):
    if index == 0:
        return 0
    return int(round(FIRST_PRICE * PRICE_STEP ** (index - 1), -2))


def wave(n):
    """Kills to finish, most afloat at once, and the five type switches."""
    unlocked = [k for k in range(5) if n >= UNLOCK[k]]
    kills = 3 + n // 2 + n // 10
    afloat = min(2 + n // 6, 12)
    if n % 10 == 9 and n != WAVE_COUNT - 1:
        # Every tenth wave: a short stand against the heaviest types so far.
        kills = max(3, kills // 2)
        afloat = max(2, afloat // 2)
        types = unlocked[-2:]
    else:
        types = list(unlocked)
        # Weak types thin out as the run goes on, but never vanish for good.
        if n >= 80 and n % 3 != 0:
            types.remove(0)
        if n >= 140 and n % 2 != 0:
            types.remove(1)
    return kills, afloat, [1 if k in types else 0 for k in range(5)]


def check():
    problems = []
    if len(SHIPS) != 26:
        problems.append("the save holds states for exactly 26 ships")
    for i, s in enumerate(SHIPS):
        if s[4] not in (0, 1):
            problems.append("%s: fire mode must be 0 or 1" % s[0])
        if s[5] >= (3 if s[4] == 0 else 2):
            problems.append("%s: attack time beyond the shop bar" % s[0])
        path = MODEL_PATH.format(i)
        if path[19:21] != "%02d" % i or path.split("/")[-1][10:12] != "%02d" % i:
            problems.append("%s: model path %s does not carry its index" % (s[0], path))
    for k, e in enumerate(ENEMIES):
        if ENEMY_PATH.format(k)[17:19] != "%02d" % k:
            problems.append("%s: template path does not carry its index" % e[0])
    for n in range(WAVE_COUNT):
        kills, afloat, switches = wave(n)
        if kills < 1 or afloat < 1 or 1 not in switches:
            problems.append("wave %d cannot be played" % n)
    last = wave(WAVE_COUNT - 1)
    if any(wave(n)[0] > last[0] or wave(n)[1] > last[1] for n in range(WAVE_COUNT)):
        problems.append("the last wave, replayed after the table ends, must be the hardest")
    return problems


def ship_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by tools/balance/make_data.py; tune the numbers there. -->",
             "<Shop>"]
    for i, s in enumerate(SHIPS):
        name, hp, speed, attack, mode, time, distance, quality, camera = s
        lines.append('  <Ship ID="%d">' % (1000 + i))
        for tag, value in (("Name", escape(name)), ("HP", hp), ("MoveSpeed", speed), ("Attack", attack),
                           ("AttackMode", mode), ("AttackTime", time), ("AttackDistance", distance),
                           ("Quality", quality), ("CameraDistance", camera),
                           ("ModelAddress", MODEL_PATH.format(i)), ("Price", price(i))):
            lines.append("    <%s>%s</%s>" % (tag, number(value), tag))
        lines.append("  </Ship>")
    lines.append("</Shop>")
    return "\n".join(lines) + "\n"


def enemy_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by tools/balance/make_data.py; tune the numbers there. -->",
             "<Enemy>"]
    for k, e in enumerate(ENEMIES):
        name, hp, speed, turn, attack, time, distance, mode, gold = e
        lines.append('  <%s ID="%d">' % (name, k))
        for tag, value in (("HP", hp), ("MoveSpeed", speed), ("RotationSpeed", turn), ("Attack", attack),
                           ("AttackTime", time), ("AttackDistance", distance), ("AttackMode", mode),
                           ("ValueGold", gold), ("PrefabAddress", ENEMY_PATH.format(k))):
            lines.append("    <%s>%s</%s>" % (tag, number(value), tag))
        lines.append("  </%s>" % name)
    lines.append("</Enemy>")
    return "\n".join(lines) + "\n"


def waves_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Written by tools/balance/make_data.py; tune the curve there. -->",
             "<Difficulty>"]
    for n in range(WAVE_COUNT):
        kills, afloat, switches = wave(n)
        lines.append('  <Wave ID="%d">' % (n + 1))
        lines.append("    <WaveSumNumber>%d</WaveSumNumber>" % kills)
        lines.append("    <CurrentMaxNumber>%d</CurrentMaxNumber>" % afloat)
        for k, on in enumerate(switches):
            lines.append("    <Enemy_%02d>%d</Enemy_%02d>" % (k, on, k))
        lines.append("  </Wave>")
    lines.append("</Difficulty>")
    return "\n".join(lines) + "\n"


def main():
    problems = check()
    if problems:
        for p in problems:
            print("balance: " + p, file=sys.stderr)
        return 1
    os.makedirs(OUT, exist_ok=True)
    for name, text in (("ShopData.xml", ship_xml()), ("EnemyData.xml", enemy_xml()),
                       ("WavesData.xml", waves_xml())):
        with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("wrote %d ships, %d enemy types, %d waves to %s" % (len(SHIPS), len(ENEMIES), WAVE_COUNT,
                                                               os.path.normpath(OUT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
