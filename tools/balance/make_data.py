#!/usr/bin/env python3
"""Writes the game's three data tables from the balance below.

    python3 tools/balance/make_data.py
    python3 tools/ships/make_ships.py     # the ship templates follow the ranges
    tools/balance/survey                  # and see how it plays

This file is the one place to tune the battle and the shop: ship stats and
prices, enemy stats and the wave curve. It rewrites content/DataXml/ShopData.xml,
EnemyData.xml and WavesData.xml; commit them together with this file. The
data tests check the rules the game relies on (ids, the two-digit indexes in
the model and template paths, number forms), so run them after a change.

How the numbers fit the battle:
- Every ship is a step up from the one before: hit points and firepower
  grow by a steady share per place in the catalogue, so a purchase is felt;
  the two sign-in gifts sit on the same curve as their neighbours for sale.
- Firepower is planned per broadside (the group the autopilot, and most
  players, bring to bear). A volley ship (mode 0) fires its side's guns
  together every attack time; a one-after-another ship (mode 1) fires a gun
  every quarter second whatever its gun count, so its shells carry less.
  The gun counts come from tools/ships/make_ships.py.
- The player's ship sails at 2 x its catalogue speed (10..16 units/s);
  enemies sail at their own speed (6..11), so most player ships can out-turn
  and out-run a chase, the heavy ones less so.
- Enemies appear 60 units away (the spawner's createRadius in the battle
  scene); every attack distance here is shorter, so each enemy first closes
  in and the player sees it coming. A shell flies 5 x (player) or 6 x
  (enemy) its range per second, a tenth (or 0.12) of the range per physics
  step: ranges stay under 39 (player) and 34 (enemy), so no shell steps past
  the beam of the smallest hull of the other side between two steps.
- The waves bring a new enemy type every few waves and mix the types after,
  and grow until even the best ship sinks: the starter's battle lasts two
  minutes or more and reaches wave 6 or 7, the best ship's some seven
  minutes; wave 0 brings three boats at once, so a ship left idle sinks
  within three minutes.
- Prices follow what each ship earns: the first ship for sale costs two or
  three of the starter's battles, each next one a few more battles of the
  ship before (never half as many again as the step before), so the whole
  catalogue takes some twenty hours of battles without ads.
- Attack time drives the shop's rate bar for mode 1 (guns one after
  another) and is the volley interval for mode 0: under 3 for mode 0 and
  under 2 for mode 1, the bars' ceilings.
"""

import os
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "DataXml")
sys.path.insert(0, os.path.join(HERE, "..", "ships"))
from make_ships import player_guns  # noqa: E402  the gun counts the templates get

# name, moveSpeed, attackMode, quality, cameraDistance
SHIPS = [
    ("Harbor Sloop",                     5, 0, 1, 18),
    ("Coastal Cutter",                   6, 0, 1, 18),
    ("Flower-class Corvette",            6, 1, 1, 20),
    ("Castle-class Corvette",            6, 0, 2, 20),
    ("River-class Frigate",              6, 0, 2, 22),
    ("Sea Kestrel",                      7, 1, 3, 22),   # sign-in reward
    ("Black Swan Sloop",                 7, 0, 2, 22),
    ("Hunt-class Escort",                7, 1, 2, 24),
    ("Tribal-class Destroyer",           8, 0, 3, 24),
    ("Storm Petrel",                     8, 1, 3, 26),   # sign-in reward
    ("Fletcher-class Destroyer",         8, 0, 3, 26),
    ("Gearing-class Destroyer",          8, 1, 3, 26),
    ("Battle-class Destroyer",           8, 0, 3, 28),
    ("Dido-class Cruiser",               7, 1, 4, 28),
    ("Town-class Cruiser",               7, 0, 4, 30),
    ("County-class Cruiser",             7, 0, 4, 30),
    ("Brooklyn-class Cruiser",           7, 1, 4, 32),
    ("Hipper-class Cruiser",             7, 0, 4, 32),
    ("Baltimore-class Cruiser",          7, 0, 5, 34),
    ("Des Moines-class Cruiser",         7, 1, 5, 34),
    ("Dunkerque-class Battlecruiser",    7, 0, 5, 36),
    ("Renown-class Battlecruiser",       7, 0, 5, 36),
    ("Queen Elizabeth-class Battleship", 6, 0, 5, 38),
    ("King George V-class Battleship",   6, 1, 5, 38),
    ("Iowa-class Battleship",            7, 0, 5, 40),
    ("Yamato-class Battleship",          6, 0, 5, 40),
]
SIGN_IN_SHIPS = (5, 9)

# The starter's hit points and firepower (damage a second of a broadside
# and half its forward group), and the share each place in the catalogue
# adds.
FIRST_HP = 720
HP_STEP = 1.12
FIRST_BROADSIDE = 28.0
BROADSIDE_STEP = 1.08
# A one-after-another ship wastes no shell on a sinking target and keeps
# its guns on a turning one, so it gets a smaller share of the curve.
ONE_BY_ONE_SHARE = 0.8
# A volley ship's shell sinks a patrol boat in two hits at least.
SMALLEST_VOLLEY_SHELL = 30
# Ranges from the starter's to the best ship's.
FIRST_RANGE, LAST_RANGE = 22, 38
# Volley intervals (mode 0) and the shop's rate for mode 1, first to last.
VOLLEY_TIME = (2.5, 1.3)
ONE_BY_ONE_TIME = (1.6, 0.9)
# Seconds between two guns of a mode-1 broadside (the player ship's rule).
ONE_GUN_SECONDS = 0.25

# The first ship for sale costs a few of the starter's battles; each next
# one the gold of a few more minutes of the ship before.
FIRST_PRICE = 500
PRICE_STEP = 1.27

# Folder plus "/" is nine characters and the template name carries the index
# at 10-11, so the path carries it at 19-20.
MODEL_PATH = "ShopShip/ShipModel_{:02d}"

# name, hp, moveSpeed, rotationSpeed, attack, attackTime, attackDistance, attackMode, valueGold
ENEMIES = [
    ("PatrolBoat",        60,  9, 120, 10, 2.5, 18.0, 0,  14),
    ("Gunboat",          130,  8, 100,  5, 2.2, 21.0, 0,  26),
    ("RaiderDestroyer",  240, 11, 140, 10, 2.0, 24.0, 0,  45),
    ("HeavyCruiser",     480,  7,  70, 20, 2.4, 28.0, 0,  80),
    ("Dreadnought",      900,  6,  50, 26, 3.0, 32.0, 1, 150),
]
# Characters 17-18 carry the type index.
ENEMY_PATH = "EnemyShips/Enemy_{:02d}"

WAVE_COUNT = 240
# The wave a type first appears in: a new one every few waves.
UNLOCK = (0, 2, 6, 11, 16)


def volley_stats(i):
    """attack and attackTime of catalogue ship i fitted out for volleys."""
    t = i / (len(SHIPS) - 1)
    time = round(VOLLEY_TIME[0] + (VOLLEY_TIME[1] - VOLLEY_TIME[0]) * t, 1)
    guns = player_guns(i, 0)
    # A broadside and half the forward group: the forward guns bear about
    # half the time the broadside does.
    bearing = guns["GunLeft"] + 0.5 * guns["GunTop"]
    attack = max(SMALLEST_VOLLEY_SHELL, int(round(FIRST_BROADSIDE * BROADSIDE_STEP ** i * time / bearing)))
    return attack, time, attack * bearing / time


def ship_stats(i):
    """hp, attack, attackTime, attackDistance of catalogue ship i."""
    mode = SHIPS[i][2]
    t = i / (len(SHIPS) - 1)
    hp = int(round(FIRST_HP * HP_STEP ** i, -1))
    distance = int(round(FIRST_RANGE + (LAST_RANGE - FIRST_RANGE) * t))
    attack, time, firepower = volley_stats(i)
    if mode == 1:
        # A gun every quarter second on a side, the forward group one a
        # second: a share of what the same place's volley ship brings.
        time = round(ONE_BY_ONE_TIME[0] + (ONE_BY_ONE_TIME[1] - ONE_BY_ONE_TIME[0]) * t, 1)
        attack = int(round(ONE_BY_ONE_SHARE * firepower / (1 / ONE_GUN_SECONDS + 0.5)))
    return hp, attack, time, distance


def number(value):
    return ("%g" % value) if isinstance(value, float) else str(value)


def price(index):
    """The k-th ship for sale costs FIRST_PRICE x PRICE_STEP^(k-1); a gift's
    catalogue price (never shown) sits between its neighbours'."""
    if index == 0:
        return 0
    k = sum(1 for j in range(1, index + 1) if j not in SIGN_IN_SHIPS)
    if index in SIGN_IN_SHIPS:
        k += 0.5
    value = FIRST_PRICE * PRICE_STEP ** (k - 1)
    return int(round(value, -2 if value < 10000 else -3))


def wave(n):
    """Kills to finish, most afloat at once, and the five type switches."""
    unlocked = [k for k in range(5) if n >= UNLOCK[k]]
    kills = 3 + n // 3
    # Three from the start, so a ship that does nothing is soon outgunned;
    # the crowd grows after the first few waves.
    # the crowd grows after the first few waves, and faster once every type
    # is out, so even the best ship is outgunned in the end.
    afloat = min(3 + max(0, n - 4) // 4 + max(0, n - 16) // 2, 12)
    types = list(unlocked)
    if n in UNLOCK[1:]:
        # A new type's first wave brings it alone with the weakest, so it
        # stands out.
        types = [0, unlocked[-1]]
    elif n >= 18:
        # The weak types thin out as the run goes on, but never vanish for good.
        if n % 3 != 0:
            types.remove(0)
        if n >= 26 and n % 2 != 0:
            types.remove(1)
    return kills, afloat, [1 if k in types else 0 for k in range(5)]


def check():
    problems = []
    if len(SHIPS) != 26:
        problems.append("the save holds states for exactly 26 ships")
    for i, s in enumerate(SHIPS):
        mode = s[2]
        hp, attack, time, distance = ship_stats(i)
        if mode not in (0, 1):
            problems.append("%s: fire mode must be 0 or 1" % s[0])
        if time >= (3 if mode == 0 else 2):
            problems.append("%s: attack time beyond the shop bar" % s[0])
        if attack < 1 or hp < 1:
            problems.append("%s: needs hit points and a shell that hurts" % s[0])
        if distance > 38:
            problems.append("%s: range %d lets a shell step past a small hull" % (s[0], distance))
        if i > 0 and i not in SIGN_IN_SHIPS and price(i) <= max(price(j) for j in range(i) if j not in SIGN_IN_SHIPS):
            problems.append("%s: costs no more than a ship before it" % s[0])
        path = MODEL_PATH.format(i)
        if path[19:21] != "%02d" % i or path.split("/")[-1][10:12] != "%02d" % i:
            problems.append("%s: model path %s does not carry its index" % (s[0], path))
    for e in ENEMIES:
        if e[6] > 34:
            problems.append("%s: range %g lets a shell step past the starter's hull" % (e[0], e[6]))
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
        name, speed, mode, quality, camera = s
        hp, attack, time, distance = ship_stats(i)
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
