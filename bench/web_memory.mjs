// Measures the page's memory through a run of 1,000,000 edges with the table of rows shown and
// the close-up following, in Debian's headless Chromium: 500,000 rows of one span each (edges
// (10,i+1)-(10,i) and (20,i+1)-(20,i), each meeting row i alone), run at the speed "No pause".
// Prints, for the page before the run and after it, the JavaScript heap, the page's process
// resident and at its peak (the close-up's worker, a thread of the same process, among it), the
// wasm memory, the rows the table holds and the edges the table of edges holds; how long the
// run took, and how long the close-up took to show its last step once it was over, the run made
// again in its worker.
//
// usage: node bench/web_memory.mjs SITE_DIR     (after npm ci in tests/web)
import {benchmarkStart, launch, residentMB, serve} from '../tests/web/site.mjs';

const {site, driver} = await benchmarkStart('node bench/web_memory.mjs SITE_DIR');

const rows = 500000;
let edges = '';
for (let i = 0; i < rows; ++i) edges += `10 ${i + 1} 10 ${i}\n20 ${i + 1} 20 ${i}\n`;

const server = await serve(site);
const browser = await launch(driver);
const systemInfo = await browser.newBrowserCDPSession();
const renderers = async () => (await systemInfo.send('SystemInfo.getProcessInfo'))
                                  .processInfo.filter((process) => process.type === 'renderer');
const context = await browser.newContext({viewport: {width: 1280, height: 800}});
const cpuBefore = new Map((await renderers()).map((process) => [process.id, process.cpuTime]));
const page = await context.newPage();
await page.goto(server.url);
await page.waitForSelector('.client > button');
// The page's own process is the renderer that worked the most meanwhile.
const mine =
    (await renderers())
        .map(
            (process) =>
                ({id: process.id, took: process.cpuTime - (cpuBefore.get(process.id) || 0)}))
        .sort((a, b) => b.took - a.took)[0]
        .id;
const session = await context.newCDPSession(page);
await session.send('Performance.enable');

async function measure(when) {
  await session.send('HeapProfiler.collectGarbage');
  const {metrics} = await session.send('Performance.getMetrics');
  const heap = metrics.find((metric) => metric.name === 'JSHeapUsedSize').value / (1 << 20);
  const {now, peak} = residentMB(mine);
  const shown = await page.evaluate(() => ({
                                      wasm: wasmMemory.buffer.byteLength / (1 << 20),
                                      rows: document.querySelectorAll('#rows-body > tr').length,
                                      edges: document.querySelectorAll('#edges-body > tr').length,
                                    }));
  console.log(`| ${when} | ${heap.toFixed(1)} | ${now.toFixed(0)} | ${peak.toFixed(0)} | ${
      shown.wasm.toFixed(0)} | ${shown.rows} | ${shown.edges} |`);
}

await page.setInputFiles(
    '#data-file', {name: 'million.txt', mimeType: 'text/plain', buffer: Buffer.from(edges)});
await page.waitForFunction(
    () => document.getElementById('data-name').textContent.startsWith('million.txt'));
await page.selectOption('#speed', {label: 'No pause'});
console.log(
    '| Page (bench/web_memory.mjs, 1,000,000 edges, 500,000 spans) | JS heap (MB) | process (MB) | process peak (MB) | wasm memory (MB) | table rows | edges kept |');
console.log('|---|---|---|---|---|---|---|');
await measure('before the run');
const started = Date.now();
await page.click('.client > button');
await page.waitForFunction(
    () => document.getElementById('run-said').textContent.startsWith('Drawn'), null,
    {timeout: 600000, polling: 500});
// The table up to date.
await page.waitForFunction(
    () => document.getElementById('run-state').textContent.startsWith('Drawn'), null,
    {timeout: 60000});
const took = Date.now() - started;
// The close-up shows the run's last step, the outline, once its worker has made the run again.
await page.waitForFunction(() => CloseUp.at && CloseUp.at.kind === 3, null, {timeout: 120000});
const settled = Date.now() - started - took;
await measure('after the run');
console.log(`\nThe run at "No pause" took ${(took / 1000).toFixed(1)} s, the close-up's last step ${
    (settled / 1000).toFixed(1)} s more; the page said: ${await page.textContent('#run-said')}`);
await systemInfo.detach();
await browser.close();
await server.close();
