"""The modelling kit every model script builds with, so all models share one look.

Coordinates are the game's own: x to the right (starboard), y forward (the bow), z up, in
metres. `Model.export` turns the finished model into Blender's frame, so the .glb comes out
with the front facing glTF's +Z and the game sees it the way it was written here.

The look: low-poly shapes with small bevels and smooth-shaded rounded edges (flat faces,
soft highlights on every edge), flat colours from one palette, a little gloss, glass and
metal where a ship has them. Colours are written as in scene files ("#e84a3c") and turned
into Blender's linear colours here; the game turns them back.
"""

import math

import bmesh
import bpy
from mathutils import Matrix, Vector

# ---------------------------------------------------------------------------- colours


def _linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(_linear(int(h[i:i + 2], 16) / 255.0) for i in (0, 2, 4))


# One palette for everything: named colours the model scripts pick from.
PALETTE = {
    "white": "#f4f2ec",
    "offwhite": "#e6e1d6",
    "cream": "#efe3c4",
    "red": "#d9412f",
    "darkred": "#9a2a22",
    "orange": "#f08a24",
    "yellow": "#f4c430",
    "green": "#3f9a52",
    "darkgreen": "#2d6a3e",
    "teal": "#1f9a9a",
    "blue": "#2a6fb8",
    "navy": "#1d3557",
    "skyblue": "#6fb7e0",
    "black": "#2a2d33",
    "charcoal": "#3b4048",
    "grey": "#8a9099",
    "lightgrey": "#c3c7cc",
    "steel": "#9aa3ad",
    "wood": "#a8764a",
    "darkwood": "#6e4a2d",
    "deck": "#b58a5c",
    "rubber": "#26282c",
    "concrete": "#b9b5ad",
    "stone": "#8f8a82",
    "glass": "#27445e",
    "lamp": "#ffe6a0",
    "skin": "#e8b892",
    "skin2": "#b98160",
    "skin3": "#7a5038",
    "hair": "#3a2a20",
    "antifoul": "#a8322b",
    "leaf": "#4f9a3a",
    "leaf2": "#3c7f33",
    "bark": "#6b4a33",
    "sand": "#e2cf9b",
    "rust": "#b0562e",
    "purple": "#6a4c9c",
    "pink": "#e27396",
    "lime": "#9ccc3c",
}

_materials = {}


def material(name, colour=None, rough=0.55, metal=0.0, glow=0.0, alpha=1.0, picture=None):
    """A material, made once per name. `colour` is a palette name or "#rrggbb"."""
    if name in _materials:
        return _materials[name]
    colour = colour or name
    hex_colour = PALETTE.get(colour, colour)
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    m.use_backface_culling = True  # exported as single-sided; sails and leaves turn it off
    bsdf = m.node_tree.nodes["Principled BSDF"]
    base = rgb(hex_colour) + (1.0,)
    bsdf.inputs["Base Color"].default_value = base
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if glow > 0:
        g = min(glow, 1.0)
        bsdf.inputs["Emission"].default_value = (base[0] * g, base[1] * g, base[2] * g, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    if picture is not None:
        node = m.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = picture
        m.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
        bsdf.inputs["Base Color"].default_value = (1, 1, 1, 1)
    _materials[name] = m
    return m


def paint(colour="white"):
    """The material a renderer may recolour ("paint" in scene data)."""
    return material("Paint", colour, rough=0.5)


def picture(name, width, height, draw):
    """A packed image drawn by `draw(x, y) -> (r, g, b)` in display colours (0..1), first
    row at the top."""
    img = bpy.data.images.new(name, width, height, alpha=False)
    px = [0.0] * (width * height * 4)
    for y in range(height):
        for x in range(width):
            r, g, b = draw(x, height - 1 - y)
            i = (y * width + x) * 4
            px[i:i + 4] = (r, g, b, 1.0)
    img.pixels = px
    img.pack()
    return img


# ---------------------------------------------------------------------------- objects

_collection = None


def _link(obj, parent):
    _collection.objects.link(obj)
    if parent is not None:
        obj.parent = parent


def _place(obj, at, turn):
    obj.location = Vector(at)
    if turn:
        obj.rotation_euler = tuple(math.radians(a) for a in turn)


def node(name, parent=None, at=(0, 0, 0), turn=None):
    """An empty node: a pivot the game moves (a door's hinge, a wheel's axle, a hip)."""
    o = bpy.data.objects.new(name, None)
    _link(o, parent)
    _place(o, at, turn)
    return o


def _finish(name, bm, mats, parent, at, turn, bevel, segments, smooth_angle, face_mats=None):
    me = bpy.data.meshes.new(name)
    bm.normal_update()
    bm.to_mesh(me)
    bm.free()
    for m in mats:
        me.materials.append(m)
    if face_mats is not None:
        for poly, index in zip(me.polygons, face_mats):
            poly.material_index = index
    for p in me.polygons:
        p.use_smooth = True
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.radians(smooth_angle)
    o = bpy.data.objects.new(name, me)
    _link(o, parent)
    _place(o, at, turn)
    if bevel > 0:
        b = o.modifiers.new("Bevel", "BEVEL")
        b.width = bevel
        b.segments = segments
        b.limit_method = "ANGLE"
        b.angle_limit = math.radians(35)
        b.harden_normals = True
        b.use_clamp_overlap = True
    return o


def twin(source, name, parent=None, at=(0, 0, 0), turn=None):
    """Another object with the same mesh as `source` (and its bevel): parts of a model that
    look alike (wheels, legs) share one mesh, and the game draws them together."""
    o = bpy.data.objects.new(name, source.data)
    _link(o, parent)
    _place(o, at, turn)
    o.location = source.location if at == (0, 0, 0) else o.location
    for mod in source.modifiers:
        copy = o.modifiers.new(mod.name, mod.type)
        for prop in ("width", "segments", "limit_method", "angle_limit", "harden_normals", "use_clamp_overlap"):
            if hasattr(mod, prop):
                setattr(copy, prop, getattr(mod, prop))
    return o


def _box_uvs(bm, tile):
    """World-sized UVs from the face's main axis, so pictures keep their scale."""
    uv = bm.loops.layers.uv.verify()
    for f in bm.faces:
        n = f.normal
        ax = max(range(3), key=lambda i: abs(n[i]))
        u_axis, v_axis = [(1, 2), (0, 2), (0, 1)][ax]
        for loop in f.loops:
            co = loop.vert.co
            loop[uv].uv = (co[u_axis] / tile, co[v_axis] / tile)


def box(name, size, at=(0, 0, 0), mat=None, parent=None, turn=None, bevel=0.06, segments=2, tile=None):
    """A box `size` (x, y, z) centred on `at`, edges rounded by `bevel`."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector(size), verts=bm.verts)
    if tile:
        bm.normal_update()
        _box_uvs(bm, tile)
    bevel = min(bevel, min(size) * 0.3)
    return _finish(name, bm, [mat], parent, at, turn, bevel, segments, 40)


def cylinder(name, radius, height, at=(0, 0, 0), mat=None, parent=None, turn=None, sides=16, top=None,
             bevel=0.04, segments=2, axis="z"):
    """A cylinder (a cone when `top` radius differs) standing on its axis, centred on `at`."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=sides, radius1=radius,
                          radius2=radius if top is None else top, depth=height)
    if axis == "x":
        bmesh.ops.rotate(bm, verts=bm.verts, matrix=Matrix.Rotation(math.pi / 2, 3, "Y"))
    elif axis == "y":
        bmesh.ops.rotate(bm, verts=bm.verts, matrix=Matrix.Rotation(math.pi / 2, 3, "X"))
    bevel = min(bevel, radius * 0.3, height * 0.3)
    return _finish(name, bm, [mat], parent, at, turn, bevel, segments, 40)


def sphere(name, radius, at=(0, 0, 0), mat=None, parent=None, turn=None, scale=(1, 1, 1), rings=8, sides=12):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=sides, v_segments=rings, radius=radius)
    bmesh.ops.scale(bm, vec=Vector(scale), verts=bm.verts)
    return _finish(name, bm, [mat], parent, at, turn, 0, 1, 80)


def rock_lump(name, size, at, mat, parent, rnd):
    """A faceted stone about `size` across: a coarse sphere with its points pushed about."""
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=1, radius=size / 2)
    for v in bm.verts:
        v.co *= rnd.uniform(0.8, 1.15)
        v.co.z *= 0.75
    bmesh.ops.rotate(bm, verts=bm.verts, matrix=Matrix.Rotation(rnd.uniform(0, math.pi), 3, "Z"))
    return _finish(name, bm, [mat], parent, at, None, 0, 1, 1)


def capsule(name, radius, length, at=(0, 0, 0), mat=None, parent=None, turn=None, sides=10, axis="z"):
    """A rod with round ends, `length` from end to end along `axis`."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=sides, v_segments=8, radius=radius)
    half = max(length / 2 - radius, 0)
    for v in bm.verts:
        v.co.z += half if v.co.z > 1e-6 else (-half if v.co.z < -1e-6 else 0)
    if axis == "x":
        bmesh.ops.rotate(bm, verts=bm.verts, matrix=Matrix.Rotation(math.pi / 2, 3, "Y"))
    elif axis == "y":
        bmesh.ops.rotate(bm, verts=bm.verts, matrix=Matrix.Rotation(math.pi / 2, 3, "X"))
    return _finish(name, bm, [mat], parent, at, turn, 0, 1, 80)


def extrude(name, outline, depth, at=(0, 0, 0), mat=None, parent=None, turn=None, plane="xz", bevel=0.05,
            segments=2):
    """A flat outline (a list of 2D points, counter-clockwise) pushed `depth` through its
    plane, centred on it: "xz" outlines are pushed along y, "yz" along x, "xy" along z."""
    bm = bmesh.new()
    verts = []
    for u, v in outline:
        if plane == "xz":
            verts.append(bm.verts.new((u, -depth / 2, v)))
        elif plane == "yz":
            verts.append(bm.verts.new((-depth / 2, u, v)))
        else:
            verts.append(bm.verts.new((u, v, -depth / 2)))
    face = bm.faces.new(verts)
    direction = {"xz": (0, depth, 0), "yz": (depth, 0, 0), "xy": (0, 0, depth)}[plane]
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    moved = [e for e in ext["geom"] if isinstance(e, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, verts=moved, vec=Vector(direction))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _finish(name, bm, [mat], parent, at, turn, bevel, segments, 40)


def lathe(name, profile, at=(0, 0, 0), mat=None, parent=None, turn=None, sides=16, smooth_angle=50):
    """A round solid about z from a profile of (radius, height) points, bottom to top."""
    bm = bmesh.new()
    rings = []
    for r, z in profile:
        ring = []
        for s in range(sides):
            a = 2 * math.pi * s / sides
            ring.append(bm.verts.new((r * math.cos(a), r * math.sin(a), z)))
        rings.append(ring)
    for a, b in zip(rings, rings[1:]):
        for s in range(sides):
            t = (s + 1) % sides
            bm.faces.new((a[s], a[t], b[t], b[s]))
    if profile[0][0] > 1e-4:
        bm.faces.new(list(reversed(rings[0])))
    if profile[-1][0] > 1e-4:
        bm.faces.new(rings[-1])
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-4)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _finish(name, bm, [mat], parent, at, turn, 0, 1, smooth_angle)


# ---------------------------------------------------------------------------- hulls


def hull(name, length, beam, draft, freeboard, mats, parent=None, at=(0, 0, 0), bow=0.3, stern=0.12,
         transom=0.8, sheer=0.6, fullness=4.0, rake=0.6, forefoot=0.7, bulwark=0.5, stations=18, stripe=0.35,
         catamaran=0.0):
    """A ship's hull from keel to bulwark, waterline at z = 0, bow toward +y.

    mats: (topsides, boot stripe, bottom, deck, bulwark inside). `bow` and `stern` are the
    fractions of the length over which the hull narrows; `transom` the stern's width
    against the beam; `sheer` how far the deck rises toward the bow; `fullness` how boxy
    the bilge is (2 round, 6 square); `rake` how far the stem leans forward at the deck;
    `forefoot` how high the keel rises under the bow (as a part of the draft).
    With `catamaran` > 0 the hull is one of a pair: a slim demi-hull of that beam, whose
    deck joins its twin's across the middle.
    """
    bm = bmesh.new()
    loops = []
    top_in = []
    thickness = 0.12
    for i in range(stations + 1):
        t = i / stations
        y = -length / 2 + t * length
        hb = beam / 2
        keel = -draft
        u_bow = max(0.0, (t - (1 - bow)) / bow)
        u_stern = max(0.0, (stern - t) / stern) if stern > 0 else 0.0
        if u_bow > 0:
            hb *= max(0.0, 1 - u_bow ** 1.8) ** 0.8
            keel = -draft + draft * forefoot * u_bow ** 2
            y += rake * u_bow ** 2
        if u_stern > 0:
            hb *= 1 - (1 - transom) * u_stern ** 2
            keel = -draft + draft * 0.35 * u_stern ** 2
        deck = freeboard + sheer * max(0.0, (t - 0.55) / 0.45) ** 2 + 0.15 * u_stern
        hw = hb * 0.95
        section = []
        steps = 5
        for k in range(steps + 1):
            th = k / steps * math.pi / 2
            x = hw * math.sin(th) ** (2 / fullness)
            z = keel * math.cos(th) ** (2 / fullness)
            section.append((x, z))
        section.append((hw + (hb - hw) * stripe / max(deck, 0.1), stripe))
        section.append((hb, deck))
        section.append((hb, deck + bulwark))
        inner = max(hb - thickness, 0.0)
        section.append((inner, deck + bulwark))
        section.append((inner, deck))
        # Both sides: port (x < 0) from the deck down to the keel, then starboard back up.
        ring = [(-x, z) for x, z in reversed(section)] + [(x, z) for x, z in section[1:]]
        if catamaran > 0:
            ring = [(x * catamaran / beam, z) for x, z in ring]
        loops.append([bm.verts.new((x, y, z)) for x, z in ring])
        top_in.append((loops[-1][0], loops[-1][-1]))
    faces = []
    for a, b in zip(loops, loops[1:]):
        for k in range(len(a) - 1):
            faces.append(bm.faces.new((a[k], a[k + 1], b[k + 1], b[k])))
    # The deck between the inner edges, and the transom.
    deck_faces = []
    for (pa, sa), (pb, sb) in zip(top_in, top_in[1:]):
        try:
            deck_faces.append(bm.faces.new((sa, pa, pb, sb)))
        except ValueError:
            pass
    try:
        bm.faces.new(list(reversed(loops[0])))
    except ValueError:
        pass
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-3)
    bmesh.ops.dissolve_degenerate(bm, edges=bm.edges, dist=1e-4)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.faces.ensure_lookup_table()
    face_mats = []
    for f in bm.faces:
        c = f.calc_center_median()
        n = f.normal
        if n.z > 0.9 and c.z > freeboard - 0.05 and abs(c.x) < beam / 2 - thickness * 0.5:
            face_mats.append(3)  # deck
        elif c.z > freeboard + 0.02 and (abs(c.x) < beam / 2 - 0.02 or n.z > 0.5):
            face_mats.append(4)  # bulwark inside and top
        elif c.z < 0.0:
            face_mats.append(2)
        elif c.z < stripe:
            face_mats.append(1)
        else:
            face_mats.append(0)
    return _finish(name, bm, list(mats), parent, at, None, 0, 1, 35, face_mats)


# ---------------------------------------------------------------------------- models


class Model:
    """One model being built: a root node named after the file, and everything under it."""

    def __init__(self, name):
        global _collection
        bpy.ops.wm.read_factory_settings(use_empty=True)
        _materials.clear()
        _collection = bpy.context.scene.collection
        self.name = name
        self.root = node(name)

    def export(self, path):
        # The game's frame (x right, y forward, z up) to Blender's (front toward -y).
        self.root.rotation_euler = (0, 0, math.pi)
        bpy.context.view_layer.update()
        bpy.ops.export_scene.gltf(
            filepath=path,
            export_format="GLB",
            export_apply=True,
            export_yup=True,
            export_texcoords=True,
            export_normals=True,
            export_colors=False,
            export_materials="EXPORT",
            export_cameras=False,
            export_lights=False,
            export_animations=False,
            export_extras=False,
        )
