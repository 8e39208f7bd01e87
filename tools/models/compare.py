"""Tells whether two sets of models are the same models: run after remaking them into another
folder, to see whether the committed files need replacing.

    python3 tools/models/compare.py assets/models OTHER_DIR [MODEL...]

(only the models named, e.g. ships/Ferry, when some are given).

Blender's exporter does not write the same bytes twice: identical meshes sometimes share one
index list and sometimes get their own, which moves every later block of the file. So this
compares what the game reads instead: the node tree by names with each node's transform, and
for every mesh its materials and its triangles, each vertex by position (to a millimetre),
normal, texture coordinate and colour. Prints one line per model and exits 1 when any model
differs or is missing from either side. Needs numpy (scripts/models.sh installs it).
"""

import json
import os
import struct
import sys

import numpy as np

_TYPES = {5120: np.int8, 5121: np.uint8, 5122: np.int16, 5123: np.uint16, 5125: np.uint32, 5126: np.float32}
_WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
# Decimals kept per vertex attribute: positions to 1 mm, the rest to about 1 %.
_ROUND = {"POSITION": 3, "NORMAL": 2, "TEXCOORD_0": 3, "COLOR_0": 2}


def _read(path):
    data = open(path, "rb").read()
    json_length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_length])
    rest = 20 + json_length
    blob = b""
    if rest < len(data):
        blob_length = struct.unpack_from("<I", data, rest)[0]
        blob = data[rest + 8:rest + 8 + blob_length]
    return doc, blob


def _accessor(doc, blob, index):
    a = doc["accessors"][index]
    view = doc["bufferViews"][a["bufferView"]]
    width = _WIDTH[a["type"]]
    kind = np.dtype(_TYPES[a["componentType"]])
    start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    stride = view.get("byteStride", 0) or width * kind.itemsize
    rows = np.frombuffer(blob, np.uint8, count=stride * (a["count"] - 1) + width * kind.itemsize, offset=start)
    rows = np.lib.stride_tricks.as_strided(rows, (a["count"], width * kind.itemsize), (stride, 1))
    return np.frombuffer(rows.tobytes(), kind).reshape(a["count"], width).astype(np.float64)


def _material(doc, index):
    if index is None:
        return "none"
    m = dict(doc["materials"][index])
    m.pop("name", None)
    return json.dumps(m, sort_keys=True)


def _triangles(doc, blob, primitive):
    attributes = primitive["attributes"]
    columns = [np.round(_accessor(doc, blob, attributes[name]), digits)
               for name, digits in sorted(_ROUND.items()) if name in attributes]
    vertices = np.hstack(columns)
    count = len(vertices)
    order = _accessor(doc, blob, primitive["indices"]).astype(int).ravel() if "indices" in primitive else np.arange(count)
    triangles = []
    for corners in vertices[order].reshape(-1, 3, vertices.shape[1]):
        c = [tuple(v) for v in corners]
        first = c.index(min(c))  # the same triangle whichever corner the file starts it at
        triangles.append(tuple(c[first:] + c[:first]))
    return sorted(triangles)


def describe(path):
    """What the game sees of a model: node path -> sorted list of (transform, meshes)."""
    doc, blob = _read(path)
    nodes = {}

    def visit(index, parent):
        node = doc["nodes"][index]
        name = parent + "/" + node.get("name", "?")
        transform = json.dumps({k: [round(x, 4) for x in node[k]]
                                for k in ("translation", "rotation", "scale", "matrix") if k in node}, sort_keys=True)
        meshes = []
        if "mesh" in node:
            for primitive in doc["meshes"][node["mesh"]]["primitives"]:
                meshes.append((_material(doc, primitive.get("material")), _triangles(doc, blob, primitive)))
        meshes.sort()
        nodes.setdefault(name, []).append((transform, meshes))
        for child in node.get("children", []):
            visit(child, name)

    for scene in doc.get("scenes", []):
        for index in scene.get("nodes", []):
            visit(index, "")
    for name in nodes:
        nodes[name].sort()
    return nodes


def differences(a, b):
    found = []
    for name in sorted(set(a) | set(b)):
        if name not in a or name not in b:
            found.append(name + ": only in " + ("the first" if name in a else "the second"))
        elif len(a[name]) != len(b[name]):
            found.append(name + ": a different number of nodes by that name")
        else:
            for (ta, ma), (tb, mb) in zip(a[name], b[name]):
                if ta != tb:
                    found.append(name + ": moved, turned or sized differently")
                elif [m for m, _ in ma] != [m for m, _ in mb]:
                    found.append(name + ": other materials")
                elif ma != mb:
                    found.append(name + ": other triangles")
    return found


def models(root):
    found = set()
    for folder, _, files in os.walk(root):
        for f in files:
            if f.endswith(".glb"):
                found.add(os.path.relpath(os.path.join(folder, f), root)[:-4])
    return found


def main():
    if len(sys.argv) < 3:
        print("usage: python3 tools/models/compare.py DIR_A DIR_B [MODEL...]")
        sys.exit(2)
    first, second, wanted = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    a, b = models(first), models(second)
    if wanted:
        a, b = a & wanted, b & wanted
    same = True
    for name in sorted(a | b):
        if name not in a or name not in b:
            print(name + ": only in " + (first if name in a else second))
            same = False
            continue
        found = differences(describe(os.path.join(first, name + ".glb")), describe(os.path.join(second, name + ".glb")))
        print(name + ": " + ("same" if not found else "differs: " + "; ".join(found[:3])))
        same = same and not found
    sys.exit(0 if same else 1)


main()
