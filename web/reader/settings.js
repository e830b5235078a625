// SPDX-License-Identifier: MIT
// The reader's own settings, kept for every story in this browser.
const KEY = 'storyplayer.settings';
const defaults = { speed: 'normal', volume: 0.7, muted: false };

export function loadSettings() {
  try {
    return { ...defaults, ...JSON.parse(localStorage.getItem(KEY) ?? '{}') };
  } catch {
    return { ...defaults };
  }
}

export function saveSettings(settings) {
  try {
    localStorage.setItem(KEY, JSON.stringify(settings));
  } catch {
    // a private window may refuse; the settings then last until the page closes
  }
}
