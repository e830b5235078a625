// SPDX-License-Identifier: MIT
// Plays the demo story through the WebAssembly bridge in Node, as the web page would:
// node web/tests/smoke.mjs <build folder>
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.argv[2] ?? path.join(here, '../../build-web'));
const demo = path.join(here, '../../stories/demo');

const createStoryPlayer = createRequire(import.meta.url)(path.join(build, 'storyplayer.js'));
// Node's fetch cannot read a file path, so the module gets its bytes directly.
const M = await createStoryPlayer({
  wasmBinary: fs.readFileSync(path.join(build, 'storyplayer.wasm')),
});

function copyInto(source, target) {
  M.FS.mkdir(target);
  for (const entry of fs.readdirSync(source, { withFileTypes: true })) {
    const from = path.join(source, entry.name);
    const to = `${target}/${entry.name}`;
    if (entry.isDirectory()) copyInto(from, to);
    else M.FS.writeFile(to, fs.readFileSync(from));
  }
}
copyInto(demo, '/story');

// Every answer must be JSON, whatever the engine says.
const call = (name, types = [], args = []) => JSON.parse(M.ccall(name, 'string', types, args));
const open = (folder, seed, data = '') =>
  call('sp_open', ['string', 'number', 'string'], [folder, seed, data]);
const choose = (k) => call('sp_choose', ['number'], [k]);
const press = (request, attack) =>
  call('sp_battle_press', ['string', 'number'], [request, attack]);
const pick = (region) => call('sp_map_pick', ['number'], [region]);

function onPage(view, title) {
  assert.equal(view.error, undefined, `unexpected error: ${view.error}`);
  assert.equal(view.state, 'page');
  assert.equal(view.page.title, title);
  return view;
}

function chooseText(view, text) {
  const choice = view.page.choices.find((c) => c.text === text);
  assert.ok(choice, `no choice «${text}» on «${view.page.title}»`);
  return choose(choice.number);
}

// Rerolls the ones, threes and fives, defends with every two.
function playBattle(view) {
  assert.equal(view.state, 'battle');
  assert.equal(view.battle.stage, 'start');
  assert.equal(view.battle.mainButton, 'Начать бой');
  let logged = false;
  for (let presses = 0; presses < 500; ++presses) {
    const b = view.battle;
    const held = b.playerCombo.split('+')[0];
    const request = b.stage === 'reroll' ? [...held].filter((d) => '135'.includes(d)).join('') : '';
    view = press(request, 0);
    assert.equal(view.error, undefined, view.error);
    assert.equal(view.state, 'battle');
    logged ||= view.battle.log.includes('Ход человека');
    if (view.battle.over) {
      assert.ok(logged, 'the commentary told the turns');
      for (const score of [view.battle.manScore, view.battle.botScore]) {
        assert.match(score, /^-?\d+$/);
      }
      const man = Number(view.battle.manScore);
      const bot = Number(view.battle.botScore);
      assert.equal(view.battle.won, man > bot, `won ${view.battle.won} at ${man}:${bot}`);
      return { won: view.battle.won, after: call('sp_battle_end') };
    }
  }
  assert.fail('the battle did not end');
}

// Fights the battle until it is won; `retry` leads from the page a loss shows back into it.
function winBattle(view, lostTitle, retry) {
  for (let tries = 0; tries < 30; ++tries) {
    const { won, after } = playBattle(view);
    if (won) return after;
    view = retry(onPage(after, lostTitle));
  }
  assert.fail(`no battle won after «${lostTitle}»`);
}

function play() {
  // Before any story: an error, not a crash.
  assert.ok(call('sp_view').error);
  assert.ok(open('/nowhere', 1).error);

  let v = onPage(open('/story', 7), 'Перекрёсток');
  assert.equal(v.storyOpened, true);
  assert.equal(v.canBack, false);
  assert.deepEqual(
    v.page.choices,
    ['Прочитать надпись на камне', 'Свернуть в лес', 'Подняться к башне', 'Войти в пещеру'].map(
      (text, i) => ({ number: i + 1, text }),
    ),
  );
  assert.ok(v.page.text.some((line) => line.includes('Куда вы пойдёте?')));
  assert.equal(v.page.picture, 'road.jpg');
  assert.ok(M.FS.stat(v.page.picturePath).size > 0, 'the picture is found in the story folder');
  assert.deepEqual([v.page.sound, v.page.soundName], ['play', 'theme.wav']);
  assert.equal(v.layout.elements.length, 11);
  assert.equal(v.layout.elements[1].left, 876);

  v = onPage(chooseText(v, 'Свернуть в лес'), 'Лес светлячков');
  assert.equal(v.canBack, true);
  assert.equal(v.storyOpened, false);
  v = chooseText(v, 'Собрать монеты');
  assert.equal(v.state, 'battle');
  assert.equal(v.enemy, '2461');
  // What the battle does not wait for is refused, and the battle stays.
  for (const refused of [choose(1), pick(1), call('sp_map_leave')]) {
    assert.match(refused.error, /не ждёт/);
    assert.equal(refused.state, 'battle');
  }
  const again = (lost) => chooseText(lost, 'Попробовать ещё раз');
  v = onPage(winBattle(v, 'Рой светлячков', again), 'Полные карманы');
  assert.equal(v.page.sound, 'stop');

  v = onPage(chooseText(v, 'Пойти на перекрёсток'), 'Перекрёсток');
  v = onPage(chooseText(v, 'Подняться к башне'), 'Башня хранителя');
  v = onPage(chooseText(v, 'Заплатить пять монет'), 'Старый ключ');
  v = onPage(chooseText(v, 'Вернуться на перекрёсток'), 'Перекрёсток');
  v = onPage(chooseText(v, 'Войти в пещеру'), 'Пещера');
  v = chooseText(v, 'Открыть сундук');
  assert.equal(v.enemy, '', 'the cave keeper is the computer');
  v = press('', 0);
  assert.equal(v.battle.stage, 'reroll');
  // Leaving a battle before its end loses it.
  v = onPage(call('sp_battle_end'), 'Бегство');
  v = onPage(call('sp_auto_win', ['number'], [1]), 'Бегство');
  v = onPage(chooseText(v, 'Вернуться в пещеру'), 'Пещера');
  v = onPage(chooseText(v, 'Открыть сундук'), 'Сокровище');
  call('sp_auto_win', ['number'], [0]);

  v = chooseText(v, 'Развернуть карту');
  assert.equal(v.state, 'map');
  assert.equal(v.map.regions.length, 33);
  assert.equal(v.map.turnsText, 'Осталось ходов: 7');
  assert.ok(v.map.regions.every((r) => r.owner === 0 && r.allowed), 'a first pick may be anywhere');
  for (const outside of [0, 34]) {
    const refused = pick(outside);
    assert.ok(refused.error, `region ${outside} refused`);
    assert.equal(refused.state, 'map');
  }
  const first = v.map.regions.find((r) => r.combo === '2461');
  v = pick(first.region);
  assert.equal(v.state, 'battle');
  v = onPage(winBattle(v, 'Отступление', (lost) => {
    assert.equal(chooseText(lost, 'К карте').state, 'map');
    return pick(first.region);
  }), 'Земля взята');

  // Now only a free neighbour of the reader's land may be picked.
  v = chooseText(v, 'К карте');
  assert.equal(v.state, 'map');
  assert.equal(v.map.turnsText, 'Осталось ходов: 6');
  const owner = new Map(v.map.regions.map((r) => [r.region, r.owner]));
  assert.equal(owner.get(first.region), 1);
  for (const r of v.map.regions) {
    const expected = r.owner !== 1 && r.neighbors.some((n) => owner.get(n) === 1);
    assert.equal(r.allowed, expected, `region ${r.region} allowed`);
  }
  const far = v.map.regions.find((r) => !r.allowed && r.owner !== 1);
  assert.match(pick(far.region).error, /нельзя выбрать/);
  assert.equal(far.refusal, `Регион ${far.region} не граничит с вашими`);
  // The reader's own region: refused by the engine as the page shows it, whatever the page sends.
  const own = v.map.regions.find((r) => r.region === first.region);
  assert.deepEqual([own.allowed, own.refusal], [false, `Регион ${first.region} уже ваш`]);
  const refusedOwn = pick(first.region);
  assert.match(refusedOwn.error, /нельзя выбрать/);
  assert.equal(refusedOwn.state, 'map');
  assert.equal(refusedOwn.map.turnsText, 'Осталось ходов: 6', 'a refused pick takes no turn');
  assert.ok(v.map.regions.filter((r) => r.allowed).every((r) => r.refusal === ''));
  v = pick(v.map.regions.find((r) => r.allowed).region);
  assert.equal(v.state, 'battle');
  v = press('', 0);

  // Back from the battle, as from the page last shown: the page before that one, with the
  // campaign as it was then.
  v = onPage(call('sp_back'), 'Сокровище');
  v = chooseText(v, 'Развернуть карту');
  assert.equal(v.map.turnsText, 'Осталось ходов: 7');
  assert.ok(v.map.regions.every((r) => r.owner === 0));

  v = onPage(call('sp_restart'), 'Перекрёсток');
  assert.ok(M.FS.stat('/story/save.txt').size > 0, 'the page is saved in the story folder');
  assert.ok(M.FS.stat('/story/Log.txt').size > 0, 'the battles are logged');

  // JSON's own characters in a story's text come back as written.
  const tricky = 'Пере"крё\\сток\t}{ \u0001';
  copyInto(demo, '/tricky');
  const story = new TextDecoder().decode(M.FS.readFile('/tricky/story.pas'));
  M.FS.writeFile('/tricky/story.pas', story.replace("Title('Перекрёсток')", `Title('${tricky}')`));
  onPage(open('/tricky', 1), tricky);
}

// From the first page to the treasure and its map, battles won by the authors' switch.
const TO_TREASURE = ['Свернуть в лес', 'Собрать монеты', 'Пойти на перекрёсток',
  'Подняться к башне', 'Заплатить пять монет', 'Вернуться на перекрёсток', 'Войти в пещеру',
  'Открыть сундук'];

function walk(v, texts) {
  for (const text of texts) v = chooseText(v, text);
  return v;
}

// History, bookmarks and the map place live in the data folder the page keeps per story:
// they come back when the story is opened again, and never from another story's folder.
function keptReading() {
  copyInto(demo, '/kept');
  let v = onPage(open('/kept', 3, '/data/kept'), 'Перекрёсток');
  assert.deepEqual(v.bookmarks, []);
  v = onPage(chooseText(v, 'Подняться к башне'), 'Башня хранителя');
  v = onPage(call('sp_bookmark_add', ['string'], ['У башни']), 'Башня хранителя');
  v = onPage(call('sp_bookmark_add', ['string'], ['']), 'Башня хранителя');
  assert.deepEqual(v.bookmarks.map((b) => [b.name, b.title]),
    [['У башни', 'Башня хранителя'], ['Башня хранителя', 'Башня хранителя']]);
  v = onPage(call('sp_bookmark_delete', ['number'], [1]), 'Башня хранителя');
  assert.equal(v.bookmarks.length, 1);
  for (const index of [-1, 1, 2 ** 31 - 1]) {
    assert.match(call('sp_bookmark_open', ['number'], [index]).error, /Нет закладки/);
    assert.match(call('sp_bookmark_delete', ['number'], [index]).error, /Нет закладки/);
  }
  v = onPage(chooseText(v, 'Заплатить пять монет'), 'Пустые карманы');

  // Opened again (a reload): the page, its way back, and the bookmark.
  v = onPage(open('/kept', 3, '/data/kept'), 'Пустые карманы');
  assert.equal(v.canBack, true);
  assert.deepEqual(v.bookmarks.map((b) => b.name), ['У башни']);
  v = onPage(call('sp_back'), 'Башня хранителя');
  v = onPage(chooseText(v, 'Уйти'), 'Перекрёсток');
  v = onPage(call('sp_bookmark_open', ['number'], [0]), 'Башня хранителя');
  // Another data folder is another story's: nothing of this one's.
  v = onPage(open('/kept', 3, '/data/other'), 'Башня хранителя');
  assert.equal(v.canBack, false);
  assert.deepEqual(v.bookmarks, []);
  // Bookmarks wait for a page, as in the reading window.
  v = onPage(open('/kept', 3, '/data/kept'), 'Башня хранителя');
  v = chooseText(onPage(call('sp_restart'), 'Перекрёсток'), 'Свернуть в лес');
  v = chooseText(v, 'Собрать монеты');
  assert.match(call('sp_bookmark_add', ['string'], ['x']).error, /не ждёт закладки/);
  call('sp_back');
  call('sp_auto_win', ['number'], [1]);

  // Reloaded at the map: the map again, its turn not taken twice.
  v = onPage(call('sp_restart'), 'Перекрёсток');
  v = walk(v, [...TO_TREASURE, 'Развернуть карту']);
  assert.equal(v.state, 'map');
  v = pick(v.map.regions[0].region);
  v = onPage(v, 'Земля взята');
  v = chooseText(v, 'К карте');
  assert.equal(v.state, 'map');
  const before = v.map;
  for (let reload = 0; reload < 2; ++reload) {
    v = open('/kept', 4, '/data/kept');
    assert.equal(v.error, undefined, v.error);
    assert.equal(v.state, 'map', 'a reload at the map comes back to it');
    assert.deepEqual(v.map, before);
    assert.equal(v.page.title, 'Земля взята', 'the page behind the map');
  }
  // The map picked from after the reload goes on as before it.
  call('sp_auto_win', ['number'], [1]);
  v = onPage(pick(before.regions.find((r) => r.allowed).region), 'Земля взята');
  assert.equal(chooseText(v, 'К карте').map.turnsText, 'Осталось ходов: 5');
  v = open('/kept', 4, '/data/kept');
  assert.equal(v.state, 'map');
  v = call('sp_back');
  assert.equal(v.state, 'page');
  v = open('/kept', 4, '/data/kept');
  assert.equal(v.state, 'page', 'the map left by going back is not come back to');
  call('sp_auto_win', ['number'], [0]);
}

// A story as Windows wrote it: other letter case in its names, backslashes in its folder.
function windowsNames() {
  copyInto(demo, '/win');
  const text = new TextDecoder().decode(M.FS.readFile('/win/story.pas'));
  M.FS.writeFile('/win/story.pas', text.replaceAll("'road.jpg'", "'ROAD.JPG'")
    .replaceAll("'theme.wav'", "'Theme.WAV'").replace("Choice('/well', 0)", "Choice('\\WELL', 0)"));
  let v = onPage(open('/win', 5), 'Перекрёсток');
  assert.ok(M.FS.stat(v.page.picturePath).size > 0, `picture found: ${v.page.picturePath}`);
  assert.ok(M.FS.stat(v.page.soundPath).size > 0, `sound found: ${v.page.soundPath}`);
  // Block 25 is the game block into the well's folder, and «Подняться наверх» back.
  v = onPage(call('sp_jump', ['number'], [25]), 'Старый колодец');
  assert.ok(M.FS.stat(v.page.picturePath).size > 0);
  v = onPage(chooseText(v, 'Подняться наверх'), 'Перекрёсток');
}

// The module's own handler would print its whole minified source with a failure.
try {
  play();
  keptReading();
  windowsNames();
} catch (e) {
  console.error(e.stack ?? e);
  process.exit(1);
}
console.log('web smoke: the demo played through the bridge');
