// SPDX-License-Identifier: MIT
// Bookmarks, as the reading window's Ctrl+S and Ctrl+O: keep the page under a name (its title
// by default), list them with when they were taken, open or delete one. The engine keeps them
// in the story's data folder, which the page stores per story.
import { announce } from './announce.js';

const $ = (id) => document.getElementById(id);
let view = () => null;

function when(seconds) {
  if (!seconds) return '';
  return new Date(seconds * 1000).toLocaleString('ru-RU', { dateStyle: 'short', timeStyle: 'short' });
}

export function listBookmarks(bookmarks) {
  const list = $('bookmarkList');
  $('noBookmarks').hidden = bookmarks.length > 0;
  list.replaceChildren(...bookmarks.map((b, i) => {
    const li = document.createElement('li');
    const open = document.createElement('button');
    open.type = 'button';
    open.className = 'bookmark-open';
    open.dataset.index = i;
    const title = b.title && b.title !== b.name ? ` — «${b.title}»` : '';
    open.textContent = `${b.name}${title}`;
    const taken = document.createElement('span');
    taken.className = 'when';
    taken.textContent = when(b.when);
    const drop = document.createElement('button');
    drop.type = 'button';
    drop.className = 'bookmark-delete';
    drop.dataset.index = i;
    drop.textContent = 'Удалить';
    drop.setAttribute('aria-label', `Удалить закладку «${b.name}»`);
    li.append(open, taken, drop);
    return li;
  }));
}

export function openBookmarks() {
  const v = view();
  if (v?.state !== 'page') return;
  listBookmarks(v.bookmarks ?? []);
  $('bookmarkName').value = v.page.title;
  $('bookmarks').showModal();
  $('bookmarkName').focus();
}

export function setUpBookmarks(act, currentView) {
  view = currentView;
  $('bookmarksButton').addEventListener('click', openBookmarks);
  $('bookmarks').addEventListener('close', () => $('bookmarksButton').focus());
  $('addBookmark').addEventListener('submit', (e) => {
    e.preventDefault();
    const name = $('bookmarkName').value.trim();
    act((engine) => engine.addBookmark(name));
    const v = view();
    listBookmarks(v?.bookmarks ?? []);
    if (!v?.error) announce(`Закладка «${v.bookmarks.at(-1)?.name ?? name}» добавлена`);
  });
  $('bookmarkList').addEventListener('click', (e) => {
    const b = e.target.closest('button[data-index]');
    if (!b) return;
    const index = Number(b.dataset.index);
    if (b.classList.contains('bookmark-open')) {
      $('bookmarks').close();
      act((engine) => engine.openBookmark(index));
    } else {
      act((engine) => engine.deleteBookmark(index));
      listBookmarks(view()?.bookmarks ?? []);
      announce('Закладка удалена');
    }
  });
  $('closeBookmarks').addEventListener('click', () => $('bookmarks').close());
}
