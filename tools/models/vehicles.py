"""Road vehicles on the quays and the aeroplane over the harbour.

Vehicles face +y (forward) with their wheels as separate nodes named "WheelFL", "WheelFR",
"WheelRL", "WheelRR", each with its origin on its axle, so the game can spin and steer
them; a wheel is the same mesh at every corner, so all of them draw together. The body
colour is the "Paint" colour.
"""

import math

import kit
from kit import box, capsule, cylinder, extrude, material, node, sphere


def _wheels(model, r, track, base_front, base_rear, radius, width):
    tyre = material("Tyre", "rubber", rough=0.9)
    hub = material("Hub", "lightgrey", rough=0.4, metal=0.6)
    # One wheel mesh, shared by the four corners.
    proto = None
    for label, x, y in (("WheelFL", -track, base_front), ("WheelFR", track, base_front),
                        ("WheelRL", -track, base_rear), ("WheelRR", track, base_rear)):
        w = node(label, r, at=(x, y, radius))
        if proto is None:
            t = cylinder(label + "Tyre", radius, width, (0, 0, 0), tyre, w, axis="x", sides=14, bevel=0.04)
            h = cylinder(label + "Hub", radius * 0.55, width + 0.02, (0, 0, 0), hub, w, axis="x", sides=10, bevel=0.02)
            proto = (t, h)
        else:
            kit.twin(proto[0], label + "Tyre", w)
            kit.twin(proto[1], label + "Hub", w)


def car():
    """A small hatchback: rounded body in the paint colour, glass all round."""
    m = kit.Model("Car")
    r = m.root
    body = kit.paint("#d9412f")
    box("Body", (1.75, 4.0, 0.8), (0, 0, 0.75), body, r, bevel=0.25, segments=3)
    extrude("Cabin", [(-1.7, 0), (0.6, 0), (1.2, -0.0), (0.5, 0.7), (-1.5, 0.7)], 1.55, (0, 0, 1.15), body, r,
            plane="yz", bevel=0.18, segments=3)
    extrude("Glass", [(-1.55, 0.08), (0.55, 0.08), (1.05, 0.05), (0.45, 0.6), (-1.4, 0.6)], 1.6, (0, 0, 1.15),
            material("Glass", "glass", 0.15, 0.3), r, plane="yz", bevel=0.05)
    box("Bumper", (1.8, 0.25, 0.3), (0, 2.0, 0.5), material("Bumper", "charcoal", 0.6), r, bevel=0.1)
    box("BumperRear", (1.8, 0.25, 0.3), (0, -2.0, 0.5), material("Bumper", "charcoal", 0.6), r, bevel=0.1)
    for x in (-0.6, 0.6):
        box("Headlight" + str(x), (0.35, 0.06, 0.15), (x, 2.0, 0.85), material("Headlight", "lamp", 0.3, glow=0.6),
            r, bevel=0.02)
        box("Taillight" + str(x), (0.3, 0.06, 0.15), (x, -2.0, 0.9), material("Taillight", "red", 0.3, glow=0.5), r,
            bevel=0.02)
    _wheels(m, r, 0.78, 1.3, -1.3, 0.33, 0.25)
    return m


def truck():
    """A lorry: cab in the paint colour, a box body with a stripe, six wheels (the rear
    pairs are twins of the four corner wheels)."""
    m = kit.Model("Truck")
    r = m.root
    body = kit.paint("#2a6fb8")
    box("Cab", (2.4, 2.2, 2.3), (0, 3.6, 1.85), body, r, bevel=0.2, segments=3)
    box("Windscreen", (2.2, 0.1, 0.9), (0, 4.72, 2.4), material("Glass", "glass", 0.15, 0.3), r, bevel=0.03)
    for x in (-1.21, 1.21):
        box("SideWindow" + str(x), (0.05, 1.0, 0.7), (x, 3.9, 2.45), material("Glass", "glass", 0.15, 0.3), r,
            bevel=0.02)
    box("Grille", (1.6, 0.08, 0.6), (0, 4.72, 1.2), material("Grille", "charcoal", 0.5, 0.4), r, bevel=0.02)
    box("Chassis", (2.0, 8.6, 0.4), (0, -0.3, 0.75), material("Chassis", "charcoal", 0.6), r, bevel=0.06)
    box("Box", (2.5, 6.0, 2.7), (0, -1.5, 2.35), material("Boxwhite", "white", 0.5), r, bevel=0.12)
    box("Stripe", (2.52, 5.8, 0.5), (0, -1.5, 1.6), material("Stripe", "yellow", 0.5), r, bevel=0.05)
    for x in (-0.7, 0.7):
        box("Headlight" + str(x), (0.4, 0.06, 0.2), (x, 4.73, 0.95), material("Headlight", "lamp", 0.3, glow=0.6), r,
            bevel=0.02)
    _wheels(m, r, 1.05, 3.4, -2.6, 0.5, 0.4)
    tyre = material("Tyre", "rubber", rough=0.9)
    for x in (-1.05, 1.05):
        cylinder("WheelMid" + str(x), 0.5, 0.4, (x, -1.4, 0.5), tyre, r, axis="x", sides=14, bevel=0.04)
    return m


def forklift():
    """A harbour forklift with its mast raised a little."""
    m = kit.Model("Forklift")
    r = m.root
    body = kit.paint("#f4c430")
    box("Body", (1.2, 2.0, 0.9), (0, -0.2, 0.75), body, r, bevel=0.15, segments=3)
    box("Counterweight", (1.2, 0.5, 0.9), (0, -1.2, 0.85), material("Weight", "charcoal", 0.6), r, bevel=0.15)
    dark = material("Mast", "charcoal", rough=0.5, metal=0.4)
    for x in (-0.5, 0.5):
        box("Guard" + str(x), (0.06, 0.06, 1.4), (x, -0.5, 1.9), dark, r, bevel=0)
        box("Mast" + str(x), (0.1, 0.12, 2.6), (x * 0.8, 0.95, 1.4), dark, r, bevel=0.02)
        box("Fork" + str(x), (0.12, 1.1, 0.06), (x * 0.6, 1.55, 0.25), dark, r, bevel=0)
    box("GuardTop", (1.1, 1.0, 0.06), (0, -0.1, 2.6), dark, r, bevel=0.02)
    box("Seat", (0.5, 0.5, 0.4), (0, -0.5, 1.35), material("Seat", "black", 0.8), r, bevel=0.1)
    _wheels(m, r, 0.55, 0.6, -0.9, 0.3, 0.25)
    return m


def aeroplane():
    """A twin-engined airliner in harbour colours, nose toward +y, 30 m long."""
    m = kit.Model("Aeroplane")
    r = m.root
    white = material("Fuselage", "white", rough=0.35, metal=0.2)
    blue = material("Livery", "blue", rough=0.4)
    capsule("Fuselage", 1.8, 30.0, (0, 0, 0), white, r, axis="y", sides=16)
    sphere("Nose", 1.8, (0, 13.2, 0), white, r, scale=(1.0, 1.6, 1.0), rings=8, sides=16)
    box("Cheatline", (3.62, 24.0, 0.35), (0, 0, 0.2), blue, r, bevel=0.1)
    box("Windows", (3.64, 20.0, 0.3), (0, 1.0, 0.75), material("Glass", "glass", 0.15, 0.3), r, bevel=0.08)
    box("Cockpit", (2.4, 0.8, 0.5), (0, 14.2, 0.8), material("Glass", "glass", 0.15, 0.3), r, turn=(-20, 0, 0),
        bevel=0.1)
    for side in (-1, 1):
        wing = [(side * 1.5, 3.0), (side * 1.5, -2.5), (side * 16.0, -4.5), (side * 16.0, -2.5)]
        extrude("Wing" + str(side), wing, 0.5, (0, 1.0, -0.8), white, r, plane="xy", bevel=0.1)
        cylinder("Engine" + str(side), 0.9, 3.4, (side * 5.5, 2.0, -1.6), blue, r, axis="y", sides=14, bevel=0.1)
        cylinder("Intake" + str(side), 0.7, 3.5, (side * 5.5, 2.0, -1.6), material("Intake", "charcoal", 0.5), r,
                 axis="y", sides=12, bevel=0)
        tail = [(side * 1.0, 0), (side * 6.0, -2.5), (side * 6.0, -4.0), (side * 1.0, -4.5)]
        extrude("Tailplane" + str(side), tail, 0.3, (0, -12.0, 0.8), white, r, plane="xy", bevel=0.06)
    extrude("Fin", [(-16.5, 0), (-11.0, 0), (-14.5, 6.5), (-17.0, 6.5)], 0.4, (0, 0, 1.2), blue, r, plane="yz",
            bevel=0.08)
    return m


MODELS = {
    "vehicles/Car": car,
    "vehicles/Truck": truck,
    "vehicles/Forklift": forklift,
    "vehicles/Aeroplane": aeroplane,
}
