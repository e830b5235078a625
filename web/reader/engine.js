// SPDX-License-Identifier: MIT
// The engine's module and its in-memory file system; every call answers with the reading as JSON.
let M = null;

export async function loadEngine() {
  // storyplayer.js is a classic script: it leaves createStoryPlayer on the window, and the
  // page starts it as early as it can.
  M = await (window.storyPlayerLoading ?? window.createStoryPlayer());
  return M;
}

export function call(name, types = [], args = []) {
  return JSON.parse(M.ccall(name, 'string', types, args));
}

export const engine = {
  // data: the folder of this story's history, bookmarks and map place; '' keeps none.
  open: (folder, seed = 0, data = '') =>
    call('sp_open', ['string', 'number', 'string'], [folder, seed, data]),
  choose: (k) => call('sp_choose', ['number'], [k]),
  back: () => call('sp_back'),
  restart: () => call('sp_restart'),
  press: (request, attack) => call('sp_battle_press', ['string', 'number'], [request, attack]),
  convert: (request) => call('sp_battle_convert', ['string'], [request]),
  endBattle: () => call('sp_battle_end'),
  pick: (region) => call('sp_map_pick', ['number'], [region]),
  leaveMap: () => call('sp_map_leave'),
  autoWin: (on) => call('sp_auto_win', ['number'], [on ? 1 : 0]),
  addBookmark: (name) => call('sp_bookmark_add', ['string'], [name]),
  openBookmark: (index) => call('sp_bookmark_open', ['number'], [index]),
  deleteBookmark: (index) => call('sp_bookmark_delete', ['number'], [index]),
};

function makeDirs(path) {
  let dir = '';
  for (const part of path.split('/').slice(1, -1)) {
    dir += '/' + part;
    if (!M.FS.analyzePath(dir).exists) M.FS.mkdir(dir);
  }
}

export function writeFile(path, bytes) {
  makeDirs(path);
  M.FS.writeFile(path, bytes);
}

export function readFile(path) {
  return M.FS.analyzePath(path).exists ? M.FS.readFile(path) : null;
}

export function removeFile(path) {
  if (M.FS.analyzePath(path).exists) M.FS.unlink(path);
}

// A folder and all it holds, so a story loaded again starts from its own files only.
export function removeTree(path) {
  if (!M.FS.analyzePath(path).exists) return;
  for (const name of M.FS.readdir(path)) {
    if (name === '.' || name === '..') continue;
    const inner = `${path}/${name}`;
    if (M.FS.isDir(M.FS.stat(inner).mode)) removeTree(inner);
    else M.FS.unlink(inner);
  }
  M.FS.rmdir(path);
}

// Paths under the folder, its inner story folders included.
export function listFiles(folder, inner = '') {
  const dir = inner ? `${folder}/${inner}` : folder;
  if (!M.FS.analyzePath(dir).exists) return [];
  return M.FS.readdir(dir).filter((n) => n !== '.' && n !== '..').flatMap((n) => {
    const path = inner ? `${inner}/${n}` : n;
    return M.FS.isDir(M.FS.stat(`${folder}/${path}`).mode) ? listFiles(folder, path) : [path];
  });
}

// One blob URL per file, so a picture or sound shown again is not copied again.
const urls = new Map();
export function fileUrl(path, type = '') {
  if (!urls.has(path)) urls.set(path, URL.createObjectURL(new Blob([M.FS.readFile(path)], { type })));
  return urls.get(path);
}

export function forgetUrls() {
  for (const url of urls.values()) URL.revokeObjectURL(url);
  urls.clear();
}
