// SPDX-License-Identifier: MIT
// The reader's progress (save.txt, campaign.txt and whatever else the engine writes beside
// them, and the engine's data folder of the story: page history, bookmarks, the map waited on)
// kept in IndexedDB per story: its name and a fingerprint of its story.pas, so two stories, or
// two versions of one, never share a save.
import { listFiles, readFile, removeFile, removeTree, writeFile } from './engine.js';

// Data files are kept under this prefix beside the story folder's own.
const DATA = '@data/';

const DB = 'storyplayer';
const STORE = 'saves';
// The battle log only grows and is not needed to resume.
const NOT_KEPT = new Set(['log.txt']);

function openDb() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(DB, 1);
    req.onupgradeneeded = () => req.result.createObjectStore(STORE);
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

async function run(mode, action) {
  const db = await openDb();
  try {
    return await new Promise((resolve, reject) => {
      const tx = db.transaction(STORE, mode);
      const req = action(tx.objectStore(STORE));
      tx.oncomplete = () => resolve(req.result);
      tx.onerror = () => reject(tx.error);
    });
  } finally {
    db.close();
  }
}

// FNV-1a over the bytes, twice with different seeds: crypto.subtle is missing outside a
// secure context, and a save key needs no strength.
export function fingerprint(bytes) {
  let a = 0x811c9dc5;
  let b = 0x01000193 ^ bytes.length;
  for (const x of bytes) {
    a = Math.imul(a ^ x, 0x01000193) >>> 0;
    b = Math.imul(b ^ x, 0x5bd1e995) >>> 0;
  }
  return a.toString(16).padStart(8, '0') + b.toString(16).padStart(8, '0');
}

export function storyKey(name, storyPas) {
  return `${name}#${fingerprint(storyPas)}`;
}

// A story's folder as loaded: the progress files are those it changes or adds.
export class KeptStory {
  constructor(key, folder) {
    this.key = key;
    this.folder = folder;
    // The engine's data folder for this story alone.
    this.data = `/data/${key.replace(/[^\p{L}\p{N}_-]/gu, '_')}`;
    this.original = new Map();
    for (const name of listFiles(folder)) {
      if (/\.txt$/i.test(name)) this.original.set(name, readFile(`${folder}/${name}`));
    }
  }

  // Puts a kept save back into the folder before the story opens.
  async restore() {
    removeTree(this.data);
    const kept = await run('readonly', (s) => s.get(this.key));
    if (!kept) return false;
    for (const [name, bytes] of Object.entries(kept.files)) {
      if (name.startsWith(DATA)) writeFile(`${this.data}/${name.slice(DATA.length)}`, bytes);
      else writeFile(`${this.folder}/${name}`, bytes);
    }
    return true;
  }

  progress() {
    const files = {};
    for (const name of listFiles(this.folder)) {
      if (!/\.txt$/i.test(name) || NOT_KEPT.has(name.split('/').pop().toLowerCase())) continue;
      const bytes = readFile(`${this.folder}/${name}`);
      const before = this.original.get(name);
      if (!before || !sameBytes(before, bytes)) files[name] = bytes;
    }
    for (const name of listFiles(this.data)) files[DATA + name] = readFile(`${this.data}/${name}`);
    return files;
  }

  // The map the reading waited on is not where a loaded save.txt is.
  forgetMapPlace() {
    for (const name of listFiles(this.data)) {
      if (name.split('/').pop() === 'map.txt') removeFile(`${this.data}/${name}`);
    }
  }

  async store() {
    const files = this.progress();
    await run('readwrite', (s) => s.put({ files, when: Date.now() }, this.key));
  }

  async forget() {
    await run('readwrite', (s) => s.delete(this.key));
  }
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}
