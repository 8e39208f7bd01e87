"""People: the passengers who walk aboard, and dock workers.

A figure stands on its origin, facing +y, 2 m tall. Its limbs are nodes of their own with
their origins on the joints, so the walk cycle swings them: "LegL" and "LegR" at the hips
(x = -/+0.14, z = 0.8), "ArmL" and "ArmR" at the shoulders (x = -/+0.36, z = 1.5); "Head"
sits on the neck (z = 1.78). Left and right limbs share one mesh. The shirt is the
"Paint" colour, so a crowd in many colours is still one draw per limb.
"""

import kit
from kit import box, capsule, cylinder, material, node, sphere

HIP = (0.14, 0.0, 0.8)
SHOULDER = (0.36, 0.0, 1.5)
NECK = 1.78


def figure(name, shirt, trousers, skin, hair, worker=False):
    m = kit.Model(name)
    r = m.root
    top = kit.paint(shirt)
    legs = material("Trousers", trousers, rough=0.8)
    skin_m = material("Skin", skin, rough=0.7)
    shoes = material("Shoes", "#2b2623", rough=0.7)
    capsule("Torso", 0.26, 0.85, (0, 0, 1.3), top, r, sides=12).scale = (1.05, 0.72, 1.0)
    capsule("Hips", 0.23, 0.45, (0, 0, 0.9), legs, r, sides=12).scale = (1.15, 0.8, 1.0)
    head = node("Head", r, at=(0, 0, NECK))
    cylinder("Neck", 0.07, 0.12, (0, 0, 0.0), skin_m, head, sides=8, bevel=0)
    sphere("Face", 0.17, (0, 0.01, 0.19), skin_m, head, rings=8, sides=12, scale=(0.95, 1.0, 1.1))
    if worker:
        sphere("Helmet", 0.19, (0, 0, 0.26), material("Helmet", "yellow", 0.4), head, rings=6, sides=12,
               scale=(1.05, 1.1, 0.75))
        box("Vest", (0.58, 0.42, 0.55), (0, 0, 1.33 - NECK), material("Vest", "orange", 0.6, glow=0.15), head,
            bevel=0.12)
    else:
        sphere("Hair", 0.18, (0, -0.02, 0.24), material("Hair", hair, 0.9), head, rings=6, sides=12,
               scale=(1.0, 1.05, 0.8))
    for nose_side in (0,):
        sphere("Nose", 0.03, (0, 0.17, 0.18), skin_m, head, rings=4, sides=6)

    legs_proto = None
    for label, sx in (("LegL", -1), ("LegR", 1)):
        pivot = node(label, r, at=(sx * HIP[0], 0, HIP[2]))
        if legs_proto is None:
            leg = capsule(label + "Leg", 0.1, 0.78, (0, 0, -0.38), legs, pivot, sides=10)
            shoe = box(label + "Shoe", (0.16, 0.3, 0.1), (0, 0.05, -0.76), shoes, pivot, bevel=0.04)
            legs_proto = (leg, shoe)
        else:
            kit.twin(legs_proto[0], label + "Leg", pivot)
            kit.twin(legs_proto[1], label + "Shoe", pivot)
    arms_proto = None
    for label, sx in (("ArmL", -1), ("ArmR", 1)):
        pivot = node(label, r, at=(sx * SHOULDER[0], 0, SHOULDER[2]))
        if arms_proto is None:
            arm = capsule(label + "Sleeve", 0.08, 0.52, (0, 0, -0.24), top, pivot, sides=10)
            hand = sphere(label + "Hand", 0.07, (0, 0, -0.55), skin_m, pivot, rings=5, sides=8)
            arms_proto = (arm, hand)
        else:
            kit.twin(arms_proto[0], label + "Sleeve", pivot)
            kit.twin(arms_proto[1], label + "Hand", pivot)
    return m


MODELS = {
    "people/Passenger": lambda: figure("Passenger", "#d9412f", "#2a3450", "skin", "hair"),
    "people/Worker": lambda: figure("Worker", "#2a6fb8", "#3b4048", "skin2", "hair", worker=True),
}
