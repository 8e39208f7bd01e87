"""The ships: the player's ten cargo ships and ten passenger ships, and the ships of the
harbour traffic.

Every player ship fits the same berth: about 20 m long and 7 m wide for passenger ships,
26 m by 7.5 m for cargo ships, waterline at z = 0, main deck near z = 2.2. Passenger
ships have their boarding door on the starboard side as a separate node "Door", 2.2 m wide
and 2.5 m tall, hinged along its bottom edge at (3.55, 1.0, 1.64) (x out, y along, z up),
just below the deck so that, swung out and down, it is a ramp to a pier's deck; a renderer
draws it apart and the game swings it. Behind it is a dark doorway in a panel that stands
out from the ship's side. Cargo ships keep a clear, flat deck between
z = 2.2 and 2.4 from y = -4 to y = 12 where the crane sets the cargo.
"""

import math

import kit
from kit import box, capsule, cylinder, extrude, hull, lathe, material, node, sphere

DOOR_HINGE = (3.55, 1.0, 1.64)
DOOR_WIDTH = 2.2
DOOR_HEIGHT = 2.5


def hull_mats(top, stripe="white", bottom="antifoul", deck="deck", inside="offwhite"):
    return (material("Hull", top, rough=0.45), material("Stripe", stripe, rough=0.45),
            material("Bottom", bottom, rough=0.7), material("Deck", deck, rough=0.8),
            material("Bulwark", inside, rough=0.6))


def glass():
    return material("Glass", "glass", rough=0.15, metal=0.3)


def windows(name, parent, x0, x1, y0, y1, z, height=0.75, frames=True, ends=False):
    """A band of windows along both sides of a deckhouse from y0 to y1, x0..x1 wide, and
    with `ends` across its front and back too."""
    g = glass()
    box(name, (x1 - x0 + 0.06, y1 - y0 - 0.5, height), ((x0 + x1) / 2, (y0 + y1) / 2, z), g, parent, bevel=0.05)
    if ends:
        box(name + "Ends", (x1 - x0 - 0.9, y1 - y0 + 0.06, height), ((x0 + x1) / 2, (y0 + y1) / 2, z), g, parent,
            bevel=0.05)
    if frames:
        trim = material("Trim", "white", rough=0.5)
        n = max(2, int((y1 - y0) / 1.6))
        for i in range(1, n):
            y = y0 + 0.25 + (y1 - y0 - 0.5) * i / n
            box(name + "Post" + str(i), (x1 - x0 + 0.1, 0.12, height + 0.02), ((x0 + x1) / 2, y, z), trim, parent,
                bevel=0.02)


def deckhouse(name, parent, width, y0, y1, z, height, colour="white", window_z=None, window_h=0.75,
              frames=True, roof=None):
    m = material("House" + colour, colour, rough=0.5)
    box(name, (width, y1 - y0, height), (0, (y0 + y1) / 2, z + height / 2), m, parent, bevel=0.12, segments=3)
    if window_z is not None:
        windows(name + "Windows", parent, -width / 2, width / 2, y0, y1, z + window_z, window_h, frames, ends=True)
    if roof:
        box(name + "Roof", (width + 0.3, y1 - y0 + 0.3, 0.15), (0, (y0 + y1) / 2, z + height + 0.07),
            material("Roof" + roof, roof, rough=0.6), parent, bevel=0.05)


def bridge(name, parent, width, y0, y1, z, height=1.9, colour="white", wings=True):
    m = material("House" + colour, colour, rough=0.5)
    box(name, (width, y1 - y0, height), (0, (y0 + y1) / 2, z + height / 2), m, parent, bevel=0.12, segments=3)
    # Wrap-round windows leaning out at the front.
    g = glass()
    box(name + "Front", (width - 0.4, 0.1, 0.8), (0, y1 + 0.02, z + height * 0.62), g, parent, turn=(-12, 0, 0),
        bevel=0.03)
    for side in (-1, 1):
        box(name + "Side" + ("P" if side < 0 else "S"), (0.1, (y1 - y0) * 0.7, 0.7),
            (side * (width / 2 + 0.02), y1 - (y1 - y0) * 0.4, z + height * 0.62), g, parent, bevel=0.03)
    box(name + "Roof", (width + 0.4, y1 - y0 + 0.4, 0.16), (0, (y0 + y1) / 2, z + height + 0.08),
        material("Roofwhite", "white", rough=0.6), parent, bevel=0.06)
    if wings:
        box(name + "Wings", (width + 1.6, 0.9, 0.14), (0, y1 - 0.45, z + 0.85), m, parent, bevel=0.05)


def funnel(name, parent, at, radius, height, colour, band=None, top="black", tilt=8, oval=1.4):
    x, y, z = at
    f = node(name, parent, at=(x, y, z), turn=(-tilt, 0, 0))
    body = cylinder(name + "Body", radius, height, (0, 0, height / 2), material("Funnel" + colour, colour, 0.45), f,
                    sides=20, top=radius * 0.92, bevel=0.05)
    body.scale = (1, oval, 1)
    if band:
        b = cylinder(name + "Band", radius * 0.97 + 0.03, height * 0.22, (0, 0, height * 0.6),
                     material("Band" + band, band, 0.45), f, sides=20, bevel=0.02)
        b.scale = (1, oval, 1)
    t = cylinder(name + "Top", radius * 0.93 + 0.02, height * 0.12, (0, 0, height * 0.96),
                 material("Soot", top, 0.8), f, sides=20, bevel=0.02)
    t.scale = (1, oval, 1)
    return f


def mast(name, parent, at, height, radar=True, colour="white"):
    x, y, z = at
    m = material("Mast" + colour, colour, rough=0.5)
    cylinder(name, 0.09, height, (x, y, z + height / 2), m, parent, sides=8, bevel=0.02)
    box(name + "Yard", (1.4, 0.08, 0.08), (x, y, z + height * 0.75), m, parent, bevel=0.02)
    sphere(name + "Light", 0.1, (x, y, z + height + 0.05), material("Lamp", "lamp", rough=0.3, glow=0.9), parent)
    if radar:
        box(name + "Radar", (1.3, 0.18, 0.1), (x, y + 0.1, z + height * 0.55), material("Radar", "charcoal", 0.5),
            parent, bevel=0.03)


def lifeboat(name, parent, at, length=2.6, colour="orange"):
    x, y, z = at
    b = capsule(name, 0.45, length, (x, y, z), material("Boat" + colour, colour, 0.5), parent, axis="y")
    b.scale = (1, 1, 0.75)
    box(name + "Cover", (0.7, length * 0.6, 0.2), (x, y, z + 0.32), material("Housewhite", "white", 0.5), parent,
        bevel=0.08)


def railing(name, parent, x, y0, y1, z, height=0.9, colour="white"):
    m = material("Rail" + colour, colour, rough=0.4, metal=0.2)
    box(name + "Top", (0.07, y1 - y0, 0.07), (x, (y0 + y1) / 2, z + height), m, parent, bevel=0.02)
    n = max(2, int((y1 - y0) / 1.4))
    for i in range(n + 1):
        y = y0 + (y1 - y0) * i / n
        box(name + "Post" + str(i), (0.05, 0.05, height), (x, y, z + height / 2), m, parent, bevel=0)


def fenders(name, parent, length, beam, z=0.6, count=6):
    m = material("Fender", "rubber", rough=0.9)
    for side in (-1, 1):
        for i in range(count):
            y = -length * 0.35 + length * 0.7 * i / max(count - 1, 1)
            capsule(name + ("P" if side < 0 else "S") + str(i), 0.22, 0.9, (side * (beam / 2 + 0.1), y, z), m,
                    parent)


def door(model, parent, colour="white", frame="navy"):
    """The boarding door: a leaf hinged at the bottom, and the dark doorway behind it."""
    hx, hy, hz = DOOR_HINGE
    box("DoorPanel", (0.55, DOOR_WIDTH + 0.5, DOOR_HEIGHT + 0.3), (hx - 0.33, hy, hz + DOOR_HEIGHT / 2 + 0.1),
        material("Frame" + frame, frame, 0.5), parent, bevel=0.08)
    box("Doorway", (0.1, DOOR_WIDTH, DOOR_HEIGHT), (hx - 0.04, hy, hz + DOOR_HEIGHT / 2),
        material("Doorway", "#15202b", rough=0.9), parent, bevel=0.02)
    d = node("Door", parent, at=DOOR_HINGE)
    box("DoorLeaf", (0.12, DOOR_WIDTH, DOOR_HEIGHT), (0.06, 0, DOOR_HEIGHT / 2),
        material("Door" + colour, colour, rough=0.45), d, bevel=0.05)
    box("DoorWindow", (0.04, DOOR_WIDTH * 0.55, 0.6), (0.13, 0, DOOR_HEIGHT * 0.68), glass(), d, bevel=0.02)
    box("DoorTread", (0.05, DOOR_WIDTH * 0.9, DOOR_HEIGHT * 0.85), (-0.02, 0, DOOR_HEIGHT / 2),
        material("Tread", "grey", rough=0.8), d, bevel=0.02)
    return d


# ---------------------------------------------------------------------------- passenger ships


def ferry():
    """The harbour ferry: red hull, white two-deck cabin, blue funnel."""
    m = kit.Model("Ferry")
    r = m.root
    hull("Hull", 20, 7, 1.0, 2.2, hull_mats("red", "white", "navy"), r, bow=0.3, stern=0.12, transom=0.85)
    deckhouse("Saloon", r, 6.9, -6.5, 4.5, 2.2, 2.5, "white", window_z=1.45, window_h=0.8)
    deckhouse("UpperSaloon", r, 5.6, -5.0, 2.0, 4.7, 2.0, "white", window_z=1.1, window_h=0.7)
    bridge("Bridge", r, 4.6, 0.5, 3.2, 4.7, 1.9)
    funnel("Funnel", r, (0, -4.2, 6.7), 0.55, 1.8, "blue", band="white")
    mast("Mast", r, (0, 1.8, 6.7), 2.6)
    for side in (-1, 1):
        railing("Rail" + str(side), r, side * 3.3, 4.8, 8.5, 2.2)
        lifeboat("Lifeboat" + str(side), r, (side * 2.2, -2.5, 5.1), 2.4)
    box("Foredeck", (5.0, 0.5, 0.5), (0, 7.0, 2.45), material("Winch", "charcoal", 0.6), r, bevel=0.1)
    door(m, r, "white")
    return m


def water_bus():
    """A low water bus with one long glass cabin and a rounded roof."""
    m = kit.Model("WaterBus")
    r = m.root
    hull("Hull", 20, 7, 0.8, 2.2, hull_mats("teal", "white", "navy"), r, bow=0.22, stern=0.1, transom=0.9,
         fullness=5, sheer=0.3, bulwark=0.35)
    house = material("Housewhite", "white", 0.5)
    box("Cabin", (6.9, 13.5, 2.4), (0, -0.5, 3.4), house, r, bevel=0.2, segments=3)
    windows("CabinWindows", r, -3.45, 3.45, -7.0, 6.0, 3.6, 1.1)
    roof = sphere("Roof", 1.0, (0, -0.5, 4.6), material("Roofteal", "teal", 0.5), r, scale=(3.45, 6.9, 0.35),
                  rings=8, sides=24)
    bridge("Bridge", r, 3.0, 4.2, 6.0, 4.6, 1.3, wings=False)
    for side in (-1, 1):
        railing("Rail" + str(side), r, side * 3.3, 6.5, 9.0, 2.2)
    mast("Mast", r, (0, 5.0, 5.9), 1.6, radar=False)
    door(m, r, "teal")
    return m


def catamaran():
    """A fast catamaran: two slim hulls, one sleek deckhouse with raked windows."""
    m = kit.Model("Catamaran")
    r = m.root
    for side in (-1, 1):
        hull("Hull" + ("P" if side < 0 else "S"), 21, 2.2, 1.0, 1.6, hull_mats("navy", "orange", "navy"), r,
             at=(side * 2.4, 0, 0), bow=0.45, stern=0.05, transom=0.9, fullness=2.5, sheer=0.4, rake=1.0,
             bulwark=0.1)
    box("Bridgedeck", (7.0, 17.0, 0.7), (0, -1.2, 1.95), material("Hull", "navy", 0.45), r, bevel=0.15)
    box("Deck", (6.8, 16.6, 0.1), (0, -1.2, 2.32), material("Deck", "lightgrey", 0.8), r, bevel=0.02)
    house = material("Housewhite", "white", 0.45)
    outline = [(-7.5, 0), (5.5, 0), (8.0, 1.6), (6.5, 2.6), (-6.0, 2.6), (-7.5, 2.0)]
    extrude("Cabin", outline, 6.8, (0, 0, 2.3), house, r, plane="yz", bevel=0.18, segments=3)
    g = glass()
    extrude("CabinGlass", [(-6.8, 0.9), (5.6, 0.9), (7.4, 1.75), (6.3, 2.2), (-6.6, 2.2)], 6.9, (0, 0, 2.3), g, r,
            plane="yz", bevel=0.05)
    box("Stripe", (6.9, 12.0, 0.25), (0, -0.8, 2.55), material("Stripeorange", "orange", 0.45), r, bevel=0.05)
    box("Spoiler", (5.0, 1.2, 0.12), (0, -6.2, 5.1), house, r, bevel=0.05)
    mast("Mast", r, (0, 1.5, 4.9), 1.4, radar=True)
    door(m, r, "navy", frame="orange")
    return m


def paddle_steamer():
    """A paddle steamer: black hull, paddle boxes on both sides, two tall funnels."""
    m = kit.Model("PaddleSteamer")
    r = m.root
    hull("Hull", 21, 7.0, 1.0, 2.2, hull_mats("black", "red", "antifoul", "deck", "cream"), r, bow=0.3,
         stern=0.2, transom=0.6, fullness=3, sheer=0.5)
    for side in (-1, 1):
        s = "P" if side < 0 else "S"
        box_at = (side * 4.0, -2.0, 2.6)
        drum = cylinder("PaddleBox" + s, 2.0, 1.2, box_at, material("Paddlebox", "cream", 0.5), r, sides=24,
                        axis="x", bevel=0.08)
        box("PaddleSkirt" + s, (1.25, 4.1, 0.5), (side * 4.0, -2.0, 2.4), material("Hull", "black", 0.45), r,
            bevel=0.08)
        for k in range(8):
            a = k * math.pi / 4
            box("Paddle" + s + str(k), (1.0, 0.12, 0.9),
                (side * 4.1, -2.0 + 1.55 * math.cos(a), 2.4 + 1.55 * math.sin(a) - 0.9), material("Paddle", "red", 0.6),
                r, turn=(-math.degrees(a), 0, 0), bevel=0.02)
    deckhouse("Saloon", r, 5.4, -8.0, 3.5, 2.2, 2.3, "cream", window_z=1.3, window_h=0.8, roof="darkred")
    deckhouse("Upper", r, 4.0, -6.5, 0.5, 4.6, 1.7, "cream", window_z=0.95, window_h=0.6, roof="darkred")
    bridge("Bridge", r, 3.2, 1.0, 3.2, 4.6, 1.6, "cream", wings=False)
    funnel("FunnelA", r, (0, -1.0, 6.2), 0.45, 3.4, "red", band=None, tilt=4, oval=1.0)
    funnel("FunnelB", r, (0, -3.6, 6.2), 0.45, 3.4, "red", band=None, tilt=4, oval=1.0)
    mast("Mast", r, (0, 6.5, 2.7), 4.2, radar=False, colour="darkwood")
    for side in (-1, 1):
        railing("Rail" + str(side), r, side * 2.9, 3.6, 8.8, 2.2, colour="cream")
    door(m, r, "cream", frame="darkred")
    return m


def hydrofoil():
    """A hydrofoil: slim raked hull up on its foils, a long rounded cabin."""
    m = kit.Model("Hydrofoil")
    r = m.root
    hull("Hull", 20, 6.4, 0.6, 2.2, hull_mats("white", "red", "grey"), r, bow=0.4, stern=0.08, transom=0.9,
         fullness=2.5, sheer=0.5, rake=1.4, forefoot=1.0, bulwark=0.2)
    steel = material("Foil", "steel", rough=0.3, metal=0.8)
    for y in (5.5, -6.0):
        box("Foil" + str(int(y)), (8.0, 0.9, 0.12), (0, y, -0.9), steel, r, bevel=0.04)
        for side in (-1, 1):
            box("Strut" + str(int(y)) + str(side), (0.15, 0.6, 1.3), (side * 3.0, y, -0.4), steel, r, bevel=0.04)
    house = material("Housewhite", "white", 0.45)
    cab = sphere("Cabin", 1.0, (0, -0.8, 2.3), house, r, scale=(3.1, 8.0, 1.9), rings=10, sides=24)
    windows("CabinWindows", r, -3.15, 3.15, -6.0, 4.0, 3.1, 0.7, frames=False)
    box("Stripe", (6.4, 15.0, 0.3), (0, -0.5, 2.45), material("Stripered", "red", 0.45), r, bevel=0.1)
    box("Wheelhouse", (2.6, 2.4, 1.0), (0, 3.8, 4.3), house, r, bevel=0.25, segments=3)
    box("WheelhouseGlass", (2.65, 0.1, 0.5), (0, 5.0, 4.4), glass(), r, turn=(-25, 0, 0), bevel=0.03)
    mast("Mast", r, (0, 2.8, 4.8), 1.5)
    door(m, r, "white", frame="red")
    return m


def river_cruiser():
    """A long, low river cruiser: three decks of windows, a sun deck with awnings."""
    m = kit.Model("RiverCruiser")
    r = m.root
    hull("Hull", 21, 7, 0.8, 2.2, hull_mats("navy", "white", "antifoul"), r, bow=0.2, stern=0.08, transom=0.95,
         fullness=6, sheer=0.2, bulwark=0.3)
    deckhouse("Lower", r, 6.9, -8.5, 6.0, 2.2, 2.1, "white", window_z=1.2, window_h=0.8)
    deckhouse("Middle", r, 6.4, -8.0, 5.0, 4.3, 1.8, "white", window_z=0.95, window_h=0.75, roof="navy")
    bridge("Bridge", r, 4.0, 3.0, 5.2, 6.25, 1.5, wings=False)
    awning = material("Awning", "#2f8f88", 0.7)
    for i, y in enumerate((-6.5, -3.5, -0.5)):
        box("Awning" + str(i), (5.2, 2.4, 0.1), (0, y, 8.2), awning, r, bevel=0.04)
        for sx in (-1, 1):
            for sy in (-1, 1):
                cylinder("AwningPole" + str(i) + str(sx) + str(sy), 0.05, 1.9, (sx * 2.4, y + sy * 1.1, 7.2),
                         material("Railwhite", "white", 0.4), r, sides=6, bevel=0)
    for side in (-1, 1):
        railing("SunRail" + str(side), r, side * 3.1, -8.0, 2.8, 6.25, colour="white")
    mast("Mast", r, (0, 4.2, 7.75), 1.2, radar=True)
    door(m, r, "white", frame="navy")
    return m


def cruise_liner():
    """A small cruise ship: tall white decks with balconies and a wide raked funnel."""
    m = kit.Model("CruiseLiner")
    r = m.root
    hull("Hull", 21, 7, 1.0, 3.0, hull_mats("white", "navy", "navy", "lightgrey", "white"), r, bow=0.35, stern=0.1,
         transom=0.85, fullness=3.5, sheer=0.5, rake=1.2, bulwark=0.2)
    deckhouse("DeckA", r, 6.8, -8.5, 5.5, 3.0, 1.5, "white", window_z=0.8, window_h=0.6, frames=False)
    deckhouse("DeckB", r, 6.4, -8.0, 4.5, 4.5, 1.4, "white", window_z=0.75, window_h=0.55, frames=False)
    deckhouse("DeckC", r, 5.8, -7.0, 3.5, 5.9, 1.3, "white", window_z=0.7, window_h=0.5, frames=False)
    bridge("Bridge", r, 5.0, 2.0, 4.0, 7.2, 1.4)
    box("Pool", (3.0, 3.0, 0.1), (0, -3.5, 7.25), material("Pool", "#3fb4d8", 0.1, glow=0.15), r, bevel=0.05)
    box("Blue stripe", (7.05, 16.0, 0.25), (0, -1.5, 2.6), material("Stripenavy", "navy", 0.45), r, bevel=0.05)
    funnel("Funnel", r, (0, -6.5, 7.2), 0.8, 2.0, "blue", band="yellow", tilt=14, oval=1.8)
    mast("Mast", r, (0, 3.0, 8.6), 1.6)
    for side in (-1, 1):
        lifeboat("Lifeboat" + str(side), r, (side * 3.3, -2.0, 4.1), 2.6)
    door(m, r, "white", frame="navy")
    return m


def yacht():
    """A luxury motor yacht: dark blue hull, sweeping white superstructure, tinted glass."""
    m = kit.Model("Yacht")
    r = m.root
    hull("Hull", 20, 6.6, 0.9, 2.2, hull_mats("navy", "#c8a24a", "navy", "wood", "white"), r, bow=0.45, stern=0.06,
         transom=0.85, fullness=2.8, sheer=0.7, rake=1.6, bulwark=0.25)
    house = material("Housewhite", "white", 0.35)
    extrude("Superstructure", [(-8.0, 0), (3.5, 0), (6.5, 1.0), (3.0, 2.4), (-7.0, 2.4), (-8.0, 1.6)], 6.2,
            (0, 0, 2.2), house, r, plane="yz", bevel=0.22, segments=3)
    g = material("Tint", "#1b2a3a", rough=0.1, metal=0.5)
    extrude("Tinted", [(-7.3, 0.8), (3.3, 0.8), (5.4, 1.2), (3.0, 2.0), (-6.8, 2.0)], 6.3, (0, 0, 2.2), g, r,
            plane="yz", bevel=0.05)
    extrude("Flybridge", [(-5.5, 0), (1.0, 0), (2.8, 0.9), (0.6, 1.3), (-5.0, 1.3)], 5.0, (0, 0, 4.6), house, r,
            plane="yz", bevel=0.18, segments=3)
    box("Hardtop", (5.4, 4.0, 0.14), (0, -2.0, 6.6), house, r, bevel=0.06)
    for sx in (-1, 1):
        cylinder("HardtopPost" + str(sx), 0.07, 0.7, (sx * 2.4, -0.6, 6.2), material("Chrome", "steel", 0.2, 0.9),
                 r, sides=8, bevel=0)
    mast("Mast", r, (0, -1.0, 6.7), 1.0, radar=True)
    door(m, r, "white", frame="#c8a24a")
    return m


def tour_boat():
    """An open sightseeing boat: benches under a striped canopy."""
    m = kit.Model("TourBoat")
    r = m.root
    hull("Hull", 19, 7, 0.8, 2.2, hull_mats("yellow", "navy", "navy", "wood", "yellow"), r, bow=0.28, stern=0.1,
         transom=0.9, fullness=4, sheer=0.4, bulwark=0.8)
    bench = material("Bench", "darkwood", 0.7)
    for i in range(6):
        y = -6.5 + i * 2.0
        for side in (-1, 1):
            box("Bench" + str(i) + str(side), (2.4, 0.6, 0.45), (side * 1.7, y, 2.45), bench, r, bevel=0.06)
            box("Back" + str(i) + str(side), (2.4, 0.12, 0.6), (side * 1.7, y - 0.3, 2.9), bench, r, bevel=0.04)
    canopy = material("Canopy", "#e8e4d8", 0.8)
    box("Canopy", (6.6, 13.5, 0.12), (0, -1.5, 5.0), canopy, r, bevel=0.05)
    stripe = material("Canopystripe", "red", 0.8)
    for i in range(5):
        box("CanopyStripe" + str(i), (6.65, 1.0, 0.13), (0, -7.0 + i * 2.8, 5.0), stripe, r, bevel=0.04)
    pole = material("Railwhite", "white", 0.4)
    for sx in (-1, 1):
        for k in range(4):
            cylinder("Pole" + str(sx) + str(k), 0.06, 2.6, (sx * 3.1, -7.5 + k * 4.0, 3.7), pole, r, sides=6, bevel=0)
    box("Wheelhouse", (2.2, 1.8, 2.0), (0, 6.8, 3.2), material("Houseyellow", "yellow", 0.5), r, bevel=0.15)
    box("WheelhouseGlass", (2.25, 0.1, 0.7), (0, 7.72, 3.6), glass(), r, bevel=0.03)
    mast("Mast", r, (0, 6.8, 4.2), 1.6, radar=False)
    door(m, r, "yellow", frame="navy")
    return m


def classic_liner():
    """A classic little liner: black hull, white decks, two red funnels with black tops."""
    m = kit.Model("ClassicLiner")
    r = m.root
    hull("Hull", 21, 7.0, 1.0, 2.6, hull_mats("black", "white", "antifoul", "deck", "white"), r, bow=0.35,
         stern=0.22, transom=0.5, fullness=3.0, sheer=0.9, rake=1.0, bulwark=0.3)
    deckhouse("Promenade", r, 6.0, -7.0, 4.5, 2.6, 2.0, "white", window_z=1.15, window_h=0.7, roof="wood")
    deckhouse("BoatDeck", r, 4.8, -5.5, 3.0, 4.6, 1.5, "white", window_z=0.8, window_h=0.55)
    bridge("Bridge", r, 4.2, 2.6, 4.2, 6.1, 1.4)
    funnel("FunnelA", r, (0, -0.3, 6.1), 0.6, 2.2, "red", band=None, tilt=10, oval=1.3)
    funnel("FunnelB", r, (0, -3.3, 6.1), 0.6, 2.2, "red", band=None, tilt=10, oval=1.3)
    mast("MastFore", r, (0, 7.5, 3.2), 5.0, radar=False, colour="wood")
    mast("MastAft", r, (0, -8.0, 3.1), 4.2, radar=False, colour="wood")
    for side in (-1, 1):
        lifeboat("LifeboatA" + str(side), r, (side * 2.0, -2.0, 6.5), 2.0, "white")
        lifeboat("LifeboatB" + str(side), r, (side * 2.0, -4.6, 6.5), 2.0, "white")
    door(m, r, "white", frame="black")
    return m


# ---------------------------------------------------------------------------- cargo ships


def cargo_bridge(r, y0, y1, z, decks, colour="white", width=6.4):
    for i in range(decks):
        deckhouse("Block" + str(i), r, width - i * 0.4, y0, y1 - i * 0.3, z + i * 1.6, 1.6, colour, window_z=0.95,
                  window_h=0.5, frames=False)
    bridge("Bridge", r, width - 0.6, y0 + 0.2, y1, z + decks * 1.6, 1.7, colour)


def feeder():
    """A container feeder: green hull, bridge aft, clear hatch deck forward."""
    m = kit.Model("Feeder")
    r = m.root
    hull("Hull", 26, 7.5, 1.2, 2.2, hull_mats("green", "white", "antifoul", "lightgrey", "green"), r, bow=0.25,
         stern=0.1, transom=0.9, fullness=5, sheer=0.5, rake=1.0, bulwark=0.7)
    box("HatchCoaming", (6.4, 16.6, 0.2), (0, 4.0, 2.3), material("Hatch", "darkgreen", 0.6), r, bevel=0.05)
    cargo_bridge(r, -12.0, -7.5, 2.2, 2)
    funnel("Funnel", r, (0, -10.8, 7.5), 0.6, 1.6, "white", band="green", tilt=4, oval=1.5)
    mast("Mast", r, (0, -8.5, 7.6), 2.2)
    mast("ForeMast", r, (0, 12.0, 3.0), 2.4, radar=False)
    return m


def coaster():
    """A general cargo coaster: blue hull, cream bridge aft, a deck crane amidships."""
    m = kit.Model("Coaster")
    r = m.root
    hull("Hull", 26, 7.5, 1.2, 2.2, hull_mats("blue", "white", "antifoul", "deck", "blue"), r, bow=0.28, stern=0.15,
         transom=0.75, fullness=4, sheer=0.8, rake=0.9, bulwark=0.8)
    cargo_bridge(r, -12.0, -8.0, 2.2, 1, "cream")
    funnel("Funnel", r, (0, -11.0, 5.7), 0.55, 1.5, "cream", band="red", tilt=6, oval=1.4)
    crane = material("Cranepaint", "yellow", 0.5)
    cylinder("CranePost", 0.45, 4.5, (2.8, -6.8, 4.4), crane, r, sides=12, bevel=0.05)
    box("CraneJib", (0.35, 8.5, 0.35), (2.8, -2.7, 7.0), crane, r, turn=(12, 0, 0), bevel=0.05)
    mast("Mast", r, (0, -9.5, 6.9), 2.2)
    return m


def supply_ship():
    """An offshore supply ship: tall bridge forward, long open deck aft. Orange and white."""
    m = kit.Model("SupplyShip")
    r = m.root
    hull("Hull", 26, 7.5, 1.2, 2.2, hull_mats("orange", "white", "charcoal", "charcoal", "orange"), r, bow=0.2,
         stern=0.05, transom=0.95, fullness=4.5, sheer=1.2, rake=0.5, bulwark=0.9)
    z = 2.2
    for i in range(2):
        deckhouse("Block" + str(i), r, 6.8 - i * 0.4, 5.0, 9.5 - i * 0.2, z + i * 1.7, 1.7, "white", window_z=1.0,
                  window_h=0.55, frames=False)
    bridge("Bridge", r, 6.0, 5.3, 9.2, z + 3.4, 1.8, "white")
    for side in (-1, 1):
        box("Crashrail" + str(side), (0.3, 14.0, 0.9), (side * 3.65, -4.5, 2.9), material("Hull", "orange", 0.45), r,
            bevel=0.08)
        cylinder("Exhaust" + str(side), 0.3, 2.2, (side * 2.5, 5.4, 8.4), material("Funnelwhite", "white", 0.45),
                 r, sides=12, bevel=0.03)
    mast("Mast", r, (0, 7.5, 7.5), 3.0)
    return m


def landing_craft():
    """A landing craft: square bow with a ramp, open well deck, little bridge aft."""
    m = kit.Model("LandingCraft")
    r = m.root
    hull("Hull", 26, 7.5, 1.0, 2.2, hull_mats("#6f7d5c", "black", "charcoal", "charcoal", "#6f7d5c"), r, bow=0.06,
         stern=0.06, transom=0.95, fullness=7, sheer=0.3, rake=0.0, forefoot=0.9, bulwark=1.0)
    box("Ramp", (6.6, 0.3, 2.4), (0, 13.3, 2.4), material("Ramp", "#5d6a4c", 0.7), r, turn=(12, 0, 0), bevel=0.08)
    cargo_bridge(r, -12.5, -8.5, 2.2, 1, "#dcd8c6", width=5.2)
    mast("Mast", r, (0, -10.0, 7.1), 2.2)
    for side in (-1, 1):
        cylinder("Bitt" + str(side), 0.2, 0.6, (side * 2.8, 11.5, 3.4), material("Winch", "charcoal", 0.6), r,
                 sides=8, bevel=0.03)
    return m


def cargo_tanker():
    """A small product tanker turned deck carrier: black hull, red bottom, green deck, white
    bridge and funnel aft, a pipe rack and a mast forward of the cargo."""
    m = kit.Model("CargoTanker")
    r = m.root
    hull("Hull", 26, 7.5, 1.3, 2.2, hull_mats("black", "white", "antifoul", "#3d6b4b", "black"), r, bow=0.25,
         stern=0.1, transom=0.9, fullness=5, sheer=0.5, rake=1.0, bulwark=0.5)
    cargo_bridge(r, -12.5, -8.0, 2.2, 2)
    funnel("Funnel", r, (0, -11.6, 7.5), 0.6, 1.7, "white", band="red", tilt=4, oval=1.5)
    pipe = material("Pipe", "#d8c9a0", 0.5, 0.3)
    for x in (-2.8, 2.8):
        cylinder("Pipe" + str(x), 0.14, 3.5, (x, -5.8, 2.45), pipe, r, sides=8, axis="y", bevel=0)
    box("Manifold", (6.0, 0.6, 0.5), (0, -6.0, 2.5), material("Manifold", "red", 0.5), r, bevel=0.08)
    mast("ForeMast", r, (0, 12.0, 2.8), 3.2, radar=False)
    mast("Mast", r, (0, -9.5, 7.6), 2.0)
    return m


def heavy_lift():
    """A heavy-lift ship: blue hull, a yellow gantry crane spanning the deck just forward of
    the bridge, bridge aft."""
    m = kit.Model("HeavyLift")
    r = m.root
    hull("Hull", 26, 7.5, 1.3, 2.2, hull_mats("blue", "white", "antifoul", "charcoal", "blue"), r, bow=0.22,
         stern=0.06, transom=0.95, fullness=6, sheer=0.4, rake=0.8, bulwark=0.8)
    cargo_bridge(r, -12.8, -9.0, 2.2, 2, "white", width=6.6)
    yellow = material("Gantry", "yellow", rough=0.5)
    for x in (-3.3, 3.3):
        box("GantryLeg" + str(x), (0.6, 0.8, 8.0), (x, -6.6, 6.2), yellow, r, bevel=0.08)
        box("GantryFoot" + str(x), (1.0, 2.0, 0.5), (x, -6.6, 2.45), material("Winch", "charcoal", 0.6), r, bevel=0.08)
    box("GantryBeam", (7.4, 1.2, 1.0), (0, -6.6, 10.5), yellow, r, bevel=0.12)
    box("GantryWinch", (1.6, 1.3, 0.8), (1.2, -6.6, 9.6), material("Winch", "charcoal", 0.6), r, bevel=0.1)
    funnel("Funnel", r, (0, -11.8, 7.5), 0.55, 1.5, "blue", band="yellow", tilt=4, oval=1.4)
    mast("ForeMast", r, (0, 12.0, 2.8), 2.6, radar=False)
    return m


def reefer():
    """A reefer: gleaming white hull with a blue boot stripe, wide bridge wings, blue funnel."""
    m = kit.Model("Reefer")
    r = m.root
    hull("Hull", 26, 7.5, 1.2, 2.2, hull_mats("white", "blue", "navy", "lightgrey", "white"), r, bow=0.3,
         stern=0.14, transom=0.75, fullness=3.5, sheer=0.9, rake=1.4, bulwark=0.7)
    box("HullStripe", (7.62, 14.0, 0.35), (0, -2.0, 1.6), material("Stripeblue", "blue", 0.45), r, bevel=0.05)
    cargo_bridge(r, -12.0, -7.8, 2.2, 2, "white")
    box("WideWings", (8.6, 1.0, 0.16), (0, -8.3, 6.05), material("Housewhite", "white", 0.5), r, bevel=0.06)
    for x in (-4.5, 4.5):
        box("WingCab" + str(x), (0.6, 0.9, 0.9), (x * 0.9, -8.3, 6.6), glass(), r, bevel=0.06)
    funnel("Funnel", r, (0, -11.0, 7.4), 0.65, 1.8, "blue", band="white", tilt=10, oval=1.6)
    mast("ForeMast", r, (0, 12.2, 3.0), 3.4, radar=False)
    return m


def bulk_carrier():
    """A small bulk carrier: maroon hull, cream bridge aft with two derricks before it."""
    m = kit.Model("BulkCarrier")
    r = m.root
    hull("Hull", 26, 7.5, 1.4, 2.2, hull_mats("#6e2430", "cream", "antifoul", "#8a5a3a", "#6e2430"), r, bow=0.24,
         stern=0.12, transom=0.85, fullness=5.5, sheer=0.7, rake=0.8, bulwark=0.7)
    cargo_bridge(r, -12.2, -8.4, 2.2, 1, "cream")
    derrick = material("Derrick", "cream", rough=0.5)
    for x in (-2.4, 2.4):
        cylinder("DerrickPost" + str(x), 0.3, 5.5, (x, -6.5, 4.9), derrick, r, sides=10, bevel=0.04)
        box("DerrickBoom" + str(x), (0.25, 5.5, 0.25), (x, -4.5, 6.2), derrick, r, turn=(-55, 0, 0), bevel=0.04)
    box("DerrickTie", (5.2, 0.3, 0.3), (0, -6.5, 7.4), derrick, r, bevel=0.04)
    funnel("Funnel", r, (0, -11.2, 5.8), 0.55, 1.6, "black", band="cream", tilt=6, oval=1.4)
    mast("Mast", r, (0, -9.2, 5.9), 2.2)
    mast("ForeMast", r, (0, 12.0, 2.9), 3.0, radar=False)
    return m


def ro_ro():
    """A ro-ro: grey-white hull with a red stripe, a tall square house at the stern over a
    stern ramp."""
    m = kit.Model("RoRo")
    r = m.root
    hull("Hull", 26, 7.5, 1.1, 2.2, hull_mats("#e3e5e6", "red", "charcoal", "charcoal", "#e3e5e6"), r, bow=0.25,
         stern=0.04, transom=0.97, fullness=6, sheer=0.6, rake=0.8, bulwark=0.9)
    box("RedStripe", (7.62, 17.0, 0.4), (0, -2.5, 1.7), material("Stripered", "red", 0.45), r, bevel=0.05)
    house = material("Housewhite", "white", 0.5)
    box("SternHouse", (7.2, 6.0, 5.6), (0, -10.0, 5.0), house, r, bevel=0.15)
    for i in range(3):
        windows("HouseWindows" + str(i), r, -3.6, 3.6, -12.8, -7.2, 3.2 + i * 1.7, 0.5, frames=False)
    bridge("Bridge", r, 7.0, -12.5, -7.4, 7.8, 1.6)
    box("SternRamp", (5.0, 0.3, 3.6), (0, -12.95, 2.6), material("Ramp", "grey", 0.7), r, bevel=0.06)
    for x in (-2.6, 2.6):
        cylinder("Exhaust" + str(x), 0.35, 1.6, (x, -10.5, 10.2), material("Funnelred", "red", 0.45), r, sides=12,
                 bevel=0.04)
    mast("ForeMast", r, (0, 12.0, 3.1), 2.8, radar=False)
    return m


def icebreaker():
    """An icebreaker: red hull with a yellow stripe, a sharp raked ice bow, a tall bridge aft
    and a yellow funnel."""
    m = kit.Model("Icebreaker")
    r = m.root
    hull("Hull", 26, 7.5, 1.5, 2.2, hull_mats("red", "yellow", "charcoal", "lightgrey", "red"), r, bow=0.3,
         stern=0.16, transom=0.7, fullness=3.2, sheer=1.0, rake=1.4, forefoot=1.0, bulwark=0.8)
    box("IceBelt", (7.64, 13.5, 0.5), (0, -1.75, 0.6), material("Icebelt", "charcoal", 0.6), r, bevel=0.06)
    for i in range(3):
        deckhouse("Block" + str(i), r, 6.6 - i * 0.5, -12.4, -8.0 - i * 0.3, 2.2 + i * 1.7, 1.7, "white",
                  window_z=1.0, window_h=0.5, frames=False)
    bridge("Bridge", r, 6.0, -12.2, -8.6, 7.3, 1.9)
    funnel("Funnel", r, (0, -11.4, 9.3), 0.7, 1.8, "yellow", band="red", tilt=4, oval=1.5)
    mast("Mast", r, (0, -10.0, 9.4), 2.8)
    mast("ForeMast", r, (0, 12.0, 3.0), 2.4, radar=False)
    return m


# ---------------------------------------------------------------------------- traffic


def tug():
    """A harbour tug: short and beamy, tall wheelhouse, rubber fenders all round."""
    m = kit.Model("Tug")
    r = m.root
    hull("Hull", 18, 6.5, 1.4, 1.8, hull_mats("red", "black", "black", "charcoal", "red"), r, bow=0.4, stern=0.3,
         transom=0.55, fullness=3, sheer=0.7, rake=0.6, bulwark=0.6)
    deckhouse("House", r, 5.0, -4.0, 3.0, 1.8, 1.8, "white", window_z=1.1, window_h=0.5, frames=False)
    bridge("Bridge", r, 4.2, -1.5, 2.6, 3.6, 1.8, "white")
    funnel("Funnel", r, (0, -3.0, 3.6), 0.5, 1.9, "black", band="red", tilt=6, oval=1.5)
    mast("Mast", r, (0, 0.5, 5.4), 2.2)
    fenders("Fender", r, 18, 6.5, z=1.2, count=5)
    box("BowFender", (4.0, 1.0, 1.0), (0, 9.4, 1.4), material("Fender", "rubber", 0.9), r, bevel=0.4, segments=3)
    box("Towhook", (0.6, 0.6, 0.8), (0, -6.5, 2.2), material("Winch", "charcoal", 0.6), r, bevel=0.1)
    return m


def trawler():
    """A fishing trawler: wheelhouse forward, gantry and nets aft, blue and white."""
    m = kit.Model("Trawler")
    r = m.root
    hull("Hull", 18, 6, 1.3, 2.0, hull_mats("#2f6d9e", "white", "antifoul", "deck", "white"), r, bow=0.35,
         stern=0.2, transom=0.7, fullness=3, sheer=1.0, rake=0.8, bulwark=0.8)
    deckhouse("House", r, 4.4, 1.5, 5.5, 2.0, 2.0, "white", window_z=1.3, window_h=0.6, frames=False)
    box("HouseGlass", (3.8, 0.1, 0.6), (0, 5.52, 3.3), glass(), r, bevel=0.03)
    steel = material("Gantry", "orange", 0.5)
    for side in (-1, 1):
        box("GantryLeg" + str(side), (0.25, 0.25, 4.5), (side * 2.4, -7.2, 4.2), steel, r, bevel=0.04)
    box("GantryTop", (5.0, 0.3, 0.3), (0, -7.2, 6.4), steel, r, bevel=0.04)
    cylinder("NetDrum", 0.8, 3.0, (0, -5.0, 3.0), material("Net", "#4f8a4a", 0.9), r, sides=16, axis="x", bevel=0.05)
    mast("Mast", r, (0, 3.5, 4.0), 4.0)
    return m


def sailboat():
    """A sailing yacht under a white mainsail and jib."""
    m = kit.Model("Sailboat")
    r = m.root
    hull("Hull", 12, 3.8, 0.8, 1.0, hull_mats("white", "navy", "navy", "wood", "white"), r, bow=0.5, stern=0.1,
         transom=0.7, fullness=2.5, sheer=0.3, rake=0.8, bulwark=0.1)
    box("Keel", (0.25, 2.0, 1.6), (0, 0.2, -1.3), material("Keelpaint", "navy", 0.5), r, bevel=0.08)
    box("Cabin", (2.4, 4.0, 0.6), (0, 0.5, 1.3), material("Housewhite", "white", 0.45), r, bevel=0.2, segments=3)
    cylinder("Mast", 0.08, 12.0, (0, 1.5, 7.0), material("Chrome", "steel", 0.2, 0.9), r, sides=8, bevel=0)
    sail = material("Sail", "#f7f5ef", 0.9)
    sail.use_backface_culling = False
    extrude("Mainsail", [(1.4, 2.0), (-3.8, 2.2), (1.4, 12.6)], 0.04, (0, 0, 0), sail, r, plane="yz", bevel=0)
    extrude("Jib", [(1.7, 2.0), (5.7, 1.4), (1.7, 10.5)], 0.04, (0, 0, 0), sail, r, plane="yz", bevel=0)
    box("Boom", (0.12, 5.2, 0.12), (0, -1.1, 2.1), material("Chrome", "steel", 0.2, 0.9), r, bevel=0)
    return m


def tanker():
    """A coastal tanker: long red-and-black hull, pipes on deck, bridge aft."""
    m = kit.Model("Tanker")
    r = m.root
    hull("Hull", 34, 8.5, 1.6, 2.4, hull_mats("darkred", "black", "antifoul", "#7c8a6a", "darkred"), r, bow=0.2,
         stern=0.1, transom=0.9, fullness=5.5, sheer=0.6, rake=1.0, bulwark=0.4)
    cargo_bridge(r, -16.5, -11.5, 2.4, 2, width=7.6)
    funnel("Funnel", r, (0, -15.2, 8.0), 0.7, 1.8, "black", band="yellow", tilt=4, oval=1.5)
    pipe = material("Pipe", "#d8c9a0", 0.5, 0.3)
    for x in (-1.2, 0, 1.2):
        cylinder("Pipe" + str(x), 0.16, 24.0, (x, 2.5, 2.75), pipe, r, sides=8, axis="y", bevel=0)
    box("Catwalk", (1.2, 24.0, 0.12), (0, 2.5, 3.6), material("Walk", "grey", 0.6), r, bevel=0.03)
    for i in range(4):
        cylinder("Dome" + str(i), 0.8, 0.6, (-2.8 if i % 2 else 2.8, -6.0 + i * 6.0, 2.7), pipe, r, sides=12,
                 bevel=0.05)
    mast("Mast", r, (0, 15.5, 2.8), 3.0, radar=False)
    return m


def barge():
    """A river barge with a low wheelhouse at the stern and a heap of sand."""
    m = kit.Model("Barge")
    r = m.root
    hull("Hull", 30, 7.0, 1.2, 1.6, hull_mats("black", "#c8a24a", "black", "charcoal", "black"), r, bow=0.1,
         stern=0.06, transom=0.9, fullness=7, sheer=0.3, rake=0.3, forefoot=0.4, bulwark=0.9)
    sphere("Sand", 1.0, (0, 2.0, 2.2), material("Sand", "sand", 0.95), r, scale=(3.0, 10.0, 1.4), rings=6, sides=12)
    deckhouse("House", r, 4.5, -14.5, -11.5, 1.6, 1.8, "white", window_z=1.1, window_h=0.6, frames=False,
              roof="red")
    mast("Mast", r, (0, -12.5, 3.4), 1.8)
    return m


MODELS = {
    # The passenger ship screen, in order.
    "ships/Ferry": ferry,
    "ships/WaterBus": water_bus,
    "ships/Catamaran": catamaran,
    "ships/PaddleSteamer": paddle_steamer,
    "ships/Hydrofoil": hydrofoil,
    "ships/RiverCruiser": river_cruiser,
    "ships/CruiseLiner": cruise_liner,
    "ships/Yacht": yacht,
    "ships/TourBoat": tour_boat,
    "ships/ClassicLiner": classic_liner,
    # The cargo ships, in the fleet's order: the first four on the cargo ship screen, all ten
    # in the showroom.
    "ships/Feeder": feeder,
    "ships/Coaster": coaster,
    "ships/SupplyShip": supply_ship,
    "ships/LandingCraft": landing_craft,
    "ships/CargoTanker": cargo_tanker,
    "ships/HeavyLift": heavy_lift,
    "ships/Reefer": reefer,
    "ships/BulkCarrier": bulk_carrier,
    "ships/RoRo": ro_ro,
    "ships/Icebreaker": icebreaker,
    # Traffic.
    "ships/Tug": tug,
    "ships/Trawler": trawler,
    "ships/Sailboat": sailboat,
    "ships/Tanker": tanker,
    "ships/Barge": barge,
}
