// SPDX-FileCopyrightText: 2026 The Miravel Vozoda developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game's pictures, decoded by the browser pixel for pixel. The build packs each as a PNG of
// its file's pixels (web/pack_assets.py): small, and one kind of picture for every browser.

// No colour management: the pictures' colours are the game's own.
async function decode(bytes) {
  if (typeof ImageDecoder !== 'function')
    return createImageBitmap(new Blob([bytes], { type: 'image/png' }), { colorSpaceConversion: 'none' });
  const decoder = new ImageDecoder({ data: bytes, type: 'image/png', colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  try {
    const { image } = await decoder.decode();
    try {
      return await createImageBitmap(image);
    } finally {
      image.close();
    }
  } finally {
    decoder.close();
  }
}

export class Pictures {
  // assets: the pack's entries (web/assets.js), on their way since the page began. Every picture
  // in it is decoded as soon as it is there, while the module starts.
  constructor(assets) {
    this.decoded = assets.then((files) => {
      const pictures = [...files].filter(([name]) => name.startsWith('pictures/'));
      return Promise.all(pictures.map(([, bytes]) => decode(bytes))).then((bitmaps) =>
        new Map(pictures.map(([name, bytes], i) => [name.slice('pictures/'.length), { bitmap: bitmaps[i], png: bytes }])));
    });
    this.decoded.catch(() => {});  // reported by load
    this.bitmaps = [];
    this.pngs = [];
    this.pointers = new Map();
  }

  // The game's pictures by file name, numbered in the order given; resolves when all are ready.
  async load(files) {
    const decoded = await this.decoded;
    const pictures = files.map((file) => {
      if (!decoded.has(file)) throw new Error(`${file}: not among the pictures`);
      return decoded.get(file);
    });
    this.bitmaps = pictures.map((p) => p.bitmap);
    this.pngs = pictures.map((p) => p.png);
  }

  // The decoded picture by the number the game gives it; null for none.
  get(number) {
    return number >= 0 && number < this.bitmaps.length ? this.bitmaps[number] : null;
  }

  // A small canvas showing an icon at `size` CSS pixels, sharp on a dense screen.
  icon(number, size) {
    const canvas = document.createElement('canvas');
    canvas.className = 'icon';
    const bitmap = this.get(number);
    if (!bitmap) return canvas;
    const scale = Math.max(1, Math.ceil(window.devicePixelRatio || 1));
    canvas.width = canvas.height = size * scale;
    const g = canvas.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    return canvas;
  }

  // An icon as a mouse pointer (CSS cursor), its hot spot in the middle.
  pointer(number) {
    const bitmap = this.get(number);
    if (!bitmap) return '';
    if (!this.pointers.has(number)) {
      // The pack's PNG is the picture as it is: no canvas to draw and encode again.
      const png = btoa(Array.from(this.pngs[number], (b) => String.fromCharCode(b)).join(''));
      const x = bitmap.width >> 1, y = bitmap.height >> 1;
      this.pointers.set(number, `url(data:image/png;base64,${png}) ${x} ${y}, auto`);
    }
    return this.pointers.get(number);
  }
}
