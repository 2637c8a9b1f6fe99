#!/usr/bin/env python3
"""Regenerates every derived content file, in dependency order:

  1. make_dishes    dish templates and the dish label      (tables/dishes.json)
  2. crate_content  crate templates                        (tables/crates.json, the dishes)
  3. make_effects   effect prefabs
  4. make_levels    stage and street prefabs, level scenes (the crate platforms, the board layout)
  5. make_main      main scene and the flying coin         (the dish catalogue and pools, the levels' room)
  6. make_characters character rigs, their clips and state machines

Each step checks its economy first and stops, naming what is wrong, before
writing anything. Usage:

  python3 content/tools/build_content.py            rewrites content/
  python3 content/tools/build_content.py --out DIR  writes the same files under DIR (content/ is left alone)

The tables in content/tables/ are always read from the checked-in content.
"""
import argparse
import contextlib
import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
STEPS = ["make_dishes", "crate_content", "make_effects", "make_levels", "make_main", "make_characters"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="write under this folder instead of content/")
    parser.add_argument("--quiet", action="store_true", help="print only errors")
    args = parser.parse_args()
    if args.out:
        # Read by content_paths when the scripts are first imported, below.
        os.environ["MERGEROW_CONTENT_OUT"] = os.path.abspath(args.out)
        os.makedirs(args.out, exist_ok=True)
    sys.path.insert(0, HERE)
    for step in STEPS:
        module = __import__(step)
        output = io.StringIO() if args.quiet else sys.stdout
        with contextlib.redirect_stdout(output):
            module.main()


if __name__ == "__main__":
    main()
