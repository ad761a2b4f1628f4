// Opens pages in headless Chromium as a reader would, with scripting off,
// and hands back what happened: console errors, requests, screenshots and
// where the plots are.
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const CHROMIUM = process.env.MKMTA_CHROMIUM || '/usr/bin/chromium';
const here = dirname(fileURLToPath(import.meta.url));
const driver = join(here, 'node_modules', 'playwright-core', 'index.mjs');

// What is missing to open a page at all: [] when the browser can be used.
export function missingBrowserTools() {
  const missing = [];
  if (!existsSync(CHROMIUM)) missing.push(`${CHROMIUM} (Debian package chromium)`);
  if (!existsSync(driver)) missing.push(`${join(here, 'node_modules')} (run npm ci in ${here})`);
  return missing;
}

// Hides the data a plot draws, so that a second screenshot shows what the
// data itself adds: axes, grid and labels stay.
const HIDE_DATA = 'svg.plot path.mean, svg.plot path.envelope, svg.plot path.radiation, ' +
  'svg.plot path.sun { visibility: hidden !important; }';

export const LAPTOP_WIDTH = 1280;

export async function launch() {
  const { chromium } = await import(pathToFileURL(driver).href);
  const browser = await chromium.launch({ executablePath: CHROMIUM });
  // Scripting off: the page must be readable without it. The driver's own
  // look-ups (bounding boxes, screenshot styles) still work.
  const context = await browser.newContext({
    javaScriptEnabled: false,
    viewport: { width: LAPTOP_WIDTH, height: 800 },
    deviceScaleFactor: 1,
  });
  return { browser, context };
}

const boxesOf = async (page, selector) =>
  Promise.all((await page.locator(selector).all()).map((element) => element.boundingBox()));

// Loads the file and returns { problems, screenshot, withoutData, plots,
// diurnal, panels }. problems: console errors, page errors, failed requests
// and requests for anything but the file itself; plots and diurnal: the
// page boxes of the two kinds of svg; panels: how many parameter panels.
export async function openReport(context, file) {
  const page = await context.newPage();
  const url = pathToFileURL(file).href;
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) =>
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`));
  page.on('request', (request) => {
    if (request.url() !== url) problems.push(`request for another resource: ${request.url()}`);
  });
  const response = await page.goto(url, { waitUntil: 'load' });
  if (!response || !response.ok()) problems.push(`loading ${url} did not succeed`);
  const result = {
    problems,
    screenshot: await page.screenshot({ fullPage: true }),
    withoutData: await page.screenshot({ fullPage: true, style: HIDE_DATA }),
    plots: await boxesOf(page, 'section.panel svg.plot:not(.diurnal)'),
    diurnal: await boxesOf(page, 'section.panel.diurnal svg.plot.diurnal'),
    panels: await page.locator('section.panel:not(.diurnal)').count(),
  };
  await page.close();
  return result;
}
