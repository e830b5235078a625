// SPDX-License-Identifier: MIT
// Bringing a story's files into the engine's file system: the bundled demo, or a folder the
// reader picks.
import { removeTree, writeFile } from './engine.js';

// Pictures and sounds wait: the story's own files come first, each picture or sound when a
// page asks for it, and the rest after the first page is on the screen.
// The names of pictures and sounds come from index.html, which splits a published story's
// files the same way before this module loads.
const MEDIA = window.storyMediaFile;

// File-system path → the function that fetches it, for the files not here yet.
let waiting = new Map();
let generation = 0;
// What the page itself asked for of a published story (index.html).
let early = window.storyEarly ?? null;

// One folder per story name, the same at every visit: the history the engine keeps for a
// story is found by its folder. A story loaded again replaces the files it had.
function folderFor(name) {
  const folder = `/stories/${name.replace(/[^\p{L}\p{N}_-]/gu, '_') || 'story'}`;
  removeTree(folder);
  return folder;
}

async function download(base, file, asked = null) {
  const response = await (asked ?? fetch(base + file.split('/').map(encodeURIComponent).join('/')));
  if (!response.ok) throw new Error(`Не удалось загрузить ${file}`);
  return new Uint8Array(await response.arrayBuffer());
}

// The manifest and the story's text files, downloaded; needs no engine, so it can start
// while the engine itself is still loading. A published story's were asked for by the page.
export async function fetchStory(base = 'demo/') {
  const given = early ? await early.catch(() => null) : null;
  early = null; // a response is read only once
  const asked = given?.base === base ? given : null;
  const manifest = asked?.manifest ?? await (await fetch(`${base}manifest.json`)).json();
  const media = manifest.files.filter((f) => MEDIA.test(f));
  const texts = await Promise.all(manifest.files.filter((f) => !MEDIA.test(f))
    .map(async (file) => [file, await download(base, file, asked?.texts.get(file))]));
  return { base, name: manifest.name, texts, media };
}

export async function loadDemo(base = 'demo/', fetched = null) {
  const story = await (fetched ?? fetchStory(base));
  const folder = folderFor(story.name);
  const mine = ++generation;
  waiting = new Map();
  for (const [file, bytes] of story.texts) writeFile(`${folder}/${file}`, bytes);
  for (const file of story.media) {
    const path = `${folder}/${file}`;
    // An empty file until its bytes come, so that the engine finds the name.
    writeFile(path, new Uint8Array(0));
    let coming = null;
    waiting.set(path, () => {
      coming ??= download(story.base, file).then((bytes) => {
        if (mine !== generation) return;
        writeFile(path, bytes);
        waiting.delete(path);
      }, (e) => {
        coming = null; // asked again, it is fetched again
        throw e;
      });
      return coming;
    });
  }
  return { name: story.name, folder };
}

// '/a/./b/../c' as '/a/c', as the engine may join a name to its folder.
function normal(path) {
  const parts = [];
  for (const part of path.split('/')) {
    if (part === '.' || (part === '' && parts.length > 0)) continue;
    if (part === '..' && parts.length > 1) parts.pop();
    else parts.push(part);
  }
  return parts.join('/');
}

export function waitingFor(path) {
  return waiting.has(normal(path));
}

// Resolves once the file at path holds its bytes; a file still waiting is fetched now.
export function arrived(path) {
  const start = waiting.get(normal(path));
  return start ? start() : Promise.resolve();
}

// The files no page asked for yet, one after another, so that a page's own are not held up.
export async function fetchTheRest() {
  const mine = generation;
  for (const start of [...waiting.values()]) {
    if (mine !== generation) return;
    await start().catch(() => {}); // a page that needs it tells
  }
}

export async function loadPicked(files) {
  if (files.length === 0) return null;
  ++generation;
  waiting = new Map();
  // The picked folder's own name is the first part of each path.
  const name = files[0].webkitRelativePath.split('/')[0] || 'story';
  const folder = folderFor(name);
  for (const file of files) {
    const inner = file.webkitRelativePath.split('/').slice(1).join('/') || file.name;
    writeFile(`${folder}/${inner}`, new Uint8Array(await file.arrayBuffer()));
  }
  return { name, folder };
}
