// End-to-end test of what the page takes from outside and must not be broken by, in Debian's
// headless Chromium: links that are too long, damaged, not deflate, or that inflate to more than
// a link may carry; a link opened while a text is kept; storage that refuses to keep the text;
// new builds whose files do not match their digests or are missing; a new service worker of
// the build in use while one of its files is served broken; and the page's content security
// policy. The pictures are worked out from the fill's rules (harness.mjs).
//
// usage: node tests/web/guard_test.mjs SITE_DIR [CMAKE]     (after npm ci in tests/web)
// CMAKE (default: cmake) writes the service worker of a new build, as the site's build does.
// Prints "ok - ..." for each scenario, what the page's memory came to with a link that would
// inflate to gigabytes, and "N passed, N failed" at the end. Exit status: 0 passed, 1 failed,
// 77 skipped (Chromium or the driver missing).
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createDeflate, deflateSync} from 'node:zlib';

import {check, editor, example, expectPicture, finish, inPlace, notice, openPage, pageErrors, rectangle, rectanglePicture, reloadOffline, scenario, setUp, sleep, sourceDir, triangle, violations, whole, workerActive,} from './harness.mjs';
import {residentMB, serve} from './site.mjs';

const {site, server, browser} = await setUp();
const cmake = process.argv[3] || 'cmake';

// A browser context as a new visitor's: nothing kept from other visits.
const visitor = () => browser.newContext({viewport: {width: 1280, height: 800}});

// Keeps `text` in a visitor's browser as a student does: typed in the editor, the tab closed.
async function keepText(context, text) {
  const page = await openPage(context, server.url);
  await page.fill('#editor', text);
  await page.close();
}

// The link to the page whose fragment is `fragment`.
const link = (fragment) => `${server.url}#data=${fragment}`;
const linkTo = (bytes) => link(Buffer.from(deflateSync(bytes, {level: 9})).toString('base64url'));

// --- Links ---------------------------------------------------------------------------------------

// In the page, before its own script: how often it decodes base64 (atob), and how many bytes
// it has read out of a decompression stream.
function spyOnDecoding() {
  window.decoding = {atob: 0, inflated: 0};
  const atob = window.atob;
  window.atob = (text) => {
    ++window.decoding.atob;
    return atob(text);
  };
  const Native = DecompressionStream;
  window.DecompressionStream = function(format) {
    const inner = new Native(format);
    const counted = new TransformStream({
      transform(chunk, controller) {
        window.decoding.inflated += chunk.length;
        controller.enqueue(chunk);
      },
    });
    return {writable: inner.writable, readable: inner.readable.pipeThrough(counted)};
  };
}

// Deflated: data.txt, the triangle, followed by `spaces` spaces, which the fill reads past.
async function bomb(spaces) {
  const deflate = createDeflate({level: 9});
  const parts = [];
  deflate.on('data', (part) => parts.push(part));
  const ended = new Promise((resolve) => deflate.on('end', resolve));
  deflate.write(triangle);
  const piece = Buffer.alloc(16 << 20, ' ');
  for (let left = spaces; left > 0; left -= piece.length) {
    if (!deflate.write(left >= piece.length ? piece : piece.subarray(0, left))) {
      await new Promise((resolve) => deflate.once('drain', resolve));
    }
  }
  deflate.end();
  await ended;
  return Buffer.concat(parts).toString('base64url');
}

// 1.5 GB of spaces behind the triangle: two million characters of link, which Chromium takes
// seconds to open, whatever the page.
const gigabytes = await bomb(1500000000);
// 100 MB: 136,000 characters.
const hundred = await bomb(100000000);
// Five million: a link shorter than 8,000 characters.
const megabytes = await bomb(5000000);
const longest = 8000;
check(megabytes.length < longest, `the link of five megabytes has ${megabytes.length} characters`);

const tooLong =
    'The link is longer than any link Scanfill makes, so it was not read. data.txt was left as it was.';
const tooLarge =
    'The link carries more than 1,000,000 bytes, more than a link may carry, so it was not read. data.txt was left as it was.';
const damaged =
    'The link was damaged: data.txt could not be read from it. data.txt was left as it was.';

await scenario(
    'a link too long, damaged, not deflate, or inflating past 1,000,000 bytes is said to be so in one line, leaves data.txt as it was and leaves the address; a reload opens the page as before',
    async () => {
      const kept = await visitor();
      await keepText(kept, rectangle);
      const before = {
        example: {text: example, name: 'the example triangle', picture: whole},
        kept: {text: rectangle, name: 'the text from your last visit', picture: rectanglePicture},
      };
      const cases = [
        {
          what: `a link of ${hundred.length} characters inflating to 100 MB`,
          fragment: hundred,
          said: tooLong,
          decoded: false,
          before: 'example'
        },
        {
          what: 'one character longer than the longest link',
          fragment: 'A'.repeat(longest + 1),
          said: tooLong,
          decoded: false,
          before: 'kept'
        },
        {
          what: 'as long as the longest link, and not deflate',
          fragment: 'A'.repeat(longest),
          said: damaged,
          decoded: true,
          before: 'example'
        },
        {
          what: 'characters base64url has not',
          fragment: 'eJ*z',
          said: damaged,
          decoded: true,
          before: 'kept'
        },
        {
          what: 'a length base64 never has',
          fragment: 'eJzLz',
          said: damaged,
          decoded: true,
          before: 'example'
        },
        {
          what: 'base64 of text, not deflate',
          fragment: Buffer.from(triangle).toString('base64url'),
          said: damaged,
          decoded: true,
          before: 'kept'
        },
        {
          what: 'a deflate stream cut short',
          fragment: linkTo(triangle).split('#data=')[1].slice(0, -8),
          said: damaged,
          decoded: true,
          before: 'example'
        },
        {
          what: `a link of ${megabytes.length} characters inflating to 5 MB`,
          fragment: megabytes,
          said: tooLarge,
          decoded: true,
          before: 'kept'
        },
      ];
      for (const {what, fragment, said, decoded, before: which} of cases) {
        const context = which === 'kept' ? kept : await visitor();
        const was = before[which];
        const page =
            await openPage(context, link(fragment), (page) => page.addInitScript(spyOnDecoding));
        await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
        check((await notice(page)) === said, `${what}: the page says "${await notice(page)}"`);
        check(
            (await page.evaluate(() => location.href)) === server.url,
            `${what}: the address is still ${
                (await page.evaluate(() => location.href)).slice(0, 80)}`);
        const {atob, inflated} = await page.evaluate(() => window.decoding);
        check(decoded || atob === 0, `${what}: the page decoded the link before refusing it`);
        // Inflated whole, the link would give five million bytes.
        check(inflated <= 1200000, `${what}: the page inflated ${inflated} bytes`);
        check((await editor(page)) === was.text, `${what}: the editor holds something else`);
        check(
            (await inPlace(page)) === `${was.name} (${was.text.length} bytes)`,
            `${what}: in place: ${await inPlace(page)}`);
        await expectPicture(page, was.picture, what);
        await page.reload();
        await page.waitForSelector('.client > button');
        check(
            (await notice(page)) === '' && (await editor(page)) === was.text,
            `${what}: after a reload the page is not as before the link`);
        await page.close();
        if (context !== kept) await context.close();
      }
      await kept.close();
    });

await scenario(
    'with a link that would inflate to 1.5 GB the page stays alive and button1 works; its memory is printed beside a page opened without a link',
    async () => {
      const systemInfo = await browser.newBrowserCDPSession();
      const renderers = async () =>
          (await systemInfo.send('SystemInfo.getProcessInfo'))
              .processInfo.filter((process) => process.type === 'renderer');
      for (const {what, url} of
               [{what: 'without a link', url: server.url},
                {what: 'with the 1.5 GB link', url: link(gigabytes)}]) {
        const context = await visitor();
        const cpuBefore =
            new Map((await renderers()).map((process) => [process.id, process.cpuTime]));
        const page =
            await openPage(context, url, (page) => page.setDefaultNavigationTimeout(300000));
        // The page's own process is the renderer that worked the most meanwhile.
        const mine =
            (await renderers())
                .map(
                    (process) => (
                        {id: process.id, took: process.cpuTime - (cpuBefore.get(process.id) || 0)}))
                .sort((a, b) => b.took - a.took)[0];
        await expectPicture(page, whole, what);
        const session = await context.newCDPSession(page);
        await session.send('Performance.enable');
        const {metrics} = await session.send('Performance.getMetrics');
        const heap = metrics.find((metric) => metric.name === 'JSHeapUsedSize').value / (1 << 20);
        const {now, peak} = residentMB(mine.id);
        console.log(`# ${what}: JavaScript heap ${heap.toFixed(1)} MB; the page's process ${
            now.toFixed(0)} MB resident, ${peak.toFixed(0)} MB at its peak`);
        await context.close();
      }
      await systemInfo.detach();
    });

await scenario(
    'a link opened while a text is kept puts its text in place; the kept text stays kept and "Restore my text" puts it back, until the link\'s text is edited',
    async () => {
      const context = await visitor();
      await keepText(context, rectangle);
      const opened = linkTo(triangle);
      const open = async () => {
        const page = await openPage(context, opened);
        await page.waitForFunction(
            () => document.getElementById('data-name')
                      .textContent.startsWith('the text from the link'));
        check((await editor(page)) === triangle, 'the link\'s text is not in the editor');
        check(await page.isVisible('#restore-text'), '"Restore my text" is not offered');
        check(
            (await notice(page)) ===
                'The link\'s text is in place of yours, which stays kept until you edit this one.',
            `the page says "${await notice(page)}"`);
        return page;
      };

      let page = await open();
      await expectPicture(page, whole, 'the link\'s text');
      await page.reload();
      await page.waitForSelector('.client > button');
      check(
          (await editor(page)) === rectangle,
          'after a reload the kept text was not there: the link\'s text took its place');
      check(
          !(await page.isVisible('#restore-text')),
          '"Restore my text" is offered with the kept text in place');
      await page.close();

      page = await open();
      await page.click('#restore-text');
      check(
          (await editor(page)) === rectangle,
          'Restore did not put the kept text back in the editor');
      check(
          !(await page.isVisible('#restore-text')),
          '"Restore my text" is still offered after it was used');
      await expectPicture(page, rectanglePicture, 'the text restored');
      await page.close();

      page = await open();
      await page.focus('#editor');
      await page.keyboard.press('End');
      await page.keyboard.type('\n');
      check(
          !(await page.isVisible('#restore-text')),
          '"Restore my text" is still offered after an edit');
      await page.close();
      page = await openPage(context, server.url);
      check((await editor(page)) === triangle + '\n', 'the edited link\'s text was not kept');
      await context.close();
    });

// --- Storage -------------------------------------------------------------------------------------

// In the page, before its own script: writes to the browser's storage counted, and refused
// as `refuse` says: writes (as when it is full, or private), removals, or the storage itself
// (as when it is turned off).
function refuseStorage(refuse) {
  window.writes = [];
  window.noticeLines = [];
  if (refuse.storage) {
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get: () => {
        throw new DOMException('Access is denied for this document.', 'SecurityError');
      },
    });
  }
  const setItem = Storage.prototype.setItem;
  const removeItem = Storage.prototype.removeItem;
  Storage.prototype.setItem = function(key, value) {
    window.writes.push(value);
    if (refuse.setItem)
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    return setItem.call(this, key, value);
  };
  Storage.prototype.removeItem = function(key) {
    if (refuse.removeItem) throw new DOMException('The operation is insecure.', 'SecurityError');
    return removeItem.call(this, key);
  };
  // Each line the page's line shows, in order.
  addEventListener('DOMContentLoaded', () => {
    const line = document.getElementById('notice');
    new MutationObserver(() => window.noticeLines.push(line.textContent))
        .observe(line, {childList: true, characterData: true, subtree: true});
  });
}

const refused = 'The browser refused to keep this text: it will not be kept after the tab closes.';
const refusedKept =
    'The browser refused to keep this text: it will not be kept after the tab closes, and the next visit may show older text.';

await scenario(
    'when the browser refuses to keep the text, the page says so once, removes the text kept before (unless that is refused too) and runs on',
    async () => {
      // The text kept from the last visit is the rectangle; storage turned off shows none at load.
      const cases = [
        {
          what: 'storage full',
          refuse: {setItem: true},
          said: refused,
          atLoad: rectangle,
          next: example
        },
        {
          what: 'storage full, and the older text cannot be removed',
          refuse: {setItem: true, removeItem: true},
          said: refusedKept,
          atLoad: rectangle,
          next: rectangle
        },
        {
          what: 'storage turned off',
          refuse: {storage: true},
          said: refused,
          atLoad: example,
          next: rectangle
        },
      ];
      for (const {what, refuse, said, atLoad, next} of cases) {
        const context = await visitor();
        await keepText(context, rectangle);
        const page = await openPage(
            context, server.url, (page) => page.addInitScript(refuseStorage, refuse));
        check(
            (await editor(page)) === atLoad,
            `${what}: at load the editor holds ${
                JSON.stringify((await editor(page)).slice(0, 40))}`);
        await page.fill('#editor', triangle);
        await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
        check((await notice(page)) === said, `${what}: the page says "${await notice(page)}"`);
        // Typing on: the next write is refused too, and the line is not said again.
        await page.type('#editor', '\n');
        if (!refuse.storage) await page.waitForFunction(() => window.writes.length >= 2);
        await expectPicture(page, whole, `${what}: the typed triangle`);
        const lines = await page.evaluate(() => window.noticeLines);
        check(
            lines.filter((line) => line === said).length === 1 && (await notice(page)) === said,
            `${what}: the page's line went ${JSON.stringify(lines)}`);
        await page.close();
        const again = await openPage(context, server.url);
        check(
            (await editor(again)) === next,
            `${what}: the next visit shows ${JSON.stringify((await editor(again)).slice(0, 40))}`);
        await context.close();
      }
    });

await scenario(
    'the text is kept once for many keys typed together, and at once when the tab is hidden or closed',
    async () => {
      const context = await visitor();
      const page =
          await openPage(context, server.url, (page) => page.addInitScript(refuseStorage, {}));
      // A hundred keys in one task of the page: one write, of the last text.
      const typed = await page.evaluate(() => {
        const editor = document.getElementById('editor');
        editor.value = '';
        for (let i = 0; i < 100; ++i) {
          editor.value += i % 10 === 9 ? '\n' : String(i % 10);
          editor.dispatchEvent(new InputEvent('input', {inputType: 'insertText', bubbles: true}));
        }
        return editor.value;
      });
      await page.waitForFunction(() => window.writes.length >= 1);
      // Anything else to write would have been written with it.
      check(
          (await page.evaluate(() => window.writes)).join('|') === typed,
          `100 keys made the writes ${
              JSON.stringify(await page.evaluate(() => window.writes.length))}`);

      // Hidden, or gone (pagehide), in the same task as the typing, before any timer could run.
      const kept = await page.evaluate(() => {
        const editor = document.getElementById('editor');
        const written = [];
        const type = (text) => {
          editor.value = text;
          editor.dispatchEvent(new InputEvent('input', {inputType: 'insertText', bubbles: true}));
        };
        type('hidden\n');
        Object.defineProperty(
            document, 'visibilityState', {configurable: true, get: () => 'hidden'});
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.visibilityState;
        written.push(window.writes[window.writes.length - 1]);
        type('gone\n');
        dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false}));
        written.push(window.writes[window.writes.length - 1]);
        return written;
      });
      check(
          kept[0] === 'hidden\n' && kept[1] === 'gone\n',
          `hidden, then gone, the page kept ${JSON.stringify(kept)}`);

      // The tab closed just after typing.
      await page.fill('#editor', rectangle);
      await page.close();
      const again = await openPage(context, server.url);
      check(
          (await editor(again)) === rectangle,
          'the text typed just before the tab closed was not kept');
      await context.close();
    });

// --- A new build ---------------------------------------------------------------------------------

// In the page: asks the browser to look for a new build now, and resolves to what became of
// the one it found: 'installed' or 'redundant' (its install failed). The browser also looks by
// itself a moment after each visit; a build it found so, being installed or installed already,
// is the same.
const update = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const outcome = (worker) => new Promise((resolve) => {
    const settled = () => {
      if (worker.state !== 'parsed' && worker.state !== 'installing') {
        resolve(worker.state === 'redundant' ? 'redundant' : 'installed');
      }
    };
    worker.addEventListener('statechange', settled);
    settled();
  });
  const found = new Promise((resolve) => {
    registration.addEventListener(
        'updatefound', () => resolve(outcome(registration.installing)), {once: true});
  });
  if (registration.installing) return outcome(registration.installing);
  if (registration.waiting) return 'installed';
  await registration.update().catch(() => {});
  // The bound only catches a build that is never found.
  return Promise.race(
      [found, new Promise((resolve) => setTimeout(() => resolve('not found'), 60000))]);
});

await scenario(
    'a new build whose file does not match its digest, or is missing, is not kept: the build in use stays, offline too; the next good build is kept and offered',
    async () => {
      const cases = [
        {
          what: 'scanfill.wasm cut in half',
          path: '/scanfill.wasm',
          served: (file) => readFileSync(file).subarray(0, readFileSync(file).length >> 1)
        },
        {what: 'scanfill.js missing', path: '/scanfill.js', served: () => ({status: 404})},
        {what: 'index.html of the build before', path: '/index.html', served: (file, old) => old},
      ];
      for (const {what, path, served} of cases) {
        const copy = mkdtempSync(join(tmpdir(), 'scanfill-site-'));
        const context = await visitor();
        try {
          cpSync(site, copy, {recursive: true});
          const extra = {};
          let host = await serve(copy, 0, extra);
          const port = host.port;
          const page = await openPage(context, host.url);
          await workerActive(page);
          const cacheNames = () => page.evaluate(() => caches.keys());
          const first = await cacheNames();
          check(first.length === 1, `${what}: the site is kept in ${first.length} caches`);

          // The next build, and a host that serves one of its files wrong.
          const index = join(copy, 'index.html');
          const old = readFileSync(index);
          writeFileSync(
              index,
              old.toString().replace(
                  '<title>Scanfill</title>', '<title>Scanfill, next build</title>'));
          execFileSync(cmake, [
            `-DSITE=${copy}`, `-DTEMPLATE=${join(sourceDir, 'site', 'service-worker.js')}`, '-P',
            join(sourceDir, 'site', 'service_worker.cmake')
          ]);
          extra[path] = served(join(copy, path), old);
          if (path === '/index.html') extra['/'] = extra[path];
          const outcome = await update(page);
          check(outcome === 'redundant', `${what}: the new build's install ended ${outcome}`);
          check(
              JSON.stringify(await cacheNames()) === JSON.stringify(first),
              `${what}: the caches are ${JSON.stringify(await cacheNames())}`);
          check(
              (await page.textContent('#update')) === '',
              `${what}: the page offers "${await page.textContent('#update')}"`);

          await reloadOffline(page, host);
          check(
              (await page.title()) === 'Scanfill',
              `${what}: offline the page is "${await page.title()}"`);
          await expectPicture(page, whole, `${what}: the build in use, offline`);

          // The host serves the new build whole.
          delete extra[path];
          delete extra['/'];
          host = await serve(copy, port, extra);
          check((await update(page)) === 'installed', `${what}: the good build was not kept`);
          await page.waitForSelector('#update button');
          check(
              (await page.textContent('#update')) === 'A new version of Scanfill is ready. Reload',
              `${what}: the page says "${await page.textContent('#update')}"`);
          await Promise.all([page.waitForEvent('load'), page.click('#update button')]);
          await page.waitForSelector('.client > button');
          await page.waitForFunction(
              () => navigator.serviceWorker.controller?.state === 'activated');
          const next = await cacheNames();
          check(
              next.length === 1 && next[0] !== first[0],
              `${what}: after the reload the caches are ${JSON.stringify(next)}`);
          await reloadOffline(page, host);
          check(
              (await page.title()) === 'Scanfill, next build',
              `${what}: offline the page is "${await page.title()}", not the new build's`);
        } finally {
          await context.close();
          rmSync(copy, {recursive: true, force: true});
        }
      }
    });

await scenario(
    'a new service worker for the same files, found while scanfill.wasm is served cut in half, leaves the build in use kept whole: it keeps serving, online and offline',
    async () => {
      const copy = mkdtempSync(join(tmpdir(), 'scanfill-site-'));
      const context = await visitor();
      const extra = {};
      const host = await serve(copy, 0, extra);
      try {
        cpSync(site, copy, {recursive: true});
        const page = await openPage(context, host.url);
        await workerActive(page);
        // The page served by the build in use, as at each visit after the first.
        await page.reload();
        await page.waitForSelector('.client > button');
        // The caches' names, and the length and SHA-256 of the scanfill.wasm each holds.
        const kept = () =>
            page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) => {
              const wasm = await (await caches.open(name)).match('scanfill.wasm');
              if (!wasm) return `${name}: no scanfill.wasm`;
              const bytes = await wasm.arrayBuffer();
              const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
              return `${name}: ${bytes.byteLength} bytes, ${
                  Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('')}`;
            })));
        const first = await kept();
        const wasm = readFileSync(join(copy, 'scanfill.wasm'));
        const intact = `${wasm.length} bytes, ${createHash('sha256').update(wasm).digest('hex')}`;
        check(
            first.length === 1 && first[0].endsWith(intact),
            `the site is kept as ${JSON.stringify(first)}`);

        // The redeploy: service-worker.js changed, and so a new worker to the browser, but under
        // the name of the same build, since the site's files are the same; the host serves one of
        // them cut in half.
        const worker = join(copy, 'service-worker.js');
        writeFileSync(worker, readFileSync(worker, 'utf8') + '// Redeployed, the same build.\n');
        extra['/scanfill.wasm'] = wasm.subarray(0, wasm.length >> 1);
        const outcome = await update(page);
        check(
            outcome === 'installed' || outcome === 'redundant',
            `the new worker's install ended ${outcome}`);
        check(
            JSON.stringify(await kept()) === JSON.stringify(first),
            `after the install the site is kept as ${JSON.stringify(await kept())}`);

        // With the network, the host still serving the broken file; then without it. Where the new
        // worker was installed, the page is reloaded into it first, as its offer does.
        if (outcome === 'installed') {
          await page.waitForSelector('#update button');
          await Promise.all([page.waitForEvent('load'), page.click('#update button')]);
          await page.waitForFunction(
              () => navigator.serviceWorker.controller?.state === 'activated');
        }
        for (const when of ['with the network', 'offline']) {
          if (when === 'offline') await host.close();
          await page.reload();
          const started = await page.waitForSelector('.client > button', {timeout: 30000})
                              .then(() => true, () => false);
          check(started, `${when}: the page did not start`);
          await expectPicture(page, whole, `${when}: the build in use`);
          check(
              JSON.stringify(await kept()) === JSON.stringify(first),
              `${when}: the site is kept as ${JSON.stringify(await kept())}`);
        }
      } finally {
        await context.close();
        await host.close();
        rmSync(copy, {recursive: true, force: true});
      }
    });

await scenario('the offer of a new build waits while a run is under way', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'scanfill-site-'));
  const context = await visitor();
  try {
    cpSync(site, copy, {recursive: true});
    const host = await serve(copy);
    const page = await openPage(context, host.url);
    await workerActive(page);
    await page.reload();
    await page.waitForSelector('.client > button');
    const index = join(copy, 'index.html');
    writeFileSync(
        index,
        readFileSync(index, 'utf8')
            .replace('<title>Scanfill</title>', '<title>Scanfill, next build</title>'));
    execFileSync(cmake, [
      `-DSITE=${copy}`, `-DTEMPLATE=${join(sourceDir, 'site', 'service-worker.js')}`, '-P',
      join(sourceDir, 'site', 'service_worker.cmake')
    ]);
    check((await update(page)) === 'installed', 'the new build was not kept');
    await page.waitForSelector('#update button');
    await page.click('.client > button');
    await page.waitForFunction(
        () => document.querySelector('.client > canvas').getAttribute('aria-busy') === 'true');
    check(await page.isDisabled('#update button'), 'Reload can be pressed during a run');
    await page.waitForFunction(() => window.runsEnded === 1);
    check(!(await page.isDisabled('#update button')), 'Reload cannot be pressed after the run');
    check((await page.title()) === 'Scanfill', 'the page reloaded itself');
    await host.close();
  } finally {
    await context.close();
    rmSync(copy, {recursive: true, force: true});
  }
});

await scenario(
    'the service worker is registered and keeps the site even when the program does not start',
    async () => {
      const context = await visitor();
      const page = await context.newPage();
      // WebAssembly refuses the program's code.
      await page.addInitScript(() => {
        WebAssembly.instantiateStreaming = () => Promise.reject(new Error('refused by the test'));
        WebAssembly.instantiate = () => Promise.reject(new Error('refused by the test'));
      });
      page.on('pageerror', () => {});
      await page.goto(server.url);
      await workerActive(page);
      check(!(await page.$('.client > button')), 'the program started');
      check((await page.evaluate(() => caches.keys())).length === 1, 'the site is not kept');
      await context.close();
    });

// --- The content security policy -----------------------------------------------------------------

await scenario(
    'the page\'s content security policy refuses inline script, code made from text and other hosts\' files, and each refusal is reported',
    async () => {
      const context = await visitor();
      const page = await openPage(context, server.url);
      const seen = violations.length;
      const outcome = await page.evaluate(async () => {
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.body.append(script);
        // In a task of the page's own: the driver's evaluation itself may make code from text.
        await new Promise((resolve) => setTimeout(resolve, 0));
        let evaluated = true;
        try {
          new Function('return 1')();
        } catch (error) {
          evaluated = !(error instanceof EvalError);
        }
        const image = document.createElement('img');
        image.src = 'http://127.0.0.2:9/elsewhere.png';
        document.body.append(image);
        return {inline: window.inlineRan === true, evaluated};
      });
      check(!outcome.inline, 'an inline script ran');
      check(!outcome.evaluated, 'a function made from text ran');
      for (let i = 0; i < 500 && violations.length < seen + 3; ++i) await sleep(10);
      const reported = violations.splice(seen);
      pageErrors.splice(pageErrors.length - reported.length);
      check(reported.length === 3, `the page reported ${JSON.stringify(reported)}`);
      await context.close();
    });

await finish({browser, server});
