// SPDX-License-Identifier: MIT
// Reads the demo in headless Chromium as a reader would: by clicks and keys on the page served
// from the build folder. node web/tests/browser.mjs [build folder]
// WEB_SHOTS=folder also saves phone and desktop screenshots of the page, battle and map.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { seriousFindings } from './audit.mjs';
import { serve } from './static-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.argv[2] ?? path.join(here, '../../build-web'));
const well = path.join(here, '../../stories/demo/well');
const PHONE = { width: 390, height: 844 };
const DESKTOP = { width: 1280, height: 800 };
const shots = process.env.WEB_SHOTS;

let server;
let browser;
let page;
const problems = [];

before(async () => {
  server = await serve(build);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  page = await browser.newPage({ viewport: PHONE });
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  await start();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function start() {
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready]');
}

// Waits for the story's files to arrive and its first page to show.
async function opened(action) {
  const before = await page.evaluate(() => document.body.dataset.opened ?? '');
  await action();
  await page.waitForFunction((b) => (document.body.dataset.opened ?? '') !== b, before);
}

const openDemo = () => opened(() => page.getByRole('button', { name: 'Открыть демо' }).click());
const openWell = () => opened(() => page.locator('#folder').setInputFiles(well));

const view = () => page.evaluate(() => window.storyReader.view());
const title = () => page.locator('#title').textContent();
const heard = (text) => page.waitForFunction(
  (t) => document.getElementById('announcer').textContent.includes(t), text, { timeout: 3000 });

async function choose(text) {
  await page.getByRole('button', { name: text, exact: false }).click();
  await page.evaluate(() => window.storyReader.saved());
}

async function onPage(expected) {
  assert.equal(await title(), expected);
  assert.equal((await view()).state, 'page');
}

// Nothing wider than the phone's screen: a reader would have to scroll sideways.
async function fitsThePhone() {
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
}

async function shoot(name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, `${name}-phone.png`), fullPage: true });
  await page.setViewportSize(DESKTOP);
  await page.screenshot({ path: path.join(shots, `${name}-desktop.png`), fullPage: true });
  await page.setViewportSize(PHONE);
}

async function noSeriousFindings() {
  assert.deepEqual(await seriousFindings(page), []);
  await fitsThePhone();
}

// Rerolls the ones, threes and fives, by the fields and buttons of the battle screen.
async function fightByClicks() {
  for (let presses = 0; presses < 400; ++presses) {
    if (await page.locator('#outcome').isVisible()) return;
    const b = (await view()).battle;
    const held = (await page.locator('#playerCombo').textContent()).split('+')[0];
    const request = b.stage === 'reroll' ? [...held].filter((d) => '135'.includes(d)).join('') : '';
    await page.locator('#request').fill(request);
    await page.locator('#press').click();
    if (presses === 0) await heard('Ваша комбинация');
  }
  assert.fail('the battle did not end');
}

test('the first page: title, framed picture, typed text, numbered choices', async () => {
  await page.evaluate(() => localStorage.setItem('storyplayer.settings', '{"speed":"slow"}'));
  await start();
  await openDemo();
  await onPage('Перекрёсток');
  await page.waitForFunction(() => document.getElementById('picture').naturalWidth > 0);
  // The demo types its text; Space shows the rest at once.
  const shown = () => page.locator('#text p').allInnerTexts();
  assert.ok(!(await shown()).join('\n').includes('Куда вы пойдёте?'));
  await page.keyboard.press('Space');
  assert.ok((await shown()).join('\n').includes('Куда вы пойдёте?'));
  const choices = await page.locator('#choices button').allInnerTexts();
  assert.deepEqual(choices.map((c) => c.replace(/\s+/g, ' ')), [
    '1 Прочитать надпись на камне', '2 Свернуть в лес', '3 Подняться к башне', '4 Войти в пещеру',
  ]);
  await heard('Страница: Перекрёсток');
  // The click that opened the demo lets its page sound start.
  await page.waitForFunction(() => window.storyReader.sound());
  for (const target of await page.locator('button:visible, summary:visible, .picker:visible').all()) {
    const box = await target.boundingBox();
    assert.ok(box.height >= 44 && box.width >= 44, `${await target.innerText()}: ${box.width}×${box.height}`);
  }
  await noSeriousFindings();
  await shoot('page');
});

test('keys: a number chooses, Backspace goes back', async () => {
  await page.keyboard.press('2');
  await onPage('Лес светлячков');
  await heard('Страница: Лес светлячков');
  await page.keyboard.press('Backspace');
  await onPage('Перекрёсток');
  await page.keyboard.press('2');
  await onPage('Лес светлячков');
});

test('a battle played by clicks, its outcome shown until the reader goes on', async () => {
  await choose('Собрать монеты');
  assert.equal((await view()).state, 'battle');
  const battle = page.locator('#battle');
  for (const caption of ['Ваша комбинация', 'Комбинация бота', 'Ваши очки', 'Очки бота', 'Кубиков в атаку']) {
    assert.ok((await battle.innerText()).includes(caption), caption);
  }
  assert.equal(await page.locator('#press').textContent(), 'Начать бой');
  await page.getByText('Правила битвы').click();
  assert.ok((await page.locator('#rulesText').innerText()).includes('Побеждает тот'));
  await noSeriousFindings();
  await page.locator('#press').click();
  // The dice drawn as faces beside the fields: the enemy's two defends.
  const thrown = (await view()).battle;
  assert.ok(thrown.playerDice.length >= 6, thrown.playerCombo);
  assert.equal(await page.locator('#playerDice .die').count(), thrown.playerDice.length);
  assert.equal(await page.locator('#botDice .die.defending').count(), 1, thrown.botCombo);
  await shoot('battle');
  await fightByClicks();
  const outcome = await page.locator('#outcomeText').textContent();
  assert.match(outcome, /^(Победа|Поражение) -?\d+:-?\d+$/);
  await shoot('outcome');
  await heard(outcome);
  assert.ok(await page.locator('#press').isDisabled(), 'nothing more to press');
  const won = (await view()).battle.won;
  assert.equal(won, outcome.startsWith('Победа'));
  await page.getByRole('button', { name: 'Дальше' }).click();
  if (!won) {
    await onPage('Рой светлячков');
    await page.evaluate(() => window.storyReader.engine.autoWin(true));
    await choose('Попробовать ещё раз');
    await page.evaluate(() => window.storyReader.engine.autoWin(false));
  }
  await onPage('Полные карманы');
  assert.equal(await page.evaluate(() => window.storyReader.sound()), false, 'the page stops the sound');
});

test('a reload in the middle resumes at the same page', async () => {
  await choose('Пойти на перекрёсток');
  await choose('Подняться к башне');
  await onPage('Башня хранителя');
  await page.reload();
  await page.waitForSelector('body[data-ready]');
  await openDemo();
  await onPage('Башня хранителя');
});

// The key's page comes by a code block's jump; resumed there, it is in the history once.
test('a reload on a page a code block led to: Backspace goes one page back', async () => {
  await choose('Заплатить пять монет');
  await onPage('Старый ключ');
  await page.reload();
  await page.waitForSelector('body[data-ready]');
  await openDemo();
  await onPage('Старый ключ');
  await page.keyboard.press('Backspace');
  await onPage('Башня хранителя');
  await page.evaluate(() => window.storyReader.saved());
});

test('the map: regions by owner, a pick, a refusal announced', async () => {
  await choose('Заплатить пять монет');
  await choose('Вернуться на перекрёсток');
  await choose('Войти в пещеру');
  await page.evaluate(() => window.storyReader.engine.autoWin(true));
  await choose('Открыть сундук');
  await onPage('Сокровище');
  await choose('Развернуть карту');
  assert.equal((await view()).state, 'map');
  assert.equal(await page.locator('#regions button').count(), 33);
  // The picture carries the same 33 numbers, drawn and not read twice.
  await page.waitForFunction(() => document.querySelector('#mapPicture img').naturalWidth > 0);
  assert.equal(await page.locator('#mapNumbers span').count(), 33);
  assert.ok((await page.locator('#legend').innerText()).includes('Свободные: 33'));
  await noSeriousFindings();
  const first = (await view()).map.regions.find((r) => r.combo === '2461').region;
  await page.locator(`#regions button[data-region="${first}"]`).click();
  await page.evaluate(() => window.storyReader.saved());
  await onPage('Земля взята');
  await page.evaluate(() => window.storyReader.engine.autoWin(false));
  await choose('К карте');
  const mine = page.locator(`#regions button[data-region="${first}"]`);
  assert.match(await mine.getAttribute('class'), /owner-1/);
  assert.equal(await mine.locator('.mark').textContent(), '★');
  assert.ok((await page.locator('#legend').innerText()).includes('Ваши: 1'));
  await shoot('map');
  // By keyboard: a region the reader may not take.
  const far = (await view()).map.regions.find((r) => !r.allowed && r.owner !== 1).region;
  await page.locator(`#regions button[data-region="${far}"]`).focus();
  await page.keyboard.press('Enter');
  // In the map window's words, without a call to the engine.
  assert.equal(await page.locator('#refusal').textContent(), `Регион ${far} не граничит с вашими`);
  await heard('не граничит с вашими');
  assert.equal((await view()).state, 'map');
});

test('saves: the map resumes after a reload, another story keeps its own', async () => {
  await page.evaluate(() => window.storyReader.saved());
  await page.reload();
  await page.waitForSelector('body[data-ready]');
  await openWell();
  const wellTitle = await title();
  assert.notEqual(wellTitle, 'Земля взята');
  await openDemo();
  // The map itself, the campaign as it was, over the page it was taken from.
  assert.equal((await view()).state, 'map');
  assert.equal(await title(), 'Земля взята');
  assert.ok((await page.locator('#legend').innerText()).includes('Ваши: 1'));
  assert.equal(await page.locator('#turns').textContent(), 'Осталось ходов: 6');
  await openWell();
  assert.equal(await title(), wellTitle);
});

test('save.txt downloaded, and loaded back, returns to its page', async () => {
  const saveFrom = await title();
  await page.locator('.settings summary').click();
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Скачать save.txt' }).click(),
  ]);
  const file = await download.path();
  assert.ok(fs.statSync(file).size > 0);
  await page.locator('#choices button').first().click();
  assert.notEqual(await title(), saveFrom);
  await page.locator('#loadSave').setInputFiles({
    name: 'save.txt', mimeType: 'text/plain', buffer: fs.readFileSync(file),
  });
  await page.waitForFunction((t) => document.getElementById('title').textContent === t, saveFrom);
});

test('no errors in the console', () => {
  assert.deepEqual(problems, []);
});
