#!/usr/bin/env python3
"""Writes the ship templates of the battle and the display models of the menu.

    python3 tools/ships/make_ships.py

Reads the ship catalogue and the enemy catalogue (content/DataXml) and writes:
- content/ShipParts/*.xml: the shared bases (every child and component a ship
  needs, the hull classes, and the look of each class),
- content/PlayerShip/Player_Ship_NN.xml: one battle ship per catalogue record,
- content/ShopShip/ShipModel_NN.xml: the same ship's look alone, for the menu,
  the shop and the result screen,
- content/EnemyShips/Enemy_NN.xml: one enemy ship per enemy record.
Commit the output together with this file.

How the looks and the numbers fit the battle:
- Player ships are grey hulls with blue decks and turrets; enemies are dark
  hulls with red trim, so each side reads at a glance from the battle camera.
- A hull class sets the size (a sloop about 9 m, a frigate about 12 m, a
  battleship about 27 m); the catalogue index grows the hull inside its class
  and adds guns, so two neighbours in the shop still look different.
- Guns sit on deck and point a little down: a shell leaves at 5x (player) or
  6x (enemy) the attack distance per second, and each gun's pitch makes its
  shell come down to the sea just past the far end of the attack-range box
  (counted from that gun, so a forward turret set back from the bow aims
  further), so a missed shell splashes where the player can see it and a
  target anywhere inside the box is struck. The battle's sea trigger lies
  0.3 under the water and a shell's collider is 0.8 round, so a shell
  splashes when its centre comes down to 0.5: that is the height aimed at.
"""

import math
import os
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
GRAVITY = 9.81
# Height of a shell's centre when it touches the battle's sea trigger.
SPLASH_HEIGHT = 0.5
# How far past the box's end a shell comes down, as a share of its flight.
OVERSHOOT = 1.06
# Broadside guns turn in a little so their lines of fire cross at this share
# of the range: a volley closes on one hull there instead of straddling a
# small boat.
CONVERGENCE = 0.6
HEADER = "<!-- Written by tools/ships/make_ships.py; change the looks there. -->\n"

# Hull classes: (base name, length, beam, height, superstructure w/l/h,
# turret radius, barrel length, range-box width, death-effect seconds).
CLASSES = {
    "Escort": dict(length=9.0, beam=2.6, height=1.0, sup=(1.4, 2.6, 1.6), turret=0.45, barrel=1.2, width=12, death=3.0),
    "Destroyer": dict(length=13.0, beam=3.0, height=1.2, sup=(1.6, 3.6, 2.0), turret=0.55, barrel=1.5, width=14, death=3.2),
    "Cruiser": dict(length=18.0, beam=3.8, height=1.5, sup=(2.2, 5.0, 2.6), turret=0.7, barrel=1.9, width=16, death=3.4),
    "Capital": dict(length=24.0, beam=4.6, height=1.8, sup=(2.8, 6.5, 3.2), turret=0.9, barrel=2.4, width=18, death=3.6),
}


def class_of(index):
    if index <= 7:
        return "Escort"
    if index <= 12:
        return "Destroyer"
    if index <= 19:
        return "Cruiser"
    return "Capital"


def fmt(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def vec(*vs):
    return " ".join(fmt(v) for v in vs)


def mesh_vec(*vs):
    return ",".join(fmt(v) for v in vs)


def write(path, text):
    full = os.path.join(CONTENT, path + ".xml")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def read_catalogue(name):
    return ET.parse(os.path.join(CONTENT, "DataXml", name + ".xml")).getroot()


def pitch_for(distance, speed_factor, gun_height, setback=0.0, slant=1.0):
    """Degrees down so a shell fired at speed_factor x distance comes down to
    the splash height just past the box's end, setback behind the box's
    start (the group's origin); slant is how much longer a gun turned in
    flies to cover the same depth of the box."""
    reach = (distance + setback) * OVERSHOOT * slant
    speed = speed_factor * distance
    drop = gun_height - SPLASH_HEIGHT
    best, best_err = 0.0, 1e9
    for step in range(-300, 1200):
        pitch = step * 0.01
        rad = math.radians(pitch)
        vx, vy = speed * math.cos(rad), -speed * math.sin(rad)
        # Solve drop + vy t - g t^2 / 2 = 0 for t > 0.
        t = (vy + math.sqrt(vy * vy + 2 * GRAVITY * drop)) / GRAVITY
        err = abs(vx * t - reach)
        if err < best_err:
            best, best_err = pitch, err
    return best


# Effects shared by every ship ------------------------------------------------

def muzzle_flash():
    return ('<ParticleSystem duration="0.35" bursts="0:14" lifetime="0.08 0.22" '
            'speed="5 11" size="0.5 0.9" direction="0 0 1" coneDegrees="18" drag="4" '
            'colorStart="1 0.92 0.6 1" colorMid="1 0.55 0.15 0.9" colorEnd="0.35 0.3 0.28 0" '
            'sizeStart="0.7" sizeEnd="1.6" maxParticles="32" additive="true"/>')


def death_fx(seconds, scale):
    # Fire and an explosion at once, then smoke that keeps rising while the
    # hull is gone: the sinking reads for the whole duration.
    return (f'<Object name="DeathFX" position="0 0.8 0"><ParticleSystem duration="{fmt(seconds)}" '
            f'rate="{fmt(26 * scale)}" bursts="0:{int(40 * scale)};0.25:{int(20 * scale)}" lifetime="0.8 2.2" '
            f'speed="{vec(2 * scale, 7 * scale)}" size="{vec(1.2 * scale, 2.4 * scale)}" shapeRadius="{fmt(1.5 * scale)}" '
            'direction="0 1 0" coneDegrees="55" gravity="-0.6" drag="1.2" '
            'colorStart="1 0.75 0.3 1" colorMid="0.55 0.3 0.18 0.85" colorEnd="0.18 0.17 0.17 0" '
            f'sizeStart="1" sizeEnd="3" maxParticles="{int(220 * scale)}"/></Object>')


def spray(length, beam, wake_color):
    bow = length * 0.48
    return (f'<Object name="SprayFxTop" position="0 0.1 {fmt(bow)}">'
            f'<ParticleSystem duration="1" looping="true" playOnAwake="true" rate="18" lifetime="0.3 0.7" '
            f'speed="1.5 3" size="0.4 0.8" shapeRadius="{fmt(beam * 0.3)}" direction="0 1 -0.6" coneDegrees="40" '
            'gravity="1.5" colorStart="1 1 1 0.9" colorMid="0.92 0.97 1 0.6" colorEnd="1 1 1 0" '
            'sizeStart="0.6" sizeEnd="1.4" maxParticles="48"/>'
            f'<Object name="Trail" position="0 0 {fmt(-length * 0.95)}">'
            f'<TrailRenderer time="2.2" minVertexDistance="0.8" width="{vec(beam * 0.9, beam * 2.6)}" '
            f'colorStart="{wake_color}" colorEnd="1 1 1 0" flat="true" maxPoints="48"/></Object>'
            '</Object>')


def reward_fx():
    return ('<Object name="RewardFX" position="0 1.5 0">'
            '<Object name="GetGoldParticle"><ParticleSystem duration="1" bursts="0:36" lifetime="0.5 1" '
            'speed="3 6" size="0.3 0.6" shapeRadius="0.8" direction="0 1 0" coneDegrees="60" gravity="4" '
            'colorStart="1 0.92 0.35 1" colorMid="1 0.75 0.1 1" colorEnd="1 0.6 0 0" additive="true" maxParticles="48"/></Object>'
            '<Object name="GetLifeParticle"><ParticleSystem duration="1" bursts="0:30" lifetime="0.6 1.1" '
            'speed="1.5 3.5" size="0.4 0.7" shapeRadius="1.5" direction="0 1 0" coneDegrees="25" gravity="-1" '
            'colorStart="0.55 1 0.6 1" colorMid="0.2 0.9 0.35 0.9" colorEnd="0.2 0.9 0.4 0" additive="true" maxParticles="48"/></Object>'
            '</Object>')


# Guns ------------------------------------------------------------------------

# A group's guns stand along the deck; a group faces forward (top), to port
# (left) or to starboard (right), and its attack-range box runs along its
# own forward axis from the group.
GROUP_YAW = {"GunTop": 0, "GunLeft": -90, "GunRight": 90}


def gun_positions(group, count, length, beam):
    if group == "GunTop":
        # Forward turrets on the centre line, from the bow backwards; the
        # group's origin sits on the bow, so positions are in its own axes.
        return [(0.0, -length * (0.12 + 0.1 * k)) for k in range(count)]
    # Side guns along the beam edge, spread over the middle of the hull;
    # in the group's own axes "forward" is across the ship and "right" runs
    # towards the bow or stern.
    span = length * 0.55
    xs = [0.0] if count == 1 else [span * (k / (count - 1) - 0.5) for k in range(count)]
    sign = 1 if group == "GunLeft" else -1
    return [(sign * x, 0.0) for x in xs]


def group_origin(group, length, beam, deck):
    if group == "GunTop":
        return (0.0, deck, length * 0.45)
    side = beam * 0.5 - 0.45
    return (-side if group == "GunLeft" else side, deck, 0.0)


def gun_node(name, at, pitch, yaw, turret, barrel, turret_color, with_sound):
    # The node sits at the barrel's axis, where the shells start; the mount
    # below it stays level (turned with the gun) while the node itself is
    # pitched.
    x, z = at
    axis = turret * 0.45
    sound = '<Object name="GunFireSound"><AudioSource clip="Sounds/Effects/GunFire" volume="0.7"/></Object>' if with_sound else ""
    return (f'<Object name="{name}" position="{vec(x, axis, z)}" rotation="{vec(pitch, yaw, 0)}">'
            f'<Object name="Mount" position="{vec(0, -axis, 0)}" rotation="{vec(-pitch, 0, 0)}">'
            f'<MeshRenderer mesh="Turret radius={fmt(turret)} height={fmt(turret * 0.75)}" color="{turret_color}"/>'
            f'<Object name="Barrel" position="{vec(0, axis, turret * 0.6)}">'
            f'<MeshRenderer mesh="Barrel length={fmt(barrel)} radius={fmt(turret * 0.16)}" color="{turret_color}"/></Object>'
            '</Object>'
            f'<Object name="FireFx" position="{vec(0, 0, turret * 0.6 + barrel)}">{muzzle_flash()}</Object>'
            f'{sound}</Object>')


def gun_group(group, count, dims, distance, speed_factor, turret_color, with_sound):
    ox, oy, oz = group_origin(group, dims["length"], dims["beam"], dims["deck"])
    height = dims["deck"] + dims["turret"] * 0.45
    guns = []
    for k, at in enumerate(gun_positions(group, count, dims["length"], dims["beam"])):
        # A forward turret behind the bow has that much further to reach; a
        # broadside gun off the middle turns in towards the others.
        setback = -at[1] if group == "GunTop" else 0.0
        yaw = 0.0 if group == "GunTop" else math.degrees(math.atan2(-at[0], CONVERGENCE * distance))
        pitch = pitch_for(distance, speed_factor, height, setback, 1 / math.cos(math.radians(yaw)))
        guns.append(gun_node(f"Gun_{k}", at, pitch, yaw, dims["turret"], dims["barrel"], turret_color, with_sound))
    # The box length is set by the ship from its attack distance; width and
    # height stay as written here.
    return (f'<Modify path="GunTotalNode/{group}" position="{vec(ox, oy, oz)}" rotation="{vec(0, GROUP_YAW[group], 0)}">'
            f'{"".join(guns)}</Modify>')


def ship_look(dims, hull_color, deck_color, sup_color, turret_color):
    """The visible ship: hull first (the main mesh), then the superstructure
    and the fixed parts; the guns themselves belong to the gun groups."""
    length, beam, height = dims["length"], dims["beam"], dims["height"]
    sw, sl, sh = dims["sup"]
    funnel_r = sw * 0.28
    return (f'<Object name="Hull"><MeshRenderer mesh="Hull length={fmt(length)} beam={fmt(beam)} height={fmt(height)}" color="{hull_color}"/></Object>'
            f'<Object name="Deck" position="{vec(0, height * 0.98, -length * 0.05)}">'
            f'<MeshRenderer mesh="Box size={mesh_vec(beam * 0.62, 0.06, length * 0.62)}" color="{deck_color}"/></Object>'
            f'<Object name="Superstructure" position="{vec(0, height, -length * 0.06)}">'
            f'<MeshRenderer mesh="Superstructure width={fmt(sw)} length={fmt(sl)} height={fmt(sh)}" color="{sup_color}"/></Object>'
            f'<Object name="Funnel" position="{vec(0, height + sh * 0.55, -length * 0.06 - sl * 0.45)}">'
            f'<MeshRenderer mesh="Cylinder radius={fmt(funnel_r)} height={fmt(sh * 0.7)} segments=10" color="{turret_color}"/></Object>')


def model_guns(counts, dims, turret_color):
    """Static turrets for the display model, where the battle ship has its gun
    nodes, so the menu shows the same ship."""
    parts = []
    for group, count in counts.items():
        ox, oy, oz = group_origin(group, dims["length"], dims["beam"], dims["deck"])
        yaw = math.radians(GROUP_YAW[group])
        for k, (x, z) in enumerate(gun_positions(group, count, dims["length"], dims["beam"])):
            wx = ox + x * math.cos(yaw) + z * math.sin(yaw)
            wz = oz - x * math.sin(yaw) + z * math.cos(yaw)
            parts.append(
                f'<Object name="{group}_{k}" position="{vec(wx, oy, wz)}" rotation="{vec(0, GROUP_YAW[group], 0)}">'
                f'<MeshRenderer mesh="Turret radius={fmt(dims["turret"])} height={fmt(dims["turret"] * 0.75)}" color="{turret_color}"/>'
                f'<Object name="Barrel" position="{vec(0, dims["turret"] * 0.45, dims["turret"] * 0.6)}">'
                f'<MeshRenderer mesh="Barrel length={fmt(dims["barrel"])} radius={fmt(dims["turret"] * 0.16)}" color="{turret_color}"/></Object>'
                '</Object>')
    return "".join(parts)


# Bases -----------------------------------------------------------------------

def ship_base(kind, tag, behaviour, extra_children, wake_color, extra_components=""):
    width = 14
    # Collision layers (content/Config/CollisionLayers.xml): a side's range
    # boxes meet only the other side's hulls.
    groups = "".join(
        f'<Object name="{g}"><BoxCollider isTrigger="true" size="{vec(width, 6, 1)}" layer="{kind}Range"/><AttackRange/></Object>'
        for g in ("GunTop", "GunLeft", "GunRight"))
    return (HEADER +
            f'<!-- Everything a {kind} ship carries; the hull classes size it and the ships add their guns. -->\n'
            '<Template>\n'
            f'  <Object name="{kind}Ship" tag="{tag}">\n'
            f'    <{behaviour}/>\n'
            '    <ShipWreck/>\n'
            f'{extra_components}'
            '    <MeshGroup/>\n'
            '    <Rigidbody useGravity="false"/>\n'
            f'    <BoxCollider center="0 1 0" size="3 2 10" layer="{kind}Hull"/>\n'
            '    <NavMeshAgent speed="8" angularSpeed="120" radius="2"/>\n'
            f'    <Object name="GunTotalNode">{groups}</Object>\n'
            '    <Object name="GunFireSound"><AudioSource clip="Sounds/Effects/GunVolley" volume="0.8"/></Object>\n'
            f'    {death_fx(3, 1)}\n'
            '    <Object name="ShipModel"/>\n'
            f'    {spray(10, 3, wake_color)}\n'
            f'{extra_children}'
            '  </Object>\n'
            '</Template>\n')


def class_base(side, name, dims, wake_color):
    length, beam = dims["length"], dims["beam"]
    scale = length / 13.0
    return (HEADER +
            f'<!-- The {name.lower()} hull class of the {side.lower()} side: hull collider, agent size, effects sized to the hull. -->\n'
            f'<Template base="ShipParts/{side}ShipBase">\n'
            f'  <BoxCollider center="{vec(0, 1, 0)}" size="{vec(beam, 2.4, length)}"/>\n'
            f'  <NavMeshAgent radius="{fmt(beam * 0.5 + 1.2)}"/>\n'
            f'  <Remove path="DeathFX"/><Remove path="SprayFxTop"/>\n'
            f'  {death_fx(dims["death"], scale)}\n'
            f'  {spray(length, beam, wake_color)}\n'
            + "".join(
                f'  <Modify path="GunTotalNode/{g}"><BoxCollider size="{vec(dims["width"], 6, 1)}"/></Modify>\n'
                for g in ("GunTop", "GunLeft", "GunRight")) +
            '</Template>\n')


# Players ---------------------------------------------------------------------

PLAYER_HULL = "0.58 0.64 0.7 1"
PLAYER_WAKE = "0.92 0.97 1 0.75"


def player_colours(index):
    # Blue accents that deepen and warm to steel as the ships grow; every
    # ship gets its own shade.
    t = index / 25.0
    deck = (0.16 + 0.1 * math.sin(index * 1.7) * 0.5, 0.36 + 0.1 * t, 0.78 - 0.25 * t)
    sup = (0.82 - 0.12 * t, 0.86 - 0.1 * t, 0.9 - 0.05 * t)
    turret = (0.26 + 0.08 * math.cos(index), 0.36 + 0.06 * t, 0.52 + 0.1 * math.sin(index * 0.9))
    hull = (0.5 + 0.08 * math.sin(index * 0.8), 0.57 + 0.06 * math.sin(index * 0.8), 0.66 + 0.05 * t)
    return [vec(*c, 1) for c in (hull, deck, sup, turret)]


def player_guns(index, mode):
    # More guns per group as the ships grow; mode-1 ships fire one gun after
    # another, so they carry one more gun per side than their mode-0 peers.
    top = 1 + (index >= 5) + (index >= 14) + (index >= 22)
    side = 1 + (index >= 3) + (index >= 10) + (index >= 18) + (mode == 1)
    return {"GunTop": min(top, 4), "GunLeft": min(side, 5), "GunRight": min(side, 5)}


def dims_for(cls, grow):
    d = dict(CLASSES[cls])
    d["length"] = d["length"] * grow
    d["beam"] = d["beam"] * (1 + (grow - 1) * 0.6)
    d["deck"] = d["height"]
    return d


def player_ship(index, record):
    cls = class_of(index)
    members = [i for i in range(26) if class_of(i) == cls]
    grow = 1 + 0.28 * members.index(index) / max(1, len(members) - 1)
    dims = dims_for(cls, grow)
    mode = int(record.find("AttackMode").text)
    distance = float(record.find("AttackDistance").text)
    hull, deck, sup, turret = player_colours(index)
    counts = player_guns(index, mode)
    groups = "".join(gun_group(g, n, dims, distance, 5, turret, mode == 1) for g, n in counts.items())
    name = record.find("Name").text
    return (HEADER +
            f'<!-- {name}: {counts["GunTop"]} forward and {counts["GunLeft"]} + {counts["GunRight"]} broadside guns, '
            f'{"one after another" if mode == 1 else "in volleys"}. -->\n'
            f'<Template base="ShipParts/Player{cls}">\n'
            f'  <BoxCollider size="{vec(dims["beam"], 2.4, dims["length"])}"/>\n'
            f'  <Modify path="ShipModel">{ship_look(dims, hull, deck, sup, turret)}</Modify>\n'
            f'  {groups}\n'
            '</Template>\n'), (dims, counts, (hull, deck, sup, turret))


def display_model(index, dims, counts, colours):
    hull, deck, sup, turret = colours
    # The shop dims a ship it does not own through the hull's tint; the
    # hull hands that tint on to every other part, so the ship dims whole.
    parts = ["Deck", "Superstructure", "Funnel"]
    for group, count in counts.items():
        for k in range(len(gun_positions(group, count, dims["length"], dims["beam"]))):
            parts += [f"{group}_{k}", f"{group}_{k}/Barrel"]
    look = ship_look(dims, hull, deck, sup, turret).replace(
        '" color="' + hull + '"/></Object>',
        '" color="' + hull + '"/><MeshShipMaterialSync targerMeashMaterial="' + ";".join(parts) + '"/></Object>', 1)
    return (HEADER +
            '<!-- The ship as the menu, the shop and the result screen show it; the hull is the first child. -->\n'
            '<Template>\n'
            f'  <Object name="ShipModel_{index:02d}">{look}'
            f'{model_guns(counts, dims, turret)}</Object>\n'
            '</Template>\n')


# Enemies ---------------------------------------------------------------------

ENEMY_LOOKS = [
    # class, grow, hull, deck, superstructure, turret, guns (top, side)
    ("Escort", 0.85, "0.22 0.2 0.2 1", "0.72 0.16 0.12 1", "0.38 0.34 0.33 1", "0.62 0.12 0.1 1", (1, 0)),
    ("Escort", 1.15, "0.3 0.24 0.22 1", "0.8 0.3 0.1 1", "0.46 0.36 0.32 1", "0.7 0.22 0.08 1", (1, 1)),
    ("Destroyer", 1.0, "0.18 0.18 0.2 1", "0.85 0.12 0.16 1", "0.3 0.3 0.33 1", "0.55 0.08 0.12 1", (2, 1)),
    ("Cruiser", 1.0, "0.26 0.2 0.18 1", "0.6 0.1 0.08 1", "0.42 0.3 0.26 1", "0.48 0.06 0.05 1", (2, 2)),
    ("Capital", 1.0, "0.14 0.12 0.13 1", "0.7 0.05 0.08 1", "0.28 0.22 0.22 1", "0.5 0.05 0.06 1", (3, 3)),
]
ENEMY_WAKE = "0.9 0.92 0.95 0.6"


def enemy_ship(index, record):
    cls, grow, hull, deck, sup, turret, (top, side) = ENEMY_LOOKS[index]
    dims = dims_for(cls, grow)
    distance = float(record.find("AttackDistance").text)
    mode = int(record.find("AttackMode").text)
    counts = {"GunTop": top}
    if side:
        counts["GunLeft"] = side
        counts["GunRight"] = side
    groups = "".join(gun_group(g, n, dims, distance, 6, turret, mode == 1) for g, n in counts.items())
    removed = "".join(f'<Remove path="GunTotalNode/{g}"/>' for g in ("GunLeft", "GunRight") if g not in counts)
    # An enemy stops short of its range and then turns its bow guns on the
    # player.
    stop = distance * 0.7
    return (HEADER +
            f'<!-- {record.tag}: {top} forward and {side} broadside guns a side. -->\n'
            f'<Template base="ShipParts/Enemy{cls}">\n'
            f'  <BoxCollider size="{vec(dims["beam"], 2.4, dims["length"])}"/>\n'
            f'  <NavMeshAgent stoppingDistance="{fmt(stop)}"/>\n'
            f'  <Modify path="ShipModel">{ship_look(dims, hull, deck, sup, turret)}</Modify>\n'
            f'  {removed}{groups}\n'
            '</Template>\n')


def main():
    write("ShipParts/PlayerShipBase", ship_base("Player", "Player", "PlayerControl", f"    {reward_fx()}\n", PLAYER_WAKE))
    write("ShipParts/EnemyShipBase", ship_base("Enemy", "Enemy", "Enemy", "", ENEMY_WAKE,
                                                  "    <HitFlash/>\n"))
    for cls in CLASSES:
        write(f"ShipParts/Player{cls}", class_base("Player", cls, dims_for(cls, 1), PLAYER_WAKE))
        write(f"ShipParts/Enemy{cls}", class_base("Enemy", cls, dims_for(cls, 1), ENEMY_WAKE))
    for index, record in enumerate(read_catalogue("ShopData")):
        text, (dims, counts, colours) = player_ship(index, record)
        write(f"PlayerShip/Player_Ship_{index:02d}", text)
        write(f"ShopShip/ShipModel_{index:02d}", display_model(index, dims, counts, colours))
    for index, record in enumerate(read_catalogue("EnemyData")):
        write(f"EnemyShips/Enemy_{index:02d}", enemy_ship(index, record))


if __name__ == "__main__":
    main()
