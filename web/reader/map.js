// SPDX-License-Identifier: MIT
// The map: the 33 regions as numbered buttons (not drawn over the map picture), each owner by
// colour and a mark, the legend's counts, and a refusal shown and announced.
import { announce } from './announce.js';

const $ = (id) => document.getElementById(id);
export const SIDES = [
  { name: 'Свободные', one: 'свободен', mark: '○' },
  { name: 'Ваши', one: 'ваш', mark: '★' },
  { name: 'Зелёные', one: 'у зелёных', mark: '▲' },
  { name: 'Синие', one: 'у синих', mark: '■' },
];

export function setUpMap(act) {
  $('regions').addEventListener('click', (e) => {
    const b = e.target.closest('button[data-region]');
    if (b) act((engine) => engine.pick(Number(b.dataset.region)));
  });
  $('leaveMap').addEventListener('click', () => {
    if (confirm('Район не выбран. Закрыть карту? История закончится.')) act((e) => e.leaveMap());
  });
}

export function showMap(map, fresh) {
  $('turns').textContent = map.turnsText;
  const counts = [0, 0, 0, 0];
  for (const r of map.regions) counts[r.owner] += 1;
  $('legend').replaceChildren(...SIDES.map((side, i) => {
    const li = document.createElement('li');
    li.className = `owner-${i}`;
    li.textContent = `${side.mark} ${side.name}: ${counts[i]}`;
    return li;
  }));
  $('regions').replaceChildren(...map.regions.map((r) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.dataset.region = r.region;
    b.className = `region owner-${r.owner}`;
    if (!r.allowed) b.setAttribute('aria-disabled', 'true');
    b.setAttribute('aria-label', `Регион ${r.region}, ${SIDES[r.owner].one}` +
      `${r.combo ? `, комбинация ${r.combo}` : ''}${r.allowed ? '' : ', выбрать нельзя'}`);
    const n = document.createElement('span');
    n.className = 'number';
    n.textContent = r.region;
    const mark = document.createElement('span');
    mark.className = 'mark';
    mark.textContent = SIDES[r.owner].mark;
    b.append(n, mark);
    return b;
  }));
  if (fresh) {
    $('refusal').textContent = '';
    announce(`Карта страны. ${map.turnsText}. ` +
      SIDES.map((s, i) => `${s.name}: ${counts[i]}`).join(', ') + '.');
  }
}

export function showRefusal(text) {
  $('refusal').textContent = text;
  announce(text);
}
