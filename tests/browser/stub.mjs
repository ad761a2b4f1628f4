// A page with the report's hooks, drawn from made-up numbers: it checks the
// pixel analysis itself, whatever mkmta-check writes. Two parameter panels
// and a diurnal panel whose sun curve can be moved by some hours.

const WIDTH = 600, HEIGHT = 160, LEFT = 40, RIGHT = 10, TOP = 10, BOTTOM = 20;
const plotWidth = WIDTH - LEFT - RIGHT, plotHeight = HEIGHT - TOP - BOTTOM;

// The points of values 0..1 spread evenly over the plot from 00:00 to
// 24:00 (or the file's length), the largest value at the top.
function points(values) {
  const step = plotWidth / (values.length - 1);
  return values.map((v, i) => `${(LEFT + i * step).toFixed(1)},${(TOP + (1 - v) * plotHeight).toFixed(1)}`);
}
const path = (values) => `M${points(values).join(' L')}`;

// A daily hump of the half hours: zero at night, peak 1 at `noon` hours,
// narrower for a larger `power` (so that curves peaking together still show).
function hump(noon, power) {
  return Array.from({ length: 49 }, (_, i) => {
    let h = i / 2 - noon;
    h = ((h + 36) % 24) - 12;  // hours from the peak, wrapped around the day
    return Math.abs(h) < 7 ? Math.cos((h / 7) * (Math.PI / 2)) ** power : 0;
  });
}

const axes = `<path d="M${LEFT},${TOP} V${HEIGHT - BOTTOM} H${WIDTH - RIGHT}" stroke="#444" fill="none"/>`;

function parameterPanel(title, mean) {
  const high = mean.map((v) => Math.min(1, v + 0.1)), low = mean.map((v) => Math.max(0, v - 0.1));
  const envelope = `M${[...points(high), ...points(low).reverse()].join(' L')} Z`;
  return `<section class="panel"><h2>${title}</h2>
<svg class="plot" xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${HEIGHT}" viewBox="0 0 ${WIDTH} ${HEIGHT}">
${axes}<path class="envelope" d="${envelope}" fill="#cccccc" stroke="none"/>
<path class="mean" d="${path(mean)}" stroke="#333333" stroke-width="1.5" fill="none"/>
</svg></section>`;
}

export function stubPage({ sunShiftHours = 0 } = {}) {
  const days = Array.from({ length: 120 }, (_, i) => 0.5 + 0.3 * Math.sin(i / 6));
  return `<!DOCTYPE html>
<html xmlns="http://www.w3.org/1999/xhtml" lang="en"><head><meta charset="utf-8"/>
<title>stub report</title>
<style>body { font-family: sans-serif; margin: 1em; } .panel { margin-bottom: 1em; }</style>
</head><body><h1>Stub report</h1>
${parameterPanel('EDCS_AC_AIR_TEMPERATURE', days)}
${parameterPanel('EDCS_AC_WIND_SPEED', days.map((v) => 1 - v))}
<section class="panel"><h2>EDCS_AC_RELATIVE_HUMIDITY</h2><p>Every value is missing.</p></section>
<section class="panel diurnal"><h2>RADIATION_SOLAR_GLOBAL by half hour</h2>
<svg class="plot diurnal" xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${HEIGHT}" viewBox="0 0 ${WIDTH} ${HEIGHT}">
${axes}<path class="radiation" d="${path(hump(12.5, 2))}" stroke="#0072B2" stroke-width="2.5" fill="none"/>
<path class="sun" d="${path(hump(12.5 + sunShiftHours, 1))}" stroke="#E69F00" stroke-width="2.5" fill="none"/>
</svg></section>
</body></html>
`;
}
