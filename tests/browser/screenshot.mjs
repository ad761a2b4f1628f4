// The README's picture of a report: mkmta-check's report of the Greensboro
// fixture, cut down to the header, the panels of air temperature and global
// radiation and the global radiation's daily cycle beside the sun's, at a
// width that a README shows without scaling much.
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

// Run from the top of the source tree, so that the page names the fixture
// as the README's command does.
const fixture = 'tests/fixtures/real/greensboro';
const page = join(mkdtempSync(join(tmpdir(), 'mkmta-screenshot-')), 'greensboro.html');
const run = spawnSync(resolve(checkBinary), [`${fixture}.mta`, '--met', `${fixture}.met`, '--report', page],
  { encoding: 'utf8', cwd: top });
if (run.status !== 0) {
  console.error(`mkmta-check exited with ${run.status ?? run.signal}:\n${run.stderr}`);
  process.exit(1);
}

// The panels shown: those whose heading starts with one of these, and the
// first diurnal panel; the others are taken out of the page.
const SHOWN = ['EDCS_AC_AIR_TEMPERATURE,', 'RADIATION_SOLAR_GLOBAL,'];
const WIDTH = 960;

const { chromium } = await import(pathToFileURL(join(here, 'node_modules', 'playwright-core', 'index.mjs')).href);
const browser = await chromium.launch({ executablePath: CHROMIUM });
try {
  const context = await browser.newContext({ viewport: { width: WIDTH, height: 800 }, deviceScaleFactor: 1 });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(page).href, { waitUntil: 'load' });
  await tab.evaluate((shown) => {
    const diurnal = document.querySelector('section.panel.diurnal');
    for (const panel of document.querySelectorAll('section.panel')) {
      const heading = panel.querySelector('h2, h3')?.textContent ?? '';
      if (panel !== diurnal && !shown.some((start) => heading.startsWith(start))) panel.remove();
    }
  }, SHOWN);
  const panels = tab.locator('section.panel');
  const box = await panels.last().boundingBox();
  const height = Math.ceil(box.y + box.height + 16);
  await tab.screenshot({ path: out, fullPage: true, clip: { x: 0, y: 0, width: WIDTH, height } });
  console.log(`${out}: ${await panels.count()} panels, ${WIDTH}x${height} px`);
} finally {
  await browser.close();
}
console.log(`${Math.round(statSync(out).size / 1024)} KB`);
