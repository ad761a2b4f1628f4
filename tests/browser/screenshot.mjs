// The README's picture of a report: mkmta-check's report of the Greensboro
// fixture, the top of the page (header, the first two parameter panels) and
// the first diurnal panel moved up under them, at a width that a README shows
// without scaling much.
//
// node tests/browser/screenshot.mjs MKMTA_CHECK [OUT.png]   (default docs/report.png)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { CHROMIUM, missingBrowserTools } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const top = resolve(here, '..', '..');
const [checkBinary, outArgument] = process.argv.slice(2);
if (!checkBinary) {
  console.error('usage: node tests/browser/screenshot.mjs MKMTA_CHECK [OUT.png]');
  process.exit(1);
}
const out = resolve(outArgument ?? join(top, 'docs', 'report.png'));
const missing = missingBrowserTools();
if (missing.length > 0) {
  console.error(`missing ${missing.join('; ')}: run tests/browser/install`);
  process.exit(1);
}

const fixture = join(top, 'tests', 'fixtures', 'real', 'greensboro');
const page = join(mkdtempSync(join(tmpdir(), 'mkmta-screenshot-')), 'greensboro.html');
const run = spawnSync(checkBinary, [`${fixture}.mta`, '--met', `${fixture}.met`, '--report', page],
  { encoding: 'utf8' });
if (run.status !== 0) {
  console.error(`mkmta-check exited with ${run.status ?? run.signal}:\n${run.stderr}`);
  process.exit(1);
}

// Parameter panels after the second are left out of the picture, so that the
// first diurnal panel comes up under the two first ones.
const SHORTEN = `section.panel:not(.diurnal) ~ section.panel:not(.diurnal) ~ section.panel:not(.diurnal)
  { display: none !important; }`;
const WIDTH = 960;

const { chromium } = await import(pathToFileURL(join(here, 'node_modules', 'playwright-core', 'index.mjs')).href);
const browser = await chromium.launch({ executablePath: CHROMIUM });
try {
  const context = await browser.newContext({ viewport: { width: WIDTH, height: 800 }, deviceScaleFactor: 1 });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(page).href, { waitUntil: 'load' });
  await tab.addStyleTag({ content: SHORTEN });
  const last = tab.locator('section.panel.diurnal').first();
  const box = (await last.count()) > 0 ? await last.boundingBox()
    : await tab.locator('section.panel').nth(1).boundingBox();
  const height = Math.ceil(box.y + box.height + 16);
  await tab.screenshot({ path: out, clip: { x: 0, y: 0, width: WIDTH, height } });
} finally {
  await browser.close();
}
console.log(`${out}: ${Math.round(statSync(out).size / 1024)} KB`);
