// The first web page over the engine's bridge: a story folder picked from disk is written
// into the module's file system and read page by page. Text only goes in as textContent.
'use strict';

const $ = (id) => document.getElementById(id);
let M = null;
let call = null;
let sound = null;
const pictures = new Map();

function fileUrl(path, type) {
  if (!pictures.has(path)) {
    pictures.set(path, URL.createObjectURL(new Blob([M.FS.readFile(path)], { type })));
  }
  return pictures.get(path);
}

function button(parent, text, action) {
  const b = document.createElement('button');
  b.textContent = text;
  b.addEventListener('click', () => show(action()));
  parent.append(b);
}

function playSound(page) {
  if (page.sound === 'keep') return;
  if (sound) sound.pause();
  sound = null;
  if (page.sound !== 'play' || !page.soundPath) return;
  try {
    sound = new Audio(fileUrl(page.soundPath, 'audio/wav'));
    sound.loop = true;
    sound.play().catch(() => {});  // a browser may refuse before the reader's first click
  } catch {
    sound = null;
  }
}

function showPage(page) {
  $('title').textContent = page.title;
  const picture = $('picture');
  picture.hidden = !page.picturePath;
  if (page.picturePath) {
    try {
      picture.src = fileUrl(page.picturePath, '');
    } catch {
      picture.hidden = true;  // the story names a picture its folder does not have
    }
  }
  const text = $('text');
  text.replaceChildren(...page.text.map((line) => {
    const p = document.createElement('p');
    p.textContent = line;
    return p;
  }));
  playSound(page);
}

function showBattle(b) {
  for (const key of ['playerCombo', 'botCombo', 'manScore', 'botScore', 'requestCaption']) {
    $(key).textContent = b[key];
  }
  $('request').value = b.request;
  $('attack').disabled = !b.attackEditable;
  $('attack').max = Math.max(b.twos, 0);
  $('press').textContent = b.mainButton;
  $('press').disabled = b.over;
  $('convert').hidden = !b.conversion;
  $('endBattle').textContent = b.over ? (b.won ? 'Победа! Дальше' : 'Поражение. Дальше') : 'Сдаться';
  $('log').textContent = b.log.join('\n');
}

function showMap(map) {
  $('turns').textContent = map.turnsText;
  const regions = $('regions');
  regions.replaceChildren();
  for (const r of map.regions.filter((r) => r.allowed)) {
    button(regions, `Район ${r.region} (${r.combo})`, () => call('sp_map_pick', ['number'], [r.region]));
  }
}

function show(view) {
  $('error').textContent = [view.error, ...(view.told ?? [])].filter(Boolean).join('\n');
  if (!view.page) return;
  $('reading').hidden = false;
  showPage(view.page);
  const choices = $('choices');
  choices.replaceChildren();
  if (view.state === 'page') {
    for (const c of view.page.choices) {
      button(choices, `${c.number}. ${c.text}`, () => call('sp_choose', ['number'], [c.number]));
    }
  }
  $('battle').hidden = view.state !== 'battle';
  if (view.state === 'battle') showBattle(view.battle);
  $('map').hidden = view.state !== 'map';
  if (view.state === 'map') showMap(view.map);
  $('back').disabled = !view.canBack;
  if (view.state === 'closed') $('error').textContent ||= 'История закончена.';
}

async function openFolder(files) {
  const root = '/story-' + Date.now();
  for (const file of files) {
    // The picked folder's own name is the first part of each path.
    const parts = file.webkitRelativePath.split('/').slice(1);
    let dir = root;
    for (const part of [''].concat(parts.slice(0, -1))) {
      dir = part ? `${dir}/${part}` : dir;
      if (!M.FS.analyzePath(dir).exists) M.FS.mkdir(dir);
    }
    M.FS.writeFile(`${dir}/${parts[parts.length - 1]}`, new Uint8Array(await file.arrayBuffer()));
  }
  pictures.clear();
  show(call('sp_open', ['string', 'number'], [root, 0]));
}

createStoryPlayer().then((module) => {
  M = module;
  call = (name, types = [], args = []) => JSON.parse(M.ccall(name, 'string', types, args));
  $('folder').addEventListener('change', (e) => openFolder([...e.target.files]));
  $('press').addEventListener('click', () =>
    show(call('sp_battle_press', ['string', 'number'], [$('request').value, Number($('attack').value)])));
  $('convert').addEventListener('click', () =>
    show(call('sp_battle_convert', ['string'], [$('request').value])));
  $('endBattle').addEventListener('click', () => show(call('sp_battle_end')));
  $('leaveMap').addEventListener('click', () => show(call('sp_map_leave')));
  $('back').addEventListener('click', () => show(call('sp_back')));
  $('restart').addEventListener('click', () => show(call('sp_restart')));
});
