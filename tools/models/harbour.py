"""The harbour: quays, piers, warehouses, the quay crane, the lighthouse, buoys, the bridge,
trees, rocks and the small things along the water's edge.

Sizes follow the scenes they stand in: a quay's top is at z = 2.4 above the water, a pier's
deck at 1.4, a warehouse is 36 m by 22 m and 14 m to the eaves.
"""

import math
import random

import kit
from kit import box, capsule, cylinder, extrude, lathe, material, node, sphere


def bollard_shape(name, parent, at, scale=1.0):
    m = material("Iron", "black", rough=0.45, metal=0.6)
    s = scale
    lathe(name, [(0.0, 0), (0.32 * s, 0), (0.32 * s, 0.08 * s), (0.22 * s, 0.12 * s), (0.2 * s, 0.55 * s),
                 (0.34 * s, 0.62 * s), (0.36 * s, 0.72 * s), (0.0, 0.76 * s)], at, m, parent, sides=14)


def bollard():
    """A mushroom bollard standing on the quay (its foot at the origin)."""
    m = kit.Model("Bollard")
    bollard_shape("Bollard", m.root, (0, 0, 0))
    return m


def quay_edge():
    """22 m of quay front: the kerb along the edge, rubber fenders down the wall, a bollard
    and a ladder. The origin is on the quay's top edge; the water side is -y (toward the
    ships), the wall goes down to z = -3."""
    m = kit.Model("QuayEdge")
    r = m.root
    concrete = material("Concrete", "concrete", rough=0.9)
    box("Kerb", (22.0, 0.5, 0.25), (0, -0.35, 0.12), material("Kerb", "yellow", rough=0.7), r, bevel=0.05)
    box("Coping", (22.0, 0.9, 0.5), (0, -0.25, -0.3), concrete, r, bevel=0.08)
    box("Wall", (22.0, 0.4, 3.0), (0, -0.5, -1.9), material("Wall", "stone", rough=0.95), r, bevel=0.05)
    rubber = material("Fender", "rubber", rough=0.9)
    for x in (-8.0, 0.0, 8.0):
        box("Fender" + str(int(x)), (1.2, 0.5, 2.4), (x, -0.85, -1.4), rubber, r, bevel=0.12, segments=3)
    bollard_shape("Bollard", r, (4.0, 0.4, 0.0))
    steel = material("Ladder", "steel", rough=0.4, metal=0.7)
    for x in (-4.4, -3.8):
        box("LadderRail" + str(x), (0.08, 0.08, 3.2), (x, -0.75, -1.4), steel, r, bevel=0)
    for k in range(6):
        box("LadderRung" + str(k), (0.6, 0.06, 0.06), (-4.1, -0.75, -2.8 + k * 0.5), steel, r, bevel=0)
    return m


def pier():
    """10 m of wooden pier, 10 m wide: plank deck at z = 1.4 on four piles, a low kerb along
    both sides. Segments line up end to end along y."""
    m = kit.Model("Pier")
    r = m.root
    plank = material("Plank", "wood", rough=0.85)
    plank2 = material("Plank2", "#9c6b42", rough=0.85)
    for i in range(20):
        box("Plank" + str(i), (9.8, 0.46, 0.12), (0, -4.75 + i * 0.5, 1.34), plank if i % 3 else plank2, r,
            bevel=0)
    beam = material("Beam", "darkwood", rough=0.9)
    for x in (-4.6, 0.0, 4.6):
        box("Joist" + str(x), (0.3, 10.0, 0.35), (x, 0, 1.1), beam, r, bevel=0)
    for x in (-4.6, 4.6):
        box("Kerb" + str(x), (0.25, 10.0, 0.25), (x, 0, 1.52), beam, r, bevel=0.04, segments=1)
        for y in (-4.5, 0.5):
            cylinder("Pile" + str(x) + str(y), 0.22, 3.6, (x, y, -0.6), beam, r, sides=8, bevel=0)
    return m


def pier_lamp():
    """A lamp post for the pier, 3.5 m, its lamp glowing."""
    m = kit.Model("PierLamp")
    r = m.root
    iron = material("Iron", "black", rough=0.45, metal=0.6)
    cylinder("Post", 0.08, 3.4, (0, 0, 1.7), iron, r, sides=8, top=0.06, bevel=0)
    cylinder("Foot", 0.18, 0.3, (0, 0, 0.15), iron, r, sides=8, bevel=0.03)
    box("Arm", (0.06, 0.7, 0.06), (0, 0.3, 3.35), iron, r, bevel=0)
    cylinder("Shade", 0.25, 0.25, (0, 0.6, 3.3), iron, r, sides=10, top=0.08, bevel=0.02)
    sphere("Lamp", 0.14, (0, 0.6, 3.15), material("Lamp", "lamp", rough=0.3, glow=1.0), r)
    return m


def shelter():
    """A waiting shelter for the passengers' pier: red roof on white posts, a bench."""
    m = kit.Model("Shelter")
    r = m.root
    post = material("Post", "white", rough=0.5)
    for x in (-1.7, 1.7):
        for y in (-5.5, 0, 5.5):
            cylinder("Post" + str(x) + str(y), 0.1, 2.2, (x, y, 1.1), post, r, sides=8, bevel=0)
    roof = material("Roof", "red", rough=0.6)
    box("RoofL", (2.3, 12.4, 0.14), (-1.0, 0, 2.45), roof, r, turn=(0, -10, 0), bevel=0.05)
    box("RoofR", (2.3, 12.4, 0.14), (1.0, 0, 2.45), roof, r, turn=(0, 10, 0), bevel=0.05)
    bench = material("Bench", "darkwood", rough=0.8)
    box("Bench", (0.6, 8.0, 0.1), (1.3, 0, 0.5), bench, r, bevel=0.03)
    box("BenchBack", (0.1, 8.0, 0.5), (1.6, 0, 0.85), bench, r, bevel=0.03)
    box("Sign", (0.1, 2.0, 0.6), (-1.7, 0, 1.9), material("Sign", "navy", 0.5), r, bevel=0.03)
    return m


def warehouse():
    """A harbour warehouse: ribbed walls (the "Paint" colour), a shallow gable roof, roller
    doors on the quay side (-y), a band of windows, a company sign."""
    m = kit.Model("Warehouse")
    r = m.root
    w, d, h = 36.0, 22.0, 14.0
    walls = kit.paint("#c9b38a")
    box("Walls", (w, d, h), (0, 0, h / 2), walls, r, bevel=0.25)
    trim = material("Trim", "offwhite", rough=0.6)
    for i in range(13):
        x = -w / 2 + 0.2 + i * (w - 0.4) / 12
        for y in (-d / 2 - 0.08, d / 2 + 0.08):
            box("Pilaster" + str(i) + ("F" if y < 0 else "B"), (0.5, 0.2, h), (x, y, h / 2), trim, r, bevel=0)
    roof = material("Roof", "#5f6b75", rough=0.6, metal=0.3)
    pitch = 2.4
    outline = [(-d / 2 - 0.8, 0), (d / 2 + 0.8, 0), (0, pitch)]
    extrude("Roof", outline, w + 1.2, (0, 0, h), roof, r, plane="yz", bevel=0.1)
    door = material("RollerDoor", "#7d8790", rough=0.6, metal=0.4)
    for x in (-9.0, 9.0):
        box("Door" + str(int(x)), (7.0, 0.3, 8.0), (x, -d / 2 - 0.1, 4.0), door, r, bevel=0.08)
        box("DoorHood" + str(int(x)), (7.6, 0.7, 0.6), (x, -d / 2 - 0.3, 8.3), trim, r, bevel=0.1)
    g = kit.material("Glass", "glass", rough=0.15, metal=0.3)
    box("WindowsF", (30.0, 0.3, 1.4), (0, -d / 2 - 0.05, 11.0), g, r, bevel=0.05)
    box("WindowsB", (30.0, 0.3, 1.4), (0, d / 2 + 0.05, 11.0), g, r, bevel=0.05)
    box("Sign", (12.0, 0.3, 1.8), (0, -d / 2 - 0.25, h + 1.3), material("Signboard", "navy", 0.5), r, bevel=0.1)
    box("SignStripe", (11.0, 0.32, 0.35), (0, -d / 2 - 0.27, h + 1.3), material("SignStripe", "yellow", 0.5), r,
        bevel=0.05)
    return m


def terminal():
    """The passenger terminal: glass front, white walls, a curved blue roof and a clock tower."""
    m = kit.Model("Terminal")
    r = m.root
    wall = material("TerminalWall", "white", rough=0.5)
    box("Hall", (30.0, 14.0, 8.0), (0, 0, 4.0), wall, r, bevel=0.3)
    g = material("Glass", "glass", rough=0.15, metal=0.3)
    box("GlassFront", (26.0, 0.3, 5.5), (0, -7.05, 3.5), g, r, bevel=0.05)
    for i in range(9):
        box("Mullion" + str(i), (0.25, 0.4, 5.6), (-12.0 + i * 3.0, -7.1, 3.5), wall, r, bevel=0.04)
    roof = sphere("Roof", 1.0, (0, 0, 8.0), material("TerminalRoof", "blue", rough=0.4), r, scale=(16.0, 7.8, 2.2),
                  rings=8, sides=24)
    box("Tower", (3.0, 3.0, 14.0), (12.0, 3.0, 7.0), wall, r, bevel=0.2)
    cylinder("Clock", 1.0, 0.2, (12.0, 1.45, 11.5), material("ClockFace", "cream", 0.5, glow=0.2), r, axis="y",
             sides=20, bevel=0.03)
    box("TowerCap", (3.6, 3.6, 0.6), (12.0, 3.0, 14.3), material("TerminalRoof", "blue", rough=0.4), r, bevel=0.15)
    return m


def crane():
    """The quay crane: a portal frame on the quay and a boom reaching out over the water
    toward -x, with its trolley, hook and spreader as nodes of their own.

    Nodes the game moves: "Trolley" (runs along the boom, its origin on the boom's rail at
    z = 24), "Hook" (the hook block, origin at its bottom eye) and "Spreader" (hangs from
    the hook, origin at its top). "Cable" is 1 m long from its origin downward, to be
    stretched between trolley and hook."""
    m = kit.Model("QuayCrane")
    r = m.root
    paint = material("Cranepaint", "#e8b02a", rough=0.5)
    dark = material("Machinery", "charcoal", rough=0.6)
    frame = node("Frame", r)
    for x in (-4.0, 4.0):
        for y in (-6.0, 6.0):
            box("Leg" + str(x) + str(y), (1.1, 1.1, 22.0), (x, y, 11.0), paint, frame, bevel=0.12)
            box("Bogie" + str(x) + str(y), (1.6, 3.0, 0.9), (x, y, 0.45), dark, frame, bevel=0.1)
        box("Sill" + str(x), (1.0, 12.8, 1.0), (x, 0, 6.0), paint, frame, bevel=0.1)
        box("Portal" + str(x), (1.2, 13.0, 1.6), (x, 0, 22.0), paint, frame, bevel=0.12)
        # Diagonal braces across each side.
        box("Brace" + str(x), (0.5, 0.5, 17.0), (x, 0, 14.0), paint, frame, turn=(math.degrees(math.atan2(12, 16)), 0, 0),
            bevel=0.06)
    for y in (-6.0, 6.0):
        box("Cross" + str(y), (9.0, 1.0, 1.2), (0, y, 22.0), paint, frame, bevel=0.1)
    box("MachineHouse", (9.0, 5.0, 3.4), (6.0, 0, 25.0), material("Housewhite", "white", 0.5), frame, bevel=0.2)
    box("Apex", (1.0, 1.0, 8.0), (2.0, 0, 27.5), paint, frame, bevel=0.1)
    boom = node("Boom", r, at=(0, 0, 24.0))
    box("BoomGirderL", (44.0, 0.7, 1.4), (-14.0, -1.0, 0.2), paint, boom, bevel=0.1)
    box("BoomGirderR", (44.0, 0.7, 1.4), (-14.0, 1.0, 0.2), paint, boom, bevel=0.1)
    for i in range(10):
        box("BoomTie" + str(i), (0.4, 2.4, 0.4), (-34.0 + i * 4.4, 0, 0.8), paint, boom, bevel=0.05)
    for sign, length in ((-1, 30.0), (1, 8.0)):
        a = math.atan2(3.7, length)
        box("Stay" + str(sign), (math.hypot(length, 3.7), 0.3, 0.3), (2.0 + sign * length / 2, 0, 1.85), paint, boom,
            turn=(0, -sign * math.degrees(a), 0), bevel=0)
    box("Counterweight", (4.0, 3.0, 2.6), (9.0, 0, 0.4), material("Counterweight", "grey", 0.8), boom, bevel=0.15)
    cab = node("Cab", r, at=(-3.0, 0, 22.5))
    box("CabBody", (2.6, 2.4, 2.2), (0, 0, 0), material("Housewhite", "white", 0.5), cab, bevel=0.15)
    box("CabGlass", (2.65, 2.0, 1.0), (0, 0, 0.2), material("Glass", "glass", 0.15, 0.3), cab, bevel=0.05)
    trolley = node("Trolley", r, at=(-6.0, 0, 24.0))
    box("TrolleyBody", (2.6, 3.0, 1.0), (0, 0, -0.1), dark, trolley, bevel=0.12)
    for y in (-1.2, 1.2):
        cylinder("TrolleyWheel" + str(y), 0.3, 0.25, (-0.8, y, 0.45), dark, trolley, axis="y", sides=10, bevel=0.02)
        cylinder("TrolleyWheelB" + str(y), 0.3, 0.25, (0.8, y, 0.45), dark, trolley, axis="y", sides=10, bevel=0.02)
    cable = node("Cable", r, at=(-6.0, 0, 23.4))
    steel = material("Cablesteel", "#3a3d42", rough=0.4, metal=0.8)
    for x in (-0.3, 0.3):
        box("Rope" + str(x), (0.06, 0.06, 1.0), (x, 0, -0.5), steel, cable, bevel=0)
    hook = node("Hook", r, at=(-6.0, 0, 17.6))
    box("Block", (1.0, 0.6, 0.9), (0, 0, 0.45), material("Hookblock", "red", 0.5), hook, bevel=0.12)
    lathe("Eye", [(0.0, -0.35), (0.18, -0.3), (0.2, 0.0), (0.0, 0.0)], (0, 0, 0), steel, hook, sides=8)
    spreader = node("Spreader", r, at=(-6.0, 0, 17.2))
    box("SpreaderBeam", (6.0, 0.6, 0.5), (0, 0, -0.25), paint, spreader, bevel=0.08)
    box("SpreaderCross", (1.0, 2.4, 0.4), (0, 0, -0.25), paint, spreader, bevel=0.06)
    for x in (-2.9, 2.9):
        box("SpreaderEnd" + str(x), (0.3, 2.5, 0.35), (x, 0, -0.3), paint, spreader, bevel=0.05)
        for y in (-1.1, 1.1):
            box("Twistlock" + str(x) + str(y), (0.2, 0.2, 0.3), (x, y, -0.6), dark, spreader, bevel=0.03)
    return m


def lighthouse():
    """The lighthouse on its rock base: white tower with a band ("Paint", red unless a scene
    says otherwise), a gallery, and the lantern that glows."""
    m = kit.Model("Lighthouse")
    r = m.root
    stone = material("Stone", "stone", rough=0.95)
    lathe("Base", [(0.0, 0.0), (4.6, 0.0), (4.4, 2.6), (3.3, 3.0), (0.0, 3.0)], (0, 0, 0), stone, r, sides=18,
          smooth_angle=30)
    white = material("Tower", "white", rough=0.5)
    lathe("Tower", [(0.0, 3.0), (2.6, 3.0), (1.9, 22.0), (0.0, 22.0)], (0, 0, 0), white, r, sides=20)
    lathe("Band", [(2.39, 12.0), (2.24, 16.0), (0.0, 16.0), (0.0, 12.0)], (0, 0, 0), kit.paint("red"), r, sides=20)
    lathe("BandLow", [(2.58, 4.0), (2.46, 7.0), (0.0, 7.0), (0.0, 4.0)], (0, 0, 0), kit.paint("red"), r, sides=20)
    iron = material("Iron", "black", rough=0.45, metal=0.6)
    cylinder("Gallery", 2.9, 0.35, (0, 0, 22.15), iron, r, sides=20, bevel=0.05)
    for k in range(12):
        a = k * math.pi / 6
        box("Rail" + str(k), (0.06, 0.06, 1.0), (2.75 * math.cos(a), 2.75 * math.sin(a), 22.8), iron, r, bevel=0)
    cylinder("Lantern", 1.5, 2.4, (0, 0, 23.5), material("Lantern", "lamp", rough=0.2, glow=1.0), r, sides=16,
             bevel=0.03)
    for k in range(8):
        a = k * math.pi / 4
        box("Astragal" + str(k), (0.1, 0.1, 2.4), (1.52 * math.cos(a), 1.52 * math.sin(a), 23.5), iron, r, bevel=0)
    lathe("Cap", [(1.8, 24.7), (1.2, 25.5), (0.3, 26.2), (0.0, 26.4)], (0, 0, 0), kit.paint("red"), r, sides=16)
    sphere("Vane", 0.25, (0, 0, 26.6), iron, r)
    box("Door", (0.1, 1.2, 2.0), (2.55, 0, 4.0), material("Doorgreen", "darkgreen", 0.6), r, turn=(0, -4, 0), bevel=0.03)
    return m


def buoy():
    """A channel buoy: the float ("Paint": red unless the scene says otherwise), a lattice
    top and a light."""
    m = kit.Model("Buoy")
    r = m.root
    lathe("Float", [(0.0, -0.6), (0.9, -0.55), (1.0, 0.3), (0.85, 0.7), (0.0, 0.75)], (0, 0, 0), kit.paint("red"),
          r, sides=16)
    white = material("Topmark", "white", rough=0.5)
    cylinder("Band", 0.99, 0.25, (0, 0, 0.1), white, r, sides=16, bevel=0.03)
    iron = material("Iron", "charcoal", rough=0.5, metal=0.5)
    for k in range(3):
        a = k * 2 * math.pi / 3
        box("Leg" + str(k), (0.1, 0.1, 2.2), (0.35 * math.cos(a), 0.35 * math.sin(a), 1.8), iron, r, bevel=0,
            turn=(math.degrees(0.15) * math.sin(a), -math.degrees(0.15) * math.cos(a), 0))
    cylinder("Platform", 0.4, 0.12, (0, 0, 2.9), iron, r, sides=10, bevel=0.02)
    cylinder("Topmark", 0.28, 0.5, (0, 0, 3.3), kit.paint("red"), r, sides=10, bevel=0.04)
    sphere("Light", 0.18, (0, 0, 3.7), material("Lamp", "lamp", rough=0.3, glow=1.0), r)
    return m


def hazard_buoy():
    """A danger buoy: orange float with a black stripe, a cage and a yellow flashing light."""
    m = kit.Model("HazardBuoy")
    r = m.root
    lathe("Float", [(0.0, -0.6), (1.1, -0.5), (1.2, 0.5), (0.9, 1.2), (0.0, 1.3)], (0, 0, 0),
          material("Float", "orange", rough=0.5), r, sides=16)
    cylinder("Stripe", 1.19, 0.35, (0, 0, 0.4), material("Stripe", "black", 0.6), r, sides=16, bevel=0.03)
    iron = material("Iron", "charcoal", rough=0.5, metal=0.5)
    for k in range(4):
        a = k * math.pi / 2
        box("Cage" + str(k), (0.1, 0.1, 1.8), (0.45 * math.cos(a), 0.45 * math.sin(a), 2.1), iron, r, bevel=0)
    for z in (1.5, 2.9):
        cylinder("Ring" + str(z), 0.5, 0.1, (0, 0, z), iron, r, sides=12, bevel=0)
    sphere("Light", 0.35, (0, 0, 3.35), material("Flash", "yellow", rough=0.3, glow=1.0), r)
    return m


def rock():
    """A rock breaking the water: a few faceted boulders, grey with a green tidal line."""
    m = kit.Model("Rock")
    r = m.root
    rnd = random.Random(7)
    stone = material("Rockstone", "#77736d", rough=0.95)
    weed = material("Weed", "#4d6b3a", rough=0.95)
    for k, (x, y, s) in enumerate(((0, 0, 1.0), (0.55, 0.35, 0.6), (-0.5, 0.4, 0.5), (0.2, -0.55, 0.45))):
        kit.rock_lump("Boulder" + str(k), s, (x * 0.9, y * 0.9, 0.0), stone, r, rnd)
    cylinder("Tideline", 0.62, 0.12, (0, 0, -0.05), weed, r, sides=9, bevel=0.03)
    return m


def breakwater():
    """20 m of breakwater around a 10 m wide core (the scene's own block, 3 m high): a
    concrete crown on top and tumbled armour stones along both sides at the water. Segments
    line up end to end along x."""
    m = kit.Model("Breakwater")
    r = m.root
    rnd = random.Random(3)
    box("Crown", (20.0, 10.4, 0.3), (0, 0, 3.1), material("Crownconcrete", "concrete", rough=0.9), r, bevel=0.08)
    box("Walk", (20.0, 3.0, 0.1), (0, 0, 3.28), material("Walkway", "#a9a49b", rough=0.9), r, bevel=0.02)
    greys = [material("Armour%d" % k, c, rough=0.95) for k, c in enumerate(("#8a8680", "#77736d", "#9a958d"))]
    for side in (-1, 1):
        for row, (y, z, size) in enumerate(((5.3, 1.9, 2.0), (6.3, 0.6, 2.3))):
            for k in range(12):
                x = -9.6 + k * 1.75 + rnd.uniform(-0.4, 0.4) + (0.8 if row == 1 else 0)
                s = size * rnd.uniform(0.8, 1.15)
                o = kit.rock_lump("Stone%d_%d_%d" % (side + 1, row, k), s, (x, side * (y + rnd.uniform(-0.3, 0.3)), z),
                                  greys[(k + row) % 3], r, rnd)
    return m


def tree_round():
    """A broad-leaved tree: trunk and three soft lumps of leaves."""
    m = kit.Model("Tree")
    r = m.root
    cylinder("Trunk", 0.35, 4.0, (0, 0, 2.0), material("Bark", "bark", 0.9), r, sides=8, top=0.25, bevel=0.03)
    leaf = material("Leaf", "leaf", rough=0.85)
    leaf2 = material("Leaf2", "leaf2", rough=0.85)
    sphere("Crown", 2.4, (0, 0, 5.6), leaf, r, rings=6, sides=9, scale=(1.0, 1.0, 0.85))
    sphere("CrownL", 1.7, (-1.5, 0.4, 4.6), leaf2, r, rings=6, sides=9)
    sphere("CrownR", 1.6, (1.4, -0.5, 4.9), leaf2, r, rings=6, sides=9)
    return m


def tree_pine():
    """A pine: a tall trunk under three stacked cones."""
    m = kit.Model("Pine")
    r = m.root
    cylinder("Trunk", 0.3, 3.0, (0, 0, 1.5), material("Bark", "bark", 0.9), r, sides=8, bevel=0.03)
    leaf = material("Needles", "darkgreen", rough=0.85)
    for k, (rad, z) in enumerate(((2.4, 3.2), (1.9, 5.0), (1.3, 6.7))):
        cylinder("Cone" + str(k), rad, 2.8, (0, 0, z), leaf, r, sides=10, top=0.1, bevel=0.05)
    return m


def palm():
    """A palm leaning a little, with a fan of leaves."""
    m = kit.Model("Palm")
    r = m.root
    bark = material("Palmbark", "#8a6a45", 0.9)
    for k in range(6):
        cylinder("Trunk" + str(k), 0.3 - k * 0.02, 1.3, (k * 0.12, 0, 0.6 + k * 1.2), bark, r, sides=8, bevel=0.04,
                 turn=(0, 6, 0))
    leaf = material("Palmleaf", "leaf", rough=0.8)
    leaf.use_backface_culling = False
    for k in range(7):
        a = k * 2 * math.pi / 7
        box("Leaf" + str(k), (3.2, 0.9, 0.06), (0.8 + 1.5 * math.cos(a), 1.5 * math.sin(a), 7.3), leaf, r,
            turn=(0, 20, math.degrees(a)), bevel=0)
    sphere("Coconuts", 0.45, (0.75, 0, 7.2), material("Coconut", "#6b4a2a", 0.8), r, rings=5, sides=8)
    return m


def bridge():
    """The road bridge over the channel: two stone towers, a steel arch and the deck 22 m up,
    90 m long along y."""
    m = kit.Model("Bridge")
    r = m.root
    stone = material("Bridgestone", "#a0643f", rough=0.9)
    trim = material("Bridgetrim", "cream", rough=0.7)
    for y in (-32.0, 32.0):
        box("Tower" + str(int(y)), (10.0, 6.0, 24.0), (0, y, 12.0), stone, r, bevel=0.3)
        box("TowerCap" + str(int(y)), (11.0, 7.0, 1.0), (0, y, 24.5), trim, r, bevel=0.15)
        box("Cutwater" + str(int(y)), (4.0, 7.0, 6.0), (0, y, 2.0), stone, r, turn=(0, 0, 45), bevel=0.2)
        for x in (-3.0, 3.0):
            box("Arrow" + str(int(y)) + str(x), (0.8, 0.2, 5.0), (x, y - 3.05 if y < 0 else y + 3.05, 14.0),
                material("Slot", "#5a3a28", 0.9), r, bevel=0.05)
    deck = material("Roadbed", "#6f6f73", rough=0.8)
    box("Deck", (14.0, 90.0, 1.6), (0, 0, 22.0), deck, r, bevel=0.15)
    box("Road", (11.0, 90.0, 0.1), (0, 0, 22.85), material("Asphalt", "charcoal", 0.9), r, bevel=0)
    for x in (-2.5, 2.5):
        box("RoadLine" + str(x), (0.15, 88.0, 0.12), (x, 0, 22.86), material("Roadline", "white", 0.8), r, bevel=0)
    steel = material("Archsteel", "#2f6d9e", rough=0.45, metal=0.4)
    for x in (-6.6, 6.6):
        box("Rail" + str(x), (0.4, 90.0, 1.1), (x, 0, 23.4), trim, r, bevel=0.08)
        # The arch between the towers, as straight pieces.
        pts = [(y, 22.5 + 9.0 * (1 - (y / 29.0) ** 2)) for y in [-29.0 + 29.0 * k / 6 for k in range(13)]]
        for k, ((y0, z0), (y1, z1)) in enumerate(zip(pts, pts[1:])):
            length = math.hypot(y1 - y0, z1 - z0)
            box("Arch" + str(x) + "_" + str(k), (0.7, length + 0.3, 0.9), (x, (y0 + y1) / 2, (z0 + z1) / 2), steel, r,
                turn=(math.degrees(math.atan2(z1 - z0, y1 - y0)), 0, 0), bevel=0.08)
        for k in range(1, 12):
            y, z = pts[k]
            if z > 23.8:
                box("Hanger" + str(x) + "_" + str(k), (0.12, 0.12, z - 23.0), (x, y, (z + 23.0) / 2), steel, r, bevel=0)
    for y in (-44.0, 44.0):
        for x in (-6.6, 6.6):
            cylinder("Lamp" + str(x) + str(y), 0.1, 3.0, (x, y, 24.5), material("Iron", "black", 0.45, 0.6), r, sides=8,
                     bevel=0)
            sphere("LampGlow" + str(x) + str(y), 0.25, (x, y, 26.1), material("Lamp", "lamp", 0.3, glow=1.0), r)
    return m


def gangway():
    """A boarding gangway 1 m long from its pivot toward +x, 1.4 m wide with handrails: laid
    from a ship's door to the pier and stretched along x to fit the gap."""
    m = kit.Model("Gangway")
    r = m.root
    alu = material("Alu", "steel", rough=0.35, metal=0.7)
    box("Walk", (1.0, 1.3, 0.08), (0.5, 0, 0.04), material("Treadplate", "grey", rough=0.8), r, bevel=0)
    for y in (-0.65, 0.65):
        box("Side" + str(y), (1.0, 0.06, 0.2), (0.5, y, 0.1), alu, r, bevel=0)
        box("Handrail" + str(y), (1.0, 0.06, 0.06), (0.5, y, 1.0), alu, r, bevel=0)
        box("Stanchion" + str(y), (0.05, 0.05, 0.95), (0.5, y, 0.55), alu, r, bevel=0)
    return m


def guide_arrow():
    """The green arrow that floats ahead of the level camera and points the way: a flat arrow
    2.65 m long, its tip toward +y, 0.35 m thick with soft rounded edges so it reads as a
    solid shape from the camera behind and above it. Its origin is where the old shaft met
    the head, so it turns about the same point."""
    m = kit.Model("GuideArrow")
    outline = [(-0.24, -1.3), (0.24, -1.3), (0.24, 0.12), (0.82, 0.12), (0.0, 1.35), (-0.82, 0.12),
               (-0.24, 0.12)]
    extrude("Arrow", outline, 0.35, (0, 0, 0), material("Guide", "#3ee07a", rough=0.4, glow=0.6), m.root,
            plane="xy", bevel=0.09, segments=2)
    return m


MODELS = {
    "harbour/Bollard": bollard,
    "harbour/QuayEdge": quay_edge,
    "harbour/Pier": pier,
    "harbour/PierLamp": pier_lamp,
    "harbour/Shelter": shelter,
    "harbour/Warehouse": warehouse,
    "harbour/Terminal": terminal,
    "harbour/QuayCrane": crane,
    "harbour/Lighthouse": lighthouse,
    "harbour/Buoy": buoy,
    "harbour/HazardBuoy": hazard_buoy,
    "harbour/Rock": rock,
    "harbour/Breakwater": breakwater,
    "harbour/Tree": tree_round,
    "harbour/Pine": tree_pine,
    "harbour/Palm": palm,
    "harbour/Bridge": bridge,
    "harbour/Gangway": gangway,
    "harbour/GuideArrow": guide_arrow,
}
