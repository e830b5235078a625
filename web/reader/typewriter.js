// SPDX-License-Identifier: MIT
// The story's typewriter: the text appears letter by letter (or word by word) until finished.
const DELAYS = { slow: 60, normal: 25, fast: 8, instant: 0 };

let running = null;

export function typeText(container, lines, { on, byWords, speed }) {
  finishTyping();
  const paragraphs = lines.map((line) => {
    const p = document.createElement('p');
    p.textContent = line;
    return p;
  });
  container.replaceChildren(...paragraphs);
  const delay = DELAYS[speed] ?? DELAYS.normal;
  if (!on || delay === 0) return;
  // The whole text is in the page at once for a screen reader; the eye sees it typed.
  const pieces = lines.map((line) => (byWords ? line.split(/(?<=\s)/) : [...line]));
  paragraphs.forEach((p) => { p.textContent = ''; p.setAttribute('aria-hidden', 'true'); });
  const whole = document.createElement('div');
  whole.className = 'visually-hidden';
  whole.textContent = lines.join('\n');
  container.append(whole);
  let line = 0;
  let piece = 0;
  const finish = () => {
    clearInterval(timer);
    paragraphs.forEach((p, i) => { p.textContent = lines[i]; p.removeAttribute('aria-hidden'); });
    whole.remove();
    container.classList.remove('typing');
    running = null;
  };
  const timer = setInterval(() => {
    while (line < lines.length && piece >= pieces[line].length) {
      line += 1;
      piece = 0;
    }
    if (line >= lines.length) {
      finish();
      return;
    }
    paragraphs[line].textContent += pieces[line][piece];
    piece += 1;
  }, delay);
  container.classList.add('typing');
  running = finish;
}

export function typing() {
  return running !== null;
}

// Space or Enter: the rest of the text at once.
export function finishTyping() {
  if (running) running();
}
