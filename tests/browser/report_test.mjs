// The HTML report as a person sees it: mkmta-check writes reports of the
// real fixtures and of a fixture with a seeded clock fault; each page must
// parse as HTML5 and as XML, load in headless Chromium (scripting off) with
// no error and no other request, and its screenshot must show data in every
// plot and the radiation's daily hump where the sun's is, or 8 hours from
// it when the declared clock is 8 hours wrong. Stub pages with the humps
// together and apart check the picture analysis itself.
//
// node report_test.mjs MKMTA_CHECK FIXTURES [OUTDIR]
// Exit 0: passed; 1: failed; 77: skipped (chromium, node_modules, xmllint or
// html5lib missing), unless MKMTA_REQUIRE_BROWSER=1, when missing tools fail.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, missingBrowserTools, openReport } from './browser.mjs';
import { diurnalPeaks, plotInk } from './pixels.mjs';
import { stubPage } from './stub.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [checkBinary, fixtures, outArgument] = process.argv.slice(2);
if (!checkBinary || !fixtures) {
  console.error('usage: node report_test.mjs MKMTA_CHECK FIXTURES [OUTDIR]');
  process.exit(1);
}
const out = outArgument ?? mkdtempSync(join(tmpdir(), 'mkmta-report-'));
mkdirSync(out, { recursive: true });

// How far apart the two humps' highest points may be from what is expected
// (sun minus radiation, in hours of the 24-hour axis): half-hour bins, an
// hour-ending stamp convention and the sun's travel within the bin all move
// a peak by well under an hour on honest data.
const TOLERANCE_HOURS = 1.5;
// A declared clock wrong by this much must show at least this far apart.
const APART_HOURS = 5;

const failures = [];
const fail = (message) => failures.push(message);

const missing = missingBrowserTools();
if (spawnSync('xmllint', ['--version']).error) missing.push('xmllint (Debian package libxml2-utils)');
if (spawnSync('/usr/bin/python3', ['-c', 'import html5lib']).status !== 0) {
  missing.push('html5lib for /usr/bin/python3 (Debian package python3-html5lib)');
}
if (missing.length > 0) {
  const required = process.env.MKMTA_REQUIRE_BROWSER === '1';
  console.log(`${required ? 'FAILED' : 'SKIPPED'}: missing ${missing.join('; ')}`);
  process.exit(required ? 1 : 77);
}

// The seeded fault: Greensboro's clock declared as GMT+3 instead of GMT-5.
// The met file keeps local standard time, so the sun is computed 8 hours
// later on the clock than it shines: solar noon at 79.95 W is 17:20 UTC,
// 12:20 on a GMT-5 clock, 20:20 on a GMT+3 one.
function seedClockFault(meta) {
  const original = 'GMT-LOCAL_TIME                                       -5.0   EDCS_UNITS_HOUR';
  const seeded = 'GMT-LOCAL_TIME                                        3.0   EDCS_UNITS_HOUR';
  const text = readFileSync(meta, 'latin1');
  if (!text.includes(original)) throw new Error(`${meta} has no line '${original}'`);
  const file = join(out, 'greensboro_clock.mta');
  writeFileSync(file, text.replace(original, seeded), 'latin1');
  return file;
}

const real = (name) => ({ meta: join(fixtures, 'real', `${name}.mta`), met: join(fixtures, 'real', `${name}.met`) });
// panels: at least one parameter panel per parameter the meta file assigns
// a column (Seattle: pressure, temperature, wind speed; Greensboro: the three
// shortwave columns, temperature, dew point, humidity, pressure, wind
// direction and speed, visibility). diurnal: Seattle has no radiation
// column, so none; Greensboro at least its global radiation's.
const cases = [
  { name: 'stub_together', html: stubPage({ sunShiftHours: 0 }), panels: 3, diurnal: 1, shiftHours: 0 },
  { name: 'stub_apart', html: stubPage({ sunShiftHours: 8 }), panels: 3, diurnal: 1, shiftHours: 8 },
  { name: 'seattle', ...real('seattle'), statuses: [0], panels: 3, diurnal: 0 },
  { name: 'greensboro', ...real('greensboro'), statuses: [0], panels: 10, diurnal: 1, shiftHours: 0 },
  // A clock this wrong may well be reported: 0 or 1, a report either way.
  { name: 'greensboro_clock', ...real('greensboro'), seed: seedClockFault, statuses: [0, 1],
    panels: 10, diurnal: 1, shiftHours: 8 },
];

// Writes each case's page: the stub as it is, the others by mkmta-check.
function writePage(c) {
  const page = join(out, `${c.name}.html`);
  if (c.html) {
    writeFileSync(page, c.html);
    return page;
  }
  const meta = c.seed ? c.seed(c.meta) : c.meta;
  const run = spawnSync(checkBinary, [meta, '--met', c.met, '--report', page], { encoding: 'utf8' });
  if (!c.statuses.includes(run.status)) {
    fail(`${c.name}: mkmta-check exited with ${run.status ?? run.signal}, not ${c.statuses.join(' or ')}\n${run.stderr}`);
    return null;
  }
  if (!existsSync(page)) {
    fail(`${c.name}: mkmta-check exited with ${run.status} and wrote no ${page}\n${run.stderr}`);
    return null;
  }
  return page;
}

// HTML5 (html5lib, strict) and XML well-formedness (xmllint), and no script.
function validate(c, page) {
  const xml = spawnSync('xmllint', ['--noout', page], { encoding: 'utf8' });
  if (xml.status !== 0) fail(`${c.name}: not well-formed XML:\n${xml.stderr}`);
  const html = spawnSync('/usr/bin/python3', [join(here, 'validate_html.py'), page], { encoding: 'utf8' });
  if (html.status !== 0) fail(`${c.name}: ${html.stderr.trim() || `html5lib exited with ${html.status}`}`);
  const text = readFileSync(page, 'utf8');
  if (!text.startsWith('<!DOCTYPE html>')) fail(`${c.name}: does not begin with <!DOCTYPE html>`);
  if (/<script/i.test(text)) fail(`${c.name}: has a script element`);
}

// The picture: data drawn in every plot, the humps where expected.
function judge(c, seen) {
  for (const problem of seen.problems) fail(`${c.name}: ${problem}`);
  console.log(`${c.name}: ${seen.panels} parameter panels, ${seen.plots.length} plots, ` +
    `${seen.diurnal.length} diurnal plots`);
  if (seen.panels < c.panels) fail(`${c.name}: ${seen.panels} parameter panels, not at least ${c.panels}`);
  if (seen.plots.length === 0) fail(`${c.name}: no parameter plot (section.panel svg.plot)`);
  if (c.diurnal === 0 ? seen.diurnal.length !== 0 : seen.diurnal.length < c.diurnal) {
    fail(`${c.name}: ${seen.diurnal.length} diurnal plots (section.panel.diurnal svg.plot.diurnal), ` +
      `expected ${c.diurnal === 0 ? 'none' : `at least ${c.diurnal}`}`);
  }

  for (const [i, box] of [...seen.plots, ...seen.diurnal].entries()) {
    const ink = plotInk(seen.image, seen.imageWithoutData, box);
    console.log(`  plot ${i + 1}: ${ink.box.width}x${ink.box.height} px, ${ink.ink} drawn, ${ink.dataInk} by the data`);
    for (const problem of ink.problems) fail(`${c.name}: plot ${i + 1}: ${problem}`);
  }
  // Where no diurnal plot is expected, one found has already failed.
  for (const [i, box] of c.diurnal === 0 ? [] : seen.diurnal.entries()) {
    const peaks = diurnalPeaks(seen.image, box);
    for (const problem of peaks.problems) fail(`${c.name}: diurnal ${i + 1}: ${problem}`);
    if (peaks.problems.length > 0) continue;
    const { radiation, sun, hoursPerPixel, shiftHours } = peaks;
    console.log(`  diurnal ${i + 1}: radiation peak x=${radiation.peakX}, sun peak x=${sun.peakX}, ` +
      `${hoursPerPixel.toFixed(4)} h/px: sun ${shiftHours.toFixed(2)} h after radiation (expected ${c.shiftHours})`);
    if (Math.abs(shiftHours - c.shiftHours) > TOLERANCE_HOURS) {
      fail(`${c.name}: diurnal ${i + 1}: sun peak ${shiftHours.toFixed(2)} h after the radiation's, ` +
        `not ${c.shiftHours} +- ${TOLERANCE_HOURS}`);
    }
    const apart = Math.abs(shiftHours) >= APART_HOURS;
    if (apart !== c.shiftHours >= APART_HOURS) {
      fail(`${c.name}: diurnal ${i + 1}: humps ${apart ? 'apart' : 'together'}, expected the other`);
    }
  }
}

const started = Date.now();
const pages = cases.map((c) => ({ c, page: writePage(c) })).filter((p) => p.page);
for (const { c, page } of pages) validate(c, page);

const { browser, context } = await launch();
try {
  const { decodePng } = await import('./png.mjs');
  for (const { c, page } of pages) {
    const seen = await openReport(context, page);
    writeFileSync(join(out, `${c.name}.png`), seen.screenshot);
    seen.image = decodePng(seen.screenshot);
    seen.imageWithoutData = decodePng(seen.withoutData);
    judge(c, seen);
  }
} finally {
  await browser.close();
}

console.log(`pages and screenshots in ${out}; ${((Date.now() - started) / 1000).toFixed(1)} s`);
if (failures.length > 0) {
  console.log(`FAILED:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('passed');
