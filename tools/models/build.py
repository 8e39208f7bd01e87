"""Builds every model (or the ones named) into .glb files: run by scripts/models.sh as

    blender -b --factory-startup -P tools/models/build.py -- OUT_DIR [NAME ...]

Each family module (ships, harbour, cargo, vehicles, people) has a MODELS table from a
model name such as "ships/Ferry" to the function that builds it; the file goes to
OUT_DIR/ships/Ferry.glb.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cargo  # noqa: E402
import harbour  # noqa: E402
import people  # noqa: E402
import ships  # noqa: E402
import vehicles  # noqa: E402

FAMILIES = [ships, harbour, cargo, vehicles, people]


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if not args:
        print("usage: blender -b --factory-startup -P build.py -- OUT_DIR [NAME ...]")
        sys.exit(2)
    out, wanted = args[0], set(args[1:])
    table = {}
    for family in FAMILIES:
        table.update(family.MODELS)
    unknown = wanted - set(table)
    if unknown:
        print("unknown models: " + ", ".join(sorted(unknown)))
        sys.exit(2)
    for name, build in sorted(table.items()):
        if wanted and name not in wanted:
            continue
        path = os.path.join(out, name + ".glb")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        model = build()
        model.export(path)
        print("model: " + name)


main()
