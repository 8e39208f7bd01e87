"""The cargo the crane loads: containers, tractors, excavators and bundles of pipes.

Each stands on its origin with its length along x (as it hangs from the spreader and as it
is stowed across a ship's deck), its height up z.
"""

import math

import kit
from kit import box, capsule, cylinder, material, node, sphere


def _corrugation():
    """Vertical ribs for container walls: light and dark stripes, 8 pixels a rib."""

    def draw(x, y):
        t = (x % 8) / 8.0
        shade = 0.78 + 0.22 * math.cos(t * 2 * math.pi)
        return (shade, shade, shade)

    return kit.picture("Corrugation", 32, 8, draw)


def container():
    """A 20-foot box container, 6.06 x 2.44 x 2.59 m. Its colour is the "Paint" colour, so
    a stack of them is one draw however many colours it shows."""
    m = kit.Model("Container")
    r = m.root
    ribs = _corrugation()
    # The ribs multiply the paint colour the scene gives each container (white if none).
    body = kit.material("Paint", "white", rough=0.6, picture=ribs)
    box("Box", (6.0, 2.4, 2.5), (0, 0, 1.3), body, r, bevel=0.03, segments=1, tile=0.55)
    # Posts, rails and door bars in the box's own paint: one material, one draw for the lot.
    frame = body
    for x in (-2.98, 2.98):
        for y in (-1.17, 1.17):
            box("Post" + str(x) + str(y), (0.12, 0.12, 2.59), (x, y, 1.295), frame, r, bevel=0)
    for z in (0.06, 2.53):
        for y in (-1.17, 1.17):
            box("Rail" + str(z) + str(y), (6.06, 0.12, 0.12), (0, y, z), frame, r, bevel=0)
    for y in (-0.55, -0.2, 0.2, 0.55):
        box("DoorBar" + str(y), (0.06, 0.05, 2.3), (3.02, y, 1.3), body, r, bevel=0)
    return m


def tractor():
    """A farm tractor: big rear wheels, small front ones, a cab with glass on all sides."""
    m = kit.Model("Tractor")
    r = m.root
    green = material("Tractorgreen", "green", rough=0.45)
    tyre = material("Tyre", "rubber", rough=0.9)
    hub = material("Hub", "yellow", rough=0.5)
    box("Bonnet", (2.0, 1.0, 1.0), (0.9, 0, 1.35), green, r, bevel=0.15, segments=3)
    box("Chassis", (3.0, 0.8, 0.5), (0.3, 0, 0.85), material("Chassis", "charcoal", 0.6), r, bevel=0.06)
    box("Cab", (1.4, 1.3, 1.5), (-0.6, 0, 2.1), green, r, bevel=0.1)
    box("CabGlass", (1.2, 1.35, 0.9), (-0.6, 0, 2.3), material("Glass", "glass", 0.15, 0.3), r, bevel=0.04)
    box("Roof", (1.6, 1.5, 0.12), (-0.6, 0, 2.92), green, r, bevel=0.04)
    cylinder("Exhaust", 0.06, 1.0, (1.5, 0.3, 2.1), material("Chrome", "steel", 0.2, 0.9), r, sides=8, bevel=0)
    for y in (-1.0, 1.0):
        cylinder("RearTyre" + str(y), 0.75, 0.5, (-0.7, y, 0.75), tyre, r, axis="y", sides=18, bevel=0.08)
        cylinder("RearHub" + str(y), 0.42, 0.52, (-0.7, y, 0.75), hub, r, axis="y", sides=12, bevel=0.04)
        cylinder("FrontTyre" + str(y), 0.42, 0.35, (1.45, y * 0.85, 0.42), tyre, r, axis="y", sides=14, bevel=0.05)
        cylinder("FrontHub" + str(y), 0.22, 0.37, (1.45, y * 0.85, 0.42), hub, r, axis="y", sides=10, bevel=0.03)
    return m


def excavator():
    """A tracked excavator, arm folded for the voyage."""
    m = kit.Model("Excavator")
    r = m.root
    yellow = material("Digger", "yellow", rough=0.45)
    dark = material("Track", "charcoal", rough=0.8)
    for y in (-0.95, 0.95):
        capsule("Track" + str(y), 0.42, 3.2, (0, y, 0.42), dark, r, axis="x")
    box("Turntable", (1.6, 1.6, 0.3), (0, 0, 0.95), dark, r, bevel=0.05)
    box("House", (2.4, 2.0, 1.1), (-0.3, 0, 1.6), yellow, r, bevel=0.15, segments=3)
    box("Counterweight", (0.6, 2.0, 0.9), (-1.6, 0, 1.5), material("Weight", "charcoal", 0.6), r, bevel=0.15)
    box("Cab", (1.0, 0.9, 1.2), (0.55, 0.5, 2.6), yellow, r, bevel=0.1)
    box("CabGlass", (1.05, 0.8, 0.7), (0.6, 0.5, 2.75), material("Glass", "glass", 0.15, 0.3), r, bevel=0.03)
    box("Boom", (2.4, 0.35, 0.45), (1.3, -0.4, 2.5), yellow, r, turn=(0, -35, 0), bevel=0.06)
    box("Stick", (1.8, 0.3, 0.35), (2.2, -0.4, 2.2), yellow, r, turn=(0, 60, 0), bevel=0.05)
    box("Bucket", (0.7, 0.9, 0.6), (1.9, -0.4, 0.9), material("Bucket", "charcoal", 0.6, 0.3), r, bevel=0.08)
    return m


def pipes():
    """A bundle of steel pipes on timber bearers, strapped."""
    m = kit.Model("Pipes")
    r = m.root
    steel = material("Pipe", "#8b96a0", rough=0.35, metal=0.7)
    inner = material("PipeInner", "#2c3035", rough=0.8)
    for row, count in enumerate((4, 3, 2)):
        for k in range(count):
            y = (k - (count - 1) / 2) * 0.56
            z = 0.45 + row * 0.48
            cylinder("Pipe" + str(row) + str(k), 0.27, 5.6, (0, y, z), steel, r, axis="x", sides=12, bevel=0.02)
            cylinder("Bore" + str(row) + str(k), 0.2, 5.62, (0, y, z), inner, r, axis="x", sides=10, bevel=0)
    wood = material("Bearer", "wood", rough=0.9)
    strap = material("Strap", "orange", rough=0.7)
    for x in (-2.0, 2.0):
        box("Bearer" + str(x), (0.25, 2.4, 0.2), (x, 0, 0.1), wood, r, bevel=0.03)
        box("Strap" + str(x), (0.08, 2.3, 1.6), (x, 0, 0.95), strap, r, bevel=0.02)
    return m


MODELS = {
    "cargo/Container": container,
    "cargo/Tractor": tractor,
    "cargo/Excavator": excavator,
    "cargo/Pipes": pipes,
}
