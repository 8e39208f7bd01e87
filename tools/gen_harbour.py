import json, math, os
OUT = "/work/main/assets/scenes/harbour"

def mesh(mesh, color, extra=None):
    m = {"type": "MeshRenderer", "mesh": mesh, "material": {"color": color}}
    if extra: m["material"].update(extra)
    return m

def obj(name, pos=(0,0,0), rot=None, scale=None, comps=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if pos != (0,0,0): o["position"] = list(pos)
    if rot: o["rotation"] = list(rot)
    if scale: o["scale"] = list(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def box(name, pos, size, color, layer=None, collider=False, trigger=False, tag=None, extra=None, rot=None):
    comps = [mesh("box", color, extra)]
    if collider or trigger:
        comps.append({"type": "BoxCollider", "isTrigger": trigger})
    kw = {}
    if layer: kw["layer"] = layer
    if tag: kw["tag"] = tag
    return obj(name, pos, rot, size, comps, **kw)

def write(name, objects):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump({"objects": objects}, f, indent=1)

# ---------------------------------------------------------------- environment
env = []
env.append(obj("Sun", rot=(50, -30, 0)))
env.append(obj("Water", comps=[mesh("plane", "#2f7fb0", {"floats": {"_Water": 1}})], scale=(80, 1, 80), layer="Water"))
# Land masses: west shore and north bank, with sand strips
env.append(box("WestLand", (-230, 1.5, 0), (120, 3, 700), "#6f9e4c", extra={"floats": {"_Foam": 1}}))
env.append(box("WestBeach", (-166, 0.2, 0), (12, 0.6, 700), "#e3d29b", extra={"floats": {"_Foam": 1}}))
env.append(box("NorthLand", (0, 1.5, 250), (700, 3, 120), "#7aa356"))
# Shallows: just under the surface off the west shore (what the hull probe finds)
env.append(box("Shallows", (-140, -0.8, 0), (40, 1, 600), "#c9b98a", layer="Ground", collider=True))
env.append(box("ShoalNorthEast", (150, -0.8, 60), (30, 1, 24), "#c9b98a", layer="Ground", collider=True))
# The quay along the north bank, with bollards and warehouses
env.append(box("Quay", (0, 1.2, 178), (300, 2.4, 24), "#8d8f94", extra={"floats": {"_Foam": 1}}))
for i in range(-6, 7):
    env.append(obj(f"Bollard{i+6}", (i * 22, 2.8, 167.5), scale=(0.9, 0.8, 0.9), comps=[mesh("cylinder", "#2d2f33")]))
for i, (x, c) in enumerate([(-110, "#b5523b"), (-60, "#c98f3e"), (40, "#4f7a9b"), (100, "#b5523b")]):
    env.append(box(f"Warehouse{i}", (x, 8, 205), (36, 14, 22), c))
    env.append(box(f"WarehouseRoof{i}", (x, 15.5, 205), (38, 1, 24), "#5b5e63"))
# Quay cranes (decor)
for i, x in enumerate([-20, 20]):
    env.append(obj(f"QuayCrane{i}", (x, 0, 185), children=[
        box("LegL", (-5, 12, -4), (1.2, 24, 1.2), "#e0b12f"), box("LegR", (5, 12, -4), (1.2, 24, 1.2), "#e0b12f"),
        box("LegL2", (-5, 12, 4), (1.2, 24, 1.2), "#e0b12f"), box("LegR2", (5, 12, 4), (1.2, 24, 1.2), "#e0b12f"),
        box("Boom", (0, 25, -12), (2, 2, 40), "#e0b12f"), box("Cab", (0, 23, -2), (3, 3, 3), "#d04a2a")]))
# The passenger pier sticking out from the quay to the east
env.append(box("PierDeck", (90, 1.0, 130), (10, 0.8, 70), "#9a7048", extra={"floats": {"_Foam": 1}}))
for i in range(8):
    for sx in (-4.5, 4.5):
        env.append(obj(f"PierPost{i}{'L' if sx < 0 else 'R'}", (90 + sx, -1.0, 100 + i * 9), scale=(0.6, 2, 0.6),
                       comps=[mesh("cylinder", "#5a3f26")]))
env.append(obj("PierLamp", (94, 4, 100), scale=(0.3, 3, 0.3), comps=[mesh("cylinder", "#222222")]))
# Moored ships along the quay
for i, (x, c) in enumerate([(-80, "#7c2a2a"), (-30, "#24466b"), (50, "#2f5c3a")]):
    env.append(obj(f"MooredShip{i}", (x, 0, 160), tag="AI_SHIP", children=[
        box("Hull", (0, 1.2, 0), (30, 4, 9), c), box("Deck", (0, 3.4, 0), (28, 0.4, 8), "#d8d2c4"),
        box("Bridge", (-9, 6, 0), (6, 5, 7), "#f2f2ee"), obj("Funnel", (-9, 10, 0), scale=(1.6, 2, 1.6), comps=[mesh("cylinder", "#d24b30")]),
        box("Cargo1", (2, 5, 0), (5, 3, 6), "#c9782c"), box("Cargo2", (8, 5, 0), (5, 3, 6), "#3a76a8")]))
# Buoys marking the channel
for i, (x, z, c) in enumerate([(-30, -40, "#d63a2f"), (30, -40, "#3fa34d"), (-40, 40, "#d63a2f"), (45, 45, "#3fa34d"),
                               (-60, 110, "#d63a2f"), (120, 20, "#f0c419")]):
    env.append(obj(f"Buoy{i}", (x, 0, z), children=[
        obj("Body", (0, 0.6, 0), scale=(1.6, 0.9, 1.6), comps=[mesh("cylinder", c)]),
        obj("Top", (0, 2.2, 0), scale=(0.5, 1.2, 0.5), comps=[mesh("cylinder", "#f4f4f0")]),
        obj("Light", (0, 3.6, 0), scale=(0.7, 0.7, 0.7), comps=[mesh("sphere", c)])]))
# Lighthouse on the west shore
env.append(obj("Lighthouse", (-175, 0, -150), children=[
    obj("Tower", (0, 12, 0), scale=(5, 12, 5), comps=[mesh("cylinder", "#f4f1ea")]),
    obj("Band", (0, 16, 0), scale=(5.2, 2, 5.2), comps=[mesh("cylinder", "#c7372f")]),
    obj("Lamp", (0, 26, 0), scale=(3.5, 3.5, 3.5), comps=[mesh("sphere", "#ffe9a0")])]))
# The edges of the navigable water
for name, pos, size in [("BorderWest", (-125, 0, 0), (6, 8, 600)), ("BorderEast", (250, 0, 0), (6, 8, 600)),
                        ("BorderNorth", (0, 0, 164), (500, 8, 4)), ("BorderSouth", (0, 0, -250), (500, 8, 6))]:
    env.append(obj(name, pos, scale=size, tag="Border", comps=[{"type": "BoxCollider", "isTrigger": True}]))
write("Environment.json", env)

# ---------------------------------------------------------------- level camera
cam = [obj("Main Camera", (0, 10, -140), rot=(15, 0, 0), tag="MainCamera", comps=[
    {"type": "Camera", "fieldOfView": 55, "farClip": 900},
    {"type": "CameraFollow"},
    {"type": "CraneCameraControl", "enabled": False, "distance": 26, "height": 11, "rotationDamping": 3, "heightDamping": 2},
    {"type": "CameraLayerMasking"},
    {"type": "AudioSource", "clip": "PlayMusic", "loop": True, "playOnStart": True, "volume": 0.45}])]
write("LevelCamera.json", cam)

# ---------------------------------------------------------------- ships
def ship(kind):
    cargo = kind == "transport"
    length = 26 if cargo else 20
    hull_color = "#b23a2b" if cargo else "#f3f3ee"
    trim = "#20242a" if cargo else "#1f5f99"
    visuals = [
        box("Hull", (0, 0.6, 0), (7.5 if cargo else 7, 3, length), hull_color),
        box("Bow", (0, 0.8, length / 2 + 1.2), (5, 2.6, 3), hull_color, rot=(0, 45, 0)),
        box("Waterline", (0, -0.7, 0), (7.7 if cargo else 7.2, 0.5, length + 0.2), trim),
        box("Deck", (0, 2.2, 0), (7 if cargo else 6.6, 0.3, length - 0.5), "#cfc7b5" if cargo else "#b08a5a"),
    ]
    if cargo:
        visuals += [box("Bridge", (0, 5, -length / 2 + 3), (6.5, 5.5, 4), "#f2f2ee"),
                    box("BridgeWindows", (0, 6.5, -length / 2 + 5.05), (6, 1, 0.1), "#2a3a4a"),
                    obj("Funnel", (0, 9, -length / 2 + 2), scale=(1.4, 2, 1.4), comps=[mesh("cylinder", "#20242a")])]
        for i, c in enumerate(["#c9782c", "#3a76a8", "#4d8b3f", "#b8342b"]):
            visuals.append(box(f"Container{i}", (0, 3.6, -3 + i * 5), (6, 2.6, 4.4), c))
    else:
        visuals += [box("Cabin", (0, 4, -1), (6, 3.4, 12), "#f7f7f2"),
                    box("CabinWindows", (0, 4.3, -1), (6.1, 1, 11), "#2c4f6e"),
                    box("Bridge", (0, 6.8, -4), (5, 2.4, 4), "#f7f7f2"),
                    box("BridgeWindows", (0, 7, -1.95), (4.6, 0.9, 0.1), "#2c4f6e"),
                    obj("Funnel", (0, 8.8, -6), scale=(1.1, 1.6, 1.1), comps=[mesh("cylinder", "#1f5f99")])]
    children = [obj("Bobble", comps=[{"type": "HullBob"}], children=visuals)]
    if not cargo:
        children.append(obj("Door", (3.6, 2.2, 1), tag="Door", children=[
            obj("DoorSetup", (0, 0, 0), children=[
                obj("DoorScale", (0, 0, 0), scale=(0.3, 2.6, 2.4), comps=[mesh("box", "#1f5f99")])])]))
    children += [
        obj("ShipFront", (0, 0.5, length / 2), scale=(5, 2, 2),
            comps=[{"type": "BoxCollider", "isTrigger": True}, {"type": "FrontBorderCheck"}]),
        obj("ShipBack", (0, 0.5, -length / 2), scale=(5, 2, 2),
            comps=[{"type": "BoxCollider", "isTrigger": True}, {"type": "BackBorderCheck"}]),
        obj("ProbeBow", (0, -0.5, length / 2 - 1), id="probeBow"),
        obj("ProbeStern", (0, -0.5, -length / 2 + 1), id="probeStern"),
        obj("CamPos", (0, 9, -length - 6), rot=(16, 0, 0)),
        obj("CubeCamera", (0, 6, -length + 2)),
        obj("FrontCam", (0, 8.5 if not cargo else 7.5, -length / 2 + (6 if cargo else 8)), rot=(6, 0, 0)),
        obj("DoorCamera", (16, 7, 4)),
        obj("BackCamera", (0, 6, -length / 2 - 2), rot=(12, 180, 0)),
        obj("CameraBackView", (0, 6, -length / 2 - 1), rot=(10, 180, 0), comps=[
            {"type": "Camera", "fieldOfView": 60, "depth": 1, "farClip": 300}]),
        obj("PLAYER", (0, 4, -2)),
        obj("Accel_BGS", comps=[{"type": "AudioSource", "clip": "EngineHum", "loop": True, "volume": 0}]),
    ]
    stats = {"type": "GameShip", "maxMovementSpeed": 13 if cargo else 15, "maxTurningSpeed": 34 if cargo else 40}
    return obj("TransportShip1" if cargo else "PassengerShip1", (0, 0, -130), tag="Vehicle", layer="Ship",
               comps=[stats,
                      {"type": "ShipController", "controlledByInput": True, "raycastPoints": ["probeBow", "probeStern"],
                       "raycastMask": ["Ground"]},
                      {"type": "Rigidbody", "mass": 2000, "useGravity": False, "drag": 2},
                      {"type": "BoxCollider", "size": [7, 4, length], "center": [0, 1, 0]}],
               children=children)
write("TransportShip1.json", [ship("transport")])
write("PassengerShip1.json", [ship("passenger")])

# ---------------------------------------------------------------- level screen controls
def rt(amin, amax, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}

def label(name, text, amin, amax, size, pos, fs, color="#ffffff", pivot=(0.5, 0.5), align=1):
    return obj(name, comps=[rt(amin, amax, size, pos, pivot),
                            {"type": "Text", "text": text, "fontSize": fs, "color": color, "alignment": align, "raycastTarget": False}])

lever_labels = []
for i, (t, c) in enumerate([("FULL", "#7ee081"), ("SLOW", "#d9f08c"), ("N", "#ffffff"), ("R", "#ff8a7a")]):
    y = 1 - i / 3
    lever_labels.append(obj(f"Mark{i}", comps=[rt((0, y), (0, y), (120, 60), (-78, 0), (1, 0.5)),
                                               {"type": "Text", "text": t, "fontSize": 40, "color": c, "alignment": 2, "raycastTarget": False}]))
ui = [obj("LevelCanvas", comps=[{"type": "Canvas", "sortOrder": 1}, {"type": "RectTransform"}], children=[
    obj("SteeringWheel", tag="Steer", id="steer", comps=[
        rt((0, 0), (0, 0), (400, 400), (270, 260)),
        {"type": "Image", "sprite": "wheel", "color": "#f3e2c2"},
        {"type": "SteeringWheel", "UI_Element": "steer"}]),
    obj("GearLever", tag="GearBox", id="lever", comps=[
        rt((1, 0), (1, 0), (130, 440), (-130, 300)),
        {"type": "Image", "color": "#1d2a36cc"},
        {"type": "Slider", "minValue": 0, "maxValue": 3, "wholeNumbers": True, "value": 2, "direction": "topToBottom", "handle": "leverHandle"},
        {"type": "ResetValue"}], children=lever_labels + [
        obj("LeverSlot", comps=[rt((0.5, 0), (0.5, 1), (18, -60)), {"type": "Image", "color": "#0b1218", "raycastTarget": False}]),
        obj("LeverHandle", id="leverHandle", comps=[rt((0.5, 0.666), (0.5, 0.666), (120, 70)),
                                                    {"type": "Image", "color": "#e8453c", "raycastTarget": False}])]),
    obj("CameraButton", id="camButton", comps=[
        rt((1, 1), (1, 1), (150, 110), (-110, -90)),
        {"type": "Image", "color": "#1d2a36cc"},
        {"type": "Button", "onClick": [{"target": "Main Camera", "operation": "CameraSwitch"}]}], children=[
        label("CameraLabel", "CAM", (0, 0), (1, 1), (0, 0), (0, 0), 44)]),
    obj("RearViewFrame", id="rearView", active=False, comps=[
        rt((0.5, 1), (0.5, 1), (520, 300), (0, -40), (0.5, 1)),
        {"type": "Image", "color": "#00000000", "raycastTarget": False}], children=[
        label("RearViewLabel", "REAR VIEW", (0.5, 0), (0.5, 0), (400, 50), (0, -30), 32, "#ffd15c")]),
]),
    obj("GearSystem", comps=[{"type": "GearSystem", "BackWindow": "rearView"}]),
    obj("Controls", comps=[{"type": "ShipKeyboard"}])]
write("LevelControls.json", ui)
print("ok")
