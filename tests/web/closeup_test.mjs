// End-to-end test of the close-up in Debian's headless Chromium, as a student uses it: for each
// case of a table (the triangle, the rectangle, a peak shared with another edge so that a value is
// dropped, a polygon with an edge listed upper endpoint first), at chosen steps of the run, the
// scan line's row, the crossings' values and marks, the spans, the edges the row meets, the line
// said, and the table "Edges", all against values worked out by hand from the rules; Previous and
// Next span and row, the field "Row", the rows' table and the slider reach exactly the step
// expected; the close-up's picture after going back is the picture of the first spans that
// harness.mjs works out on its own; the drawing area never changes for any of it; going forward
// from a paused run's last step steps the run by one span. Then the page on a projector, at 200%
// zoom and on a phone, in forced colours, by keyboard, and axe-core at each moment.
//
// usage: node tests/web/closeup_test.mjs SITE_DIR     (after npm ci in tests/web)
// Prints "ok - ..." for each scenario and "N passed, N failed" at the end. Exit status: 0 passed,
// 1 failed, 77 skipped (Chromium or the driver missing).
import {check, chooseFile, clickButton, difference, expectAccessible, finish, firstSpans, holdRun, openPage, rectangle, rectanglePicture, releaseRun, runHeld, scenario, setUp, spanLeft, triangle, waitRuns, whole,} from './harness.mjs';
import {runs} from './site.mjs';

const {server, browser} = await setUp();
const visit = async (options = {
  viewport: {width: 1280, height: 800}
}) => openPage(await browser.newContext(options), server.url);

// The step the close-up shows, as the page holds it: its number, its row, the row's values as the
// table writes them (×n where edges meet), the value dropped, the spans, which span it is; the
// line said and the slider.
const shown = (page) => page.evaluate(() => {
  const s = CloseUp.shown();
  const row = s.row;
  const slider = document.getElementById('closeup-step');
  return {
    step: s.step,
    row: row ? row.y : null,
    values: row ? row.values.map((v) => String(v.x) + (v.count > 1 ? ` (×${v.count})` : '')) : [],
    dropped: row && row.dropped ? String(row.values.at(-1).x) : null,
    spans: row ? row.spans.map((span) => `${span.x1} to ${span.x2}`) : [],
    span: s.span,
    line: document.getElementById('closeup-line').textContent,
    slider: `${slider.value} of ${slider.max}`,
  };
});
// Waits until the close-up shows step `step`, drawn.
const atStep = (page, step) => page.waitForFunction((step) => {
  const line = document.getElementById('closeup-line').textContent;
  return CloseUp.shown().step === step && line.startsWith(`Step ${step.toLocaleString('en')} of`) &&
      !CloseUp.frame;
}, step, {timeout: 20000});

// What the close-up's canvas shows where a point of the picture lies: whether a mark of colour
// `key` is drawn there, within a pixel either way (lines are drawn smooth, so their edges blend
// with what lies under them).
const drawnAt = (page, key, x, y) => page.evaluate(([key, x, y]) => {
  const canvas = document.getElementById('closeup-view');
  const want = CloseUp.colours[key].match(/\d+/g).map(Number);
  const cx = Math.round(x === null ? canvas.width - 3 : CloseUp.X(x));
  const cy = Math.round(CloseUp.Y(y));
  const {data} = canvas.getContext('2d').getImageData(cx - 1, cy - 1, 3, 3);
  for (let i = 0; i < data.length; i += 4) {
    if (Math.abs(data[i] - want[0]) + Math.abs(data[i + 1] - want[1]) +
            Math.abs(data[i + 2] - want[2]) <
        24) {
      return true;
    }
  }
  return false;
}, [key, x, y]);
// The close-up's scale, device pixels to a picture pixel.
const scale = (page) => page.evaluate(() => CloseUp.s);

// The table "Edges": each row's cells, and the rows marked as met by the row shown.
const edgesTable = (page) => page.$$eval(
    '#edges-body > tr',
    (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
const met = (page) => page.$$eval(
    '#edges-body > tr.met',
    (rows) => rows.map((row) => [row.cells[0].textContent, row.cells[4].textContent]));

// Whether two CSS colours have the same red, green and blue, whatever their alpha: the close-up
// draws its marks opaque.
const sameRgb = (a, b) => a.match(/\d+/g).slice(0, 3).join() === b.match(/\d+/g).slice(0, 3).join();

// Sets the slider as a drag would leave it.
const slide = (page, step) => page.$eval('#closeup-step', (slider, step) => {
  slider.value = step;
  slider.dispatchEvent(new Event('input', {bubbles: true}));
}, step);
const goToRow = async (page, row) => {
  await page.fill('#closeup-row', String(row));
  await page.click('#closeup-go-button');
};
// The picture the close-up draws over, as "ROW X0 X1 COLOUR" lines.
const closeUpPicture = (page) => runs(page, {closeUp: true});

// The first `rows` rows of the rectangle's picture.
const rectangleRows = (rows) => rectanglePicture.split('\n').slice(0, rows).join('\n') + '\n';

// The cases. Edges as read, their k = (x1 - x2) / (y1 - y2), and their first endpoint as the rule
// moves it, one row up along the edge: x1 = ((k * (y1 - 1)) - (k * y2)) + x2. Steps: 0 before any
// row, then each row the run tells that draws nothing, each span, and the outline. The values are
// the doubles ((k * y) - (k * y1)) + x1 works out to, as the table writes them.
const cases = [
  {
    // Rows 51-199 draw one span each; row 50, the apex, meets both edges at 150, one value,
    // dropped; row 200 meets neither once both are shortened off it. 1 + 149 + 1 + 1 steps.
    name: 'the triangle',
    data: triangle,
    steps: 152,
    edges: [
      [
        '1', '100 200 150 50', '-0.3333333333333333',
        'takes part, rows 50 to 199; first endpoint moved to (100.33333333333334, 199)'
      ],
      [
        '2', '200 200 150 50', '0.3333333333333333',
        'takes part, rows 50 to 199; first endpoint moved to (199.66666666666666, 199)'
      ],
    ],
    at: [
      {
        step: 1,
        row: 50,
        values: ['150 (×2)'],
        dropped: '150',
        spans: [],
        meets: [['1', '150 (×2)'], ['2', '150 (×2)']],
        says: [
          'row 50, which draws nothing', 'edges 1 and 2 at 150', 'one value, counted once',
          'pairs with none'
        ],
      },
      {
        step: 2,
        row: 51,
        values: ['149.66666666666669', '150.33333333333331'],
        dropped: null,
        spans: ['149 to 150'],
        span: 1,
        meets: [['1', '149.66666666666669'], ['2', '150.33333333333331']],
        says: ['span 1 of 1 in row 51, 149 to 150', 'truncated toward zero'],
      },
      {
        step: 150,
        row: 199,
        values: ['100.33333333333334', '199.66666666666666'],
        dropped: null,
        spans: ['100 to 199'],
        span: 1,
        meets: [['1', '100.33333333333334'], ['2', '199.66666666666666']],
        says: ['row 199'],
      },
      {
        step: 151,
        row: 200,
        values: [],
        dropped: null,
        spans: [],
        meets: [],
        says: ['row 200, which draws nothing', 'meets no edge', 'moved up from row 200 to 199'],
      },
      {step: 152, row: null, says: ['Step 152 of 152: the outline']},
    ],
    // From a step, a move, the step it reaches.
    moves: [
      [60, '#previous-span', 59],
      [60, '#next-span', 61],
      [60, '#previous-row', 59],
      [60, '#next-row', 61],
      [2, '#previous-row', 1],
      [1, '#previous-row', 0],
      [2, '#previous-span', 2],
      [150, '#next-row', 151],
      [151, '#next-row', 152],
      [151, '#previous-span', 150],
      [152, '#previous-row', 151],
    ],
    // A row asked for, the step shown, and what is said first.
    // Row 10 and row 300 meet no edge: the nearest rows that draw are 51 and 199.
    rows: [
      [50, 1, 'Step 1 of 152'], [120, 71, 'Step 71 of 152'], [10, 2, 'Row 10 meets no edge'],
      [300, 150, 'Row 300 meets no edge']
    ],
    picture: (step) => (step < 2 ? '' : firstSpans.get(step + 49)),
    whole,
  },
  {
    // Rows 50-199 meet both sides, at 50 and 150: one span each, the top row filled, its
    // horizontal edge not being there at all; row 200 meets neither.
    name: 'the rectangle',
    data: rectangle,
    steps: 152,
    edges: [
      ['1', '50 200 50 50', '0', 'takes part, rows 50 to 199; first endpoint moved to (50, 199)'],
      [
        '2', '150 200 150 50', '0', 'takes part, rows 50 to 199; first endpoint moved to (150, 199)'
      ],
    ],
    at: [
      {
        step: 1,
        row: 50,
        values: ['50', '150'],
        dropped: null,
        spans: ['50 to 150'],
        span: 1,
        meets: [['1', '50'], ['2', '150']],
        says: ['span 1 of 1 in row 50, 50 to 150', 'edge 1 at 50 and edge 2 at 150'],
      },
      {
        step: 151,
        row: 200,
        values: [],
        dropped: null,
        spans: [],
        meets: [],
        says: [
          'row 200, which draws nothing',
          'Edges 1 and 2 had their lower ends moved up from row 200 to 199'
        ],
      },
    ],
    moves: [[1, '#previous-row', 0], [1, '#next-span', 2], [151, '#previous-row', 150]],
    rows: [
      [199, 150, 'Step 150 of 152'], [200, 151, 'Step 151 of 152'], [20, 1, 'Row 20 meets no edge']
    ],
    picture: (step) => rectangleRows(Math.min(step, 150)),
    whole: rectanglePicture,
  },
  {
    // Edges 1 (0,4)-(4,0) and 2 (8,4)-(4,0) share their peak, k -1 and 1, shortened to (1,3) and
    // (7,3); edge 3 (10,2)-(10,0) meets rows 0-1 at 10. Row 0: 4 (×2) and 10, one span. Row 1: 3,
    // 5 and 10, an odd count: 10 is dropped. Row 2 lost edge 3; row 4 lost edges 1 and 2.
    name: 'a peak shared with another edge, a value dropped',
    data: '0 4 4 0\n8 4 4 0\n10 2 10 0\n',
    steps: 6,
    edges: [
      ['1', '0 4 4 0', '-1', 'takes part, rows 0 to 3; first endpoint moved to (1, 3)'],
      ['2', '8 4 4 0', '1', 'takes part, rows 0 to 3; first endpoint moved to (7, 3)'],
      ['3', '10 2 10 0', '0', 'takes part, rows 0 to 1; first endpoint moved to (10, 1)'],
    ],
    at: [
      {
        step: 1,
        row: 0,
        values: ['4 (×2)', '10'],
        dropped: null,
        spans: ['4 to 10'],
        span: 1,
        meets: [['1', '4 (×2)'], ['2', '4 (×2)'], ['3', '10']],
        says:
            ['Edges 1 and 2 meet at 4, where both end: one value, counted once', 'holds 2 values'],
      },
      {
        step: 2,
        row: 1,
        values: ['3', '5', '10'],
        dropped: '10',
        spans: ['3 to 5'],
        span: 1,
        meets: [['1', '3'], ['2', '5'], ['3', '10']],
        says: ['3 values, an odd count', '10 is left over at the right and dropped'],
      },
      {
        step: 3,
        row: 2,
        values: ['2', '6'],
        dropped: null,
        spans: ['2 to 6'],
        span: 1,
        meets: [['1', '2'], ['2', '6']],
        says: ['Edge 3\'s lower end was moved up from row 2 to 1'],
      },
      {
        step: 5,
        row: 4,
        values: [],
        dropped: null,
        spans: [],
        meets: [],
        says: ['row 4, which draws nothing']
      },
    ],
    moves: [
      [3, '#previous-span', 2], [4, '#next-row', 5], [5, '#previous-span', 4], [5, '#next-span', 5]
    ],
    rows: [[3, 4, 'Step 4 of 6']],
    picture: null,
    whole: null,
  },
  {
    // Edge 2 lists its upper endpoint first, (150,50)-(200,200): k 1/3, it meets no row and
    // takes no part; edges 1 and 3 fill the triangle, their apex at row 50.
    name: 'a polygon with an edge listed upper endpoint first',
    data: '100 200 150 50\n150 50 200 200\n200 200 150 50\n',
    steps: 152,
    edges: [
      [
        '1', '100 200 150 50', '-0.3333333333333333',
        'takes part, rows 50 to 199; first endpoint moved to (100.33333333333334, 199)'
      ],
      ['2', '150 50 200 200', '0.3333333333333333', 'upper endpoint first: takes no part'],
      [
        '3', '200 200 150 50', '0.3333333333333333',
        'takes part, rows 50 to 199; first endpoint moved to (199.66666666666666, 199)'
      ],
    ],
    at: [
      {
        step: 1,
        row: 50,
        values: ['150 (×2)'],
        dropped: '150',
        spans: [],
        meets: [['1', '150 (×2)'], ['3', '150 (×2)']],
        says: ['edges 1 and 3 at 150'],
      },
      {
        step: 100,
        row: 149,
        values: ['117', '183'],
        dropped: null,
        spans: ['117 to 183'],
        span: 1,
        meets: [['1', '117'], ['3', '183']],
        says: ['edge 1 at 117 and edge 3 at 183'],
      },
    ],
    moves: [[100, '#next-row', 101]],
    rows: [],
    picture: (step) => (step < 2 ? '' : firstSpans.get(step + 49)),
    whole: null,
  },
];

for (const c of cases) {
  await scenario(
      `${c.name}: each step as the rules have it, and every way to reach it`, async () => {
        const page = await visit();
        await chooseFile(page, 'case.txt', c.data);
        await page.selectOption('#speed', {label: 'No pause'});
        await clickButton(page);
        await waitRuns(page, 1);
        await atStep(page, c.steps);
        const drawn = await runs(page);
        if (c.whole) check(drawn === c.whole, `the drawing area: ${difference(c.whole, drawn)}`);
        check(
            (await shown(page)).slider === `${c.steps} of ${c.steps}`,
            `the slider is at ${(await shown(page)).slider}`);
        const table = (await edgesTable(page)).map((row) => row.slice(0, 4));
        check(
            JSON.stringify(table) === JSON.stringify(c.edges),
            `the table of edges: ${JSON.stringify(table)}`);

        for (const want of c.at) {
          await slide(page, want.step);
          await atStep(page, want.step);
          const s = await shown(page);
          const where = `at step ${want.step}`;
          check(s.row === want.row, `${where} the row is ${s.row}`);
          for (const fact of want.says)
            check(s.line.includes(fact), `${where} the line lacks "${fact}": ${s.line}`);
          if (want.row === null) continue;
          check(
              JSON.stringify(s.values) === JSON.stringify(want.values),
              `${where} the values are ${s.values}`);
          check(s.dropped === want.dropped, `${where} the value dropped is ${s.dropped}`);
          check(
              JSON.stringify(s.spans) === JSON.stringify(want.spans),
              `${where} the spans are ${s.spans}`);
          if (want.span) check(s.span === want.span, `${where} the span is the ${s.span}th`);
          const marked = await met(page);
          check(
              JSON.stringify(marked) === JSON.stringify(want.meets),
              `${where} the edges marked met: ${JSON.stringify(marked)}`);
          // Drawn: the scan line across the whole width, and each value's mark where it lies.
          check(
              await drawnAt(page, 'scan', null, want.row),
              `${where} no scan line is drawn at row ${want.row}`);
          const arm = Math.max(8, (await scale(page)) * 0.6);
          for (const value of s.values) {
            const x = Number(value.split(' ')[0]);
            check(
                await drawnAt(page, 'crossing', x, want.row - (arm - 3) / (await scale(page))),
                `${where} no mark is drawn at ${x}`);
          }
        }

        for (const [from, button, to] of c.moves) {
          await slide(page, from);
          await atStep(page, from);
          await page.evaluate(() => {
            document.getElementById('closeup-said').textContent = '';
          });
          await page.click(button);
          await page.waitForFunction(
              () => document.getElementById('closeup-said').textContent !== '');
          await atStep(page, to);
          check(
              (await shown(page)).step === to,
              `${button} from step ${from} went to ${(await shown(page)).step}, not ${to}`);
        }

        for (const [row, step, first] of c.rows) {
          await goToRow(page, row);
          await page.waitForFunction(
              (first) => document.getElementById('closeup-said').textContent.startsWith(first),
              first);
          await atStep(page, step);
        }

        if (c.picture) {
          // Going back shows the picture as it stood after that step, the drawing area untouched.
          for (const step of [2, 17, 149]) {
            await slide(page, step);
            await atStep(page, step);
            const picture = await closeUpPicture(page);
            check(
                picture === c.picture(step),
                `the close-up's picture at step ${step}: ${difference(c.picture(step), picture)}`);
          }
        }
        check((await runs(page)) === drawn, 'going back changed the drawing area');
        await page.context().close();
      });
}

await scenario(
    'a paused run: going back leaves the run and the drawing area, forward from its last step steps it',
    async () => {
      const page = await visit();
      await expectAccessible(page, 'at load');
      await page.click('#pause');
      await clickButton(page);
      await atStep(page, 2);
      check(
          (await runs(page)) === firstSpans.get(51),
          'paused after the first span, the drawing area differs');
      await page.focus('#closeup-view');
      await page.keyboard.press('ArrowUp');
      await atStep(page, 1);
      const vertex = await shown(page);
      check(
          vertex.row === 50 && vertex.line.includes('counted once'),
          `the apex row: ${vertex.line}`);
      check((await closeUpPicture(page)) === '', 'before the first span the close-up shows red');
      await expectAccessible(page, 'paused, at the apex row');
      await page.keyboard.press('ArrowDown');
      await atStep(page, 2);
      // The run's last step: forward is a Step of the run, one span more.
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => Page.pace.held !== null && CloseUp.run.steps === 3);
      await atStep(page, 3);
      check(
          (await runs(page)) === firstSpans.get(52),
          `after a step forward: ${difference(firstSpans.get(52), await runs(page))}`);
      await page.click('#next-row');
      await page.waitForFunction(() => Page.pace.held !== null && CloseUp.run.steps === 4);
      await atStep(page, 4);
      // Back two spans: the picture of the first spans down to row 51; the run stays where it is.
      await page.click('#previous-span');
      await atStep(page, 3);
      await page.click('#previous-span');
      await atStep(page, 2);
      check(
          (await closeUpPicture(page)) === firstSpans.get(51),
          'two spans back the close-up shows another picture');
      check(
          (await runs(page)) === firstSpans.get(53) &&
              (await page.evaluate(() => CloseUp.run.steps)) === 4,
          'going back moved the run or changed the drawing area');
      await expectAccessible(page, 'after going back');
      // The rows' table goes there too.
      await page.click('#rows-body button >> text="53"');
      await atStep(page, 4);
      // Resumed, the close-up follows the run again, to its end.
      await page.click('#pause');
      await waitRuns(page, 1);
      await atStep(page, 152);
      check((await runs(page)) === whole, `after the run: ${difference(whole, await runs(page))}`);
      await expectAccessible(page, 'after a run');
      // A new press starts a new run, followed from its start.
      await page.click('#pause');
      await clickButton(page);
      await atStep(page, 2);
      check(
          (await shown(page)).slider === '2 of 2',
          `the new run's slider: ${(await shown(page)).slider}`);
      await page.context().close();
    });

await scenario(
    'following a run at the program\'s pace, the close-up is on the row being filled', async () => {
      const page = await visit();
      await holdRun(page, spanLeft(120), 120);
      await clickButton(page);
      await runHeld(page);
      await page.waitForFunction(
          () => CloseUp.shown().row && CloseUp.shown().row.y === 120 && !CloseUp.frame);
      const s = await shown(page);
      check(
          s.step === 71 && s.line.startsWith('Step 71 of 71 so far, span 1 of 1 in row 120'),
          `following: ${s.line}`);
      check(await drawnAt(page, 'scan', null, 120), 'following, no scan line at row 120');
      await expectAccessible(page, 'following a run');
      await releaseRun(page);
      await waitRuns(page, 1);
      await page.context().close();
    });

// The page at a projector's size, at 200% zoom and on a phone: the close-up where it should be,
// its text large enough, nothing sideways.
const layout = (page) => page.evaluate(() => {
  const box = (id) => document.getElementById(id).getBoundingClientRect();
  const form = document.querySelector('#form-host').getBoundingClientRect();
  const closeup = box('closeup');
  const run = box('run');
  // Controls shown: those hidden until drawing or predicting have no place to touch.
  const small = [...document.querySelectorAll('#closeup button, #closeup input, #edges button')]
                    .filter((control) => control.offsetParent)
                    .map((control) => control.getBoundingClientRect())
                    .filter((r) => r.width < 24 || r.height < 24)
                    .length;
  return {
    beside: closeup.left >= form.right,
    under: closeup.top >= form.bottom && run.top >= closeup.bottom,
    fills: innerWidth - closeup.right,
    text: parseFloat(getComputedStyle(document.getElementById('closeup-line')).fontSize),
    labels: CloseUp.fontSize,
    sideways: document.scrollingElement.scrollWidth > document.scrollingElement.clientWidth,
    small,
  };
});

await scenario(
    'on a projector the close-up fills the space beside the form, its text 20 px at least',
    async () => {
      const page = await visit({viewport: {width: 1920, height: 1080}});
      const at = await layout(page);
      check(at.beside && at.fills < 40, `the close-up is ${JSON.stringify(at)}`);
      check(
          at.text >= 20 && at.labels >= 20,
          `its text is ${at.text} px, its labels ${at.labels} px`);
      check(!at.sideways && !at.small, `sideways: ${at.sideways}, small controls: ${at.small}`);
      await expectAccessible(page, 'on a projector');
      await page.context().close();
    });

await scenario(
    'at 200% zoom one column with nothing sideways; on a phone the close-up under the form drags and pinches',
    async () => {
      const zoomed = await visit({viewport: {width: 640, height: 400}, deviceScaleFactor: 2});
      const at = await layout(zoomed);
      check(at.under && !at.sideways && !at.small, `at 200%: ${JSON.stringify(at)}`);
      await zoomed.context().close();

      const page =
          await visit({viewport: {width: 320, height: 640}, isMobile: true, hasTouch: true});
      const phone = await layout(page);
      check(phone.under && !phone.sideways && !phone.small, `on a phone: ${JSON.stringify(phone)}`);
      await page.selectOption('#speed', {label: 'No pause'});
      await page.tap('.client > button');
      await waitRuns(page, 1);
      await page.locator('#closeup-view').scrollIntoViewIfNeeded();
      const box = await page.locator('#closeup-view').boundingBox();
      const session = await page.context().newCDPSession(page);
      const touch = (type, points) => session.send(
          'Input.dispatchTouchEvent',
          {type, touchPoints: points.map(([x, y], id) => ({x: box.x + x, y: box.y + y, id}))});
      const view = () => page.evaluate(() => ({cx: CloseUp.cx, zoom: CloseUp.scale()}));
      const before = await view();
      // One finger drags the view 80 px to the left: it moves 10 picture pixels right at 8 times.
      await touch('touchStart', [[200, 100]]);
      for (let x = 180; x >= 120; x -= 20) await touch('touchMove', [[x, 100]]);
      await touch('touchEnd', []);
      const dragged = await view();
      check(
          dragged.cx === before.cx + 10,
          `dragged, the view moved from ${before.cx} to ${dragged.cx}`);
      // Two fingers spread apart twice as far: twice the zoom.
      await touch('touchStart', [[120, 100], [180, 100]]);
      for (const d of [40, 50, 60]) await touch('touchMove', [[150 - d, 100], [150 + d, 100]]);
      await touch('touchEnd', []);
      const pinched = await view();
      check(pinched.zoom === 16, `pinched, the zoom went from ${before.zoom} to ${pinched.zoom}`);
      await expectAccessible(page, 'on a phone');
      await page.context().close();
    });

await scenario(
    'the close-up by keyboard: Tab reaches its controls, each shows its focus; keys zoom and move',
    async () => {
      const page = await visit();
      await page.focus('.client > button');
      const wanted = [
        'zoom-out', 'zoom-in', 'previous-row', 'previous-span', 'next-span', 'next-row',
        'closeup-view', 'closeup-step', 'closeup-row', 'closeup-go-button'
      ];
      const reached = [];
      for (let i = 0; i < 20 && reached.length < wanted.length; ++i) {
        await page.keyboard.press('Tab');
        const focus =
            await page.evaluate(() => ({
                                  id: document.activeElement.id,
                                  outline: getComputedStyle(document.activeElement).outlineStyle
                                }));
        if (wanted.includes(focus.id)) {
          reached.push(focus.id);
          check(focus.outline !== 'none', `#${focus.id} shows no focus`);
        }
      }
      check(reached.join() === wanted.join(), `Tab reaches ${reached.join()}`);
      await page.selectOption('#speed', {label: 'No pause'});
      await clickButton(page);
      await waitRuns(page, 1);
      await atStep(page, 152);
      await page.focus('#closeup-view');
      for (const [key, zoom] of [['-', 4], ['-', 2], ['+', 4], ['+', 8]]) {
        await page.keyboard.press(key);
        const now = await page.evaluate(() => CloseUp.zoom);
        check(now === zoom, `${key} zoomed to ${now}, not ${zoom}`);
      }
      await page.keyboard.press('Home');
      await atStep(page, 0);
      await page.keyboard.press('End');
      await atStep(page, 152);
      await page.keyboard.press('ArrowUp');
      await atStep(page, 151);
      const cx = await page.evaluate(() => CloseUp.cx);
      await page.keyboard.press('Shift+ArrowRight');
      check((await page.evaluate(() => CloseUp.cx)) > cx, 'Shift and → did not move the view');
      await page.context().close();
    });

await scenario(
    'in forced colours the marks take the system\'s colours, the legend\'s and the close-up\'s alike',
    async () => {
      const page = await visit();
      await page.emulateMedia({forcedColors: 'active'});
      await page.selectOption('#speed', {label: 'No pause'});
      await clickButton(page);
      await waitRuns(page, 1);
      await atStep(page, 152);
      await slide(page, 60);
      await atStep(page, 60);
      const colours = await page.evaluate(() => {
        const probe = document.createElement('span');
        probe.style.color = 'Highlight';
        document.body.append(probe);
        const highlight = getComputedStyle(probe).color;
        probe.remove();
        return {
          highlight,
          scan: CloseUp.colours.scan,
          crossing: CloseUp.colours.crossing,
          text: getComputedStyle(document.body).color
        };
      });
      check(
          sameRgb(colours.scan, colours.highlight) && colours.crossing === colours.text,
          `in forced colours: ${JSON.stringify(colours)}`);
      check(
          await drawnAt(page, 'scan', null, 109),
          'in forced colours, no scan line in the system\'s colour');
      await expectAccessible(page, 'in forced colours');
      await page.context().close();
    });

await finish({browser, server});
