// SPDX-License-Identifier: MIT
// Cold start of the web reader in this machine's headless Chromium: from the navigation to the
// published story's first page shown, each run in a fresh browser context (no cache, no saved
// progress). Prints one JSON line with the runs and their median in milliseconds.
//   node web/tests/figures.mjs SITE [runs]
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './static-server.mjs';

const site = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] ?? 7);
const server = await serve(site);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(server.url);
    // The page marks the moment its first page is on the screen.
    await page.waitForFunction(() => performance.getEntriesByName('first-page').length > 0);
    times.push(await page.evaluate(() => performance.getEntriesByName('first-page')[0].startTime));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const sorted = [...times].sort((a, b) => a - b);
console.log(JSON.stringify({
  first_page_ms: Math.round(sorted[Math.floor(sorted.length / 2)]),
  runs_ms: times.map(Math.round),
}));
