// End-to-end test of what a visitor takes away from the page, and of the page on a phone's and a
// tablet's screen, in Debian's headless Chromium. "Download trace" is compared with the golden
// call logs (tests/data/NAME.calls, worked out from the fill's rules), also when asked for while a
// run sleeps, offline, and under a strict content security policy; "Download picture" is decoded
// here, with zlib, and compared with the pictures harness.mjs works out from the rules, also on a
// display of another colour space. At 320, 390, 768 and 1280 px wide, and at a device scale of 2:
// the page does not scroll sideways, the whole form is in view and drawn alike, button1 answers a
// tap anywhere in 24 by 24 CSS pixels around its centre, the drawing area stays in view while it
// fills and reads back the exact picture, and axe-core finds no violation (WCAG 2.2 AA included).
//
// usage: node tests/web/take_away_test.mjs SITE_DIR     (after npm ci in tests/web)
// Prints "ok - ..." for each scenario and "N passed, N failed" at the end. Exit status: 0 passed,
// 1 failed, 77 skipped (Chromium or the driver missing).
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {inflateSync} from 'node:zlib';

import {busy, check, chooseFile, clickButton, difference, expectAccessible, finish, openPage, rectangle, rectanglePicture, reloadOffline, runsEnded, scenario, setUp, sourceDir, spanLeft, triangle, waitRuns, whole, workerActive,} from './harness.mjs';
import {launch, runs, serve, waitPixel} from './site.mjs';

const {site, driver, server, browser} = await setUp();
const goldenDir = join(sourceDir, 'tests', 'data');

// A visitor's browser, its pages opened by openPage, which counts the runs in each.
const visitor = (options = {}) =>
    browser.newContext({viewport: {width: 1280, height: 800}, ...options});

const notice = (page) => page.textContent('#take-away-notice');

// How many downloads one page is asked for at most. What a browser saves of the downloads one
// page starts is the browser's choice (Debian's Chromium 156 drops the eleventh without a word),
// so a test that needs more takes a fresh page for each ten.
const downloadsPerPage = 10;
const downloadsAsked = new WeakMap();

// Presses a download button and resolves to what the browser saved: { name, bytes }.
async function download(page, button) {
  const asked = (downloadsAsked.get(page) ?? 0) + 1;
  check(
      asked <= downloadsPerPage,
      `the test asks one page for download ${asked}, more than ${downloadsPerPage}`);
  downloadsAsked.set(page, asked);
  const [saved] =
      await Promise.all([page.waitForEvent('download', {timeout: 120000}), page.click(button)]);
  return {name: saved.suggestedFilename(), bytes: readFileSync(await saved.path())};
}

// --- The pictures ------------------------------------------------------------------------------

// Decodes a PNG of 8-bit RGB or RGBA, not interlaced, the kinds a browser writes: { width,
// height, chunks, opaque, runs }, `runs` in the format of site.mjs's runs(), one line per run of
// equal pixels that are not white.
function decodePng(bytes) {
  check(
      bytes.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10])),
      'the picture is not a PNG');
  const chunks = [];
  const data = [];
  let header = null;
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    chunks.push(type);
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colour: body[9],
        interlace: body[12]
      };
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  check(
      header && header.depth === 8 && [2, 6].includes(header.colour) && header.interlace === 0,
      `a PNG of a kind this test does not read: ${JSON.stringify(header)}`);
  const channels = header.colour === 6 ? 4 : 3;
  const stride = header.width * channels;
  const raw = inflateSync(Buffer.concat(data));
  const pixels = Buffer.alloc(stride * header.height);
  const paeth = (a, b, c) => {
    const p = a + b - c;
    const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  };
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = y * stride;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[row + i - channels] : 0;
      const b = y > 0 ? pixels[row - stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[row - stride + i - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      check(predictor !== undefined, `row ${y} has filter ${filter}`);
      pixels[row + i] = (line[i] + predictor) & 0xff;
    }
  }
  let opaque = true;
  const lines = [];
  const colour = (y, x) => {
    const at = y * stride + x * channels;
    if (channels === 4 && pixels[at + 3] !== 255) opaque = false;
    return (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
  };
  for (let y = 0; y < header.height; ++y) {
    for (let x = 0; x < header.width;) {
      const c = colour(y, x);
      let end = x;
      while (end + 1 < header.width && colour(y, end + 1) === c) ++end;
      if (c !== 0xffffff) lines.push(`${y} ${x} ${end} ${c.toString(16).padStart(6, '0')}`);
      x = end + 1;
    }
  }
  return {
    width: header.width,
    height: header.height,
    chunks,
    opaque,
    runs: lines.join('\n') + (lines.length ? '\n' : '')
  };
}

// Two edges from the top of the area to its bottom, (0,392)-(0,0) and (600,392)-(600,0): each
// loses its bottom row, so rows 0 to 391 meet both, at 0 and 600, one span each, 392 spans in
// about four seconds; the outline lies on the spans' ends.
const tall = '0 392 0 0\n600 392 600 0\n';
const tallRows = (rows) => Array.from({length: rows}, (_, y) => `${y} 0 600 ff0000\n`).join('');

// The picture before any press: the drawing area in the form's colour, as the page's style gives
// it to the client area behind the canvas.
async function unpressedPicture(page) {
  const face = await page.evaluate(
      () => getComputedStyle(document.querySelector('.form > .client')).backgroundColor);
  const [r, g, b] = face.match(/\d+/g).map(Number);
  const hex = ((r << 16) | (g << 8) | b).toString(16).padStart(6, '0');
  return Array.from({length: 392}, (_, y) => `${y} 0 647 ${hex}\n`).join('');
}

// Downloads the picture and checks it is a PNG of 648 x 392 opaque pixels in sRGB or untagged,
// showing `expected`.
async function expectDownloadedPicture(page, expected, what) {
  const {name, bytes} = await download(page, '#download-picture');
  check(name === 'scanfill-picture.png', `${what}: the picture is saved as ${name}`);
  const png = decodePng(bytes);
  check(
      png.width === 648 && png.height === 392,
      `${what}: the picture is ${png.width} x ${png.height}`);
  check(png.opaque, `${what}: the picture is not opaque`);
  const profiles = png.chunks.filter((type) => ['iCCP', 'cHRM', 'gAMA'].includes(type));
  check(
      profiles.length === 0,
      `${what}: the PNG carries a colour space of its own (${profiles.join(', ')}), not sRGB`);
  check(png.runs === expected, `${what}: ${difference(expected, png.runs)}`);
  return png;
}

// --- The scenarios -----------------------------------------------------------------------------

const goldenCases = readdirSync(goldenDir)
                        .filter((file) => file.endsWith('.txt'))
                        .sort()
                        .map((file) => file.slice(0, -4));

await scenario(
    `"Download trace" gives, byte for byte, the golden call log of each of the ${
        goldenCases.length} data files, and of the example at load`,
    async () => {
      const context = await visitor();
      let page = await openPage(context, server.url);
      const example = await download(page, '#download-trace');
      check(example.name === 'scanfill-trace.txt', `the trace is saved as ${example.name}`);
      check(
          example.bytes.equals(readFileSync(join(goldenDir, 'triangle.calls'))),
          'the example\'s trace is not triangle.calls');
      check(
          (await notice(page)) ===
              `Handed scanfill-trace.txt, the trace of data.txt (${
                  example.bytes.length} bytes), to the browser to save.`,
          `the page says "${await notice(page)}"`);
      for (const name of goldenCases) {
        if (downloadsAsked.get(page) === downloadsPerPage) {
          await page.close();
          page = await openPage(context, server.url);
        }
        await chooseFile(page, `${name}.txt`, readFileSync(join(goldenDir, `${name}.txt`)));
        const {bytes} = await download(page, '#download-trace');
        const expected = readFileSync(join(goldenDir, `${name}.calls`));
        check(
            bytes.equals(expected),
            `${name}: ${difference(expected.toString('latin1'), bytes.toString('latin1'))}`);
      }
      await context.close();
    });

await scenario(
    'a trace asked for while a run sleeps is that of the bytes in place then, and the run goes on with its own to the exact picture, once',
    async () => {
      const context = await visitor();
      const page = await openPage(context, server.url);
      await chooseFile(page, 'tall.txt', tall);
      await clickButton(page);
      check(await waitPixel(page, 300, 20, 'ff0000', 10000), 'the run did not reach row 20');
      await chooseFile(page, 'triangle.txt', triangle);
      // Whatever the page's script does, it does while the program's stack is put aside: in a
      // sleep, or in the short turns the run gives the browser between them.
      const during = await page.evaluate(
          () => document.querySelector('.client > canvas').getAttribute('aria-busy'));
      const {bytes} = await download(page, '#download-trace');
      check(during === 'true', 'the run was over before the trace was asked for');
      const expected = readFileSync(join(goldenDir, 'triangle.calls'));
      check(
          bytes.equals(expected),
          `the trace: ${difference(expected.toString(), bytes.toString())}`);
      await waitRuns(page, 1);
      const picture = await runs(page);
      check(picture === tallRows(392), `the run: ${difference(tallRows(392), picture)}`);
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
      check(
          (await runsEnded(page)) === 1 && (await busy(page)) === 'false',
          'the trace started a run of its own');
      await context.close();
    });

await scenario(
    'a trace larger than the page makes is stopped there, nothing is downloaded and the page says so; one exactly as large is downloaded',
    async () => {
      const context = await visitor();
      const page = await openPage(context, server.url);
      const expected = readFileSync(join(goldenDir, 'triangle.calls'));
      // The page's most, lowered to the example's trace and to a byte less.
      await page.evaluate((most) => {
        TakeAway.mostTraceBytes = most;
        window.saved = 0;
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => (++window.saved, make(blob));
      }, expected.length - 1);
      await page.click('#download-trace');
      await page.waitForFunction(
          () => !document.getElementById('take-away-notice').textContent.startsWith('Making'), null,
          {timeout: 60000});
      const said = await notice(page);
      check(
          said ===
              `The trace of data.txt would pass ${
                  (expected.length - 1) /
                  1e6} MB, more than the page makes; nothing was downloaded.`,
          `the page says "${said}"`);
      check(
          (await page.evaluate(() => window.saved)) === 0,
          'a trace too large was handed to the browser to save');
      await page.evaluate((most) => {
        TakeAway.mostTraceBytes = most;
      }, expected.length);
      const {bytes} = await download(page, '#download-trace');
      check(bytes.equals(expected), 'the trace as large as the most is not triangle.calls');
      await context.close();
    });

await scenario(
    'a press of "Download trace" while a trace is being made begins again with the bytes in place then, and the first trace is dropped',
    async () => {
      const context = await visitor();
      const page = await openPage(context, server.url);
      // Every worker the page makes, and whether it was ended.
      await page.evaluate(() => {
        const Made = Worker;
        window.workers = [];
        window.Worker = function(url) {
          const worker = new Made(url);
          const entry = {ended: false};
          window.workers.push(entry);
          const terminate = worker.terminate.bind(worker);
          worker.terminate = () => {
            entry.ended = true;
            terminate();
          };
          return worker;
        };
      });
      // Two edges two billion rows tall: a trace that reaches the page's most only after millions
      // of spans, long after the second press.
      await chooseFile(page, 'endless.txt', '0 2000000000 0 0\n1 2000000000 1 0\n');
      await page.click('#download-trace');
      await chooseFile(page, 'triangle.txt', triangle);
      const {bytes} = await download(page, '#download-trace');
      const expected = readFileSync(join(goldenDir, 'triangle.calls'));
      check(
          bytes.equals(expected),
          `the trace: ${difference(expected.toString(), bytes.toString())}`);
      const workers = await page.evaluate(() => window.workers);
      check(
          workers.length === 2 && workers.every((worker) => worker.ended),
          `of the traces' workers, ${JSON.stringify(workers)}`);
      await context.close();
    });

await scenario(
    '"Download picture" gives the drawing area as a PNG of 648 x 392 pixels, exactly as the rules draw it, before a press, during a run and after it',
    async () => {
      const context = await visitor();
      const page = await openPage(context, server.url);
      await expectDownloadedPicture(page, await unpressedPicture(page), 'before any press');
      const said = await notice(page);
      check(
          said ===
              'Handed scanfill-picture.png, the drawing area (648 by 392 pixels), to the browser to save.',
          `the page says "${said}"`);

      await chooseFile(page, 'tall.txt', tall);
      await clickButton(page);
      check(await waitPixel(page, 300, 100, 'ff0000', 10000), 'the run did not reach row 100');
      const {bytes} = await download(page, '#download-picture');
      const partial = decodePng(bytes).runs;
      const rows = partial.split('\n').length - 1;
      check(
          partial === tallRows(rows),
          `during the run the picture is not the first spans alone: ${
              difference(tallRows(rows), partial)}`);
      check(rows >= 101 && rows < 392, `the picture during the run has ${rows} rows filled`);
      await waitRuns(page, 1);
      await expectDownloadedPicture(page, tallRows(392), 'after the run of tall.txt');

      for (const [name, text, expected] of [
               ['triangle.txt', triangle, whole], ['rectangle.txt', rectangle, rectanglePicture]]) {
        await chooseFile(page, name, text);
        const before = await runsEnded(page);
        await clickButton(page);
        await waitRuns(page, before + 1);
        await expectDownloadedPicture(page, expected, `after the run of ${name}`);
      }
      await context.close();
    });

await scenario(
    'on a display of a wider colour space (Display P3) the picture\'s pure red and white stay as they are',
    async () => {
      const wide = await launch(driver, ['--force-color-profile=display-p3-d65']);
      try {
        const context = await wide.newContext({viewport: {width: 1280, height: 800}});
        const page = await openPage(context, server.url);
        check(
            await page.evaluate(() => matchMedia('(color-gamut: p3)').matches),
            'the browser does not take its display for Display P3');
        await clickButton(page);
        await waitRuns(page, 1);
        await expectDownloadedPicture(page, whole, 'on Display P3');
        await context.close();
      } finally {
        await wide.close();
      }
    });

await scenario('after one visit both downloads work without the network', async () => {
  const host = await serve(site);
  const context = await visitor();
  try {
    const page = await openPage(context, host.url);
    // The first visit's page is the host's; the page is the kept build's from the next one on.
    await workerActive(page);
    await reloadOffline(page, host);
    const {bytes} = await download(page, '#download-trace');
    check(
        bytes.equals(readFileSync(join(goldenDir, 'triangle.calls'))),
        'the trace made offline is not triangle.calls');
    await clickButton(page);
    await waitRuns(page, 1);
    await expectDownloadedPicture(page, whole, 'offline');
  } finally {
    await context.close();
    await host.close();
  }
});

await scenario(
    'under a content security policy of the site\'s own scripts and WebAssembly alone, both downloads work and nothing is refused',
    async () => {
      const policy = 'default-src \'self\'; script-src \'self\' \'wasm-unsafe-eval\'';
      const host = await serve(site, 0, {}, {'Content-Security-Policy': policy});
      const context = await visitor();
      await context.addInitScript(() => {
        window.refused = [];
        document.addEventListener(
            'securitypolicyviolation',
            (event) => window.refused.push(`${event.violatedDirective} ${event.blockedURI}`));
      });
      try {
        const page = await openPage(context, host.url);
        const {bytes} = await download(page, '#download-trace');
        check(
            bytes.equals(readFileSync(join(goldenDir, 'triangle.calls'))),
            'the trace made under the policy is not triangle.calls');
        await clickButton(page);
        await waitRuns(page, 1);
        await expectDownloadedPicture(page, whole, 'under the policy');
        const refused = await page.evaluate(() => window.refused);
        check(refused.length === 0, `the policy refused ${refused.join('; ')}`);
      } finally {
        await context.close();
        await host.close();
      }
    });

// The form's controls, in CSS pixels of its client area at full size (window/form1.cpp).
const formLayout = {
  canvas: [16, 16, 648, 392],
  button: [672, 48, 104, 32],
  label: [16, 416, 808, 23]
};

const screens = [
  {what: 'a small phone, 320 x 568', width: 320, height: 568, phone: true},
  {what: 'a phone, 390 x 844', width: 390, height: 844, phone: true},
  {
    what: 'a phone at a device scale of 2, 390 x 844',
    width: 390,
    height: 844,
    phone: true,
    scale: 2
  },
  {what: 'a tablet, 768 x 1024', width: 768, height: 1024, phone: true},
  {what: 'a desktop, 1280 x 800', width: 1280, height: 800, phone: false},
];

for (const screen of screens) {
  await scenario(
      `on ${
          screen
              .what}: the page does not scroll sideways, the whole form is in view and drawn alike, button1 answers a tap anywhere 24 x 24 around its centre, the drawing area stays in view as it fills and reads back exactly, axe-core finds nothing`,
      async () => {
        const context = await visitor({
          viewport: {width: screen.width, height: screen.height},
          deviceScaleFactor: screen.scale || 1,
          isMobile: screen.phone,
          hasTouch: screen.phone,
        });
        const page = await openPage(context, server.url);
        // Where everything is, in CSS pixels of the viewport.
        const geometry = () => page.evaluate(() => {
          const box = (selector) => {
            const r = document.querySelector(selector).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height];
          };
          return {
            scrollWidth: document.documentElement.scrollWidth,
            clientWidth: document.documentElement.clientWidth,
            scrollX,
            scrollY,
            innerHeight,
            form: box('.form'),
            client: box('.form > .client'),
            canvas: box('.client > canvas'),
            button: box('.client > button'),
            label: box('.client > .label'),
            downloads: [box('#download-trace'), box('#download-picture')],
            pixels: [
              document.querySelector('.client > canvas').width,
              document.querySelector('.client > canvas').height
            ],
            rendering: getComputedStyle(document.querySelector('.client > canvas')).imageRendering,
          };
        });
        const inView = (at, [left, top, width, height]) => left >= 0 && top >= 0 &&
            left + width <= at.clientWidth + 0.01 && top + height <= at.innerHeight + 0.01;

        const at = await geometry();
        check(
            at.scrollWidth <= at.clientWidth,
            `the page is ${at.scrollWidth} px wide in ${at.clientWidth}`);
        check(inView(at, at.form), `the form lies at ${at.form.join(', ')}, not in view`);
        // One scale for the whole form: each control where the program puts it, relative to the
        // client area, at the scale of the form's width (842 px at full size).
        const scale = at.form[2] / 842;
        check(
            scale <= 1 && (scale === 1 || at.form[2] >= at.clientWidth - 50),
            `the form is drawn at ${scale}`);
        for (const [control, [x, y, width, height]] of Object.entries(formLayout)) {
          const [left, top, w, h] = at[control];
          const shown =
              [(left - at.client[0]) / scale, (top - at.client[1]) / scale, w / scale, h / scale];
          check(
              shown.every((value, i) => Math.abs(value - [x, y, width, height][i]) < 0.5),
              `${control} lies at ${
                  shown.map((value) => value.toFixed(2)).join(', ')} of the form, not ${
                      [x, y, width, height].join(', ')}`);
        }
        check(
            at.pixels.join('x') === '648x392' && at.rendering === 'pixelated',
            `the canvas has ${at.pixels.join('x')} pixels, shown ${at.rendering}`);
        for (const [, , width, height] of at.downloads) {
          check(width >= 24 && height >= 24, `a download button is ${width} x ${height}`);
        }
        await expectAccessible(page, 'at load');

        // The centre of button1 and the corners of the 24 x 24 square around it, half a pixel in.
        const centre = [at.button[0] + at.button[2] / 2, at.button[1] + at.button[3] / 2];
        const points = [[0, 0], [-11.5, -11.5], [11.5, -11.5], [-11.5, 11.5], [11.5, 11.5]].map(
            ([dx, dy]) => [centre[0] + dx, centre[1] + dy]);
        const hits = await page.evaluate(
            (points) => points.map(
                ([x, y]) =>
                    document.elementFromPoint(x, y) === document.querySelector('.client > button')),
            points);
        check(
            hits.every(Boolean),
            `button1 is not under ${
                points.filter((_, i) => !hits[i]).map((p) => p.join(', ')).join('; ')}`);

        // A tap (a click on a desktop) on the last corner presses button1.
        const [x, y] = points[4];
        if (screen.phone)
          await page.touchscreen.tap(x, y);
        else
          await page.mouse.click(x, y);
        check(
            await waitPixel(page, spanLeft(100), 100, 'ff0000', 10000),
            'the tap did not start a run that reached row 100');
        const during = await geometry();
        check(
            during.scrollX === at.scrollX && during.scrollY === at.scrollY,
            `the tap scrolled the page from ${at.scrollX}, ${at.scrollY} to ${during.scrollX}, ${
                during.scrollY}`);
        check(
            inView(during, during.canvas),
            `during the run the drawing area lies at ${during.canvas.join(', ')}, not in view`);
        await waitRuns(page, 1);
        const picture = await runs(page);
        check(picture === whole, `after the run: ${difference(whole, picture)}`);
        await expectAccessible(page, 'after a run');
        await context.close();
      });
}

await scenario(
    'when the width changes, as when a tablet is turned, the form is fitted again: drawn smaller, at full size, smaller again',
    async () => {
      const context = await visitor({viewport: {width: 768, height: 1024}});
      const page = await openPage(context, server.url);
      // The form's width as drawn, once it is the width there is for it (842 px at most).
      const fitted = (width) => page.waitForFunction((width) => {
        const main = document.querySelector('main');
        const drawn = document.querySelector('.form').getBoundingClientRect().width;
        return Math.abs(drawn - Math.min(842, main.clientWidth)) < 0.01 &&
            document.documentElement.scrollWidth <= document.documentElement.clientWidth &&
            innerWidth === width;
      }, width, {timeout: 10000});
      for (const [width, height] of [[768, 1024], [1024, 768], [390, 844], [1280, 800]]) {
        await page.setViewportSize({width, height});
        await fitted(width);
      }
      await clickButton(page);
      await waitRuns(page, 1);
      const picture = await runs(page);
      check(picture === whole, `after the turns: ${difference(whole, picture)}`);
      await context.close();
    });

await finish({browser, server});
