// What the page's end-to-end tests share (e2e_test.mjs, the form; page_test.mjs, the page around
// it; guard_test.mjs, take_away_test.mjs, teach_test.mjs): starting up or skipping, the expected
// pictures, the checks and their report, and the page's elements as a person uses them.
import {execFileSync} from 'node:child_process';
import {existsSync, readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {basename, dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromiumPath, launch, loadDriver, runs, serve, siteExists} from './site.mjs';

// The project's source folder, and the example data file's text.
export const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const example = readFileSync(join(sourceDir, 'examples', 'data.txt'), 'utf8');

// The site's folder from the command line, the driver, the site served from this machine and
// Chromium started, its version printed (what a browser allows changes from one version to the
// next); exits 2 on a wrong call, 77 (skipped) without Chromium or the driver.
export async function setUp() {
  const script = basename(process.argv[1]);
  const site = process.argv[2];
  if (!site) {
    console.error(`usage: node ${script} SITE_DIR`);
    process.exit(2);
  }
  if (!siteExists(site)) {
    console.error(`no site in ${site}: build it first (cmake --build DIR)`);
    process.exit(2);
  }
  const driver = await loadDriver();
  if (!existsSync(chromiumPath) || !driver) {
    console.log(`skipped: ${
        driver ? chromiumPath + ' is missing' : 'no playwright-core (npm ci in tests/web)'}`);
    process.exit(77);
  }
  const browser = await launch(driver);
  console.log(`# Chromium ${browser.version()} (${chromiumPath})`);
  return {site, driver, server: await serve(site), browser};
}

// --- The expected pictures, from tests/e2e/triangle.sh -----------------------------------------

const triangleSh = join(sourceDir, 'tests', 'e2e', 'triangle.sh');
const fromTriangleSh = (command) =>
    execFileSync('bash', ['-c', `source "$1"; ${command}`, 'bash', triangleSh], {encoding: 'utf8'});
export const triangle = fromTriangleSh('printf "%s\\n" "$triangle"');
export const whole = fromTriangleSh('whole_picture');
// The first spans down to each row from 51 to 199, in one call.
export const firstSpans =
    new Map(fromTriangleSh('for ((l = 51; l <= 199; l++)); do first_spans $l; echo -; done')
                .split('-\n')
                .slice(0, -1)
                .map((picture, i) => [51 + i, picture]));
export const spanLeft = (row) => Number(fromTriangleSh(`span_left ${row}`));

// How many rows a snapshot shows filled when it is exactly the first spans of a run, top down,
// with nothing else (no outline, no stray pixel); null when it is not.
export function partialRows(snapshot) {
  if (snapshot === '') return 0;
  const last = Number(snapshot.trimEnd().split('\n').pop().split(' ')[0]);
  return firstSpans.get(last) === snapshot ? last - 50 : null;
}

// The rectangle (50,200)-(50,50) and (150,200)-(150,50): each edge loses its bottom row, so rows
// 50 to 199 meet both, at 50 and 150, one span each; the outline lies on the spans' ends.
export const rectangle = '50 200 50 50\n150 200 150 50\n';
export let rectanglePicture = '';
for (let y = 50; y <= 199; ++y) rectanglePicture += `${y} 50 150 ff0000\n`;

// The first line where two pictures part, to say how a snapshot differs.
export function difference(expected, actual) {
  const e = expected.split('\n');
  const a = actual.split('\n');
  for (let i = 0; i < Math.max(e.length, a.length); ++i) {
    if (e[i] !== a[i]) return `line ${i + 1}: expected "${e[i] ?? ''}", shown "${a[i] ?? ''}"`;
  }
  return 'none';
}

// --- Checks --------------------------------------------------------------------------------------

let passed = 0;
let failed = 0;
class Failure extends Error {}
export function check(condition, message) {
  if (!condition) throw new Failure(message);
}
// A scenario fails too when a page opened by openPage reported a violation of its content
// security policy while it ran.
export async function scenario(name, body) {
  const seen = violations.length;
  try {
    await body();
    check(
        violations.length === seen,
        `the content security policy was violated: ${violations.slice(seen).join('; ')}`);
    ++passed;
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failed;
    // Cut short: the driver's message may quote a page's whole address, of megabytes.
    const why = error instanceof Failure ? error.message : error.stack;
    console.log(`FAIL: ${name}: ${why.length > 4000 ? why.slice(0, 4000) + '…' : why}`);
  }
}
// The last scenario: no page raised an error nobody caught. Then closes the browser and the
// server, prints the count and exits: 0 when every scenario passed, 1 otherwise.
export async function finish({browser, server}) {
  await scenario('no error in the page', async () => {
    check(pageErrors.length === 0, pageErrors.join('; '));
  });
  await browser.close();
  await server.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Checks the page with axe-core as it is now (WCAG 2.0, 2.1 and 2.2 A and AA, best practice,
// WCAG 2.2 AA for the size of targets among them): no violation; prints how many rules passed.
// (Read when first asked for: without tests/web's packages the tests skip in setUp.)
let axeSource = null;
export async function expectAccessible(page, when) {
  axeSource ??= readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  const found = await page.evaluate(
      () =>
          axe.run({
               runOnly: {
                 type: 'tag',
                 values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']
               },
             })
              .then((result) => ({
                      passes: result.passes.length,
                      violations: result.violations.map(
                          (v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`),
                    })));
  console.log(
      `# axe-core ${when}: ${found.passes} rules passed, ${found.violations.length} violated`);
  check(found.violations.length === 0, `axe-core ${when}: ${found.violations.join('; ')}`);
}

// --- The page ------------------------------------------------------------------------------------

// Errors the page raised and nobody caught, in every page opened by openPage; violations of its
// content security policy among them.
export const pageErrors = [];
// What the page's content security policy refused, in every page opened by openPage: the
// directive, what was refused, and where.
export const violations = [];

// Each violation of the content security policy the browser reports to the page is noted.
async function watchPolicy(page) {
  await page.exposeBinding('scanfillPolicyViolation', (source, line) => {
    violations.push(line);
    pageErrors.push(`content security policy: ${line}`);
  });
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      window.scanfillPolicyViolation(
          `${event.effectiveDirective} refused ${event.blockedURI || '(inline)'} ` +
          `at ${event.sourceFile}:${event.lineNumber}`);
    }, true);
  });
}

// A fresh page at `url` in `context`, the program running in it. `prepare(page)`, if given, runs
// before the page is opened (to add a script that runs before the page's own).
export async function openPage(context, url, prepare) {
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await watchPolicy(page);
  await page.addInitScript(countRuns);
  if (prepare) await prepare(page);
  await page.goto(url);
  await page.waitForSelector('.client > button');
  return page;
}

// Puts a file in place of data.txt through the page's own file chooser, and waits until the page
// says it is in place.
export async function chooseFile(page, name, contents) {
  await page.setInputFiles(
      '#data-file', {name, mimeType: 'text/plain', buffer: Buffer.from(contents)});
  await page.waitForFunction(
      (name) => document.getElementById('data-name').textContent.startsWith(name), name);
}

export const clickButton = (page) => page.click('.client > button');

// In every page opened by openPage: how many runs have ended, counted where the page marks the
// drawing area busy and then no longer busy. A press made during a run starts its run in the
// same task of the page as the end of the run before, so between tasks a count with the area not
// busy is final.
function countRuns() {
  window.runsEnded = 0;
  new MutationObserver((records) => {
    for (const record of records)
      if (record.oldValue === 'true') ++window.runsEnded;
  }).observe(document, {
    subtree: true,
    attributes: true,
    attributeFilter: ['aria-busy'],
    attributeOldValue: true
  });
}
export const runsEnded = (page) => page.evaluate(() => window.runsEnded);
export const busy = (page) => page.getAttribute('.client > canvas', 'aria-busy');

// Waits until `count` runs have ended in the page, and the area is no longer busy. The bound
// only catches a page that hangs: a run of the example takes a second and a half.
export async function waitRuns(page, count, timeout = 20000) {
  await page.waitForFunction(
      (count) => window.runsEnded >= count &&
          document.querySelector('.client > canvas').getAttribute('aria-busy') === 'false',
      count, {timeout});
}

// Presses button1 and waits for the end of its run; resolves to the picture it left.
export async function press(page) {
  const before = await runsEnded(page);
  await clickButton(page);
  await waitRuns(page, before + 1);
  return runs(page);
}

export async function expectPicture(page, expected, what) {
  const picture = await press(page);
  check(picture === expected, `${what}: ${difference(expected, picture)}`);
}

// Holds the run in the page at its first sleep after pixel (x, y) of the drawing area has turned
// red, until releaseRun(page): the program waits there as in any of its sleeps (the port's go
// through Page.sleepUntil), the page goes on answering, and the picture stays as that span left
// it. A run held so is under way at a known point, however loaded the machine. Install it before
// the press; runHeld(page) waits until the run is held (the bound only catches a run that never
// gets there).
export function holdRun(page, x, y) {
  return page.evaluate(([x, y]) => {
    const sleepUntil = Page.sleepUntil;
    window.runIsHeld = false;
    Page.sleepUntil = (deadline, done) => {
      const [r, g, b] =
          document.querySelector('.client > canvas').getContext('2d').getImageData(x, y, 1, 1).data;
      if (r !== 255 || g !== 0 || b !== 0) return sleepUntil(deadline, done);
      Page.sleepUntil = sleepUntil;
      window.runIsHeld = true;
      new Promise((release) => {
        window.releaseRun = release;
      }).then(() => sleepUntil(deadline, done));
    };
  }, [x, y]);
}
export const runHeld = (page) =>
    page.waitForFunction(() => window.runIsHeld, null, {timeout: 20000});
export const releaseRun = (page) => page.evaluate(() => {
  window.runIsHeld = false;
  window.releaseRun();
});

// Waits until the site's service worker is active in the page, its build kept whole. The bound
// only catches a build that is never kept (a file that does not match its digest).
export const workerActive = (page) => page.evaluate(() => Promise.race([
  navigator.serviceWorker.ready,
  new Promise(
      (resolve, reject) =>
          setTimeout(() => reject(new Error('the site was not kept within a minute')), 60000)),
]));

// The host of the site gone, loads the page again, as a visitor without the network does: from
// what the service worker kept.
export async function reloadOffline(page, host) {
  await host.close();
  await page.reload();
  await page.waitForSelector('.client > button');
}

// The page's own line, what is in place of data.txt, and the editor's text.
export const notice = (page) => page.textContent('#notice');
export const inPlace = (page) => page.textContent('#data-name');
export const editor = (page) => page.inputValue('#editor');
// Standard error's log, one line of text for each line it shows.
export const stderrLines = (page) =>
    page.$$eval('#stderr > *', (lines) => lines.map((line) => line.textContent));
export const labelLine = (page) => page.textContent('.client > .label');
