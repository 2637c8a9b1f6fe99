"""Where the content scripts read their tables and write what they derive.

Tables are always read from the checked-in content/tables/. The output root is
content/ unless MERGEROW_CONTENT_OUT names another folder (build_content.py
--out sets it, so the drift test can regenerate beside the checked-in files).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, ".."))
OUT = os.environ.get("MERGEROW_CONTENT_OUT") or SOURCE
TABLES = os.path.join(SOURCE, "tables")


def out(*parts):
    """A path under the output root."""
    return os.path.join(OUT, *parts)
