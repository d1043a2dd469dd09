// End-to-end test of the page around the form, in Debian's headless Chromium: data.txt typed in
// the editor and kept across visits, shared by link, files put in place in the order they were
// chosen, the site opened without the network and replaced by a new build, what a screen reader
// is given (axe-core), a key held on button1, the program stopping, and the page on a phone's
// screen. The pictures are worked out from the fill's rules (harness.mjs).
//
// usage: node tests/web/page_test.mjs SITE_DIR [CMAKE]     (after npm ci in tests/web)
// CMAKE (default: cmake) writes the service worker of a new build, as the site's build does.
// Prints "ok - ..." for each scenario and "N passed, N failed" at the end. Exit status: 0 passed,
// 1 failed, 77 skipped (Chromium or the driver missing).
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {deflateSync, inflateSync} from 'node:zlib';

import {busy, check, chooseFile, clickButton, difference, editor, example, expectAccessible, expectPicture, finish, holdRun, inPlace, labelLine, notice, openPage, pageErrors, press, rectangle, rectanglePicture, releaseRun, reloadOffline, runHeld, runsEnded, scenario, setUp, sourceDir, stderrLines, triangle, waitRuns, whole, workerActive,} from './harness.mjs';
import {runs, serve, waitPixel} from './site.mjs';

const {site, server, browser} = await setUp();
const cmake = process.argv[3] || 'cmake';

// A browser context as a new visitor's: nothing kept from other visits, the clipboard allowed.
async function visitor(options = {}) {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}, ...options});
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  return context;
}

// The bytes a link carries, decoded here by zlib, independently of the page.
function linkBytes(link) {
  const at = link.indexOf('#data=');
  check(at > 0, `the link ${link.slice(0, 80)} carries no data.txt`);
  return inflateSync(Buffer.from(link.slice(at + 6), 'base64url'));
}

async function copyLink(page) {
  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  return page.inputValue('#link');
}

// Reads of files named `name` wait until release(page) lets them go (the page reads a file with
// Blob.arrayBuffer), which drives the order in which reads finish. release resolves once the
// page has had what they read.
function holdReads(page, name) {
  return page.evaluate((name) => {
    const read = Blob.prototype.arrayBuffer;
    window.heldReads = [];
    window.releases = [];
    Blob.prototype.arrayBuffer = function() {
      if (this.name !== name) return read.call(this);
      // The browser notes a chosen file's size and time once asked for them, as a read does at
      // once; a read later finds the file as it was then, or fails.
      void this.size;
      const result =
          new Promise((resolve) => window.releases.push(resolve)).then(() => read.call(this));
      window.heldReads.push(result);
      return result;
    };
  }, name);
}
function release(page) {
  return page.evaluate(async () => {
    window.releases.forEach((release) => release());
    await Promise.allSettled(window.heldReads);
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

// --- The scenarios -------------------------------------------------------------------------------

const typing = await visitor();

await scenario(
    'a polygon typed in the editor fills exactly; an edit during a run is read by the next press; the text survives a reload and a closed tab',
    async () => {
      const page = await openPage(typing, server.url);
      check((await editor(page)) === example, 'the editor does not hold the example at load');
      check(
          (await inPlace(page)) === `the example triangle (${example.length} bytes)`,
          `in place: ${await inPlace(page)}`);
      await page.fill('#editor', rectangle);
      check(
          (await inPlace(page)) === `the text above (${rectangle.length} bytes)`,
          `in place: ${await inPlace(page)}`);
      await expectPicture(page, rectanglePicture, 'the typed rectangle');
      check(
          (await labelLine(page)) === '' && (await stderrLines(page)).length === 0,
          'the typed rectangle reported something');

      // The edit is made while the run is held in its sleep after row 100.
      await holdRun(page, 100, 100);
      await clickButton(page);
      await runHeld(page);
      await page.fill('#editor', triangle);
      await releaseRun(page);
      await waitRuns(page, 2);
      const during = await runs(page);
      check(
          during === rectanglePicture,
          `the run under way did not go on with the rectangle: ${
              difference(rectanglePicture, during)}`);
      await expectPicture(page, whole, 'the next press, after the edit');

      await page.reload();
      await page.waitForSelector('.client > button');
      check(
          (await editor(page)) === triangle,
          'after a reload the editor does not hold the text typed');
      check(
          (await inPlace(page)).startsWith('the text from your last visit'),
          `in place after a reload: ${await inPlace(page)}`);
      await expectPicture(page, whole, 'after a reload');
      await page.close();
      const again = await openPage(typing, server.url);
      check(
          (await editor(again)) === triangle,
          'after the tab was closed the editor does not hold the text typed');
      await again.close();
    });

// Bytes beyond ASCII and CR LF line ends, from a file: the third line stops the reading.
const shared = Buffer.from('50 200 50 50\r\n150 200 150 50\r\n\u00e9t\u00e9\r\n');
const sharedError =
    'scanfill: data.txt:3: reading stopped: expected a number, found "\\xc3\\xa9t\\xc3\\xa9"';
const sharing = await visitor();
let link = '';

await scenario(
    '"Copy link" puts a link on the clipboard; opened in a fresh browser it puts the text in place byte for byte and fills exactly',
    async () => {
      const page = await openPage(sharing, server.url);
      const exampleLink = await copyLink(page);
      check(
          linkBytes(exampleLink).equals(Buffer.from(example)),
          'the example\'s link does not carry the example');
      console.log(`# the example's link: ${exampleLink.length} characters, the page's address and ${
          exampleLink.length - server.url.length} more`);
      await chooseFile(page, 'shared.txt', shared);
      check(
          (await editor(page)) === shared.toString().replace(/\r\n/g, '\n'),
          'the chosen text is not shown in the editor');
      link = await copyLink(page);
      check(
          (await notice(page)) === 'The link is on the clipboard.',
          `the page says "${await notice(page)}"`);
      check(
          (await page.evaluate(() => navigator.clipboard.readText())) === link,
          'the clipboard does not hold the link in the field');
      check(link.startsWith(server.url + '#data='), `the link is ${link.slice(0, 80)}`);
      check(linkBytes(link).equals(shared), 'the link does not carry the bytes in place');

      const fresh = await visitor();
      const opened = await openPage(fresh, link);
      await opened.waitForFunction(
          () => document.getElementById('data-name')
                    .textContent.startsWith('the text from the link'));
      check(
          (await inPlace(opened)) === `the text from the link (${shared.length} bytes)`,
          `in place: ${await inPlace(opened)}`);
      check(
          (await editor(opened)) === shared.toString().replace(/\r\n/g, '\n'),
          'the link\'s text is not shown in the editor');
      check(
          (await opened.evaluate(() => location.hash)) === '',
          'the address still carries the link\'s text, which a reload would put back');
      await expectPicture(opened, rectanglePicture, 'the link\'s text');
      const error = (await stderrLines(opened)).join('\n');
      check(error === sharedError, `standard error shows "${error}"`);
      check(
          linkBytes(await copyLink(opened)).equals(shared),
          'the page opened from the link does not link to the same bytes');
      await fresh.close();
    });

await scenario(
    'a damaged link leaves the example, or the text kept from the last visit, and says so',
    async () => {
      const cases = [
        {
          what: 'a link cut short, in a fresh browser',
          context: await visitor(),
          link: link.slice(0, -12),
          text: example,
          picture: whole
        },
        {
          what: 'a link with characters base64url has not, where a text is kept',
          context: sharing,
          link: server.url + '#data=e*J',
          text: shared.toString().replace(/\r\n/g, '\n'),
          picture: rectanglePicture
        },
      ];
      for (const {what, context, link, text, picture} of cases) {
        const page = await openPage(context, link);
        await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
        const said = await notice(page);
        check(said.startsWith('The link was damaged'), `${what}: the page says "${said}"`);
        check((await editor(page)) === text, `${what}: the editor holds something else`);
        await expectPicture(page, picture, what);
        await page.close();
      }
      await cases[0].context.close();
    });

await scenario(
    'a text whose link would pass 8,000 characters is not linked, and the page says so',
    async () => {
      let seed = 1;
      const random = () => (seed = (seed * 48271) % 2147483647) % 1000;
      let text = '';
      while (text.length < 20000) text += `${random()} ${random()} ${random()} ${random()}\n`;
      const length =
          (server.url + '#data=').length + deflateSync(text).toString('base64url').length;
      check(length > 8000, `the test's text would make a link of ${length} characters only`);
      const page = await openPage(sharing, server.url);
      // Pasted: the driver takes seconds to type as much.
      await page.$eval('#editor', (editor, text) => {
        editor.value = text;
        editor.dispatchEvent(
            new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true}));
      }, text);
      check(
          (await inPlace(page)) === `the text above (${text.length} bytes)`,
          `in place: ${await inPlace(page)}`);
      await copyLink(page);
      check(
          (await notice(page)) === 'data.txt is too large to share by link.',
          `the page says "${await notice(page)}"`);
      check((await page.inputValue('#link')) === '', 'the link field holds a link');
      await page.close();
    });

const files = await visitor();

await scenario(
    'a chosen file is shown in the editor when it is text of at most 1 MB; otherwise the editor says which file is in place, and typing puts the typed text in place',
    async () => {
      const page = await openPage(files, server.url);
      const cases = [
        {
          name: 'exactly-1MB.txt',
          bytes: Buffer.from(rectangle.padEnd(1000000, ' ')),
          shown: true,
          errors: []
        },
        {
          name: 'large.txt',
          bytes: Buffer.from(rectangle.repeat(Math.ceil(1000001 / rectangle.length))),
          shown: false,
          errors: []
        },
        {
          name: 'latin1.txt',
          bytes: Buffer.from(rectangle + 'caf\xe9\n', 'latin1'),
          shown: false,
          errors: ['scanfill: data.txt:3: reading stopped: expected a number, found "caf\\xe9"']
        },
      ];
      for (const {name, bytes, shown, errors} of cases) {
        await chooseFile(page, name, bytes);
        check(
            (await inPlace(page)) === `${name} (${bytes.length} bytes)`,
            `${name}: in place: ${await inPlace(page)}`);
        check(
            (await editor(page)) === (shown ? bytes.toString() : ''),
            `${name}: the editor ${shown ? 'does not show' : 'shows'} the file`);
        const placeholder = await page.getAttribute('#editor', 'placeholder');
        check(
            shown ? placeholder === '' :
                    placeholder.startsWith(`${name} (${bytes.length} bytes) is in place`),
            `${name}: the editor says "${placeholder}"`);
        await expectPicture(page, rectanglePicture, name);
        const error = await stderrLines(page);
        check(
            error.join('\n') === errors.join('\n'),
            `${name}: standard error shows "${error.join('\n')}"`);
      }
      await page.type('#editor', triangle);
      check(
          (await inPlace(page)) === `the text above (${triangle.length} bytes)`,
          `in place after typing: ${await inPlace(page)}`);
      await expectPicture(page, whole, 'the text typed after a file not shown');
      await page.close();
    });

await scenario(
    'of two files chosen quickly, the first large and the second small, the second is in place; a file that cannot be read or put in place is reported and leaves the previous data.txt',
    async () => {
      const page = await openPage(files, server.url);
      const folder = mkdtempSync(join(tmpdir(), 'scanfill-files-'));
      try {
        await holdReads(page, 'large.txt');
        await page.setInputFiles('#data-file', {
          name: 'large.txt',
          mimeType: 'text/plain',
          buffer: Buffer.from(triangle.repeat(100000))
        });
        check(
            (await page.evaluate(() => window.heldReads.length)) === 1,
            'the page did not begin to read the first file');
        await chooseFile(page, 'rectangle.txt', rectangle);
        await release(page);
        check(
            (await inPlace(page)).startsWith('rectangle.txt'),
            `the first file, read last, took the second's place: ${await inPlace(page)}`);
        check((await editor(page)) === rectangle, 'the editor does not show the second file');
        await expectPicture(page, rectanglePicture, 'after two files');

        // The browser refuses to read a file changed after it was chosen.
        const gone = join(folder, 'gone.txt');
        writeFileSync(gone, triangle);
        await holdReads(page, 'gone.txt');
        await page.setInputFiles('#data-file', gone);
        writeFileSync(gone, triangle + triangle);
        await release(page);
        const said = await notice(page);
        check(
            said.startsWith('Cannot read gone.txt (') &&
                said.endsWith('); the previous data.txt stays.'),
            `the page says "${said}"`);
        check(
            (await inPlace(page)).startsWith('rectangle.txt'), `in place: ${await inPlace(page)}`);
        await expectPicture(page, rectanglePicture, 'after a file that cannot be read');

        // Nor can one that cannot be put in place, as when the browser has no room for it.
        await page.evaluate(() => {
          DataFile.put = () => {
            throw new Error('no room');
          };
        });
        await page.setInputFiles(
            '#data-file',
            {name: 'no-room.txt', mimeType: 'text/plain', buffer: Buffer.from(triangle)});
        await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
        check(
            (await notice(page)) ===
                'Cannot put no-room.txt in place of data.txt (no room); the previous data.txt stays.',
            `the page says "${await notice(page)}"`);
        check(
            (await inPlace(page)).startsWith('rectangle.txt'), `in place: ${await inPlace(page)}`);
        await expectPicture(page, rectanglePicture, 'after a file that cannot be put in place');
      } finally {
        rmSync(folder, {recursive: true, force: true});
        await page.close();
      }
    });

await scenario(
    'after one visit the page opens and runs without the network; a new build found on the next visit with the network is offered, and replaces it once the page reloads into it',
    async () => {
      // A copy of the site, served at one address throughout, as a host that goes away and comes
      // back with a new build.
      const copy = mkdtempSync(join(tmpdir(), 'scanfill-site-'));
      const context = await visitor();
      try {
        cpSync(site, copy, {recursive: true});
        let host = await serve(copy);
        const port = host.port;
        const page = await openPage(context, host.url);
        const cacheNames = () => page.evaluate(() => caches.keys());
        // The worker is active once the site is kept.
        await workerActive(page);
        const first = await cacheNames();
        check(first.length === 1, `the site is kept in ${first.length} caches`);
        // Installable, as far as the browser can tell in a context that keeps nothing after it.
        const {installabilityErrors} =
            await (await context.newCDPSession(page)).send('Page.getInstallabilityErrors');
        const installable =
            installabilityErrors.filter((error) => error.errorId !== 'in-incognito');
        check(
            installable.length === 0,
            `the site cannot be installed: ${JSON.stringify(installable)}`);

        await reloadOffline(page, host);
        await expectPicture(page, whole, 'without the network');

        // The next build: a changed page, and its service worker written as the build writes it.
        const index = join(copy, 'index.html');
        writeFileSync(
            index,
            readFileSync(index, 'utf8')
                .replace('<title>Scanfill</title>', '<title>Scanfill, next build</title>'));
        execFileSync(cmake, [
          `-DSITE=${copy}`, `-DTEMPLATE=${join(sourceDir, 'site', 'service-worker.js')}`, '-P',
          join(sourceDir, 'site', 'service_worker.cmake')
        ]);
        host = await serve(copy, port);
        await page.reload();
        await page.waitForSelector('#update button', {timeout: 20000});
        check(
            (await page.textContent('#update')) === 'A new version of Scanfill is ready. Reload',
            `the page says "${await page.textContent('#update')}"`);
        check((await page.title()) === 'Scanfill', 'the page reloaded itself into the new build');
        await Promise.all([page.waitForEvent('load'), page.click('#update button')]);
        await page.waitForSelector('.client > button');
        // Once the new build is activated, the old build's cache is gone.
        await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
        const next = await cacheNames();
        check(
            next.length === 1 && next[0] !== first[0],
            `after the reload into the new build the caches are ${JSON.stringify(next)}`);
        await reloadOffline(page, host);
        check(
            (await page.title()) === 'Scanfill, next build',
            `without the network the page is "${await page.title()}", not the new build's`);
        await expectPicture(page, whole, 'the new build without the network');
      } finally {
        await context.close();
        rmSync(copy, {recursive: true, force: true});
      }
    });

const accessible = await visitor();

await scenario(
    'a screen reader is given a status, a log, an image and a labelled form, and axe-core finds no violation at load, during a run and after a diagnostic',
    async () => {
      const page = await openPage(accessible, server.url);
      check(
          (await page.getByRole('region', {name: 'Form1'}).count()) === 1,
          'the form is not a region named Form1');
      check(
          (await page.getByRole('img', {name: 'Drawing area'}).count()) === 1,
          'the drawing area is not an image named "Drawing area"');
      check(
          (await page.locator('.client > .label[role=status]').count()) === 1,
          'label1 is not a status');
      check(
          (await page.getByRole('log', {name: 'Standard error'}).count()) === 1,
          'standard error is not a log');
      check(
          (await page.getByRole('textbox', {name: 'data.txt'}).count()) === 1,
          'the editor is not named data.txt');
      await expectAccessible(page, 'at load');

      // Two edges from the top of the area to its bottom: 392 spans, about four seconds.
      // axe-core looks while the run is held in its sleep after row 20.
      await chooseFile(page, 'tall.txt', '0 392 0 0\n600 392 600 0\n');
      await holdRun(page, 300, 20);
      await clickButton(page);
      await runHeld(page);
      check((await busy(page)) === 'true', 'the drawing area is not busy during a run');
      await expectAccessible(page, 'during a run');
      await releaseRun(page);
      await waitRuns(page, 1);

      // Two problems: the first edge lists its upper endpoint first, and reading stops at the x.
      await chooseFile(page, 'two-problems.txt', '100 50 150 200\n200 200 x 50\n');
      await press(page);
      const lines = [
        'data.txt:2: reading stopped: expected a number, found "x"',
        'data.txt: 1 edge lists its upper endpoint first and takes no part in the fill (line 1)',
      ];
      const error = await stderrLines(page);
      check(
          error.join('\n') === lines.map((line) => `scanfill: ${line}`).join('\n'),
          `standard error's log shows "${error.join('\n')}"`);
      check(
          (await labelLine(page)) === lines.join('; '), `label1 shows "${await labelLine(page)}"`);
      check((await busy(page)) === 'false', 'the drawing area is still busy after the run');
      await expectAccessible(page, 'after a run with a diagnostic');
      await page.close();
    });

const keys = await visitor();

await scenario('a key held down on button1 presses it once', async () => {
  for (const key of ['Enter', 'Space']) {
    const page = await openPage(keys, server.url);
    await page.focus('.client > button');
    // The first is the press, the others the key's repeats, as a held key sends them.
    for (let i = 0; i < 8; ++i) await page.keyboard.down(key);
    await page.keyboard.up(key);
    await waitRuns(page, 1);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    check(
        (await runsEnded(page)) === 1 && (await busy(page)) === 'false',
        `${key} held gave more than one run`);
    check((await runs(page)) === whole, `${key} held did not end in the whole picture`);
    await page.close();
  }
});

await scenario(
    'when the program stops, the page says so and disables button1; a reload brings it back',
    async () => {
      const cases = [
        {
          what: 'the runtime aborts',
          stop: (page) => page.evaluate(() => {
            try {
              abort('stopped by the test');
            } catch { /* the abort ends the program */
            }
          }),
          says: 'stopped by the test'
        },
        {
          what: 'its code traps',
          stop: (page) => page.evaluate(() => setTimeout(() => {
                                          throw new WebAssembly.RuntimeError('unreachable');
                                        })),
          says: 'unreachable'
        },
      ];
      for (const {what, stop, says} of cases) {
        const page = await openPage(keys, server.url);
        await clickButton(page);
        check(
            await waitPixel(page, 150, 80, 'ff0000', 5000),
            `${what}: the run did not reach row 80`);
        await stop(page);
        await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
        const said = await notice(page);
        check(
            said === `The program stopped (${says}). Reload the page to start it again.`,
            `${what}: the page says "${said}"`);
        check(await page.isDisabled('.client > button'), `${what}: button1 is not disabled`);
        await page.reload();
        await page.waitForSelector('.client > button');
        check(
            !(await page.isDisabled('.client > button')) && (await notice(page)) === '',
            `${what}: the reload did not bring the program back`);
        await expectPicture(page, whole, `${what}, after the reload`);
        await page.close();
      }
      // The trap was made to go uncaught.
      pageErrors.splice(
          0, pageErrors.length, ...pageErrors.filter((error) => error !== 'unreachable'));
    });

await scenario(
    'on a phone\'s screen (360 px) the form, drawn smaller, and the editor and its buttons fit; at 1280 px the editor is beside the form',
    async () => {
      for (const width of [360, 1280]) {
        const context = await visitor({viewport: {width, height: 800}});
        const page = await openPage(context, server.url);
        const layout = await page.evaluate(() => {
          const box = (selector) => document.querySelector(selector).getBoundingClientRect();
          const host = document.getElementById('form-host');
          return {
            page: document.documentElement.scrollWidth,
            scrolls: host.scrollWidth > host.clientWidth,
            form: box('.form').right,
            controls: ['#editor', '#data-file', '#copy-link', '#link'].map(
                (selector) => [selector, box(selector).left, box(selector).right]),
          };
        });
        check(layout.page <= width, `at ${width} px the page is ${layout.page} px wide`);
        for (const [selector, left, right] of layout.controls) {
          check(
              left >= 0 && right <= width,
              `at ${width} px ${selector} lies from ${left} to ${right}`);
        }
        check(
            !layout.scrolls && layout.form <= width,
            `at ${width} px the form ${
                layout.scrolls ? 'scrolls' : 'does not scroll'} and ends at ${layout.form}`);
        if (width >= 1280)
          check(
              layout.controls[0][1] > layout.form,
              `at ${width} px the editor is not beside the form`);
        await page.fill('#editor', rectangle);
        await expectPicture(page, rectanglePicture, `at ${width} px`);
        await context.close();
      }
    });

await finish({browser, server});
