// SPDX-License-Identifier: MIT
// The demo read from its first page to an ending in headless Chromium, by clicks and keys
// only: both battles and every map battle played by presses (fought again when lost), the
// seven turns of the campaign picked on the map picture, the well's story and back, reloads
// in the middle (on a page and on the map) that resume, bookmarks, and the audit.
//   node web/tests/full-play.mjs FOLDER
// FOLDER: a site written by `storyplayer --export-web` (the story opens by itself), or the
// build folder (the demo opens by its button).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { CENTRES } from '../reader/map.js';
import { seriousFindings } from './audit.mjs';
import { serve } from './static-server.mjs';

const root = path.resolve(process.argv[2] ?? 'build-web');
const published = fs.existsSync(path.join(root, 'story/manifest.json'));

let server;
let browser;
let page;
const problems = [];

before(async () => {
  server = await serve(root);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  // A context of its own: no progress of another test run in its storage.
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
});

after(async () => {
  await browser?.close();
  server?.close();
});

const view = () => page.evaluate(() => window.storyReader.view());
const title = () => page.locator('#title').textContent();
const saved = () => page.evaluate(() => window.storyReader.saved());

// The page loaded (again) and its story open: by itself when published, else by the button.
async function load(reload) {
  if (reload) await page.reload();
  else await page.goto(server.url);
  await page.waitForSelector('body[data-ready]');
  if (!published) await page.getByRole('button', { name: 'Открыть демо' }).click();
  await page.waitForFunction(() => document.body.dataset.opened && window.storyReader.view());
}

async function reloadAndResume() {
  await saved();
  const was = await view();
  await load(true);
  const now = await view();
  assert.equal(now.state, was.state);
  assert.equal(now.page.title, was.page.title);
  return now;
}

async function onPage(expected) {
  assert.equal(await title(), expected);
  assert.equal((await view()).state, 'page');
}

async function choose(text) {
  await page.locator('#choices button', { hasText: text }).first().click();
  await saved();
}

async function audit(where) {
  assert.deepEqual(await seriousFindings(page), [], where);
}

// Rerolls the ones, threes and fives by the battle screen's field and button until the
// outcome shows; then «Дальше». Returns whether it was won.
async function fight() {
  assert.equal((await view()).state, 'battle');
  for (let presses = 0; presses < 600; ++presses) {
    if (await page.locator('#outcome').isVisible()) break;
    const b = (await view()).battle;
    const held = (await page.locator('#playerCombo').textContent()).split('+')[0];
    const request = b.stage === 'reroll' ? [...held].filter((d) => '135'.includes(d)).join('') : '';
    await page.locator('#request').fill(request);
    await page.locator('#press').click();
  }
  assert.ok(await page.locator('#outcome').isVisible(), 'the battle ended');
  const won = (await view()).battle.won;
  assert.equal(won, (await page.locator('#outcomeText').textContent()).startsWith('Победа'));
  await page.getByRole('button', { name: 'Дальше' }).click();
  await saved();
  return won;
}

// Fights from `start` until won: a loss leads by `retry` back into the battle.
async function winFrom(start, lostTitle, retry) {
  await choose(start);
  for (let tries = 0; tries < 40; ++tries) {
    if (await fight()) return;
    await onPage(lostTitle);
    for (const step of retry) await choose(step);
  }
  assert.fail(`not won after «${lostTitle}»`);
}

// A click on the map picture at the region's number, as a reader taps it.
async function tapRegion(region) {
  const picture = page.locator('#mapPicture');
  await picture.scrollIntoViewIfNeeded();
  const box = await picture.boundingBox();
  const [x, y] = CENTRES[region];
  await picture.click({ position: { x: x * box.width, y: y * box.height } });
  await saved();
}

test('the demo from its first page to an ending', { timeout: 600000 }, async () => {
  await load(false);
  await onPage('Перекрёсток');
  await audit('first page');

  // The fireflies' battle, with its fixed dice.
  await choose('Свернуть в лес');
  await onPage('Лес светлячков');
  await winFrom('Собрать монеты', 'Рой светлячков', ['Попробовать ещё раз']);
  await onPage('Полные карманы');

  await choose('Пойти на перекрёсток');
  await choose('Подняться к башне');
  await onPage('Башня хранителя');
  // A bookmark by Ctrl+O's dialog, kept under its own name.
  await page.keyboard.press('Control+o');
  assert.ok(await page.locator('#bookmarks').isVisible());
  await audit('bookmarks');
  await page.locator('#bookmarkName').fill('У хранителя');
  await page.getByRole('button', { name: 'Добавить закладку' }).click();
  assert.match(await page.locator('#bookmarkList').innerText(), /У хранителя — «Башня хранителя»/);
  await page.getByRole('button', { name: 'Закрыть' }).click();
  await saved();

  // A reload in the middle: the page, its way back and the bookmark are still there.
  await reloadAndResume();
  await onPage('Башня хранителя');
  assert.ok(await page.locator('#back').isEnabled());
  await page.keyboard.press('Backspace');
  await onPage('Перекрёсток');
  await page.getByRole('button', { name: 'Закладки' }).click();
  await page.locator('.bookmark-open', { hasText: 'У хранителя' }).click();
  await onPage('Башня хранителя');
  await choose('Заплатить пять монет');
  await onPage('Старый ключ');
  await choose('Вернуться на перекрёсток');

  // The cave's keeper: the computer.
  await choose('Войти в пещеру');
  await onPage('Пещера');
  await winFrom('Открыть сундук', 'Бегство', ['Вернуться в пещеру', 'Открыть сундук']);
  await onPage('Сокровище');

  // The campaign: seven turns, each a region tapped on the picture and its battle played.
  await choose('Развернуть карту');
  for (let turn = 7; turn >= 1; --turn) {
    let v = await view();
    assert.equal(v.state, 'map');
    assert.equal(await page.locator('#turns').textContent(), `Осталось ходов: ${turn}`);
    if (turn === 7) await audit('map');
    if (turn === 5) {
      v = await reloadAndResume();
      assert.equal(v.map.turnsText, `Осталось ходов: ${turn}`, 'the map resumes, its turn not taken again');
    }
    if (turn < 7) {
      // The reader's own region is refused, said in the map window's words.
      const own = v.map.regions.find((r) => r.owner === 1);
      if (own) {
        await tapRegion(own.region);
        assert.equal(await page.locator('#refusal').textContent(), `Регион ${own.region} уже ваш`);
        assert.equal((await view()).state, 'map');
      }
    }
    const target = v.map.regions.find((r) => r.allowed);
    await tapRegion(target.region);
    if (turn === 7) await audit('battle');
    await fight();
    assert.match(await title(), /^(Земля взята|Отступление)$/);
    await choose('К карте');
  }
  const ending = await title();
  assert.match(ending, /^(Королевство ваше|Поход проигран)$/);

  // The well: a story in a folder of its own, and back up.
  await choose('Спуститься в колодец');
  await onPage('Старый колодец');
  await choose('Сесть в лодку');
  await choose('Бросить монету');
  await onPage('Желание');
  await choose('Подняться наверх');
  await onPage(ending);
  await choose('Закончить историю');
  await onPage('Конец');
  assert.equal((await view()).page.choices.length, 0, 'an ending');
  await audit('ending');
});

test('no errors in the console', () => {
  assert.deepEqual(problems, []);
});
