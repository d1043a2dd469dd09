// What the web end-to-end test and the web benchmark share: the built site served from this
// machine's loopback address, Debian's Chromium started headless, and the page's drawing area
// read back pixel for pixel.
import {existsSync, readFileSync} from 'node:fs';
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {createRequire} from 'node:module';
import {extname, join, normalize} from 'node:path';

export const chromiumPath = process.env.SCANFILL_CHROMIUM || '/usr/bin/chromium';

// The test driver, installed from tests/web/package-lock.json (npm ci); null when missing.
export async function loadDriver() {
  try {
    const require = createRequire(import.meta.url);
    return require('playwright-core');
  } catch {
    return null;
  }
}

// The median of a benchmark's figures.
export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return (sorted[Math.floor((sorted.length - 1) / 2)] + sorted[Math.floor(sorted.length / 2)]) / 2;
}

// A benchmark's start: the site folder its command line names first, checked, and the browser's
// driver. Where either is missing it says so, `usage` naming how it is run, and exits 2.
export async function benchmarkStart(usage) {
  const site = process.argv[2];
  if (!site || !siteExists(site)) {
    console.error(`usage: ${usage}   (SITE_DIR: <build>/site)`);
    process.exit(2);
  }
  const driver = await loadDriver();
  if (!driver) {
    console.error('no playwright-core: npm ci --prefix tests/web');
    process.exit(2);
  }
  return {site, driver};
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of `dir` as any static host would, on 127.0.0.1 and `port` (a free one if 0),
// and beside them, or in their place, the files of `extra`, { '/name.html': contents }, contents
// a string or bytes, or { status } for a file the host answers with that status and no body;
// each response with the HTTP headers `headers` too. `extra` is read at each request, so that a
// test may change what the host serves. Resolves to { url, port, close }; once closed, the host
// is gone: connections the browser keeps open are closed too.
export function serve(dir, port = 0, extra = {}, headers = {}) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = join(dir, normalize(path.endsWith('/') ? path + 'index.html' : path));
    try {
      const body = Object.hasOwn(extra, path) ? extra[path] : await readFile(file);
      if (body.status) {
        response.writeHead(body.status);
        response.end();
        return;
      }
      response.writeHead(
          200, {...headers, 'Content-Type': types[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        port: server.address().port,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

// Chromium as installed by Debian, headless, in a profile of its own that the driver makes and
// removes. Without the background services it would try to reach, which this machine's network
// refuses; as root it needs --no-sandbox. `args` are added to its command line, a switch given
// there again taking the place of the one below.
export function launch(driver, args = []) {
  return driver.chromium.launch({
    executablePath: chromiumPath,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      // Screenshots in the page's own colours, so that pure red stays pure red.
      '--force-color-profile=srgb',
      ...args,
    ],
  });
}

export function siteExists(dir) {
  return existsSync(join(dir, 'index.html')) && existsSync(join(dir, 'scanfill.wasm'));
}

// In the page: the drawing area's canvas read back, as "ROW X0 X1 COLOUR" lines, one a run of
// equal non-white pixels, the format of tests/e2e/xprobe's "runs"; with `closeUp`, the picture
// the close-up draws over at the step it shows, read the same way.
export function runs(page, {closeUp = false} = {}) {
  return page.evaluate((closeUp) => {
    const canvas = closeUp ? CloseUp.shown().picture : document.querySelector('.client > canvas');
    const {data, width, height} =
        canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const colour = (i) => ((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    const lines = [];
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width;) {
        const c = colour((y * width + x) * 4);
        let end = x;
        while (end + 1 < width && colour((y * width + end + 1) * 4) === c) ++end;
        if (c !== 0xffffff) lines.push(`${y} ${x} ${end} ${c.toString(16).padStart(6, '0')}`);
        x = end + 1;
      }
    }
    return lines.join('\n') + (lines.length ? '\n' : '');
  }, closeUp);
}

// In the page: the colour of one pixel of the drawing area, as six hex digits.
export function pixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.querySelector('.client > canvas');
    const [r, g, b] = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
    return ((r << 16) | (g << 8) | b).toString(16).padStart(6, '0');
  }, [x, y]);
}

// Waits until pixel (x, y) of the drawing area shows `colour`; false after `timeout` ms.
export async function waitPixel(page, x, y, colour, timeout) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if ((await pixel(page, x, y)) === colour) return true;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  return false;
}

// The resident memory of a process, now and at its peak, in MB, as Linux counts it.
export function residentMB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const field = (name) => Number(status.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))[1]) / 1024;
  return {now: field('VmRSS'), peak: field('VmHWM')};
}
