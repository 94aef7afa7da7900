// SPDX-FileCopyrightText: 2026 The Miravel Vozoda developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Starts the game: the fonts, the page the game draws on, and the game's module.
import { loadFaces, unpack } from './assets.js';
import createMiravel from './miravel-web.js';
import { Gamepads } from './gamepad.js';
import { keepOffline } from './offline.js';
import { Page } from './page.js';

// On a touch screen the levels get their on-screen keys; they hide while the player uses the
// keyboard or a pad, and come back with a touch.
// The panels are fitted again when the keys come or go: they take room under a level.
let page = null;
const touchKeys = (on) => {
  if (document.body.classList.contains('touch') === on) return;
  document.body.classList.toggle('touch', on);
  page?.fit();
};
if (navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches) touchKeys(true);
addEventListener('touchstart', () => touchKeys(true), { passive: true });
addEventListener('keydown', () => touchKeys(false), { capture: true, passive: true });

// The module and the pack of pictures and faces are on their way since the page began (index.html).
const early = window.miravelEarly;
const assets = early.assets.then(unpack);
// The stand-in faces before any text is set, so the first frame is in the right ones.
const fontsReady = loadFaces(assets);
fontsReady.catch(() => {});  // reported by the module's start, which waits for the pack too

page = new Page(document, fontsReady, assets);
const pads = new Gamepads(page, () => touchKeys(false));
createMiravel({
  page,
  // The module compiled meanwhile is instantiated here; the rest is as Emscripten does it. It
  // starts once the pack is read, and the browser is decoding the pictures and faces on its
  // other threads meanwhile: the page's thread does the one while they do the other.
  instantiateWasm(imports, receiveInstance) {
    Promise.all([early.module, assets])
      .then(([module]) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
      .catch((error) => page.failed(error));
    return {};
  },
}).then((module) => page.connect(module).then(() => {
  // Once the title is up: the footer, the pads, and the site kept for the next visit. None of it
  // delays the start.
  requestAnimationFrame(() => setTimeout(() => {
    document.getElementById('about').hidden = false;
    pads.attach(module);
    keepOffline(document.getElementById('update'));
  }));
}), (error) => page.failed(error));
