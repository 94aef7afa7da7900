#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Miravel Vozoda developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs what the title's first frame needs besides the page and the module, the game's pictures
and the stand-in faces, into one file, which the page asks for at once and reads while the
module is still on its way: one request instead of thirty queued on the browser's few
connections.

    pack_assets.py OUTPUT FILE...

A picture (.bmp, .gif, .ico) goes in as a PNG of the same pixels, its transparency as an alpha
channel (a GIF's transparent colour, an icon's mask), named pictures/ and its file's name. The
two large BMPs are flat colour: as files they are 1 MB that the page would have to read and the
browser decode before the title could show, as PNGs a few kilobytes. Any other file (the WOFF2
faces) goes in as it is, named fonts/ and its name.

The pack: a 4-byte little-endian length N, N bytes of UTF-8 JSON listing each entry as
{"name", "offset", "length"} (offsets from the end of the JSON), then the entries' bytes."""
import io
import json
import os
import struct
import sys

from PIL import Image

PICTURES = (".bmp", ".gif", ".ico")


def png(path):
    with Image.open(path) as image:
        # Pillow reads a GIF's transparent colour and an icon's AND mask into the alpha channel.
        has_alpha = image.mode in ("RGBA", "LA") or "transparency" in image.info
        pixels = image.convert("RGBA" if has_alpha else "RGB")
    out = io.BytesIO()
    # No gamma, colour profile or time: the page draws the pixels as they are, and the same
    # pictures give the same pack.
    pixels.save(out, "PNG", optimize=True)
    return out.getvalue()


def entry(path):
    name = os.path.basename(path)
    if name.lower().endswith(PICTURES):
        return "pictures/" + name, png(path)
    with open(path, "rb") as f:
        return "fonts/" + name, f.read()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, files = sys.argv[1], sys.argv[2:]
    index, data = [], bytearray()
    for name, body in sorted(map(entry, files)):
        index.append({"name": name, "offset": len(data), "length": len(body)})
        data += body
    header = json.dumps(index, separators=(",", ":")).encode()
    with open(output, "wb") as f:
        f.write(struct.pack("<I", len(header)) + header + data)


if __name__ == "__main__":
    main()
