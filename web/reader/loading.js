// SPDX-License-Identifier: MIT
// Bringing a story's files into the engine's file system: the bundled demo, or a folder the
// reader picks.
import { removeTree, writeFile } from './engine.js';

// One folder per story name, the same at every visit: the history the engine keeps for a
// story is found by its folder. A story loaded again replaces the files it had.
function folderFor(name) {
  const folder = `/stories/${name.replace(/[^\p{L}\p{N}_-]/gu, '_') || 'story'}`;
  removeTree(folder);
  return folder;
}

export async function loadDemo(base = 'demo/') {
  const manifest = await (await fetch(`${base}manifest.json`)).json();
  const folder = folderFor(manifest.name);
  await Promise.all(manifest.files.map(async (file) => {
    const response = await fetch(base + file.split('/').map(encodeURIComponent).join('/'));
    if (!response.ok) throw new Error(`Не удалось загрузить ${file}`);
    writeFile(`${folder}/${file}`, new Uint8Array(await response.arrayBuffer()));
  }));
  return { name: manifest.name, folder };
}

export async function loadPicked(files) {
  if (files.length === 0) return null;
  // The picked folder's own name is the first part of each path.
  const name = files[0].webkitRelativePath.split('/')[0] || 'story';
  const folder = folderFor(name);
  for (const file of files) {
    const inner = file.webkitRelativePath.split('/').slice(1).join('/') || file.name;
    writeFile(`${folder}/${inner}`, new Uint8Array(await file.arrayBuffer()));
  }
  return { name, folder };
}
