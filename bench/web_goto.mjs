// Measures going to a step of a run of a million spans in the close-up, in Debian's headless
// Chromium: the run is made at "No pause", then the close-up is asked for its first, middle and
// last step, each taken RUNS times in turn, timed from the request to the step drawn (the run
// made again up to it in the page's worker, its picture and row brought back and drawn). The
// first request, which starts the worker, is timed on its own. Runs:
//   two edges: (10,1000001)-(10,0) and (20,1000001)-(20,0), 1,000,001 rows of one span each;
//   2,000 edges: 1,000 columns of two vertical edges, 1,000 rows of 1,000 spans each.
// Prints a Markdown table for docs/PERFORMANCE.md, with the worker's memory after each run made
// again.
//
// usage: node bench/web_goto.mjs SITE_DIR [RUNS]     (RUNS: 5; after npm ci in tests/web)
import {benchmarkStart, launch, median, serve} from '../tests/web/site.mjs';

const {site, driver} = await benchmarkStart('node bench/web_goto.mjs SITE_DIR [RUNS]');
const runs = Number(process.argv[3] || 5);

let columns = '';
for (let i = 0; i < 1000; ++i)
  columns += `${i * 3} 1000 ${i * 3} 0\n${i * 3 + 1} 1000 ${i * 3 + 1} 0\n`;
const cases = [
  {name: 'two edges, 1,000,001 rows of one span', data: '10 1000001 10 0\n20 1000001 20 0\n'},
  {name: '2,000 edges, 1,000 rows of 1,000 spans', data: columns},
];

const server = await serve(site);
const browser = await launch(driver);
const rows = [];
for (const c of cases) {
  const page = await (await browser.newContext({viewport: {width: 1280, height: 800}})).newPage();
  await page.goto(server.url);
  await page.waitForSelector('.client > button');
  await page.setInputFiles(
      '#data-file', {name: 'million.txt', mimeType: 'text/plain', buffer: Buffer.from(c.data)});
  await page.waitForFunction(
      () => document.getElementById('data-name').textContent.startsWith('million.txt'));
  await page.selectOption('#speed', {label: 'No pause'});
  const began = Date.now();
  await page.click('.client > button');
  await page.waitForFunction(
      () => CloseUp.run && CloseUp.run.over, null, {timeout: 600000, polling: 500});
  const took = Date.now() - began;
  // The close-up asks for the run's last step once it is over: that answer, which started the
  // worker, is let come first.
  await page.waitForFunction(() => !Replay.asking, null, {timeout: 60000});
  const steps = await page.evaluate(() => CloseUp.run.steps);
  // Goes to `step` and resolves once it is drawn: the time it took, and the worker's memory.
  const goTo = (step) => page.evaluate(
      (step) => new Promise((resolve) => {
        const began = performance.now();
        let memory = 0;
        const answered = CloseUp.answered;
        CloseUp.answered = function(answer) {
          memory = answer.memory;
          answered.apply(this, arguments);
        };
        CloseUp.go(0, step);
        const drawn = () => {
          if (CloseUp.at && CloseUp.at.step === step && !CloseUp.frame) {
            CloseUp.answered = answered;
            resolve({ms: performance.now() - began, memory: memory / (1 << 20)});
          } else {
            requestAnimationFrame(drawn);
          }
        };
        drawn();
      }),
      step);
  // The worker let go, so that the first request starts one.
  await page.evaluate(() => Replay.stop());
  const first = await goTo(1);
  const targets = [['first', 1], ['middle', Math.floor(steps / 2)], ['last', steps]];
  const times = {first: [], middle: [], last: []};
  let memory = 0;
  for (let i = 0; i < runs; ++i) {
    for (const [name, step] of targets) {
      // From another step, near the start: the step itself is never shown already.
      await goTo(step === 1 ? 2 : 1);
      const at = await goTo(step);
      times[name].push(at.ms);
      memory = Math.max(memory, at.memory);
    }
  }
  rows.push({c, steps, took, first, times, memory});
  await page.context().close();
}
await browser.close();
await server.close();

console.log(`| Going to a step (bench/web_goto.mjs, ${
    runs} times each) | Steps | First request, worker started (ms) | First step (ms) | Middle (ms) | Last (ms) | Worker's memory (MB) |`);
console.log('|---|---|---|---|---|---|---|');
let missed = false;
for (const {c, steps, took, first, times, memory} of rows) {
  const m = (name) =>
      `${median(times[name]).toFixed(0)} (max ${Math.max(...times[name]).toFixed(0)})`;
  console.log(`| ${c.name}; the run at "No pause" took ${(took / 1000).toFixed(1)} s | ${
      steps.toLocaleString('en')} | ${first.ms.toFixed(0)} | ${m('first')} | ${m('middle')} | ${
      m('last')} | ${memory.toFixed(0)} |`);
  missed = missed || Object.values(times).some((t) => Math.max(...t) > 1000);
}
console.log('\nTarget: every step within 1,000 ms.');
process.exit(missed ? 1 : 0);
