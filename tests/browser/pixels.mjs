// What the test reads from a screenshot: how much is drawn in a box, and
// where a curve of one colour reaches its highest point.
import { pixelAt } from './png.mjs';

// A box from the page in whole screenshot pixels, clipped to the image.
export function pixelBox(image, box) {
  const left = Math.max(0, Math.round(box.x));
  const top = Math.max(0, Math.round(box.y));
  const right = Math.min(image.width, Math.round(box.x + box.width));
  const bottom = Math.min(image.height, Math.round(box.y + box.height));
  return { left, top, right, bottom, width: right - left, height: bottom - top };
}

const differ = (p, q, tolerance) =>
  Math.abs(p[0] - q[0]) > tolerance || Math.abs(p[1] - q[1]) > tolerance || Math.abs(p[2] - q[2]) > tolerance;

// Pixels of the box unlike its most common colour (the background).
export function inkPixels(image, box) {
  const counts = new Map();
  for (let y = box.top; y < box.bottom; y++) {
    for (let x = box.left; x < box.right; x++) {
      const key = pixelAt(image, x, y).join(',');
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
  }
  const [backgroundKey] = [...counts].sort((p, q) => q[1] - p[1])[0] ?? ['255,255,255'];
  const background = backgroundKey.split(',').map(Number);
  let ink = 0;
  for (let y = box.top; y < box.bottom; y++) {
    for (let x = box.left; x < box.right; x++) ink += differ(pixelAt(image, x, y), background, 24);
  }
  return ink;
}

// Pixels of the box that differ between two screenshots of the same page,
// one of them taken with the data paths hidden: the ink the data draws.
export function changedPixels(image, other, box) {
  let changed = 0;
  for (let y = box.top; y < box.bottom; y++) {
    for (let x = box.left; x < box.right; x++) {
      changed += differ(pixelAt(image, x, y), pixelAt(other, x, y), 24);
    }
  }
  return changed;
}

export const hexColour = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// A pixel counts as the curve's when it is within `tolerance` (Euclidean,
// in RGB) of the stroke colour: the core of a 2.5 px stroke is always close,
// lighter anti-aliased edges are let through up to the tolerance.
function near(p, colour, tolerance) {
  const d0 = p[0] - colour[0], d1 = p[1] - colour[1], d2 = p[2] - colour[2];
  return d0 * d0 + d1 * d1 + d2 * d2 <= tolerance * tolerance;
}

// The curve of one colour in the box: for each pixel column its topmost
// pixel of that colour; the curve's highest point is the column with the
// smallest such y (the middle of the columns within a pixel of it, so a
// flat top gives its centre). Returns columns drawn, their first and last x,
// and the peak's x and y, all in screenshot pixels.
export function curvePeak(image, box, colour, tolerance = 60) {
  const tops = [];
  for (let x = box.left; x < box.right; x++) {
    for (let y = box.top; y < box.bottom; y++) {
      if (near(pixelAt(image, x, y), colour, tolerance)) {
        tops.push({ x, y });
        break;
      }
    }
  }
  if (tops.length === 0) return { columns: 0 };
  const peakY = Math.min(...tops.map((t) => t.y));
  const top = tops.filter((t) => t.y <= peakY + 1).map((t) => t.x);
  return {
    columns: tops.length,
    firstX: tops[0].x,
    lastX: tops[tops.length - 1].x,
    peakX: (Math.min(...top) + Math.max(...top)) / 2,
    peakY,
  };
}

// Thresholds of a plot that is not blank: drawn pixels (axes, labels, data)
// at least 2% of its area, and the data paths alone (seen by hiding them)
// at least a quarter of its width: a mean line across a quarter of the plot.
const MIN_INK_FRACTION = 0.02;
const MIN_DATA_INK_PER_WIDTH = 0.25;

export function plotInk(image, imageWithoutData, pageBox) {
  const box = pixelBox(image, pageBox);
  const ink = inkPixels(image, box);
  const dataInk = changedPixels(image, imageWithoutData, box);
  const problems = [];
  if (box.width <= 0 || box.height <= 0) problems.push('has no size on the page');
  else if (ink < MIN_INK_FRACTION * box.width * box.height) problems.push(`blank: ${ink} pixels drawn`);
  else if (dataInk < MIN_DATA_INK_PER_WIDTH * box.width) problems.push(`no data drawn: ${dataInk} pixels`);
  return { box, ink, dataInk, problems };
}

export const RADIATION = hexColour('#0072B2');
export const SUN = hexColour('#E69F00');
// Each curve shows at least its daytime hump: drawn in this share of the
// columns. Not more: at night both curves lie on zero, and the one drawn
// last hides the other there.
const MIN_CURVE_COLUMNS = 0.1;

// The two curves of a diurnal plot and how many hours the sun's highest
// point lies after the radiation's, on a circular 24-hour axis. The axis
// runs from the leftmost to the rightmost column either curve reaches
// (both are drawn over the whole day, zero at night), taken as 24 hours:
// points at the half hours' starts span 23.5, an error of 2%.
export function diurnalPeaks(image, pageBox) {
  const box = pixelBox(image, pageBox);
  const radiation = curvePeak(image, box, RADIATION);
  const sun = curvePeak(image, box, SUN);
  const problems = [];
  for (const [name, curve] of [['radiation (#0072B2)', radiation], ['sun (#E69F00)', sun]]) {
    if (curve.columns < MIN_CURVE_COLUMNS * box.width) {
      problems.push(`the ${name} curve is drawn in ${curve.columns} of ${box.width} pixel columns`);
    }
  }
  if (problems.length > 0) return { problems };
  const axisPixels = Math.max(radiation.lastX, sun.lastX) - Math.min(radiation.firstX, sun.firstX);
  const hoursPerPixel = 24 / axisPixels;
  const hours = (sun.peakX - radiation.peakX) * hoursPerPixel;
  const shiftHours = ((hours % 24) + 36) % 24 - 12;  // into [-12, 12)
  return { radiation, sun, hoursPerPixel, shiftHours, problems };
}
