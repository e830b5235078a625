// SPDX-License-Identifier: MIT
// The battle screen: the desktop battle window's fields, the outcome until the reader goes on,
// and the rules one tap away.
import { announce } from './announce.js';
import { BATTLE_RULES } from './battle-rules.js';

const $ = (id) => document.getElementById(id);
let lastSaid = '';

export function setUpBattle(act) {
  $('rulesText').textContent = BATTLE_RULES;
  const press = () => act((e) => e.press($('request').value, Number($('attack').value) || 0));
  $('press').addEventListener('click', press);
  $('request').addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      if (!$('press').disabled) press();
    }
  });
  $('convert').addEventListener('click', () => act((e) => e.convert($('request').value)));
  $('endBattle').addEventListener('click', () => act((e) => e.endBattle()));
  $('goOn').addEventListener('click', () => act((e) => e.endBattle()));
}

export function toggleRules() {
  const rules = $('rules');
  rules.open = !rules.open;
  if (rules.open) rules.querySelector('summary').focus();
}

// Pip places on a 3 x 3 grid, by face.
const PIPS = [[], [4], [0, 8], [0, 4, 8], [0, 2, 6, 8], [0, 2, 4, 6, 8], [0, 2, 3, 5, 6, 8]];

function drawDice(box, dice) {
  const key = JSON.stringify(dice);
  if (box.dataset.dice === key) return;
  box.dataset.dice = key;
  box.replaceChildren(...dice.map(({ pips, kind }) => {
    const die = document.createElement('span');
    die.className = kind ? `die ${kind}` : 'die';
    if (kind === 'rerolled') {
      die.textContent = '?';
      return die;
    }
    for (let k = 0; k < 9; ++k) {
      const cell = document.createElement('i');
      if ((PIPS[pips] || []).includes(k)) cell.className = 'on';
      die.append(cell);
    }
    return die;
  }));
}

export function showBattle(b, fresh) {
  $('playerCombo').value = b.playerCombo;
  $('botCombo').value = b.botCombo;
  drawDice($('playerDice'), b.playerDice || []);
  drawDice($('botDice'), b.botDice || []);
  $('manScore').value = b.manScore;
  $('botScore').value = b.botScore;
  $('requestCaption').textContent = b.requestCaption || 'Запрос';
  if (fresh || b.over) $('request').value = b.request;
  else if (b.request !== '') $('request').value = b.request;
  const attack = $('attack');
  attack.readOnly = !b.attackEditable;
  attack.max = Math.max(b.twos, 0);
  if (Number(attack.value) > b.twos) attack.value = Math.max(b.twos, 0);
  $('press').textContent = b.mainButton;
  $('press').disabled = b.over;
  $('convert').hidden = !b.conversion;
  $('convert').disabled = b.over;
  $('request').disabled = b.over;
  $('endBattle').hidden = b.over;
  $('log').textContent = b.log.join('\n');
  $('log').scrollTop = $('log').scrollHeight;
  const outcome = $('outcome');
  outcome.hidden = !b.over;
  outcome.classList.toggle('won', b.won);
  let said;
  if (b.over) {
    $('outcomeText').textContent = `${b.won ? 'Победа' : 'Поражение'} ${b.manScore}:${b.botScore}`;
    said = $('outcomeText').textContent;
    $('goOn').focus();
  } else {
    said = `Ваша комбинация ${b.playerCombo || 'нет'}. Комбинация бота ${b.botCombo || 'нет'}. ` +
      `Очки ${b.manScore || 0}:${b.botScore || 0}.`;
    if (fresh) $('request').focus();
  }
  if (fresh) said = `Битва. ${said}`;
  if (said !== lastSaid || fresh) announce(said);
  lastSaid = said;
}
