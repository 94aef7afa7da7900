// SPDX-FileCopyrightText: 2026 The Miravel Vozoda developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The pack of the pictures and faces (web/pack_assets.py), read since the page began: a 4-byte
// little-endian length, that many bytes of JSON listing {name, offset, length}, then the entries'
// bytes. A map from each entry's name (pictures/title.bmp, fonts/Z003-MediumItalic.woff2) to its
// bytes.
export function unpack(buffer) {
  const headerLength = new DataView(buffer).getUint32(0, true);
  const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, headerLength)));
  const data = 4 + headerLength;
  return new Map(index.map(({ name, offset, length }) => [name, new Uint8Array(buffer, data + offset, length)]));
}

// The desktop's stand-in faces, made from Debian's fonts-urw-base35. Z003 comes only as a medium
// italic: it is the face's one and only style here, so the browser slants nothing itself.
const kFaces = [
  ['Nimbus Sans', 'fonts/NimbusSans-Regular.woff2', '400'],
  ['Nimbus Sans', 'fonts/NimbusSans-Bold.woff2', '700'],
  ['Z003', 'fonts/Z003-MediumItalic.woff2', '400'],
];

// Adds the faces to the page; resolves once every one is ready to draw with.
export async function loadFaces(assets) {
  const files = await assets;
  await Promise.all(kFaces.map(([family, file, weight]) => {
    if (!files.has(file)) throw new Error(`${file}: not in the pack`);
    const face = new FontFace(family, files.get(file), { weight });
    document.fonts.add(face);
    return face.load();
  }));
}
