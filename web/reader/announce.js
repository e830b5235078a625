// SPDX-License-Identifier: MIT
// The live region: what a screen reader says after an action.
const region = () => document.getElementById('announcer');

export function announce(text) {
  const r = region();
  // Emptied first, so the same words said twice are said again.
  r.textContent = '';
  setTimeout(() => { r.textContent = text; }, 30);
}
