"""Where the content scripts read their tables and write what they derive.

Tables are always read from the checked-in content/tables/. The output root is
content/ unless MERGEROW_CONTENT_OUT names another folder (build_content.py
--out sets it, so the drift test can regenerate beside the checked-in files).
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, ".."))
OUT = os.environ.get("MERGEROW_CONTENT_OUT") or SOURCE
TABLES = os.path.join(SOURCE, "tables")


def out(*parts):
    """A path under the output root."""
    return os.path.join(OUT, *parts)


def table(name):
    """A tuning table of content/tables/, as the game's loader reads it."""
    path = os.path.join(TABLES, name)
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit(f"{os.path.relpath(path)}: cannot read the table: {e}")


def write_json(relative, document, out_root=None):
    """Writes `document` under the output root (or `out_root`) in the one
    form every derived file has: one-space indent, text as it is, a last newline."""
    path = os.path.join(out_root or OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", relative)
