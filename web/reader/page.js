// SPDX-License-Identifier: MIT
// The reading page: title, framed picture, typed text and the choices as numbered buttons.
import { fileUrl } from './engine.js';
import { arrived, waitingFor } from './loading.js';
import { typeText } from './typewriter.js';

const $ = (id) => document.getElementById(id);
let pictures = 0; // the last page's picture wins over a slower earlier one

export function showPage(page, layout, speed) {
  $('title').textContent = page.title;
  const frame = $('frame');
  const picture = $('picture');
  frame.hidden = !page.picturePath;
  if (page.picturePath) {
    const path = page.picturePath;
    const mine = ++pictures;
    picture.alt = `Иллюстрация: ${page.title}`;
    // Not the page before's picture while this one is on its way.
    if (waitingFor(path)) picture.removeAttribute('src');
    arrived(path).then(() => {
      if (mine === pictures) picture.src = fileUrl(path);
    }).catch(() => {
      if (mine === pictures) frame.hidden = true; // the story names a picture it does not have
    });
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
