// SPDX-License-Identifier: MIT
// The reading page: title, framed picture, typed text and the choices as numbered buttons.
import { fileUrl } from './engine.js';
import { typeText } from './typewriter.js';

const $ = (id) => document.getElementById(id);

export function showPage(page, layout, speed) {
  $('title').textContent = page.title;
  const frame = $('frame');
  const picture = $('picture');
  frame.hidden = !page.picturePath;
  if (page.picturePath) {
    try {
      picture.src = fileUrl(page.picturePath);
      picture.alt = `Иллюстрация: ${page.title}`;
    } catch {
      frame.hidden = true; // the story names a picture its folder does not have
    }
  }
  typeText($('text'), page.text, {
    on: Boolean(layout?.typewriter),
    byWords: Boolean(layout?.byWords),
    speed,
  });
  $('choices').classList.toggle('centered', Boolean(layout?.centered));
}

export function showChoices(choices, onChoose) {
  const list = $('choices');
  list.replaceChildren(...choices.map((c) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'choice';
    b.dataset.number = c.number;
    const key = document.createElement('span');
    key.className = 'key';
    key.textContent = c.number;
    key.setAttribute('aria-hidden', 'true');
    const text = document.createElement('span');
    text.textContent = c.text;
    b.append(key, text);
    b.setAttribute('aria-keyshortcuts', String(c.number));
    b.addEventListener('click', () => onChoose(c.number));
    return b;
  }));
}
