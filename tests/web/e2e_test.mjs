// End-to-end test of the web page in Debian's headless Chromium: the built site served from
// this machine, the real page loaded, its button pressed with the mouse and the keyboard, files
// chosen, and the drawing area's canvas read back while the fill runs and after it. The
// scenarios are the desktop end-to-end test's (tests/e2e/e2e_test.sh) where they apply, with the
// same expected pictures, worked out by tests/e2e/triangle.sh from the fill's rules.
//
// usage: node tests/web/e2e_test.mjs SITE_DIR     (after npm ci in tests/web)
// Prints "ok - ..." for each check and "N passed, N failed" at the end. Exit status: 0 passed,
// 1 failed, 77 skipped (Chromium or the driver missing).
import {busy, check, chooseFile, clickButton, difference, finish, firstSpans, holdRun, labelLine, openPage as openPageIn, partialRows, press, rectangle, rectanglePicture, releaseRun, runHeld, runsEnded, scenario, setUp, sleep, spanLeft, stderrLines, triangle, waitRuns, whole,} from './harness.mjs';
import {pixel, runs, waitPixel} from './site.mjs';

const {server, browser} = await setUp();

// How soon a page answers the driver: a script evaluated in it comes back within this many
// milliseconds, the driver's own round trip included. The page gives the browser its turn every
// few milliseconds during a run, and answers in a few milliseconds on a quiet machine, but a
// busy one has taken a hundred; a page that kept the browser from its turn would not answer
// until the run or the long work ended, which each answer's own report of the busy area shows.
const kAnswer = 1000;

// Scripts evaluated in `page` one after another while its drawing area is busy, `count` of
// them, and more until the page has scrolled if `scrolls`: resolves to how many came back while
// it was busy, the slowest of those in ms, and whether the page had scrolled by one of them.
async function answersDuringTheRun(page, count, scrolls = false) {
  let answered = 0;
  let slowest = 0;
  let scrolled = false;
  while (answered < count || (scrolls && !scrolled)) {
    const start = performance.now();
    const state = await page.evaluate(
        () => ({
          busy: document.querySelector('.client > canvas').getAttribute('aria-busy'),
          scrolled: window.scrollY > 0,
        }));
    if (state.busy !== 'true') break;
    ++answered;
    slowest = Math.max(slowest, performance.now() - start);
    scrolled ||= state.scrolled;
  }
  return {answered, slowest, scrolled};
}

const context = await browser.newContext({viewport: {width: 1280, height: 800}});

// A fresh page on the site, the program running in it.
const openPage = (options = {}) => openPageIn(options.context || context, server.url);

// The geometry of the form's controls, in CSS pixels of the form's client area.
function layout(page) {
  return page.evaluate(() => {
    const client = document.querySelector('.form > .client').getBoundingClientRect();
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return [r.left - client.left, r.top - client.top, r.width, r.height];
    };
    const button = document.querySelector('.client > button');
    const label = document.querySelector('.client > .label');
    return {
      caption: document.querySelector('.form > .caption').textContent,
      client: [client.width, client.height],
      canvas: box(document.querySelector('.client > canvas')),
      canvasPixels: [
        document.querySelector('.client > canvas').width,
        document.querySelector('.client > canvas').height
      ],
      button: box(button),
      buttonText: button.textContent,
      label: box(label),
      labelText: label.textContent,
      labelFocusable: label.tabIndex >= 0,
      face: getComputedStyle(document.querySelector('.form > .client')).backgroundColor,
    };
  });
}

// A run is under way and one more was asked for while it ran, `before` runs having ended
// earlier: the canvas shows the fill growing, then starting again to the complete picture;
// exactly two runs end, and no third follows. Two runs take at least 2 x 149 x 10 ms from
// `start`.
async function expectOneMoreRun(page, before, start, how) {
  while ((await runsEnded(page)) < before + 2) {
    const snapshot = await runs(page);
    check(
        partialRows(snapshot) !== null || snapshot === whole,
        `during the runs the canvas showed neither the first spans nor the whole picture: ${
            difference(whole, snapshot)}`);
    await sleep(20);
  }
  await waitRuns(page, before + 2);
  const elapsed = Date.now() - start;
  // A run that follows starts in the same task of the page as the end of the run before: with
  // the area not busy, the count is final.
  check(
      (await runsEnded(page)) === before + 2 && (await busy(page)) === 'false',
      `a third run started after ${how}`);
  check((await runs(page)) === whole, 'the second run did not end in the complete picture');
  check(elapsed >= 2980, `two runs took ${elapsed} ms, less than 2 x 1490 ms`);
  return elapsed;
}

// --- The scenarios -------------------------------------------------------------------------------

const page = await openPage();

await scenario(
    'the form is 840x446, captioned Form1, its controls where the program puts them, the drawing area in the form\'s colour and no red',
    async () => {
      const form = await layout(page);
      check(form.caption === 'Form1', `the caption is "${form.caption}"`);
      check(form.client.join('x') === '840x446', `the client area is ${form.client.join('x')}`);
      check(
          form.canvas.join(' ') === '16 16 648 392',
          `the drawing area is at ${form.canvas.join(' ')}`);
      check(
          form.canvasPixels.join('x') === '648x392',
          `the canvas has ${form.canvasPixels.join('x')} pixels`);
      check(form.button.join(' ') === '672 48 104 32', `the button is at ${form.button.join(' ')}`);
      check(form.buttonText === 'button1', `the button reads "${form.buttonText}"`);
      check(
          form.label.join(' ') === '16 416 808 23',
          `the status line is at ${form.label.join(' ')}`);
      check(
          form.labelText === '' && !form.labelFocusable,
          'the status line is not empty, or takes the focus');
      const face = form.face.match(/\d+/g).map(Number);
      const hex = ((face[0] << 16) | (face[1] << 8) | face[2]).toString(16).padStart(6, '0');
      check(
          hex !== 'ffffff',
          'the form\'s colour is white, which would not tell an unpressed area from a cleared one');
      const colours = await page.evaluate(() => {
        const canvas = document.querySelector('.client > canvas');
        const {data} = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        const seen = new Set();
        for (let i = 0; i < data.length; i += 4)
          seen.add(
              ((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]).toString(16).padStart(6, '0'));
        return [...seen];
      });
      check(
          colours.length === 1 && colours[0] === hex,
          `the unpressed area shows ${colours.join(', ')}, not the form's ${hex}`);
      check((await stderrLines(page)).length === 0, 'standard error is not empty before any press');
    });

await scenario('a click beside the button starts nothing', async () => {
  const client = await page.locator('.form > .client').boundingBox();
  await page.mouse.click(client.x + 672 + 104 + 8, client.y + 48 + 16);
  // The page has handled the click by the time the driver's click returns, and a run starts
  // in the click's own task: it would have marked the area busy and cleared it.
  check((await runsEnded(page)) === 0 && (await busy(page)) !== 'true', 'the click began a run');
  check(
      !(await runs(page)).includes('ff0000') && (await pixel(page, 150, 50)) !== 'ffffff',
      'the area changed');
});

await scenario(
    'half-way the canvas shows exactly the first spans, top down, white below, no outline',
    async () => {
      // Held in the sleep after the span of row 100.
      await holdRun(page, spanLeft(100), 100);
      await clickButton(page);
      await runHeld(page);
      const half = await runs(page);
      await releaseRun(page);
      check(
          half === firstSpans.get(100),
          `in the sleep after row 100 the picture is not rows 51..100 of the fill alone: ${
              difference(firstSpans.get(100), half)}`);
    });

await scenario(
    'the finished picture is the triangle\'s fill and outline, white elsewhere, row 200 empty',
    async () => {
      await waitRuns(page, 1);
      const end = await runs(page);
      check(end === whole, `the finished picture is wrong: ${difference(whole, end)}`);
      check(
          (await labelLine(page)) === '' && (await stderrLines(page)).length === 0,
          'a run of the example reported something');
    });

await scenario('a press during a run gives exactly one more complete run', async () => {
  const start = Date.now();
  const before = await runsEnded(page);
  await holdRun(page, spanLeft(100), 100);
  await clickButton(page);
  await runHeld(page);
  await clickButton(page);
  await releaseRun(page);
  const elapsed = await expectOneMoreRun(page, before, start, 'a press');
  console.log(`# two runs took ${elapsed} ms`);
});

await scenario('Tab reaches the button first, and Space and Enter press it', async () => {
  const fresh = await openPage();
  await fresh.keyboard.press('Tab');
  const focused = await fresh.evaluate(() => document.activeElement.textContent);
  check(focused === 'button1', `Tab focused "${focused}", not button1`);
  await fresh.keyboard.press('Space');
  await waitRuns(fresh, 1);
  check(
      (await runs(fresh)) === whole, 'the run started with Space did not end in the whole picture');
  await fresh.keyboard.press('Enter');
  await waitRuns(fresh, 2);
  check(
      (await runsEnded(fresh)) === 2 && (await runs(fresh)) === whole,
      'Enter on the button did not give one run');
  await fresh.close();
});

await scenario(
    'a file chosen during a run is read by the next press, whatever its name', async () => {
      const before = await runsEnded(page);
      await holdRun(page, spanLeft(80), 80);
      await clickButton(page);
      await runHeld(page);
      await chooseFile(page, 'rectangle.txt', rectangle);
      await releaseRun(page);
      await waitRuns(page, before + 1);
      const first = await runs(page);
      check(
          first === whole,
          `the run under way did not go on with the triangle: ${difference(whole, first)}`);
      const next = await press(page);
      check(
          next === rectanglePicture,
          `the next press did not draw the rectangle: ${difference(rectanglePicture, next)}`);
    });

await scenario('a file dropped on the page is read by the next press', async () => {
  // The drop a person makes, with the file in the event's data, on the drop target.
  await page.evaluate((contents) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([contents], 'dropped-triangle.txt', {type: 'text/plain'}));
    const target = document.getElementById('drop-target');
    target.dispatchEvent(
        new DragEvent('dragover', {dataTransfer: transfer, bubbles: true, cancelable: true}));
    target.dispatchEvent(
        new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, triangle);
  await page.waitForFunction(
      () => document.getElementById('data-name').textContent.startsWith('dropped-triangle.txt'));
  const dropped = await press(page);
  check(
      dropped === whole, `the dropped triangle's picture is wrong: ${difference(whole, dropped)}`);
});

await scenario(
    'a file with bad content says why on the standard error line and in the status line',
    async () => {
      // Reading stops at the x on line 2, inside the second record: the first edge alone meets
      // no row with another, so only its outline, (100,199)-(150,50), is drawn.
      await chooseFile(page, 'broken.txt', '100 200 150 50\n200 200 x 50\n');
      const picture = await press(page);
      const words = 'data.txt:2: reading stopped: expected a number, found "x"';
      const error = await stderrLines(page);
      const label = await labelLine(page);
      check(
          error.join('\n') === `scanfill: ${words}`, `standard error shows "${error.join('\n')}"`);
      check(label === words, `the status line shows "${label}"`);
      // The outline steps along y and at row y covers the pixel nearest 100 + (199 - y) * 50 / 149,
      // a half going up, as tests/e2e/triangle.sh works out for the triangle's left edge.
      let outline = '';
      for (let y = 50; y <= 199; ++y) {
        const x = Math.floor((2 * (100 * 149 + (199 - y) * 50) + 149) / 298);
        outline += `${y} ${x} ${x} ff0000\n`;
      }
      check(
          picture === outline,
          `the broken file did not draw its one edge's outline alone: ${
              difference(outline, picture)}`);
      // The next good file clears the status line, and standard error's log, which keeps the lines
      // of the last press.
      await chooseFile(page, 'triangle.txt', triangle);
      await press(page);
      check((await labelLine(page)) === '', 'the status line was not emptied by the next press');
      check(
          (await stderrLines(page)).length === 0,
          'standard error\'s log was not begun anew by the next press');
    });

await scenario('during a run the page answers at once, scrolls, and other tabs go on', async () => {
  const small = await browser.newContext({viewport: {width: 800, height: 500}});
  const narrow = await openPage({context: small});
  const other = await small.newPage();
  await other.setContent('<p>another tab</p>');
  // A run of 392 spans, about four seconds: two edges from the top of the area to its bottom.
  await chooseFile(narrow, 'tall.txt', '0 392 0 0\n600 392 600 0\n');
  await narrow.click('.client > button');
  check(await waitPixel(narrow, 300, 60, 'ff0000', 5000), 'the run did not reach row 60');
  await narrow.mouse.move(400, 300);
  await narrow.mouse.wheel(0, 300);
  const {answered, slowest, scrolled} = await answersDuringTheRun(narrow, 30, true);
  check(answered > 0, 'the page answered nothing until the run was over');
  check(slowest <= kAnswer, `the page took ${slowest.toFixed(1)} ms to answer during a run`);
  check(scrolled, 'the page did not scroll during the run');
  const start = performance.now();
  check((await other.evaluate(() => 6 * 7)) === 42, 'the other tab did not answer');
  const otherTook = performance.now() - start;
  check(otherTook <= kAnswer, `the other tab took ${otherTook.toFixed(1)} ms to answer`);
  const closing = performance.now();
  await narrow.close();
  console.log(`# slowest answer ${slowest.toFixed(1)} ms; closing the tab during a run took ${
      (performance.now() - closing).toFixed(1)} ms`);
  await small.close();
});

await scenario(
    'during long work without a span the page answers, and closing the tab ends it', async () => {
      // Two edges on one line of slope 1/3 whose crossings coincide on every row from 1,500,000,001
      // on: the scan walks them row by row without drawing, for many seconds, giving the browser
      // its turn every few milliseconds (the desktop liveness test's long-work file).
      const long = await openPage();
      await chooseFile(
          long, 'long.txt',
          '1000000000 3000000001 500000000 1500000001\n999999999 2999999998 500000000 1500000001\n');
      await long.click('.client > button');
      check(await waitPixel(long, 16, 16, 'ffffff', 5000), 'the press did not clear the area');
      const {answered, slowest} = await answersDuringTheRun(long, 30);
      check(answered > 0, 'the page answered nothing until the long work was over');
      check(
          slowest <= kAnswer,
          `the page took ${slowest.toFixed(1)} ms to answer during the long work`);
      const closing = performance.now();
      await long.close();
      console.log(`# slowest answer during the long work ${slowest.toFixed(1)} ms; closing took ${
          (performance.now() - closing).toFixed(1)} ms`);
    });

await scenario(
    'at device pixel ratio 2 each picture pixel is a solid 2x2 block, pure red or white',
    async () => {
      const sharp =
          await browser.newContext({viewport: {width: 1280, height: 800}, deviceScaleFactor: 2});
      const hidpi = await openPage({context: sharp});
      await press(hidpi);
      const shot = (await hidpi.locator('.client > canvas').screenshot()).toString('base64');
      // The screenshot decoded in the page, then taken down to one pixel for each 2x2 block. (The
      // page's content security policy lets it fetch nothing but its own files.)
      const result = await hidpi.evaluate(async (shot) => {
        const bytes = Uint8Array.from(atob(shot), (c) => c.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const {data} = context.getImageData(0, 0, image.width, image.height);
        const colour = (x, y) => {
          const i = (y * image.width + x) * 4;
          return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        };
        let blurred = 0;
        let uneven = 0;
        const lines = [];
        for (let y = 0; y < image.height; y += 2) {
          for (let x = 0; x < image.width;) {
            const c = colour(x, y);
            let end = x;
            while (end + 2 < image.width && colour(end + 2, y) === c) end += 2;
            if (c !== 0xffffff)
              lines.push(`${y / 2} ${x / 2} ${end / 2} ${c.toString(16).padStart(6, '0')}`);
            x = end + 2;
          }
        }
        for (let y = 0; y < image.height; ++y) {
          for (let x = 0; x < image.width; ++x) {
            const c = colour(x, y);
            if (c !== 0xff0000 && c !== 0xffffff) ++blurred;
            if (c !== colour(x & ~1, y & ~1)) ++uneven;
          }
        }
        const r = document.querySelector('.client > canvas').getBoundingClientRect();
        const whole = [r.left, r.top, r.width, r.height].every(Number.isInteger);
        return {
          whole,
          size: `${image.width}x${image.height}`,
          blurred,
          uneven,
          picture: lines.join('\n') + '\n'
        };
      }, shot);
      check(result.whole, 'the canvas does not lie on whole pixels of the page');
      check(
          result.size === '1296x784', `the canvas took ${result.size} screen pixels, not 1296x784`);
      check(result.blurred === 0, `${result.blurred} screen pixels are neither red nor white`);
      check(
          result.uneven === 0,
          `${result.uneven} screen pixels differ from the rest of their 2x2 block`);
      check(
          result.picture === whole,
          `on the screen the picture is wrong: ${difference(whole, result.picture)}`);
      await sharp.close();
    });

await finish({browser, server});
