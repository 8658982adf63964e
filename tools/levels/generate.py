#!/usr/bin/python3
"""Writes the worlds, the layouts and the level rows to content/data. See docs/levels.md."""

import documents
import layouts
import rows
import worlds


def main():
    documents.write_members(documents.DATA / "worlds.builtin.json", worlds.document())
    layout_document = layouts.document(layouts.build())
    documents.write_members(documents.DATA / "layouts.json", layout_document)
    documents.write_rows(documents.DATA / "levels.json",
                         rows.build(rows.library(layout_document), documents.read_tuning()))


if __name__ == "__main__":
    main()
