#!/usr/bin/env python3
"""Writes the level list and the eight shops (content/templates/levels), with the goods and racks of
each shop's look (templates/goods/<shop>, templates/shop/<shop>) recoloured from the grocery's.

Run it again after a change to the grocery's goods or racks: python3 content/make_levels.py.
Standard library only; the output is the same everywhere.
"""

import json
import os

ROOT = os.path.dirname(os.path.abspath(__file__))
T = ROOT + "/templates"

def load(name):
    return json.load(open(f"{T}/{name}.json"))

def save(name, data):
    path = f"{T}/{name}.json"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

# Themes: goods recoloured per part (template -> new name, colours of its mesh parts in order),
# rack colours (frame, back, shelves, sign), floor, walls.
THEMES = {
    "grocery": dict(goods={}, frame="#2f5fd0", back="#a9c8ff", shelf="#f4f1ea", sign="#ffd23f",
                    floor="#efe3c8", wall="#7fb069", trim="#4e8a3a"),
    "electronics": dict(goods={"CerealBox": ("TvBox", ["#2b2f3a", "#3fa9f5"]), "SodaBottle": ("Speaker", ["#1c1f26", "#3a3f4b", "#5ad1ff", "#3fa9f5"]),
                               "ChipsBag": ("Headphones", ["#e8e8ee", "#3fa9f5", "#2b2f3a"]), "HoneyJar": ("Camera", ["#33363f", "#8fd3ff"]),
                               "SodaCan": ("Battery", ["#2b2f3a", "#ffd23f", "#c9ced8"])},
                        frame="#3a3f4b", back="#c9ced8", shelf="#eef1f6", sign="#3fa9f5", floor="#d7dde6", wall="#5b6b8c", trim="#2f3a55"),
    "toys": dict(goods={"CerealBox": ("ToyBlocks", ["#ff5a5f", "#ffd23f"]), "SodaBottle": ("Robot", ["#8e6cef", "#ffd23f", "#ff5a5f", "#4ecdc4"]),
                        "ChipsBag": ("Ball", ["#ff5a5f", "#ffffff", "#4ecdc4"]), "HoneyJar": ("Drum", ["#4ecdc4", "#ffd23f"]),
                        "SodaCan": ("Yoyo", ["#8e6cef", "#ffffff", "#ffd23f"])},
                 frame="#ff8fb1", back="#ffe0ea", shelf="#fff7d6", sign="#8e6cef", floor="#fdf1c7", wall="#ff9f6e", trim="#e8684a"),
    "pharmacy": dict(goods={"CerealBox": ("MedicineBox", ["#ffffff", "#e63946"]), "SodaBottle": ("SyrupBottle", ["#f4a261", "#ffffff", "#e63946", "#ffffff"]),
                            "ChipsBag": ("CottonPack", ["#e9f5ff", "#4ea8de", "#ffffff"]), "HoneyJar": ("PillBottle", ["#ff9f1c", "#ffffff"]),
                            "SodaCan": ("CreamTube", ["#e9f5ff", "#2a9d8f", "#ffffff"])},
                     frame="#2a9d8f", back="#d8f3ef", shelf="#ffffff", sign="#e63946", floor="#eef6f5", wall="#86c5bd", trim="#2a9d8f"),
    "clothes": dict(goods={"CerealBox": ("ShoeBox", ["#c97b4a", "#ffffff"]), "SodaBottle": ("Perfume", ["#f7c6d9", "#d4af37", "#d4af37", "#ffffff"]),
                           "ChipsBag": ("Hat", ["#264653", "#e9c46a", "#264653"]), "HoneyJar": ("Socks", ["#e76f51", "#ffffff"]),
                           "SodaCan": ("Belt", ["#6b3e26", "#d4af37", "#6b3e26"])},
                    frame="#6b3e26", back="#f1e3d3", shelf="#fffaf3", sign="#e76f51", floor="#f3e9dc", wall="#b08968", trim="#7f5539"),
    "books": dict(goods={"CerealBox": ("Book", ["#7b2cbf", "#ffffff"]), "SodaBottle": ("Lamp", ["#ffd166", "#3a3f4b", "#ffd166", "#3a3f4b"]),
                         "ChipsBag": ("Globe", ["#118ab2", "#d4af37", "#06d6a0"]), "HoneyJar": ("InkPot", ["#073b4c", "#c0c0c0"]),
                         "SodaCan": ("Scroll", ["#f1e3c6", "#8d5524", "#f1e3c6"])},
                  frame="#5a3e2b", back="#e8d5b7", shelf="#f6ecd9", sign="#7b2cbf", floor="#e9dcc9", wall="#7c6a9c", trim="#4b3b6b"),
    "sports": dict(goods={"CerealBox": ("Weights", ["#2b2d42", "#ef233c"]), "SodaBottle": ("WaterFlask", ["#00b4d8", "#ffffff", "#0077b6", "#ffffff"]),
                          "ChipsBag": ("Football", ["#ffffff", "#2b2d42", "#2b2d42"]), "HoneyJar": ("Helmet", ["#ef233c", "#2b2d42"]),
                          "SodaCan": ("Shuttle", ["#ffffff", "#ffd166", "#ffffff"])},
                   frame="#ef233c", back="#ffe5e8", shelf="#f8f9fa", sign="#2b2d42", floor="#dde7d0", wall="#3d7ea6", trim="#1d4e6e"),
    "sweets": dict(goods={"CerealBox": ("CandyBox", ["#ff70a6", "#ffffff"]), "SodaBottle": ("Lollipop", ["#ff9770", "#ffffff", "#ff70a6", "#ffd670"]),
                          "ChipsBag": ("Cupcake", ["#ffd6e0", "#ff70a6", "#8c5e3c"]), "HoneyJar": ("Jam", ["#c9184a", "#ffffff"]),
                          "SodaCan": ("Cookie", ["#c68b59", "#5e3023", "#c68b59"])},
                   frame="#ff70a6", back="#ffe5ec", shelf="#fff8f0", sign="#70d6ff", floor="#fff0f3", wall="#e0aaff", trim="#9d4edd"),
}

def themed_good(theme, base):
    spec = THEMES[theme]["goods"].get(base)
    if not spec:
        return f"templates/goods/{base}"
    name, colours = spec
    data = load(f"goods/{base}")
    data["root"]["name"] = name
    i = 0
    for child in data["root"]["children"]:
        for comp in child.get("components", []):
            if comp["type"] == "MeshRenderer":
                comp["_color"] = colours[i % len(colours)]
                i += 1
    save(f"goods/{theme}/{name}", data)
    return f"templates/goods/{theme}/{name}"

def themed_rack(theme, base):
    if theme == "grocery":
        return f"templates/shop/{base}"
    th = THEMES[theme]
    data = load(f"shop/{base}")
    def recolour(obj):
        for comp in obj.get("components", []):
            if comp["type"] != "MeshRenderer":
                continue
            n = obj["name"]
            if n in ("Back",) and base != "Counter":
                comp["_color"] = th["back"]
            elif n.startswith("Shelf") or n in ("Top", "Stripe", "Side L", "Side R") and base == "Counter":
                comp["_color"] = th["shelf"] if n.startswith("Shelf") or base == "Counter" and n != "Top" else th["shelf"]
            elif n == "Sign":
                comp["_color"] = th["sign"]
            elif n in ("Front", "Back") and base == "Counter":
                comp["_color"] = th["frame"]
            else:
                comp["_color"] = th["frame"]
    for child in data["root"]["children"]:
        recolour(child)
        if child["name"] == "Goods":
            for good in child["children"]:
                base_good = good["instance"].split("/")[-1]
                good["instance"] = themed_good(theme, base_good)
    save(f"shop/{theme}/{base}", data)
    return f"templates/shop/{theme}/{base}"

# Height of the unseen walls round the world and of the shop walls' colliders: nothing the game
# throws (a break's shove, a kick, a good tumbling off the pallet) rises that high.
WALL_HEIGHT = 6
# Height of the shop's visible front, either side of the door.
FRONT_HEIGHT = 0.9


def box(name, pos, size, color, collide=True, rot=None, collider_height=None):
    """A visible box; its collider may reach higher than it looks (the shop's walls go on, unseen, up
    to WALL_HEIGHT from the floor)."""
    comps = [{"type": "MeshRenderer", "_mesh": "box", "_size": list(size), "_color": color}]
    if collide and collider_height:
        raised = [size[0], collider_height, size[2]]
        lift = round((collider_height - size[1]) / 2, 3)
        comps.insert(0, {"type": "BoxCollider", "size": raised, "center": [0, lift, 0]})
    elif collide:
        comps.insert(0, {"type": "BoxCollider", "size": list(size)})
    o = {"name": name, "position": [round(v, 3) for v in pos], "components": comps}
    if rot:
        o["rotation"] = rot
    return o

# name, theme, shop width (X), depth (Z), racks [(template, x, z, yaw)], income
LEVELS = [
    ("Level01Grocery", "grocery", 8, 8, [("TallShelf", 0, 2, 0)], 60, 1, 0, True),
    ("Level02Electronics", "electronics", 10, 9, [("TallShelf", -2.4, 2.5, 0), ("TallShelf", 2.4, 2.5, 0), ("Counter", 0, -0.5, 0)], 90, 1, 1),
    ("Level03Toys", "toys", 12, 10, [("TallShelf", -3.5, 3, 0), ("TallShelfFull", 0, 3, 0), ("TallShelf", 3.5, 3, 0),
                                     ("Counter", -2, -0.5, 0), ("Counter", 2, -0.5, 0)], 120, 2, 1),
    ("Level04Pharmacy", "pharmacy", 12, 11, [("TallShelfFull", -4, 3.5, 0), ("TallShelfFull", 0, 3.5, 0), ("TallShelfFull", 4, 3.5, 0),
                                             ("TallShelf", -2.2, 0, 0), ("TallShelf", 2.2, 0, 0), ("Counter", 4, -2.5, 0)], 150, 2, 2),
    ("Level05Clothes", "clothes", 14, 12, [("TallShelf", -4.5, 4, 0), ("TallShelfFull", -1.5, 4, 0), ("TallShelfFull", 1.5, 4, 0), ("TallShelf", 4.5, 4, 0),
                                           ("TallShelf", -3, 0.5, 0), ("TallShelf", 3, 0.5, 0), ("Counter", -4.5, -2.5, 0), ("Counter", 4.5, -2.5, 0)], 180, 2, 2),
    ("Level06Books", "books", 14, 13, [("TallShelfFull", -4.5, 4.5, 0), ("TallShelfFull", -1.5, 4.5, 0), ("TallShelfFull", 1.5, 4.5, 0), ("TallShelfFull", 4.5, 4.5, 0),
                                       ("TallShelf", -3, 1, 0), ("TallShelf", 0, 1, 0), ("TallShelf", 3, 1, 0), ("Counter", -4, -2.5, 0), ("Counter", 4, -2.5, 0)], 210, 2, 3),
    ("Level07Sports", "sports", 16, 14, [("TallShelfFull", -6, 5, 0), ("TallShelfFull", -2, 5, 0), ("TallShelfFull", 2, 5, 0), ("TallShelfFull", 6, 5, 0),
                                         ("TallShelf", -4, 1.5, 0), ("TallShelf", 0, 1.5, 0), ("TallShelf", 4, 1.5, 0),
                                         ("Counter", -5, -2, 0), ("Counter", 0, -2.2, 0), ("Counter", 5, -2, 0)], 250, 3, 3),
    ("Level08Sweets", "sweets", 16, 15, [("TallShelfFull", -6, 5.5, 0), ("TallShelfFull", -2, 5.5, 0), ("TallShelfFull", 2, 5.5, 0), ("TallShelfFull", 6, 5.5, 0),
                                         ("TallShelf", -6, 2, 0), ("TallShelf", -2, 2, 0), ("TallShelf", 2, 2, 0), ("TallShelf", 6, 2, 0),
                                         ("Counter", -5, -1.5, 0), ("Counter", -1.7, -1.5, 0), ("Counter", 1.7, -1.5, 0), ("Counter", 5, -1.5, 0)], 300, 3, 4),
]

def guard(i, x, z, points, speed):
    return {"instance": "templates/characters/Security", "name": f"Security {i}", "position": [x, 1, z],
            "overrides": {".": {"SecurityController": {"_physicsMovement": {"_speed": speed}}},
                          "Route": {"children": [
                {"name": f"Point {k}", "position": [px, -1, pz]} for k, (px, pz) in enumerate(points)]}}}


def salesman(i, x, z, points):
    return {"instance": "templates/characters/Salesman", "name": f"Salesman {i}", "position": [x, 1, z],
            "overrides": {"Route": {"children": [
                {"name": f"Point {k}", "position": [px, -1, pz]} for k, (px, pz) in enumerate(points)]}}}


# Footprints (x, z) of the rack templates, and how far a walking person keeps from them: routes
# never cross a rack, since the staff walk straight from point to point.
RACK_FOOTPRINTS = {"TallShelf": (1.9, 0.62), "TallShelfFull": (1.9, 0.62), "Counter": (1.76, 0.86)}
CLEARANCE = 0.4


def blocked(x, z, racks):
    for tpl, rx, rz, _ in racks:
        if tpl == "aisle":
            # A guard's aisle across the shop: salesmen loop clear of it, so no two start in one place.
            if abs(z - rz) < 0.6:
                return True
            continue
        fx, fz = RACK_FOOTPRINTS[tpl]
        if abs(x - rx) < fx / 2 + CLEARANCE and abs(z - rz) < fz / 2 + CLEARANCE:
            return True
    return False


def clear_path(points, racks):
    """True when no point along the closed path comes within CLEARANCE of a rack."""
    for (ax, az), (bx, bz) in zip(points, points[1:] + points[:1]):
        for k in range(41):
            t = k / 40
            if blocked(ax + (bx - ax) * t, az + (bz - az) * t, racks):
                return False
    return True


def nearest_clear(z, shift_toward, make_path, racks, z_range):
    """The z nearest `z` (trying toward `shift_toward` first) whose path is clear."""
    lo, hi = z_range
    for k in range(0, 41):
        for sign in (shift_toward, -shift_toward):
            candidate = round(z + sign * 0.1 * k, 2)
            if lo <= candidate <= hi and clear_path(make_path(candidate), racks):
                return candidate
    raise SystemExit(f"no clear route near z = {z}")


def staff(w, d, guards, salesmen, speed, racks):
    """Guards walk the aisles across the shop, salesmen walk loops near the walls, each moved to the
    nearest place where the route keeps clear of the racks."""
    hw, hd = w / 2, d / 2
    people = []
    if guards == 1 and salesmen == 0:
        # The first shop's guard keeps to the back corner until the hero steals.
        people.append(guard(1, -hw + 1.0, hd - 0.9, [(0, 0), (2.0, 0)], speed))
        return {"name": "Staff", "children": people}
    inside = (-hd + 0.8, hd - 0.8)
    aisles = [hd - 2.8, 0.5 - 1.6, -hd + 1.4]
    for i in range(guards):
        z = aisles[i % len(aisles)] if guards > 1 else hd - 2.8
        x0, x1 = -hw + 1.2, hw - 1.2
        z = nearest_clear(z, -1 if z > 0 else 1, lambda c: [(x0, c), (x1, c)], racks, inside)
        people.append(guard(i + 1, x0, z, [(0, 0), (w - 2.4, 0)], speed))
        racks = racks + [("aisle", 0, z, 0)]
    corners = [(-hw + 1.2, hd - 1.2, 1), (hw - 1.2, hd - 1.2, -1), (-hw + 1.2, -hd + 1.6, 1), (hw - 1.2, -hd + 1.6, -1)]
    for i in range(salesmen):
        x, z, sx = corners[i % len(corners)]
        sz = -1.2 if z > 0 else 1.2
        def loop(c, x=x, sx=sx, sz=sz):
            return [(x, c), (x + sx * 2.5, c), (x + sx * 2.5, c + sz), (x, c + sz)]
        span = (inside[0] + 1.2, inside[1]) if sz < 0 else (inside[0], inside[1] - 1.2)
        z = nearest_clear(z, -1 if z > 0 else 1, loop, racks, span)
        people.append(salesman(i + 1, x, z, [(0, 0), (sx * 2.5, 0), (sx * 2.5, sz), (0, sz)]))
    return {"name": "Staff", "children": people}


def tutorial(hd, rack, good):
    """The guided first theft: the rack shot, then the guard and the car, and the arrow."""
    arrow_parts = [
        {"name": "Shaft", "position": [0, 0, -0.15], "components": [
            {"type": "MeshRenderer", "_mesh": "box", "_size": [0.16, 0.06, 0.5], "_color": "#ffd23f"}]},
        {"name": "Left", "position": [-0.12, 0, 0.16], "rotation": [0, -40, 0], "components": [
            {"type": "MeshRenderer", "_mesh": "box", "_size": [0.14, 0.06, 0.42], "_color": "#ffd23f"}]},
        {"name": "Right", "position": [0.12, 0, 0.16], "rotation": [0, 40, 0], "components": [
            {"type": "MeshRenderer", "_mesh": "box", "_size": [0.14, 0.06, 0.42], "_color": "#ffd23f"}]},
    ]
    return {"name": "Tutorial", "components": [
        {"type": "TutorialController", "Arrow": "Tutorial/Arrow", "Security": "Staff/Security 1",
         "StateDestroyRack": {"_rack": f"Racks/{rack}", "_cameraShowRackPos": "Tutorial/Rack Shot", "_timeShowRack": 1},
         "StateTakeItem": {"_thing": f"Racks/{rack}/Goods/{good}"},
         "StateGoToPickup": {"_securityShowPos": "Staff/Security 1/Body/Hips", "_carShowPos": "Car",
                             "_carArrowPos": "Car", "_showTime": 3, "_thing": f"Racks/{rack}/Goods/{good}"}}],
        "children": [
            {"name": "Rack Shot", "position": [0, 1, 2]},
            {"name": "Arrow", "components": [{"type": "TutorialArrow", "_arrow": "Tutorial/Arrow/Pointer", "_radius": 1.4, "_offset": 0.5}],
             "children": [{"name": "Pointer", "position": [0, -0.85, 0], "children": arrow_parts}]},
        ]}


def bounds(hw, hd):
    """Unseen walls round the street and the shop, and unseen ground beside and behind the shop: what
    is kicked or runs off the street's edge, or round the shop's side, stays in the world on ground
    the hero can walk to."""
    x = hw + 8  # the street's half width
    near, far = -hd - 7, hd + 3
    mid, depth, width = (near + far) / 2, far - near, 2 * x + 0.8
    h, t = WALL_HEIGHT, 0.4

    def solid(name, pos, size):
        return {"name": name, "position": [round(v, 3) for v in pos],
                "components": [{"type": "BoxCollider", "size": [round(v, 3) for v in size]}]}

    street_end = -hd + 1
    beside = (street_end + far) / 2, far - street_end  # the stretch beside the shop the street leaves bare
    return {"name": "Bounds", "children": [
        solid("Ground Left", (-(hw + x) / 2, -0.25, beside[0]), (x - hw, 0.5, beside[1])),
        solid("Ground Right", ((hw + x) / 2, -0.25, beside[0]), (x - hw, 0.5, beside[1])),
        solid("Ground Back", (0, -0.25, (hd + far) / 2), (2 * hw, 0.5, far - hd)),
        solid("Near", (0, h / 2, near - t / 2), (width, h, t)),
        solid("Far", (0, h / 2, far + t / 2), (width, h, t)),
        solid("Left", (-x - t / 2, h / 2, mid), (t, h, depth)),
        solid("Right", (x + t / 2, h / 2, mid), (t, h, depth)),
    ]}


# Guards run faster shop by shop.
GUARD_SPEEDS = [4, 12, 14, 16, 17, 18, 19, 20]


def level(name, theme, w, d, racks, income, guards=0, salesmen=0, with_tutorial=False):
    th = THEMES[theme]
    hw, hd = w / 2, d / 2
    t = 0.4
    door = 2.0  # half width of the door
    side = hw - door
    children = [
        # Lawn under and round everything, so ground beside and behind the shop (where the hero can
        # walk and goods can land) is seen, and the view never shows the sky below the horizon.
        box("Lawn", (0, -0.26, 0), (w + 120, 0.5, d + 120), "#8fc46a", collide=False),
        box("Street", (0, -0.25, -hd - 3), (w + 16, 0.5, 8), "#8d96a3"),
        box("Floor", (0, -0.25, 0), (w, 0.5, d), th["floor"]),
        box("Kerb", (0, 0.02, -hd - 0.6), (w + 16, 0.04, 0.3), "#c9ced6", collide=False),
        {"name": "Walls", "children": [
            box("Back", (0, 1.25, hd), (w + t, 2.5, t), th["wall"], collider_height=WALL_HEIGHT),
            box("Left", (-hw, 1.25, 0), (t, 2.5, d), th["wall"], collider_height=WALL_HEIGHT),
            box("Right", (hw, 1.25, 0), (t, 2.5, d), th["wall"], collider_height=WALL_HEIGHT),
            # The front is a low shop-window sill: the camera looks in over it from the street, so a
            # full-height front wall would hide the hero and his stack whenever he works near it.
            box("Front Left", (-(door + side / 2), FRONT_HEIGHT / 2, -hd), (side, FRONT_HEIGHT, t), th["wall"], collider_height=WALL_HEIGHT),
            box("Front Right", (door + side / 2, FRONT_HEIGHT / 2, -hd), (side, FRONT_HEIGHT, t), th["wall"], collider_height=WALL_HEIGHT),
            box("Trim Left", (-(door + side / 2), FRONT_HEIGHT + 0.06, -hd - 0.05), (side, 0.12, t + 0.1), th["trim"], collide=False),
            box("Trim Right", (door + side / 2, FRONT_HEIGHT + 0.06, -hd - 0.05), (side, 0.12, t + 0.1), th["trim"], collide=False),
            box("Post Left", (-(door + 0.12), 1.45, -hd - 0.05), (0.24, 2.9, t + 0.1), th["trim"], collide=False),
            box("Post Right", (door + 0.12, 1.45, -hd - 0.05), (0.24, 2.9, t + 0.1), th["trim"], collide=False),
            box("Awning", (0, 2.9, -hd - 0.4), (2 * door + 0.8, 0.12, 1.0), th["sign"], collide=False),
        ]},
        {"name": "Shop", "position": [0, 0, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [w, 3, d], "center": [0, 1.5, 0]},
            {"type": "StayTrigger", "_layer": 257}]},
        {"name": "SpawnPoint", "position": [0, 1, -hd - 2.2]},
        # The unloading zone lies right outside the door, the van beside it.
        {"instance": "templates/shop/GetawayCar", "name": "Car", "position": [0, 0, -hd - 2.4]},
        {"name": "Racks", "children": [
            {"instance": themed_rack(theme, tpl), "name": f"{tpl} {i + 1}", "position": [x, 0, z], "rotation": [0, yaw, 0]}
            for i, (tpl, x, z, yaw) in enumerate(racks)]},
    ]
    if guards or salesmen:
        index = [spec[0] for spec in LEVELS].index(name)
        children.append(staff(w, d, guards, salesmen, GUARD_SPEEDS[index], racks))
    if with_tutorial:
        children.append(tutorial(hd, "TallShelf 1", "ChipsBag 5"))
    children.append(bounds(hw, hd))
    root = {"name": name, "components": [
        {"type": "Level", "_heroSpawnPoint": "SpawnPoint", "_racksContainer": "Racks", "_heroTrigger": "Shop", "_income": income}],
        "children": children}
    save(f"levels/{name}", {"type": "Template", "root": root})

for spec in LEVELS:
    level(*spec)
with open(ROOT + "/levels/LevelList.json", "w") as f:
    json.dump({"type": "TemplatesContainer", "levels": ["templates/levels/" + s[0] for s in LEVELS]}, f, indent=2)
    f.write("\n")
