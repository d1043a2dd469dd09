// End-to-end test of "Predict each row" in Debian's headless Chromium, as a student uses it: on the
// triangle and the star, the run holds before exactly the rows that draw or that a rule makes worth
// a look, the row still white; right and wrong answers, typed or picked in the close-up, are
// judged against the spans worked out on their own (the triangle's by tests/e2e/triangle.sh, the
// star's from its golden call log), the row is drawn once answered, the tally counts, the summary
// says it, and the picture at the run's end is exact. Pause, Step and the way back keep working
// while predicting; what a screen reader is told; axe-core while a row is asked and after.
//
// usage: node tests/web/predict_test.mjs SITE_DIR     (after npm ci in tests/web)
// Prints "ok - ..." for each scenario and "N passed, N failed" at the end. Exit status: 0 passed,
// 1 failed, 77 skipped (Chromium or the driver missing).
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {check, chooseFile, clickButton, difference, expectAccessible, finish, firstSpans, openPage, press, scenario, setUp, sourceDir, waitRuns, whole} from './harness.mjs';
import {pixel, runs, waitPixel} from './site.mjs';

const {server, browser} = await setUp();
const visit = async () =>
    openPage(await browser.newContext({viewport: {width: 1280, height: 1400}}), server.url);

// The triangle's span of each row 51 to 199, from triangle.sh's pictures: the last line of the
// first spans down to the row. Rows 50 and 200 draw nothing.
const triangleSpans = new Map();
for (const [row, picture] of firstSpans) {
  const [, x1, x2] = picture.trimEnd().split('\n').pop().split(' ').map(Number);
  triangleSpans.set(row, [[x1, x2]]);
}

// The star's spans by row, from its golden call log: a line followed by a pause is a span.
const starSpans = new Map();
{
  const calls =
      readFileSync(join(sourceDir, 'tests', 'examples', 'star.calls'), 'utf8').split('\n');
  calls.forEach((call, i) => {
    const m = /^line (-?\d+) (-?\d+) (-?\d+) \2$/.exec(call);
    if (!m || calls[i + 1] !== 'sleep 10') return;
    const y = Number(m[2]);
    if (!starSpans.has(y)) starSpans.set(y, []);
    starSpans.get(y).push([Number(m[1]), Number(m[3])]);
  });
}
const star = readFileSync(join(sourceDir, 'examples', 'star.txt'));

const spansText = (spans) => spans.map(([a, b]) => `${a} to ${b}`).join(', ') || 'none';

// Waits until a row is asked, and reads it as a person does, from the question; null once the run
// is over.
async function asked(page) {
  await page.waitForFunction(
      () => /^Row \d+: which spans\?$/.test(
                document.getElementById('predict-question').textContent) ||
          document.querySelector('.client > canvas').getAttribute('aria-busy') === 'false',
      null, {timeout: 20000});
  const question = await page.textContent('#predict-question');
  const m = /^Row (\d+): which spans\?$/.exec(question);
  return m ? Number(m[1]) : null;
}

const result = (page) => page.textContent('#predict-result');

// Answers row `row`, asked: typed and Enter, or Skip (`text` null); resolves once the page has
// judged it.
async function answer(page, row, text) {
  if (text === null) {
    await page.click('#predict-skip');
  } else {
    await page.fill('#predict-answer', text);
    await page.press('#predict-answer', 'Enter');
  }
  await page.waitForFunction(
      (row) => document.getElementById('predict-result').textContent.startsWith(`Row ${row}`), row);
}

// Runs the page's data.txt predicting, without pauses, answering each row asked as `reply(row)`
// says (text, or null to skip), `before(row)` and `after(row)` called around each answer;
// resolves to the rows asked, in order.
async function predictRun(page, reply, before = async () => {}, after = async () => {}) {
  await page.selectOption('#speed', {label: 'No pause'});
  await page.check('#predict-on');
  await clickButton(page);
  const rows = [];
  for (let row; (row = await asked(page)) !== null;) {
    rows.push(row);
    await before(row);
    await answer(page, row, reply(row));
    await after(row);
  }
  await waitRuns(page, 1);
  return rows;
}

await scenario(
    'the triangle: rows 50 to 200 asked, each white until answered, judged as the rules have it, the tally and the picture exact',
    async () => {
      const page = await visit();
      const wrong = new Map([[50, '150 to 150'], [120, null], [200, '100 to 199']]);
      const skipped = new Set([100, 150]);
      const reply = (row) => {
        if (skipped.has(row)) return null;
        const right = triangleSpans.get(row) || [];
        if (row === 120) return spansText([[right[0][0] + 1, right[0][1]]]);
        return wrong.get(row) ?? spansText(right);
      };
      const looked = [51, 120, 199];
      const rows = await predictRun(
          page, reply,
          async (row) => {
            if (!looked.includes(row)) return;
            const [x1] = triangleSpans.get(row)[0];
            check(
                (await pixel(page, x1, row)) === 'ffffff',
                `row ${row} is drawn before it is answered`);
            if (row === 51) await expectAccessible(page, `row ${row} asked`);
          },
          async (row) => {
            if (!looked.includes(row)) return;
            const [x1] = triangleSpans.get(row)[0];
            check(
                await waitPixel(page, x1, row, 'ff0000', 10000),
                `row ${row} is not drawn once answered`);
            const [[a, b]] = triangleSpans.get(row);
            const judged = row === 120 ?
                `Row 120: not so: you said ${a + 1} to ${b}, and it draws ${a} to ${b}.` :
                `Row ${row}: right, it draws ${a} to ${b}.`;
            check(
                (await result(page)).startsWith(judged),
                `row ${row} judged: ${await result(page)}`);
            if (row === 51) await expectAccessible(page, `row ${row} judged`);
          });
      const expected = Array.from({length: 151}, (_, i) => 50 + i);
      check(rows.join() === expected.join(), `rows asked: ${rows.join()}`);
      const picture = await runs(page);
      check(picture === whole, `the picture at the end: ${difference(whole, picture)}`);
      const tally = await page.textContent('#predict-tally');
      check(tally === '146 of 149 rows right, 2 skipped', `the tally: ${tally}`);
      const summary = await page.inputValue('#summary');
      check(
          summary ===
              'Scanfill, predicting each row of data.txt: 146 of 149 rows right, 2 skipped; ' +
                  'not so at rows 50, 120, 200.',
          `the summary: ${summary}`);
      check(await page.isVisible('#copy-summary'), 'the summary cannot be copied');
      await expectAccessible(page, 'after the run, predicted');
      await page.context().close();
    });

await scenario(
    'what is said: the judgement, the row in the fill\'s words, then the next question',
    async () => {
      const page = await visit();
      await page.selectOption('#speed', {label: 'No pause'});
      await page.check('#predict-on');
      await clickButton(page);
      check((await asked(page)) === 50, 'row 50 is not asked first');
      // The question has the focus after button1's press.
      check(
          (await page.evaluate(() => document.activeElement.id)) === 'predict-answer',
          'the answer field does not have the focus');
      await answer(page, 50, 'none');
      check((await asked(page)) === 51, 'row 51 is not asked next');
      const heard = await page.textContent('#predict-said');
      check(
          heard.startsWith('Row 50: right, it draws nothing. Row 50 meets edges 1 and 2 at 150') &&
              heard.includes('counted once') && heard.endsWith('Row 51: which spans?'),
          `said: ${heard}`);
      await answer(page, 51, '149 to 151');
      await asked(page);
      check(
          (await result(page))
              .startsWith(
                  'Row 51: not so: you said 149 to 151, and it draws 149 to 150. Row 51 meets'),
          `judged: ${await result(page)}`);
      await page.fill('#predict-answer', 'one fifty');
      await page.press('#predict-answer', 'Enter');
      check(
          (await page.textContent('#predict-said')) ===
              'Write the spans as "139 to 160, 200 to 210", or "none".',
          `an answer not read: ${await page.textContent('#predict-said')}`);
      check((await asked(page)) === 52, 'an answer not read let the row go');
      await page.uncheck('#predict-on');
      await waitRuns(page, 1);
      check((await runs(page)) === whole, 'unchecked, the run did not end as it should');
      await page.context().close();
    });

await scenario(
    'the star: rows 30 to 338 asked, answers in any order and picked in the close-up judged as its golden log has it',
    async () => {
      const page = await visit();
      await chooseFile(page, 'star.txt', star);
      await page.selectOption('#speed', {label: 'No pause'});
      const plain = await press(page);
      await page.evaluate(() => CloseUp.setZoom(2));
      let picked = null;
      const reply = (row) => {
        const spans = starSpans.get(row) || [];
        if (row === 200) return spansText(spans.slice(0, 1));
        if (row === 250) return spansText(spans.slice().reverse());
        if (row === 201) return picked;
        return spansText(spans);
      };
      const rows = await predictRun(page, reply, async (row) => {
        if (row !== 201) return;
        // Each end of each span picked as a pixel of the close-up, at 2 times.
        await page.locator('#closeup-view').scrollIntoViewIfNeeded();
        await page.waitForFunction(() => !CloseUp.frame);
        for (const x of starSpans.get(201).flat()) {
          const [cx, cy] = await page.evaluate(([x, y]) => {
            const box = document.getElementById('closeup-view').getBoundingClientRect();
            const s = CloseUp.scale();
            return [
              box.left + box.width / 2 + (x - CloseUp.cx) * s,
              box.top + box.height / 2 + (y - CloseUp.cy) * s
            ];
          }, [x, 201]);
          await page.mouse.click(cx, cy);
        }
        picked = await page.inputValue('#predict-answer');
        check(picked === spansText(starSpans.get(201)), `picked: ${picked}`);
      });
      const drawing = [...starSpans.keys()];
      const expected = [30, ...drawing, 338];
      check(
          rows.join() === expected.join(),
          `rows asked: ${rows.join()} where ${expected.join()} draw or are worth a look`);
      const tally = await page.textContent('#predict-tally');
      check(
          tally === `${rows.length - 1} of ${rows.length} rows right`,
          `the tally: ${tally}, of ${rows.length} rows`);
      const picture = await runs(page);
      check(picture === plain, `predicting changed the picture: ${difference(plain, picture)}`);
      await page.context().close();
    });

await scenario(
    'Pause, Step and the way back keep working while predicting; Step while a row is asked skips it',
    async () => {
      const page = await visit();
      await page.check('#predict-on');
      await page.click('#pause');
      await clickButton(page);
      check((await asked(page)) === 50, 'row 50 is not asked');
      await answer(page, 50, 'none');
      check((await asked(page)) === 51, 'row 51 is not asked');
      await answer(page, 51, spansText(triangleSpans.get(51)));
      // Paused: held after row 51's span.
      await page.waitForFunction(() => Page.pace.held !== null);
      check((await runs(page)) === firstSpans.get(51), 'paused after row 51, the picture differs');
      await page.click('#step');
      check((await asked(page)) === 52, 'a Step did not go on to row 52\'s question');
      // Back to row 50 while row 52 is asked: the close-up goes there, the run stays held.
      await page.click('#previous-row');
      await page.waitForFunction(() => CloseUp.shown().step === 1 && !CloseUp.frame);
      check((await asked(page)) === 52, 'going back let row 52 go');
      await answer(page, 52, spansText(triangleSpans.get(52)));
      await page.waitForFunction(() => Page.pace.held !== null);
      check((await runs(page)) === firstSpans.get(52), 'row 52 is not drawn once answered');
      await page.click('#step');
      check((await asked(page)) === 53, 'row 53 is not asked');
      await page.click('#step');
      await page.waitForFunction(() => Page.pace.held !== null && !Predict.asked);
      check((await runs(page)) === firstSpans.get(53), 'a Step while asked did not draw the row');
      check(
          (await page.textContent('#predict-tally')) === '3 of 3 rows right, 1 skipped',
          `the tally: ${await page.textContent('#predict-tally')}`);
      await page.uncheck('#predict-on');
      await page.click('#pause');
      await waitRuns(page, 1);
      check((await runs(page)) === whole, 'the run did not end whole');
      await page.context().close();
    });

await finish({browser, server});
