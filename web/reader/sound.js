// SPDX-License-Identifier: MIT
// The page's looping sound. Browsers refuse to play before the reader's first gesture, so the
// wanted sound waits for it.
import { fileUrl } from './engine.js';
import { arrived } from './loading.js';

let audio = null;
let wanted = null;
let gesture = false;
let level = { volume: 0.7, muted: false };

function start() {
  if (!wanted || !gesture) return;
  const path = wanted;
  // The sound may still be on its way; a page turned meanwhile wants another or none.
  arrived(path).then(() => {
    if (wanted !== path) return;
    wanted = null;
    audio = new Audio(fileUrl(path, 'audio/wav'));
    audio.loop = true;
    applyLevel();
    audio.play().catch(() => {});
  }).catch(() => {});
}

function applyLevel() {
  if (!audio) return;
  audio.volume = level.volume;
  audio.muted = level.muted;
}

export function pageSound(page) {
  if (page.sound === 'keep') return;
  stopSound();
  if (page.sound === 'play' && page.soundPath) wanted = page.soundPath;
  start();
}

export function stopSound() {
  if (audio) audio.pause();
  audio = null;
  wanted = null;
}

export function setLevel(volume, muted) {
  level = { volume, muted };
  applyLevel();
}

export function allowSound() {
  if (gesture) return;
  gesture = true;
  start();
}

export function soundPlaying() {
  return audio !== null && !audio.paused;
}
