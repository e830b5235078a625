// SPDX-License-Identifier: MIT
// Wires the reading page: loading a story, showing each answer of the engine, keys and saves.
import { announce } from './announce.js';
import { setUpBattle, showBattle, toggleRules } from './battle.js';
import { openBookmarks, setUpBookmarks } from './bookmarks.js';
import { engine, forgetUrls, loadEngine, readFile, writeFile } from './engine.js';
import { arrived, fetchStory, fetchTheRest, loadDemo, loadPicked } from './loading.js';
import { setUpMap, showMap, showRefusal } from './map.js';
import { showChoices, showPage } from './page.js';
import { KeptStory, storyKey } from './saves.js';
import { loadSettings, saveSettings } from './settings.js';
import { allowSound, pageSound, setLevel, soundPlaying, stopSound } from './sound.js';
import { finishTyping, typing } from './typewriter.js';

const $ = (id) => document.getElementById(id);
const settings = loadSettings();
let view = null;
let story = null; // { name, folder, kept }
let shownPage = '';
let saving = Promise.resolve();

function message(text) {
  $('message').textContent = text;
  $('message').hidden = !text;
}

function show(next) {
  const before = view;
  view = next;
  const told = [next.error, ...(next.told ?? [])].filter(Boolean).join('\n');
  if (next.error && before?.state === 'map' && next.state === 'map') {
    showRefusal(next.error);
    message('');
  } else {
    message(told || (next.state === 'closed' && next.page ? 'История закончена.' : ''));
    if (told) announce(told);
  }
  if (!next.page) return;
  $('reading').hidden = false;
  const key = `${next.page.block}|${next.page.title}|${next.page.text.join('\n')}`;
  const newPage = key !== shownPage || next.storyOpened;
  if (newPage) {
    shownPage = key;
    showPage(next.page, next.layout, settings.speed);
    pageSound(next.page);
    // For the start-up figure (web/figures.sh): the first page is on the screen.
    if (!performance.getEntriesByName('first-page').length) {
      requestAnimationFrame(() => performance.mark('first-page'));
    }
  }
  // The battle and the map take the keys; the page behind them need not wait for its typing.
  if (next.state !== 'page') finishTyping();
  showChoices(next.state === 'page' ? next.page.choices : [], choose);
  const fresh = before?.state !== next.state || newPage;
  $('battle').hidden = next.state !== 'battle';
  if (next.state === 'battle') showBattle(next.battle, fresh);
  $('map').hidden = next.state !== 'map';
  if (next.state === 'map') showMap(next.map, fresh);
  $('back').disabled = !next.canBack;
  if (newPage && next.state === 'page') {
    announce(`Страница: ${next.page.title}`);
    $('title').focus();
  }
  if (next.state === 'map' && fresh) $('regions').querySelector('button:not([aria-disabled])')?.focus();
  keep();
}

// Written back after every answer, one write after another.
function keep() {
  if (!story) return;
  const kept = story.kept;
  saving = saving.then(() => kept.store()).catch((e) => message(`Сохранение не удалось: ${e}`));
}

function act(action) {
  show(action(engine));
}

function choose(number) {
  if (view?.state !== 'page') return;
  if (!view.page.choices.some((c) => c.number === number)) return;
  act((e) => e.choose(number));
}

async function open(loaded) {
  if (!loaded) return;
  stopSound();
  forgetUrls();
  const storyPas = readFile(`${loaded.folder}/story.pas`);
  if (!storyPas) {
    message('В папке нет файла story.pas.');
    return;
  }
  const kept = new KeptStory(storyKey(loaded.name, storyPas), loaded.folder);
  try {
    await kept.restore();
  } catch (e) {
    message(`Сохранение не прочитано: ${e}`);
  }
  story = { ...loaded, kept };
  shownPage = '';
  view = null;
  const first = engine.open(loaded.folder, 0, kept.data);
  // The first page comes with its picture; the other pictures and sounds follow it.
  if (first.page?.picturePath) await arrived(first.page.picturePath).catch(() => {});
  show(first);
  document.body.dataset.opened = loaded.folder;
  fetchTheRest();
}

async function guarded(work) {
  try {
    await work();
  } catch (e) {
    message(String(e.message ?? e));
  }
}

function onKey(e) {
  if (e.target.closest?.('input, select, textarea')) return;
  if ((e.key === ' ' || e.key === 'Enter') && typing()) {
    e.preventDefault();
    finishTyping();
    return;
  }
  if (!view) return;
  if (/^[1-5]$/.test(e.key) && !e.ctrlKey && !e.altKey && !e.metaKey) {
    e.preventDefault();
    choose(Number(e.key));
  } else if (e.key === 'Backspace' && view.canBack) {
    e.preventDefault();
    act((en) => en.back());
  } else if (e.ctrlKey && !e.altKey && (e.key === 's' || e.key === 'o' || e.key === 'ы' ||
    e.key === 'щ')) {
    // Ctrl+S and Ctrl+O, as in the reading window: both open the bookmarks.
    e.preventDefault();
    openBookmarks();
  } else if (e.key === 'F1' && view.state === 'battle') {
    e.preventDefault();
    toggleRules();
  }
}

function downloadSave() {
  const bytes = story && readFile(`${story.folder}/save.txt`);
  if (!bytes) {
    message('Сохранения ещё нет.');
    return;
  }
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
  a.download = 'save.txt';
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

async function loadSave(file) {
  if (!story) {
    message('Сначала откройте историю.');
    return;
  }
  writeFile(`${story.folder}/save.txt`, new Uint8Array(await file.arrayBuffer()));
  // The loaded page is where the reading is: not a map the reader left elsewhere.
  story.kept.forgetMapPlace();
  shownPage = '';
  show(engine.open(story.folder, 0, story.kept.data));
}

function setUpSettings() {
  $('speed').value = settings.speed;
  $('volume').value = Math.round(settings.volume * 100);
  $('mute').checked = settings.muted;
  setLevel(settings.volume, settings.muted);
  const changed = () => {
    settings.speed = $('speed').value;
    settings.volume = Number($('volume').value) / 100;
    settings.muted = $('mute').checked;
    setLevel(settings.volume, settings.muted);
    saveSettings(settings);
  };
  for (const id of ['speed', 'volume', 'mute']) $(id).addEventListener('input', changed);
}

async function main() {
  setUpSettings();
  setUpBattle(act);
  setUpMap(act);
  setUpBookmarks(act, () => view);
  for (const type of ['pointerdown', 'keydown']) document.addEventListener(type, allowSound, true);
  document.addEventListener('keydown', onKey);
  $('back').addEventListener('click', () => act((e) => e.back()));
  $('restart').addEventListener('click', () => act((e) => e.restart()));
  $('downloadSave').addEventListener('click', downloadSave);
  $('loadSave').addEventListener('change', (e) => guarded(() => loadSave(e.target.files[0])));
  // A published story (storyplayer --export-web) opens by itself: its files come while the
  // engine loads.
  const published = document.querySelector('meta[name="storyplayer-story"]')?.content;
  const early = published ? fetchStory(published) : null;
  early?.catch(() => {}); // told when the story opens
  await loadEngine();
  $('openDemo').addEventListener('click', () => guarded(async () => open(await loadDemo())));
  $('folder').addEventListener('change', (e) =>
    guarded(async () => open(await loadPicked([...e.target.files]))));
  $('openDemo').disabled = false;
  $('folder').disabled = false;
  if (published) {
    $('openDemo').hidden = true;
    await guarded(async () => open(await loadDemo(published, early)));
  }
  document.body.dataset.ready = 'true';
  // For the tests: the reading as the engine gives it, and the saves' last write.
  window.storyReader = { view: () => view, engine, saved: () => saving, sound: soundPlaying };
}

main().catch((e) => message(`Не удалось запустить: ${e.message ?? e}`));
