// End-to-end test of the run as the page teaches it, in Debian's headless Chromium: Pause holds
// the picture, each Step draws exactly one span more, Resume ends with the exact picture (checked
// against the pictures harness.mjs works out from the rules); the table of rows shows each row's
// crossings (the doubles worked out here by the rule, each edge's first endpoint moved one row up),
// its spans and the value dropped, a merge at a peak visible, and holds the last 2,000 rows at
// most; what a screen reader is told while paused, at the program's own pace and at a run's end;
// the controls by keyboard; and axe-core at each moment.
//
// usage: node tests/web/teach_test.mjs SITE_DIR     (after npm ci in tests/web)
// Prints "ok - ..." for each scenario and "N passed, N failed" at the end. Exit status: 0 passed,
// 1 failed, 77 skipped (Chromium or the driver missing).
import {busy, check, chooseFile, clickButton, difference, expectAccessible, finish, firstSpans, holdRun, labelLine, openPage, releaseRun, runHeld, runsEnded, scenario, setUp, spanLeft, triangle, waitRuns, whole,} from './harness.mjs';
import {runs} from './site.mjs';

const {server, browser} = await setUp();
// Each scenario is a new visitor, with nothing kept from another (the page keeps data.txt's text).
const visit = async (options = {
  viewport: {width: 1280, height: 800}
}) => openPage(await browser.newContext(options), server.url);

// What the page says: its polite status line for the run, and the drawing area's description.
const said = (page) => page.textContent('#run-said');
const described = (page) => page.evaluate(() => {
  const canvas = document.querySelector('.client > canvas');
  return document.getElementById(canvas.getAttribute('aria-describedby')).textContent;
});
// The table's rows as shown, each its four cells' text.
const table = (page) => page.$$eval(
    '#rows-body > tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
const marked = (page) => page.$$eval(
    '#rows-body > tr[aria-current]', (rows) => rows.map((row) => row.cells[0].textContent));
const isHeld = (page) => page.evaluate(() => Page.pace.held !== null);
// Waits until the run is held with the step said that ends in row `row`, and the page shows it
// held there.
const heldAt = (page, row) => page.waitForFunction(
    (row) => Page.pace.held !== null &&
        document.getElementById('run-said').textContent.startsWith(`row ${row}:`) &&
        document.getElementById('run-state')
            .textContent.startsWith(`Paused, filled to row ${row},`),
    row, {timeout: 20000});
const setSpeed = (page, label) => page.selectOption('#speed', {label});
// Lets the page draw three frames, longer than a pause of the run: a run that was not held
// would have gone on meanwhile.
const threeFrames = (page) => page.evaluate(() => new Promise((resolve) => {
                                              const frame = (left) => requestAnimationFrame(
                                                  () => (left ? frame(left - 1) : resolve()));
                                              frame(2);
                                            }));

// Where row y meets an edge given lower endpoint first, by the rule: the first endpoint moves
// one row up along the edge, then x = ((k * y) - (k * y1)) + x1.
function crossing([x1, y1, x2, y2], y) {
  const k = (x1 - x2) / (y1 - y2);
  const top = y1 - 1;
  const x = ((k * top) - (k * y2)) + x2;
  return ((k * y) - (k * top)) + x;
}
const [left, right] = triangle.trim().split('\n').map((line) => line.split(' ').map(Number));
// Row y's span, as the first spans down to it end.
const spanOf = (y) => {
  const [, x0, x1] = firstSpans.get(y).trimEnd().split('\n').pop().split(' ');
  return `${x0} to ${x1}`;
};

await scenario(
    'Pause holds the run after its span; each Step draws exactly one span more; Resume ends with the exact picture',
    async () => {
      const page = await visit();
      await expectAccessible(page, 'at load');
      check(
          (await described(page)).startsWith('Empty.'),
          `at load the drawing area is described as "${await described(page)}"`);
      await page.click('#pause');
      check(
          (await page.textContent('#pause')) === 'Resume',
          'Pause does not read Resume once pressed');
      await clickButton(page);
      await heldAt(page, 51);
      // Row 50 is the triangle's apex: both edges meet it at 150, which counts once and is dropped.
      const row51 = `${crossing(left, 51)}, ${crossing(right, 51)}`;
      check(
          await isHeld(page) && (await runs(page)) === firstSpans.get(51),
          `paused after the first span the picture is: ${
              difference(firstSpans.get(51), await runs(page))}`);
      check(
          (await said(page)) === `row 51: crossings ${row51}; span ${spanOf(51)}`,
          `the first step is said as "${await said(page)}"`);
      const rows = await table(page);
      check(
          JSON.stringify(rows) ===
              JSON.stringify([['50', '150 (×2)', '', '150'], ['51', row51, spanOf(51), '—']]),
          `the table shows ${JSON.stringify(rows)}`);
      check(
          JSON.stringify(await marked(page)) === '["51"]',
          `the rows marked as being filled: ${await marked(page)}`);
      check(
          (await described(page)) === 'Paused, filled to row 51, 1 span.',
          `paused, the drawing area is described as "${await described(page)}"`);
      check((await busy(page)) === 'true', 'a paused run is not busy');
      await expectAccessible(page, 'while paused');

      for (const row of [52, 53, 54]) {
        await page.click('#step');
        await heldAt(page, row);
        const picture = await runs(page);
        check(
            picture === firstSpans.get(row),
            `after the step to row ${row}: ${difference(firstSpans.get(row), picture)}`);
        check(
            (await said(page)) ===
                `row ${row}: crossings ${crossing(left, row)}, ${crossing(right, row)}; span ${
                    spanOf(row)}`,
            `the step to row ${row} is said as "${await said(page)}"`);
      }
      // The picture stays as the last step left it for as long as the run is paused.
      await threeFrames(page);
      check(
          (await runs(page)) === firstSpans.get(54) && (await runsEnded(page)) === 0,
          'the paused run went on by itself');

      await page.click('#pause');
      check((await page.textContent('#pause')) === 'Pause', 'Resume does not read Pause again');
      await waitRuns(page, 1);
      check((await runs(page)) === whole, `after Resume: ${difference(whole, await runs(page))}`);
      const summary = 'Drawn: 149 spans on 149 rows, then the outline, 2 edges.';
      check((await said(page)) === summary, `the run's end is said as "${await said(page)}"`);
      check(
          (await described(page)) === summary,
          `after the run the drawing area is described as "${await described(page)}"`);
      await page.waitForFunction(
          () => document.querySelector('#rows-body > tr:last-child > th')?.textContent === '199');
      const after = await table(page);
      check(
          after.length === 150 && after[149][0] === '199' && after[149][2] === spanOf(199),
          `after the run the table has ${after.length} rows, the last ${
              JSON.stringify(after.at(-1))}`);
      await expectAccessible(page, 'after a run');
      await page.context().close();
    });

await scenario(
    'at the program\'s own pace nothing is said per span; a press while paused is held like any press during a run',
    async () => {
      const page = await visit();
      await holdRun(page, spanLeft(120), 120);
      await clickButton(page);
      await runHeld(page);
      check(
          (await said(page)) === '',
          `during a run at the program's pace the page said "${await said(page)}"`);
      await expectAccessible(page, 'during a run');
      // Pressed during the sleep after row 120's span, Pause holds the run at that sleep's end.
      await page.click('#pause');
      await releaseRun(page);
      await heldAt(page, 120);
      await clickButton(page);
      await threeFrames(page);
      check(
          (await runsEnded(page)) === 0 && (await runs(page)) === firstSpans.get(120),
          'a press while paused ended or changed the run');
      await page.click('#pause');
      await waitRuns(page, 2);
      check(
          (await runs(page)) === whole,
          `after the held press's run: ${difference(whole, await runs(page))}`);
      await page.context().close();
    });

// (0,4)-(4,0) meets rows 0-3 at 4-y and (8,4)-(4,0) at 4+y: a peak at (4,0) shared with the
// vertical (10,2)-(10,0), which meets rows 0-1 at 10; row 1 holds 3, 5 and 10, so 10 is dropped.
// (20,12)-(22,10) and (24,12)-(22,10): a peak alone on row 10, no span. Rows 4-9 meet no edge.
await scenario(
    'the table shows each row\'s crossings with the merges, its spans and the value dropped, at any speed',
    async () => {
      const page = await visit();
      await chooseFile(
          page, 'peaks.txt', '0 4 4 0\n8 4 4 0\n10 2 10 0\n20 12 22 10\n24 12 22 10\n');
      await setSpeed(page, 'No pause');
      await clickButton(page);
      await waitRuns(page, 1);
      await page.waitForFunction(() => document.querySelectorAll('#rows-body > tr').length === 6);
      const expected = [
        ['0', '4 (×2), 10', '4 to 10', '—'],
        ['1', '3, 5, 10', '3 to 5', '10'],
        ['2', '2, 6', '2 to 6', '—'],
        ['3', '1, 7', '1 to 7', '—'],
        ['10', '22 (×2)', '', '22'],
        ['11', '21, 23', '21 to 23', '—'],
      ];
      const rows = await table(page);
      check(
          JSON.stringify(rows) === JSON.stringify(expected),
          `the table shows ${JSON.stringify(rows)}`);
      check(
          (await said(page)) === 'Drawn: 5 spans on 5 rows, then the outline, 5 edges.',
          `the run's end is said as "${await said(page)}"`);
      const picture = await runs(page);
      const drawn =
          '0 4 10 ff0000\n1 3 5 ff0000\n1 10 10 ff0000\n2 2 6 ff0000\n3 1 7 ff0000\n10 22 22 ff0000\n11 21 23 ff0000\n';
      check(picture === drawn, `without pauses: ${difference(drawn, picture)}`);

      // 3,001 rows of one span each, 10 to 20: the table keeps the last 2,000.
      await chooseFile(page, 'tall.txt', '10 3001 10 0\n20 3001 20 0\n');
      await clickButton(page);
      await waitRuns(page, 2);
      await page.waitForFunction(
          () => document.querySelector('#rows-body > tr:last-child > th')?.textContent === '3000');
      const tall = await table(page);
      check(
          tall.length === 2000 && tall[0][0] === '1001' &&
              tall[1999].join('|') === '3000|10, 20|10 to 20|—',
          `the table of 3,001 rows holds ${tall.length}, from ${tall[0]?.[0]} to ${
              JSON.stringify(tall.at(-1))}`);
      check(
          (await said(page)) === 'Drawn: 3,001 spans on 3,001 rows, then the outline, 2 edges.',
          `the tall run's end is said as "${await said(page)}"`);
      await page.context().close();
    });

await scenario(
    'the table follows the row being filled unless the reader scrolls away; a reload ends a paused run',
    async () => {
      const page = await visit();
      await chooseFile(page, 'tall.txt', '10 3001 10 0\n20 3001 20 0\n');
      await page.click('#pause');
      await clickButton(page);
      await heldAt(page, 0);
      const box = () => page.$eval(
          '#rows-box',
          (box) => ({top: box.scrollTop, bottom: box.scrollHeight - box.clientHeight}));
      // Rows up to the step said are in the table once it is brought up to date.
      const stepTo = async (row) => {
        await page.click('#step');
        await heldAt(page, row);
        await page.waitForFunction(
            (row) => document.querySelector('#rows-body > tr:last-child > th')?.textContent ===
                String(row),
            row);
      };
      // The table is scrolled to the row being filled at the frame after the one that added it.
      const atBottom = () => page.waitForFunction(() => {
                                   const box = document.getElementById('rows-box');
                                   return box.scrollHeight > box.clientHeight &&
                                       box.scrollTop === box.scrollHeight - box.clientHeight;
                                 }, null, {timeout: 10000}).then(() => true, () => false);
      for (let row = 1; row <= 30; ++row) await stepTo(row);
      check(
          await atBottom(),
          `after 31 rows the table is scrolled to ${JSON.stringify(await box())}`);
      // The reader scrolls to the top; the page takes note at its next frame.
      await page.$eval('#rows-box', (box) => {
        box.scrollTop = 0;
      });
      await threeFrames(page);
      for (let row = 31; row <= 33; ++row) await stepTo(row);
      await threeFrames(page);
      const at = await box();
      check(at.top === 0, `scrolled to the top, the table moved to ${at.top} of ${at.bottom}`);
      await page.$eval('#rows-box', (box) => {
        box.scrollTop = box.scrollHeight;
      });
      await threeFrames(page);
      await stepTo(34);
      check(
          await atBottom(),
          `scrolled back down, the table stayed at ${JSON.stringify(await box())}`);

      await page.reload();
      await page.waitForSelector('.client > button');
      check(
          (await page.textContent('#pause')) === 'Pause',
          'after a reload the page is still paused');
      check(!(await runs(page)).includes('ff0000'), 'after a reload the drawing area shows red');
      check((await busy(page)) !== 'true', 'after a reload the drawing area is busy');
      await page.context().close();
    });

await scenario(
    'Pause, Step and Speed are reached by Tab, used by keyboard, show their focus and are 24 px targets; a diagnostic is said',
    async () => {
      const page = await visit();
      await page.focus('#editor');
      const order = [];
      for (let i = 0; i < 40 && order.length < 3; ++i) {
        await page.keyboard.press('Tab');
        const id = await page.evaluate(() => document.activeElement.id);
        if (['pause', 'step', 'speed'].includes(id)) {
          order.push(id);
          const focus =
              await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
          check(focus !== 'none', `#${id} shows no focus`);
        }
      }
      check(order.join() === 'pause,step,speed', `Tab reaches ${order.join()}`);
      for (const id of ['pause', 'step', 'speed']) {
        const box = await page.locator(`#${id}`).boundingBox();
        check(box.width >= 24 && box.height >= 24, `#${id} is ${box.width} by ${box.height}`);
      }
      await page.focus('#step');
      await page.keyboard.press('Enter');
      check((await page.textContent('#pause')) === 'Resume', 'Step by keyboard did not pause');
      await page.focus('.client > button');
      await page.keyboard.press('Space');
      await heldAt(page, 51);
      await page.focus('#pause');
      await page.keyboard.press('Space');
      await waitRuns(page, 1);
      check(
          (await runs(page)) === whole,
          `after a run paused and resumed by keyboard: ${difference(whole, await runs(page))}`);

      await chooseFile(page, 'unreadable.txt', '100 200 150 x\n');
      await clickButton(page);
      await waitRuns(page, 2);
      check(
          (await labelLine(page)).includes('reading stopped'),
          `label1 shows "${await labelLine(page)}"`);
      // The one edge stops at its x: nothing to fill, nothing to outline, one problem reported.
      check(
          (await said(page)) ===
              'Drawn: 0 spans on 0 rows, then the outline, 0 edges. data.txt had 1 problem: see Standard error.',
          `after the diagnostic the page said "${await said(page)}"`);
      await expectAccessible(page, 'after a diagnostic');
      await page.context().close();
    });

await scenario(
    'on a phone, after a run with problems, the page points to them and standard error shows each line whole',
    async () => {
      const page =
          await visit({viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true});
      await chooseFile(page, 'two-problems.txt', '100 50 150 200\n200 200 x 50\n');
      await page.tap('.client > button');
      await waitRuns(page, 1);
      // The first edge lists its upper endpoint first: it meets no row, and is the outline's one
      // edge.
      check(
          (await said(page)) ===
              'Drawn: 0 spans on 0 rows, then the outline, 1 edge. data.txt had 2 problems: see Standard error.',
          `after the run the page said "${await said(page)}"`);
      const log = await page.$eval(
          '#stderr',
          (log) => ({scrolls: log.scrollWidth > log.clientWidth, lines: log.children.length}));
      check(
          log.lines === 2 && !log.scrolls,
          `standard error shows ${log.lines} lines, ${
              log.scrolls ? 'scrolling sideways' : 'wrapped'}`);
      await expectAccessible(page, 'on a phone after a diagnostic');
      await page.context().close();
    });

await finish({browser, server});
