// The test of presses made during work (tests/presses_during_work.h) on the web port, in Debian's
// headless Chromium: the test's page (tests/web/presses.html and its program, built into
// <build>/presses) served from this machine, its button a clicked to start the first piece of
// work, and the presses made as the program reaches each point of that work
// (tests/web/presses_web.cpp):
//   1: Space, on a, which has the focus;
//   3: the mouse, in the middle of b;
//   5: b.click(), which is how a screen reader's press reaches a page: Chromium carries out a
//      button's default action as a click with no pointer behind it (no driver reaches
//      Chromium's accessibility actions themselves);
//   7: a.click(), a programmatic click;
//   9: the mouse, in the middle of b.
//
// usage: node tests/web/presses_test.mjs PRESSES_DIR     (after npm ci in tests/web)
// Exit status: 0 passed, 1 failed, 77 skipped (Chromium or the driver missing).
import {existsSync} from 'node:fs';
import {join} from 'node:path';

import {chromiumPath, launch, loadDriver, serve} from './site.mjs';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node presses_test.mjs PRESSES_DIR');
  process.exit(2);
}
if (!existsSync(join(dir, 'index.html')) || !existsSync(join(dir, 'presses_web.wasm'))) {
  console.error(`no test page in ${dir}: build it first (cmake --build DIR)`);
  process.exit(2);
}
const driver = await loadDriver();
if (!existsSync(chromiumPath) || !driver) {
  console.log(`skipped: ${
      driver ? chromiumPath + ' is missing' : 'no playwright-core (npm ci in tests/web)'}`);
  process.exit(77);
}

// Bounds that only a fault reaches: the program's reaching a point of its work, the whole run
// of the six pieces of work (1.2 s without delays).
const kPointBound = 20000;
const kRunBound = 30000;

const failures = [];
let log = '';
const server = await serve(dir);
const browser = await launch(driver);
console.log(`# Chromium ${browser.version()} (${chromiumPath})`);
try {
  const page = await browser.newPage({viewport: {width: 800, height: 600}});
  page.on('pageerror', (error) => failures.push(`the page threw: ${error.message}`));
  await page.goto(server.url);
  await page.waitForFunction(() => document.querySelectorAll('.client > button').length === 2);
  const a = page.getByRole('button', {name: 'a', exact: true});
  const b = page.getByRole('button', {name: 'b', exact: true});
  const middle = async (button) => {
    const box = await button.boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };

  const presses = {
    1: () => page.keyboard.press('Space'),
    3: async () => page.mouse.click(...(await middle(b))),
    5: () => b.evaluate((button) => button.click()),
    7: () => a.evaluate((button) => button.click()),
    9: async () => page.mouse.click(...(await middle(b))),
  };
  await a.focus();
  await a.evaluate((button) => button.click());
  for (const [point, press] of Object.entries(presses)) {
    await page.waitForFunction(
        (point) => window.presses && window.presses.point === point, Number(point),
        {polling: 5, timeout: kPointBound});
    await press();
  }
  // The program checks its log once it is complete (tests/presses_during_work.h).
  await page.waitForFunction(() => window.presses.done, null, {polling: 10, timeout: kRunBound});
  const state = await page.evaluate(() => window.presses);
  failures.push(...state.failures);
  log = state.log.join(', ');
} catch (error) {
  failures.push(error.stack);
} finally {
  await browser.close();
  await server.close();
}

for (const failure of failures) console.log(`FAIL: ${failure}`);
if (failures.length === 0) {
  console.log(
      'ok - Space on a, the mouse on b, b.click(), a.click() and the mouse on b again, ' +
      `made during work, each started one more piece of work afterwards, in order: ${log}`);
}
process.exit(failures.length === 0 ? 0 : 1);
