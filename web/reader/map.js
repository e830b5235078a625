// SPDX-License-Identifier: MIT
// The map: the country's picture with the 33 regions' numbers on it, where a click or tap picks
// the region nearest to it, as on the desktop map; the same regions as numbered buttons below
// it for the keyboard and screen readers. Each owner by colour and a mark, the legend's counts,
// and a refusal in the map window's words, shown and announced.
import { announce } from './announce.js';

const $ = (id) => document.getElementById(id);
export const SIDES = [
  { name: 'Свободные', one: 'свободен', mark: '○' },
  { name: 'Ваши', one: 'ваш', mark: '★' },
  { name: 'Зелёные', one: 'у зелёных', mark: '▲' },
  { name: 'Синие', one: 'у синих', mark: '■' },
];

// The desktop map window's number labels (left, top; 28×31) over its picture at 34, 26, drawn
// 671×401: each region's centre as a share of the picture.
const LABELS = {
  1: [128, 160], 2: [128, 208], 3: [176, 200], 4: [193, 120], 5: [72, 296], 6: [106, 272],
  7: [136, 360], 8: [156, 296], 9: [210, 280], 10: [210, 184], 11: [272, 120], 12: [256, 208],
  13: [192, 344], 14: [304, 280], 15: [312, 328], 16: [376, 320], 17: [416, 368], 18: [352, 264],
  19: [352, 203], 20: [352, 136], 21: [416, 184], 22: [416, 264], 23: [312, 72], 24: [440, 64],
  25: [448, 136], 26: [472, 200], 27: [475, 280], 28: [496, 104], 29: [544, 160], 30: [552, 104],
  31: [600, 208], 32: [608, 136], 33: [600, 72],
};
export const CENTRES = Object.fromEntries(Object.entries(LABELS).map(([r, [left, top]]) =>
  [r, [(left + 14 - 34) / 671, (top + 15.5 - 26) / 401]]));

// The region whose number is nearest to a point given as shares of the picture.
export function nearestRegion(x, y) {
  let best = 0;
  let bestDistance = Infinity;
  for (const [r, [cx, cy]] of Object.entries(CENTRES)) {
    // Distances in the picture's own proportions, as the desktop measures them in pixels.
    const d = ((x - cx) * 671) ** 2 + ((y - cy) * 401) ** 2;
    if (d < bestDistance) {
      bestDistance = d;
      best = Number(r);
    }
  }
  return best;
}

let shown = null;

function pick(act, region) {
  const r = shown?.regions.find((x) => x.region === region);
  // A refused region is said in the map window's words and not sent on.
  if (r && !r.allowed) {
    showRefusal(r.refusal || `Регион ${region} выбрать нельзя`);
    return;
  }
  act((engine) => engine.pick(region));
}

export function setUpMap(act) {
  $('regions').addEventListener('click', (e) => {
    const b = e.target.closest('button[data-region]');
    if (b) pick(act, Number(b.dataset.region));
  });
  $('mapPicture').addEventListener('click', (e) => {
    const box = $('mapPicture').getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return;
    pick(act, nearestRegion((e.clientX - box.left) / box.width, (e.clientY - box.top) / box.height));
  });
  $('leaveMap').addEventListener('click', () => {
    if (confirm('Район не выбран. Закрыть карту? История закончится.')) act((e) => e.leaveMap());
  });
}

function label(r) {
  return `Регион ${r.region}, ${SIDES[r.owner].one}` +
    `${r.combo ? `, комбинация ${r.combo}` : ''}${r.allowed ? '' : ', выбрать нельзя'}`;
}

export function showMap(map, fresh) {
  shown = map;
  $('turns').textContent = map.turnsText;
  const counts = [0, 0, 0, 0];
  for (const r of map.regions) counts[r.owner] += 1;
  $('legend').replaceChildren(...SIDES.map((side, i) => {
    const li = document.createElement('li');
    li.className = `owner-${i}`;
    li.textContent = `${side.mark} ${side.name}: ${counts[i]}`;
    return li;
  }));
  // On the picture: the numbers in their owners' colours, not stops of their own.
  $('mapNumbers').replaceChildren(...map.regions.map((r) => {
    const n = document.createElement('span');
    const [x, y] = CENTRES[r.region] ?? [0, 0];
    n.className = `on-map owner-${r.owner}${r.allowed ? '' : ' refused'}`;
    n.style.left = `${x * 100}%`;
    n.style.top = `${y * 100}%`;
    n.textContent = `${SIDES[r.owner].mark}${r.region}`;
    return n;
  }));
  $('regions').replaceChildren(...map.regions.map((r) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.dataset.region = r.region;
    b.className = `region owner-${r.owner}`;
    if (!r.allowed) b.setAttribute('aria-disabled', 'true');
    b.setAttribute('aria-label', label(r));
    b.title = r.allowed ? `Захватить регион ${r.region}` : r.refusal;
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
