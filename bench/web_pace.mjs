// Measures the web page in Debian's headless Chromium, the browser already running, the site
// served from this machine:
//   pace: the time of one fill of the example triangle (149 spans, so 149 pauses of 10 ms) from
//         the press (the click event's time) to the outline in the canvas, against 149 x 10 ms,
//         with the close-up following the run at its default zoom, and in turn with it hidden;
//         and whether any span reached the canvas earlier than k x 10 ms after the first span
//         (k its index), which would make the fill faster than its pause;
//   turns: the longest the page went without handling its events during a run, as seen by a
//         task posted to it every 5 ms;
//   start-up: from navigation to a press (made the moment the button exists) clearing the area,
//             against the same for a control page holding only a canvas and a button that clears
//             it, served by the same server, the two taken in turn; and, where the build has made
//             it (<build>/floor), the same for the least program started as the site starts its
//             own (bench/web_floor.cpp), on an empty page and in the site's page, taken in turn
//             with the other two: what starting any program costs before it does anything;
//   weight: what a visit downloads to start the page, as served without compression and each file
//           compressed with gzip -9 on its own, summed: every file of the site but the page's
//           worker program, check.js and check.wasm, which the page fetches only when a check,
//           a trace or a replay is asked for (the service worker keeps it once the page has
//           started); that program and the whole site on lines of their own, with no target.
// When a picture reaches the canvas is observed at the canvas's own interface (putImageData
// and fillRect), from a script the page gets before its own; the program is not changed.
// Prints a Markdown table for docs/PERFORMANCE.md.
//
// usage: node bench/web_pace.mjs SITE_DIR [RUNS]     (RUNS: 7; after npm ci in tests/web)
import {existsSync, readdirSync, readFileSync} from 'node:fs';
import {cpus} from 'node:os';
import {dirname, join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {benchmarkStart, launch, median, serve} from '../tests/web/site.mjs';

const {site, driver} = await benchmarkStart('node bench/web_pace.mjs SITE_DIR [RUNS]');
const runs = Number(process.argv[3] || 7);

// Records, in the page's time (milliseconds since navigation began), every paint of a canvas
// with its place and size, and every press of a button. The program paints a canvas by filling
// rows of one colour (fillRect) and copying the others (putImageData), all of one paint in one
// task of the page; so the calls of one task make one paint, its time that of its last call.
function observe() {
  window.scanfillPuts = [];
  window.scanfillPresses = [];
  let paint = null;
  const record = (x, y, width, height, red) => {
    const time = performance.now();
    if (!paint) {
      paint = {time, left: x, top: y, right: x + width, bottom: y + height, red: false};
      window.scanfillPuts.push(paint);
      queueMicrotask(() => {
        paint = null;
      });
    }
    paint.time = time;
    paint.left = Math.min(paint.left, x);
    paint.top = Math.min(paint.top, y);
    paint.right = Math.max(paint.right, x + width);
    paint.bottom = Math.max(paint.bottom, y + height);
    paint.x = paint.left;
    paint.y = paint.top;
    paint.width = paint.right - paint.left;
    paint.height = paint.bottom - paint.top;
    paint.red = paint.red || red;
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, x, y) {
    put.apply(this, arguments);
    // The drawing area's canvas alone: the close-up copies pictures into canvases of its own.
    if (!this.canvas.parentElement || !this.canvas.parentElement.classList.contains('client'))
      return;
    // Whether the copy holds any red, looked at after the time is taken.
    let red = image.height === 1;
    for (let i = 0; !red && i < image.data.length; i += 4) {
      red = image.data[i] === 255 && image.data[i + 1] === 0 && image.data[i + 2] === 0;
    }
    record(x, y, image.width, image.height, red);
  };
  const fill = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function(x, y, width, height) {
    fill.apply(this, arguments);
    if (this.canvas.parentElement && this.canvas.parentElement.classList.contains('client')) {
      record(x, y, width, height, this.fillStyle === '#ff0000');
    }
  };
  document.addEventListener('click', (event) => {
    if (event.target.tagName === 'BUTTON') window.scanfillPresses.push(event.timeStamp);
  }, true);
  // Presses the button the moment the program has made it, when the page is opened with
  // #press.
  if (location.hash === '#press') {
    new MutationObserver((changes, observer) => {
      const button = document.querySelector('.client > button');
      if (button && button.isConnected) {
        observer.disconnect();
        button.click();
      }
    }).observe(document, {childList: true, subtree: true});
  }
}

const row = (title, values, digits, target) =>
    `| ${title} | ${median(values).toFixed(digits)} | ${Math.min(...values).toFixed(digits)} | ` +
    `${Math.max(...values).toFixed(digits)} | ${target} |`;

// The control page: a canvas the size of the drawing area and a button that clears it, as
// quickly as a page can.
const control = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Control</title>
<script>
document.addEventListener('click', () => {
  const context = document.querySelector('canvas').getContext('2d');
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, 648, 392);
});
</script></head>
<body><div class="client"><canvas width="648" height="392"></canvas><button>button1</button></div>
</body></html>`;

// The least program, beside the site: on an empty page, and in the site's own page in place of
// the site's program.
const floor = join(dirname(site), 'floor');
const pages = {
  '/control.html': control
};
if (existsSync(join(floor, 'floor.wasm'))) {
  pages['/floor.js'] = readFileSync(join(floor, 'floor.js'));
  pages['/floor.wasm'] = readFileSync(join(floor, 'floor.wasm'));
  pages['/floor-empty.html'] = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Least program</title></head>
<body><script async src="floor.js"></script></body></html>`;
  pages['/floor-page.html'] = readFileSync(join(site, 'index.html'), 'utf8')
                                  .replaceAll('scanfill.js', 'floor.js')
                                  .replaceAll('scanfill.wasm', 'floor.wasm');
}
const server = await serve(site, 0, pages);
const browser = await launch(driver);
const context = await browser.newContext({viewport: {width: 1280, height: 800}});
await context.addInitScript(observe);

// Pace: runs one after the other in one page, in turn with the close-up following the run at its
// default zoom (the page as it opens) and with the close-up hidden, which then draws nothing.
const page = await context.newPage();
await page.goto(server.url);
await page.waitForSelector('.client > button');
const pace = [];
const ratios = [];
const hiddenPace = [];
let early = 0;
let slowestTurn = [];
let notFollowing = 0;
for (let i = 0; i < 2 * runs; ++i) {
  // Hidden first in even rounds, following first in odd ones.
  const hidden = (i % 2 === 0) === (Math.floor(i / 2) % 2 === 0);
  await page.evaluate((hidden) => {
    document.getElementById('closeup').hidden = hidden;
  }, hidden);
  await page.waitForFunction((hidden) => CloseUp.visible !== hidden, hidden);
  await page.evaluate(() => {
    window.scanfillPuts = [];
    window.scanfillPresses = [];
  });
  // A task every 5 ms during the run, to see how long the page goes without its turn.
  await page.evaluate(() => {
    window.scanfillGaps = [];
    let last = performance.now();
    window.scanfillTicker = setInterval(() => {
      const now = performance.now();
      window.scanfillGaps.push(now - last);
      last = now;
    }, 5);
  });
  await page.click('.client > button');
  await page.waitForFunction(() => {
    const canvas = document.querySelector('.client > canvas');
    const [r, g, b] = canvas.getContext('2d').getImageData(150, 50, 1, 1).data;
    return r === 255 && g === 0 && b === 0;
  }, null, {timeout: 10000, polling: 50});
  const {puts, presses, gaps} = await page.evaluate(() => {
    clearInterval(window.scanfillTicker);
    return {puts: window.scanfillPuts, presses: window.scanfillPresses, gaps: window.scanfillGaps};
  });
  // The run's clear and its first span may reach the canvas in one copy or in two; each span
  // after the first is a copy one row high; the last copy holds the outline.
  const first = puts.findIndex((put) => put.red);
  const spans = puts.slice(first, -1);
  if (spans.length !== 149) throw new Error(`a run made ${spans.length} copies for 149 spans`);
  console.error(`# press to clear ${(puts[0].time - presses[0]).toFixed(1)} ms, to first span ${
      (spans[0].time - presses[0]).toFixed(1)} ms`);
  spans.forEach((span, k) => {
    if (span.time - spans[0].time < k * 10) ++early;
  });
  const took = puts[puts.length - 1].time - presses[0];
  if (!hidden && !(await page.evaluate(() => CloseUp.visible && CloseUp.zoom === 8)))
    ++notFollowing;
  await page.waitForTimeout(200);
  if (hidden) {
    hiddenPace.push(took);
    continue;
  }
  pace.push(took);
  ratios.push(took / 1490);
  slowestTurn.push(Math.max(...gaps));
}
if (notFollowing) throw new Error(`the close-up was not following ${notFollowing} runs`);
const followingRatio = median(pace) / median(hiddenPace);
await page.close();

// Start-up: a fresh page each time, pressed the moment its button exists; the site and the
// control page in turn.
const startUp = async (url) => {
  const fresh = await context.newPage();
  await fresh.goto(url + '#press');
  await fresh.waitForFunction(
      () => window.scanfillPuts.some((put) => put.width === 648 && put.height === 392) &&
          window.scanfillPresses.length > 0,
      null, {timeout: 10000});
  const took = await fresh.evaluate(() => {
    const pressed = window.scanfillPresses[0];
    return window.scanfillPuts
        .find((put) => put.width === 648 && put.height === 392 && put.time >= pressed)
        .time;
  });
  await fresh.close();
  return took;
};
const startup = [];
const controlStartup = [];
const floorEmpty = [];
const floorPage = [];
for (let i = 0; i < runs; ++i) {
  startup.push(await startUp(server.url));
  controlStartup.push(await startUp(server.url + 'control.html'));
  if (pages['/floor.wasm']) {
    floorEmpty.push(await startUp(server.url + 'floor-empty.html'));
    floorPage.push(await startUp(server.url + 'floor-page.html'));
  }
}
const startupRatio = median(startup) / median(controlStartup);
const version = browser.version();
await browser.close();
await server.close();

const files = readdirSync(site).sort();
const workerProgram = new Set(['check.js', 'check.wasm']);
const sizes = files.map((file) => {
  const bytes = readFileSync(join(site, file));
  return {file, raw: bytes.length, gzipped: gzipSync(bytes, {level: 9}).length};
});
const sum = (which, key) => which.reduce((total, size) => total + size[key], 0);
const start = sizes.filter((size) => !workerProgram.has(size.file));
const worker = sizes.filter((size) => workerProgram.has(size.file));
const raw = sum(start, 'raw');
const gzipped = sum(start, 'gzipped');
const kilobytes = (bytes) => (bytes / 1000).toFixed(1);

console.log(`Measured ${new Date().toISOString().slice(0, 10)} on ${cpus()[0].model}, ${
    cpus().length} cores, Chromium ${version} headless.`);
console.log('');
console.log(`| Measure (bench/web_pace.mjs, ${runs} runs) | Median | Min | Max | Target |`);
console.log('|---|---|---|---|---|');
console.log(
    row('Run on the triangle, press to outline in the canvas (149 spans), ms', pace, 1, '—'));
console.log(row('Same, against 149 x 10 ms', ratios, 4, '≤ 1.02'));
console.log(row('Same run, the close-up hidden, ms', hiddenPace, 1, '—'));
console.log(`| The close-up following against hidden, medians | ${
    followingRatio.toFixed(4)} | — | — | ≤ 1.02 |`);
console.log(`| Spans in the canvas earlier than k x 10 ms after the first (all runs) | ${
    early} | — | — | 0 |`);
console.log(row('Longest the page went without its turn during a run, ms', slowestTurn, 1, '—'));
console.log(row('Start-up: navigation to a press clearing the area, ms', startup, 1, '—'));
console.log(
    row('Same for the control page (a canvas and a button that clears it), ms', controlStartup, 1,
        '—'));
if (floorEmpty.length) {
  console.log(row('Same for the least program on an empty page, ms', floorEmpty, 1, '—'));
  console.log(row('Same for the least program in the site\'s page, ms', floorPage, 1, '—'));
}
console.log(`| Start-up against the control page's, medians | ${
    startupRatio.toFixed(2)} | — | — | ≤ 1.5 |`);
if (floorEmpty.length) {
  const against = (values) => (median(values) / median(controlStartup)).toFixed(2);
  console.log(`| The least program's against the control page's: empty page, site's page | ${
      against(floorEmpty)}, ${against(floorPage)} | — | — | — |`);
}
console.log(`| What a visit downloads to start the page, as served without compression, KB | ${
    kilobytes(raw)} | — | — | ≤ 240 KB |`);
console.log(`| Same, each file with gzip -9, KB | ${kilobytes(gzipped)} | — | — | ≤ 80 KB |`);
console.log(`| The page's worker program (check.js, check.wasm), KB; with gzip -9 | ${
    kilobytes(sum(worker, 'raw'))}; ${kilobytes(sum(worker, 'gzipped'))} | — | — | — |`);
console.log(`| The whole site, KB; with gzip -9 | ${kilobytes(sum(sizes, 'raw'))}; ${
    kilobytes(sum(sizes, 'gzipped'))} | — | — | — |`);
console.log('');
console.log('| File | Bytes | gzip -9 | To start |');
console.log('|---|---|---|---|');
for (const size of sizes) {
  console.log(`| ${size.file} | ${size.raw} | ${size.gzipped} | ${
      workerProgram.has(size.file) ? 'no' : 'yes'} |`);
}
const missed = median(ratios) > 1.02 || followingRatio > 1.02 || early > 0 || startupRatio > 1.5 ||
    raw > 240000 || gzipped > 80000;
process.exit(missed ? 1 : 0);
