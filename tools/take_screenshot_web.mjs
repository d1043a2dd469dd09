// Retakes docs/screenshot-web.png: the page in Debian's headless Chromium, half-way through
// filling the example triangle (row 125, half-way between its first row, 51, and its last, 199).
//
// usage: node tools/take_screenshot_web.mjs SITE_DIR     (after npm ci in tests/web)
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch, loadDriver, serve, waitPixel} from '../tests/web/site.mjs';

const site = process.argv[2];
const driver = await loadDriver();
if (!site || !driver) {
  console.error('usage: node tools/take_screenshot_web.mjs SITE_DIR   (after npm ci in tests/web)');
  process.exit(2);
}
const server = await serve(site);
const browser = await launch(driver);
const page = await browser.newPage({viewport: {width: 1280, height: 800}});
await page.goto(server.url);
await page.click('.client > button');
if (!(await waitPixel(page, 125, 125, 'ff0000', 10000))) throw new Error('row 125 was not filled');
const out = join(dirname(fileURLToPath(import.meta.url)), '..', 'docs', 'screenshot-web.png');
await page.screenshot({path: out, clip: {x: 0, y: 0, width: 1280, height: 700}});
console.log(`wrote ${out}`);
await browser.close();
await server.close();
