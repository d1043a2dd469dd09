// End-to-end test of drawing in the close-up and of the cases, in Debian's headless Chromium, as a
// student uses them: polygons drawn by mouse and by finger give the data.txt text worked out by
// hand (each edge's lower endpoint first, the edges in the order drawn, a horizontal one as drawn,
// numbers as the shortest text of the double); each snap setting; dragging a vertex rewrites the
// two edges that meet there and no other line; Undo gives back the text byte for byte; text typed
// and then drawn over stays restorable; the same polygon made with the keyboard alone gives the
// same text; a pinch zooms rather than draws; every case of "Cases" opens exactly its file and its
// sentence, and its trace is its golden call log. Then the page on a 390 px phone and axe-core
// while drawing.
//
// usage: node tests/web/draw_test.mjs SITE_DIR     (after npm ci in tests/web)
// Prints "ok - ..." for each scenario and "N passed, N failed" at the end. Exit status: 0 passed,
// 1 failed, 77 skipped (Chromium or the driver missing).
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {check, chooseFile, difference, editor, example, expectAccessible, finish, openPage, scenario, setUp, sourceDir} from './harness.mjs';

const {server, browser} = await setUp();
const visit = async (options = {
  viewport: {width: 1280, height: 1400}
}) => openPage(await browser.newContext(options), server.url);

const said = (page) => page.textContent('#draw-said');
const restoreShown = (page) => page.isVisible('#restore-text');

// Where point (x, y) of the picture lies on the screen, in the close-up as it is drawn now.
async function screenPoint(page, x, y) {
  await page.locator('#closeup-view').scrollIntoViewIfNeeded();
  await page.waitForFunction(() => !CloseUp.frame);
  return page.evaluate(([x, y]) => {
    const box = document.getElementById('closeup-view').getBoundingClientRect();
    const s = CloseUp.scale();
    return [
      box.left + box.width / 2 + (x - CloseUp.cx) * s,
      box.top + box.height / 2 + (y - CloseUp.cy) * s
    ];
  }, [x, y]);
}

// Touches made as a finger makes them, through the browser's own input.
async function fingers(page) {
  const session = await page.context().newCDPSession(page);
  return (type, points) => session.send(
             'Input.dispatchTouchEvent',
             {type, touchPoints: points.map(([x, y], id) => ({x, y, id}))});
}

// The ways of putting a finger or the mouse on the close-up: a tap (or click), a double tap (or
// double click), a drag from one point of the picture to another.
async function hands(page, pointer) {
  const touch = pointer === 'touch' ? await fingers(page) : null;
  const at = (p) => screenPoint(page, p[0], p[1]);
  return {
    tap: async (p) => {
      const [x, y] = await at(p);
      if (!touch) return page.mouse.click(x, y);
      await touch('touchStart', [[x, y]]);
      await touch('touchEnd', []);
    },
    double: async (p) => {
      const [x, y] = await at(p);
      if (!touch) return page.mouse.dblclick(x, y);
      for (let i = 0; i < 2; ++i) {
        await touch('touchStart', [[x, y]]);
        await touch('touchEnd', []);
      }
    },
    drag: async (from, to) => {
      const [x0, y0] = await at(from);
      const [x1, y1] = await at(to);
      if (!touch) {
        await page.mouse.move(x0, y0);
        await page.mouse.down();
        for (let i = 1; i <= 5; ++i)
          await page.mouse.move(x0 + (x1 - x0) * i / 5, y0 + (y1 - y0) * i / 5);
        return page.mouse.up();
      }
      await touch('touchStart', [[x0, y0]]);
      for (let i = 1; i <= 5; ++i) {
        await touch('touchMove', [[x0 + (x1 - x0) * i / 5, y0 + (y1 - y0) * i / 5]]);
      }
      await touch('touchEnd', []);
    },
  };
}

// Draws loops in the close-up, Draw pressed already: each loop's vertices placed in turn, then
// closed as `close` says: 'first' a tap on its first vertex, 'double' a double tap on its last
// (which places it and closes), 'enter' the Enter key.
async function drawLoops(page, pointer, loops) {
  const hand = await hands(page, pointer);
  for (const {vertices, close} of loops) {
    const last = close === 'double' ? vertices.length - 1 : vertices.length;
    for (const p of vertices.slice(0, last)) await hand.tap(p);
    if (close === 'first') await hand.tap(vertices[0]);
    if (close === 'double') await hand.double(vertices[last]);
    if (close === 'enter') {
      await page.focus('#closeup-view');
      await page.keyboard.press('Enter');
    }
  }
}

// Starts drawing on an empty data.txt.
async function drawOnEmpty(page) {
  await page.fill('#editor', '');
  await page.click('#draw');
  await page.waitForFunction(() => Draw.on && !Draw.reading && !Draw.loops.length);
}

// The cases drawn, and the text each gives, worked out by hand: an edge from (x1, y1) to (x2, y2)
// is written with the endpoint of the larger y first, and a horizontal one from where it was
// drawn from; a loop's last edge goes from its last vertex back to its first.
const drawn = [
  {
    // (300,50)→(400,250): lower end (400,250) first; (400,250)→(200,250) horizontal, as drawn;
    // (200,250)→(300,50): (200,250) first.
    name: 'a triangle by mouse, closed on its first vertex',
    pointer: 'mouse',
    loops: [{vertices: [[300, 50], [400, 250], [200, 250]], close: 'first'}],
    text: '400 250 300 50\n400 250 200 250\n200 250 300 50\n',
  },
  {
    // The five points in the order a star is drawn without lifting the pen: top, lower right,
    // left, right, lower left. (324,30)→(424,338): (424,338) first; (424,338)→(162,147): (424,338)
    // first; (162,147)→(486,147) horizontal, as drawn; (486,147)→(224,338): (224,338) first;
    // (224,338)→(324,30): (224,338) first. The same text as examples/star.txt.
    name: 'a five-pointed star by finger, closed on its first vertex',
    pointer: 'touch',
    loops:
        [{vertices: [[324, 30], [424, 338], [162, 147], [486, 147], [224, 338]], close: 'first'}],
    text: '424 338 324 30\n424 338 162 147\n162 147 486 147\n224 338 486 147\n224 338 324 30\n',
  },
  {
    // An outer square closed by a double click on its last corner, then a hole inside it closed
    // by Enter. Outer: (100,100)→(300,100) horizontal; (300,100)→(300,300): (300,300) first;
    // (300,300)→(100,300) horizontal; (100,300)→(100,100): (100,300) first. The hole likewise.
    name: 'a square with a square hole by mouse, closed by a double click and by Enter',
    pointer: 'mouse',
    loops: [
      {vertices: [[100, 100], [300, 100], [300, 300], [100, 300]], close: 'double'},
      {vertices: [[150, 150], [250, 150], [250, 250], [150, 250]], close: 'enter'},
    ],
    text: '100 100 300 100\n300 300 300 100\n300 300 100 300\n100 300 100 100\n' +
        '150 150 250 150\n250 250 250 150\n250 250 150 250\n150 250 150 150\n',
  },
  {
    // The same by finger, the outer square closed by a double tap.
    name: 'a square with a square hole by finger, closed by a double tap and on its first vertex',
    pointer: 'touch',
    loops: [
      {vertices: [[100, 100], [300, 100], [300, 300], [100, 300]], close: 'double'},
      {vertices: [[150, 150], [250, 150], [250, 250], [150, 250]], close: 'first'},
    ],
    text: '100 100 300 100\n300 300 300 100\n300 300 100 300\n100 300 100 100\n' +
        '150 150 250 150\n250 250 250 150\n250 250 150 250\n150 250 150 150\n',
  },
];

for (const c of drawn) {
  await scenario(`${c.name}: data.txt is the text worked out by hand`, async () => {
    const page = c.pointer === 'touch' ?
        await visit({viewport: {width: 1280, height: 1400}, hasTouch: true}) :
        await visit();
    await drawOnEmpty(page);
    await drawLoops(page, c.pointer, c.loops);
    const text = await editor(page);
    check(text === c.text, `data.txt: ${difference(c.text, text)}`);
    check(
        (await page.evaluate(() => new TextDecoder().decode(DataFile.bytes))) === c.text,
        'the text in place is not the editor\'s');
    await page.context().close();
  });
}

await scenario(
    'snapping: whole pixels, half pixels and anywhere, the pointer shown in pixels', async () => {
      const page = await visit();
      await drawOnEmpty(page);
      // At 8 times, the pointer 0.3 and 0.8 of a pixel past whole points.
      await page.evaluate(() => {
        CloseUp.cx = 202;
        CloseUp.cy = 181;
        CloseUp.moved = true;
        CloseUp.setZoom(8);
      });
      const hand = await hands(page, 'mouse');
      const cases = [
        ['1', [200.3, 180.8], '200 181'],
        ['2', [200.3, 180.8], '200.5 181'],
        ['2', [199.6, 180.2], '199.5 180'],
      ];
      for (const [snap, p, want] of cases) {
        await page.selectOption('#snap', snap);
        await page.fill('#editor', '');
        await page.waitForFunction(() => !Draw.reading && !Draw.loops.length);
        await hand.tap(p);
        await hand.tap([p[0] + 4, p[1] + 2]);
        const text = await editor(page);
        check(text.endsWith(` ${want}\n`), `snap ${snap} at ${p}: ${JSON.stringify(text)}`);
        const [x, y] = await screenPoint(page, p[0], p[1]);
        await page.mouse.move(x, y);
        const pointer = await page.textContent('#draw-at');
        check(
            pointer === `Pointer: x ${want.split(' ')[0]}, y ${want.split(' ')[1]}`,
            `the pointer at ${p} shows "${pointer}"`);
      }
      // Anywhere: where the pointer is, to a hair, not on a whole or half point.
      await page.selectOption('#snap', '0');
      await page.fill('#editor', '');
      await page.waitForFunction(() => !Draw.reading && !Draw.loops.length);
      await hand.tap([200.3, 180.8]);
      await hand.tap([204.3, 182.8]);
      const [x1, y1, x2, y2] = (await editor(page)).trim().split(' ').map(Number);
      check(
          Math.abs(x1 - 204.3) < 0.01 && Math.abs(y1 - 182.8) < 0.01 &&
              Math.abs(x2 - 200.3) < 0.01 && Math.abs(y2 - 180.8) < 0.01 && x1 * 2 % 1 !== 0,
          `anywhere: ${await editor(page)}`);
      check(
          String(Number(String(x1))) === String(x1),
          'a number written is not the shortest text of its double');
      await page.context().close();
    });

await scenario(
    'dragging a vertex rewrites the two edges that meet there, no other line; Undo gives each text back byte for byte',
    async () => {
      for (const pointer of ['mouse', 'touch']) {
        const page = await visit({viewport: {width: 1280, height: 1400}, hasTouch: true});
        // The example triangle as its file has it, the base written from (100,200) to (200,200).
        await page.click('#draw');
        const hand = await hands(page, pointer);
        // The apex (150,50) to (160,40): edges 1 and 2 meet there; the base stays as written.
        await hand.drag([150, 50], [160, 40]);
        const moved = '100 200 160 40\n200 200 160 40\n100 200 200 200\n';
        check(
            (await editor(page)) === moved,
            `${pointer}, the apex dragged: ${difference(moved, await editor(page))}`);
        check((await said(page)) === 'vertex 2 moved to 160, 40', `said: ${await said(page)}`);
        // The base's right end (200,200) to (210,190): edge 2 is now (210,190)-(160,40), lower
        // end first, and the base (100,200)-(210,190), (100,200) first.
        await hand.drag([200, 200], [210, 190]);
        const again = '100 200 160 40\n210 190 160 40\n100 200 210 190\n';
        check(
            (await editor(page)) === again,
            `${pointer}, the base dragged: ${difference(again, await editor(page))}`);
        await page.click('#undo');
        check((await editor(page)) === moved, `${pointer}, one Undo: ${await editor(page)}`);
        await page.focus('#closeup-view');
        await page.keyboard.press('Control+z');
        check((await editor(page)) === example, `${pointer}, two Undos: ${await editor(page)}`);
        check(
            (await page.evaluate(() => new TextDecoder().decode(DataFile.bytes))) === example,
            'after Undo the text in place is not the example');
        await page.click('#undo');
        check((await said(page)) === 'Nothing drawn to undo.', `a third Undo: ${await said(page)}`);
        await page.context().close();
      }
    });

await scenario(
    'text typed and then drawn over stays restorable: by Restore my text where its edges did not join, by Undo where they did',
    async () => {
      const page = await visit();
      // Two edges that share no endpoint: free edges, which a drawing replaces.
      const typed = '10 10 20 20\n50 50 60 70\n';
      await page.fill('#editor', typed);
      await page.waitForFunction(() => !Draw.reading && Draw.free && Draw.free.length === 2);
      await page.click('#draw');
      check(
          (await said(page)).includes('do not join into loops'),
          `Draw on free edges says: ${await said(page)}`);
      await drawLoops(
          page, 'mouse', [{vertices: [[300, 50], [400, 250], [200, 250]], close: 'first'}]);
      const triangle = '400 250 300 50\n400 250 200 250\n200 250 300 50\n';
      check((await editor(page)) === triangle, `the drawing: ${await editor(page)}`);
      check(await restoreShown(page), 'Restore my text is not offered');
      await page.click('#restore-text');
      check((await editor(page)) === typed, `restored: ${JSON.stringify(await editor(page))}`);
      check(
          (await page.textContent('#data-name')).startsWith('your text from before the drawing'),
          `in place: ${await page.textContent('#data-name')}`);
      await page.waitForFunction(() => !Draw.reading && Draw.free && Draw.free.length === 2);

      // A typed square, numbers as typed, then a hole drawn in it: Undo gives the typed bytes.
      const square = '1e2 100 300 100\n300 300 300 1e2\n300 300 100 300\n100 300 100 100\n';
      await page.fill('#editor', square);
      await page.waitForFunction(
          () => !Draw.reading && Draw.loops.length === 1 && Draw.loops[0].closed);
      await drawLoops(
          page, 'mouse', [{vertices: [[150, 150], [250, 150], [250, 250]], close: 'enter'}]);
      const text = await editor(page);
      check(
          text.endsWith('150 150 250 150\n250 250 250 150\n250 250 150 150\n') &&
              text.split('\n').length === 8,
          `the hole drawn: ${JSON.stringify(text)}`);
      for (let i = 0; i < 4; ++i) await page.click('#undo');
      check(
          (await editor(page)) === square, `after 4 Undos: ${JSON.stringify(await editor(page))}`);
      await page.context().close();
    });

await scenario(
    'the keyboard alone: the square with a hole made from the list of vertices gives the same text; arrows, Delete, each change said',
    async () => {
      const page = await visit();
      await page.fill('#editor', '');
      // Draw, reached by Tab from the close-up's zoom.
      await page.focus('#zoom-in');
      await page.keyboard.press('Tab');
      check(
          (await page.evaluate(() => document.activeElement.id)) === 'draw',
          'Tab from Zoom in does not reach Draw');
      await page.keyboard.press('Space');
      await page.waitForFunction(() => Draw.on && !Draw.reading);
      check(
          (await page.getAttribute('#draw', 'aria-pressed')) === 'true',
          'Draw is not said to be pressed');
      const field = (row, column) =>
          `#vertices-body tr:nth-child(${row}) td:nth-child(${column + 1}) input`;
      let row = 0;
      // What closing each loop says: the first alone, then the second named among two.
      const closed = ['Loop closed, 4 vertices', 'Loop 2 closed, 4 vertices'];
      for (const loop
               of [[[100, 100], [300, 100], [300, 300], [100, 300]],
                   [[150, 150], [250, 150], [250, 250], [150, 250]],
      ]) {
        for (const [x, y] of loop) {
          await page.focus('#add-vertex');
          await page.keyboard.press('Enter');
          ++row;
          // The new vertex's fields: x, then Tab to y, then Enter.
          await page.focus(field(row, 1));
          await page.keyboard.press('Control+a');
          await page.keyboard.type(String(x));
          await page.keyboard.press('Tab');
          await page.keyboard.press('Control+a');
          await page.keyboard.type(String(y));
          await page.keyboard.press('Enter');
          await page.waitForFunction(([row, x, y]) => {
            const v = VertexList.at[row - 1];
            const p = v && Draw.loops[v.loop].v[v.vertex];
            return p && p.x === x && p.y === y;
          }, [row, x, y]);
        }
        await page.focus('#close-loop');
        await page.keyboard.press('Enter');
        const expected = closed.shift();
        check((await said(page)) === expected, `closing the loop said: ${await said(page)}`);
      }
      const text = '100 100 300 100\n300 300 300 100\n300 300 100 300\n100 300 100 100\n' +
          '150 150 250 150\n250 250 250 150\n250 250 150 250\n150 250 150 150\n';
      check((await editor(page)) === text, `by keyboard: ${difference(text, await editor(page))}`);
      if (process.env.SCANFILL_SHOTS) {
        await page.locator('#closeup').screenshot({
          path: join(process.env.SCANFILL_SHOTS, 'hole-keyboard.png')
        });
      }
      // The hole's third vertex chosen by its button: → moves it 1, Shift+↓ 10, each said.
      const button = '#vertices-body tr:nth-child(7) th button';
      await page.focus(button);
      await page.keyboard.press('Enter');
      check(
          (await page.getAttribute(button, 'aria-pressed')) === 'true',
          'the vertex chosen is not said to be pressed');
      await page.keyboard.press('ArrowRight');
      check(
          (await said(page)) === 'loop 2, vertex 3 moved to 251, 250',
          `→ said: ${await said(page)}`);
      // The hole's bottom edge is horizontal no more: the lines the fill drops are said anew.
      await page.keyboard.press('Shift+ArrowDown');
      check(
          (await said(page)) ===
              'loop 2, vertex 3 moved to 251, 260. Horizontal, dropped by the fill: lines 1, 3, 5.',
          `Shift+↓ said: ${await said(page)}`);
      // (250,150)→(251,260): (251,260) first; (251,260)→(150,250): (251,260) first.
      check(
          (await editor(page))
              .endsWith('150 150 250 150\n251 260 250 150\n251 260 150 250\n150 250 150 150\n'),
          `moved: ${await editor(page)}`);
      await page.keyboard.press('Delete');
      check((await said(page)) === 'loop 2, vertex 3 removed', `Delete said: ${await said(page)}`);
      // The hole is a triangle now: (250,150)→(150,250) is one edge, (150,250) first.
      check(
          (await editor(page)).endsWith('150 150 250 150\n150 250 250 150\n150 250 150 150\n'),
          `removed: ${await editor(page)}`);
      await expectAccessible(page, 'while drawing, by keyboard');
      await page.context().close();
    });

await scenario(
    'a pinch zooms rather than draws; a drag off the vertices moves the view, drawing nothing',
    async () => {
      const page = await visit({
        viewport: {width: 390, height: 844},
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 2
      });
      await drawOnEmpty(page);
      const touch = await fingers(page);
      const [x, y] = await screenPoint(page, 324, 196);
      const before = await page.evaluate(() => CloseUp.scale());
      await touch('touchStart', [[x - 30, y], [x + 30, y]]);
      for (const d of [40, 60, 80]) await touch('touchMove', [[x - d, y], [x + d, y]]);
      await touch('touchEnd', []);
      const after =
          await page.evaluate(() => ({zoom: CloseUp.scale(), vertices: Draw.loops.length}));
      check(
          after.zoom > before && after.vertices === 0,
          `pinched: ${JSON.stringify(after)}, from ${before}`);
      check((await editor(page)) === '', `a pinch drew: ${await editor(page)}`);
      // One finger from the centre 40 px to the left: the view moves right by 40 px of the screen.
      const cx = await page.evaluate(() => CloseUp.cx);
      const [x0, y0] = await screenPoint(page, cx, 196);
      await touch('touchStart', [[x0, y0]]);
      for (let d = 10; d <= 40; d += 10) await touch('touchMove', [[x0 - d, y0]]);
      await touch('touchEnd', []);
      const moved = await page.evaluate(() => CloseUp.cx);
      check(
          Math.abs(moved - cx - 40 / after.zoom) < 1e-6,
          `dragged, the view went from ${cx} to ${moved}`);
      check((await editor(page)) === '', `a drag drew: ${await editor(page)}`);
      await page.context().close();
    });

await scenario(
    'keys in the close-up: Escape drops the loop being drawn, the arrows move the chosen vertex, Backspace removes it',
    async () => {
      const page = await visit();
      await drawOnEmpty(page);
      await drawLoops(
          page, 'mouse', [{vertices: [[300, 50], [400, 250], [200, 250]], close: 'first'}]);
      const triangle = '400 250 300 50\n400 250 200 250\n200 250 300 50\n';
      const hand = await hands(page, 'mouse');
      await hand.tap([500, 100]);
      await hand.tap([600, 100]);
      check(
          (await editor(page)) === triangle + '500 100 600 100\n',
          `a loop begun: ${await editor(page)}`);
      await page.focus('#closeup-view');
      await page.keyboard.press('Escape');
      check((await editor(page)) === triangle, `Escape: ${await editor(page)}`);
      check(
          (await said(page)) ===
              'The loop being drawn is dropped. Horizontal, dropped by the fill: line 2.',
          `Escape said: ${await said(page)}`);
      // The apex chosen by a click: ← moves it a pixel, Shift+↑ ten.
      await hand.tap([300, 50]);
      check((await said(page)) === 'vertex 1 chosen, at 300, 50', `chosen: ${await said(page)}`);
      await page.focus('#closeup-view');
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('Shift+ArrowUp');
      check(
          (await editor(page)) === '400 250 299 40\n400 250 200 250\n200 250 299 40\n',
          `the apex moved: ${await editor(page)}`);
      // A loop of three less one is no loop: it goes, and the next loop begins anew.
      await page.keyboard.press('Backspace');
      check((await editor(page)) === '', `Backspace: ${await editor(page)}`);
      check(
          (await said(page)) ===
              'vertex 1 removed, and its loop with it: a loop has 3 vertices at least',
          `Backspace said: ${await said(page)}`);
      await page.context().close();
    });

// Whether the page scrolls sideways, and how many controls shown are smaller than 24 x 24 px.
const layout = (page) => page.evaluate(
    () => ({
      sideways: document.scrollingElement.scrollWidth > document.scrollingElement.clientWidth,
      small: [
        ...document.querySelectorAll('#closeup button, #closeup input, #closeup select, #run input')
      ].filter((c) => c.offsetParent)
                 .map((c) => c.getBoundingClientRect())
                 .filter((r) => r.width < 24 || r.height < 24)
                 .length,
    }));

// The cases, as examples/cases.txt lists them: file, title, sentence, a blank line between.
const cases = readFileSync(join(sourceDir, 'examples', 'cases.txt'), 'utf8')
                  .trim()
                  .split('\n\n')
                  .map((block) => block.split('\n'));

// Downloads the trace of data.txt as it is in place.
async function trace(page) {
  const [saved] = await Promise.all(
      [page.waitForEvent('download', {timeout: 120000}), page.click('#download-trace')]);
  return readFileSync(await saved.path());
}

await scenario(
    `each of the ${
        cases
            .length} cases opens exactly its file with its sentence, its trace its golden log, and the text before it stays restorable`,
    async () => {
      const context = await browser.newContext({viewport: {width: 1280, height: 1400}});
      let page = await openPage(context, server.url);
      const mine = '10 20 30 40\n';
      await chooseFile(page, 'mine.txt', mine);
      let downloads = 0;
      for (const [file, title, sentence] of cases) {
        // A browser saves ten downloads of one page: a fresh page for the next ten.
        if (downloads === 10) {
          await page.close();
          page = await openPage(context, server.url);
          await chooseFile(page, 'mine.txt', mine);
          downloads = 0;
        }
        await page.selectOption('#case', file);
        const bytes = readFileSync(join(sourceDir, 'examples', file));
        const placed = await page.evaluate(() => Array.from(DataFile.bytes));
        check(Buffer.from(placed).equals(bytes), `${file}: the bytes in place are not the file's`);
        check((await editor(page)) === bytes.toString('utf8'), `${file}: the editor differs`);
        const note = await page.textContent('#case-note');
        check(
            note === `${title}: ${sentence}` && (await page.isVisible('#case-note')),
            `${file}: the sentence shown is "${note}"`);
        check(
            (await page.textContent('#data-name')).startsWith(`the case "${title}" (${file})`),
            `${file}: in place is ${await page.textContent('#data-name')}`);
        const golden =
            readFileSync(join(sourceDir, 'tests', 'examples', file.replace(/\.txt$/, '.calls')));
        const got = await trace(page);
        ++downloads;
        check(
            got.equals(golden),
            `${file}: the trace: ${difference(golden.toString('latin1'), got.toString('latin1'))}`);
        check(await restoreShown(page), `${file}: the text from before is not offered back`);
      }
      await page.click('#restore-text');
      check((await editor(page)) === mine, `restored after the cases: ${await editor(page)}`);
      check(!(await page.isVisible('#case-note')), 'the sentence stays once the case has gone');
      await context.close();
    });

await scenario(
    'on a 390 px phone a star drawn by tapping; at 390 and 320 px nothing sideways, every target 24 px, axe-core while drawing',
    async () => {
      const narrow =
          await visit({viewport: {width: 320, height: 640}, isMobile: true, hasTouch: true});
      await narrow.click('#draw');
      await narrow.check('#predict-on');
      const at320 = await layout(narrow);
      check(!at320.sideways && !at320.small, `at 320 px: ${JSON.stringify(at320)}`);
      await narrow.context().close();
      const page = await visit({
        viewport: {width: 390, height: 844},
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 3
      });
      await drawOnEmpty(page);
      await drawLoops(page, 'touch', drawn[1].loops);
      check((await editor(page)) === drawn[1].text, `the star: ${await editor(page)}`);
      const at390 = await layout(page);
      check(!at390.sideways && !at390.small, `at 390 px: ${JSON.stringify(at390)}`);
      // The last vertex chosen, for the picture: its ring shows.
      await (await hands(page, 'touch')).tap([224, 338]);
      await expectAccessible(page, 'drawing on a phone');
      await page.locator('#closeup-view').scrollIntoViewIfNeeded();
      if (process.env.SCANFILL_SHOTS) {
        await page.screenshot({path: join(process.env.SCANFILL_SHOTS, 'star-phone.png')});
      }
      await page.context().close();
    });

await finish({browser, server});
