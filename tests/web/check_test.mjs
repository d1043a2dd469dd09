// End-to-end test of "Check a trace or picture" in Debian's headless Chromium, as a teacher uses
// it: a table of a student's files, traces made from the golden call log of the example triangle
// (tests/examples/data.calls) and pictures made from the picture its run leaves (harness.mjs's
// `whole`, from tests/e2e/triangle.sh), each handed to the page's chooser, gives the verdict and
// the words worked out by hand from the rules, the same words the desktop program's
// `scanfill --check` says of the same files where a desktop build is there to ask; a file over
// the page's bound is refused in one line; a file dropped on the check's target is checked and
// leaves data.txt as it was; the close-up goes to the row and span of the first difference with
// the pixels theirs lacks and has over marked, in their shapes, in forced colours too; axe-core
// finds nothing after a check; screenshots at 1280 and 390 pixels wide.
//
// usage: node tests/web/check_test.mjs SITE_DIR     (after npm ci in tests/web)
// Runs BUILD/window/scanfill or BUILD/scanfill (BUILD the source's build/, or the program named
// by SCANFILL_DESKTOP) for the desktop's words. Prints "ok - ..." for each scenario and
// "N passed, N failed" at the end. Exit status: 0 passed, 1 failed, 77 skipped.
import {spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {deflateSync} from 'node:zlib';

import {check, chooseFile, clickButton, expectAccessible, finish, inPlace, openPage, reloadOffline, scenario, setUp, sourceDir, waitRuns, whole, workerActive,} from './harness.mjs';
import {runs, serve} from './site.mjs';

const {site, server, browser} = await setUp();
const visit = async (width = 1280, options = {}) =>
    openPage(await browser.newContext({viewport: {width, height: 900}, ...options}), server.url);

// --- Their files -----------------------------------------------------------------------------

// The golden call log of the example triangle, data.txt at load: `clear`, then rows 51 to 199
// each a span and a pause (the span of row y on line 2 + 2 (y - 51), counted from 1), then the
// outline's two lines.
const golden = readFileSync(join(sourceDir, 'tests', 'examples', 'data.calls'), 'utf8');
const goldenLines = golden.trimEnd().split('\n');
const traceWith = (edit) => {
  const lines = goldenLines.slice();
  edit(lines);
  return lines.join('\n') + '\n';
};
const crlf = (text) => text.replace(/\n/g, '\r\n');

// PNG files made here: the signature, IHDR, one IDAT of the rows (each filtered with None) as
// zlib compresses them, IEND; each chunk with its CRC-32.
const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
  return Buffer.concat([head, data, crc]);
};
// A PNG of `width` x `height` 8-bit pixels of colour type `type` (0 grey, 2 RGB, 6 RGBA), each
// from `pixel(x, y)` as [r, g, b]; `idat` in place of the compressed rows, if given.
function png({width = 648, height = 392, type = 2, pixel = () => [255, 255, 255], idat}) {
  const channels = {0: 1, 2: 3, 6: 4}[type];
  const rows = Buffer.alloc(height * (1 + width * channels));
  for (let y = 0, at = 0; y < height; ++y) {
    rows[at++] = 0;
    for (let x = 0; x < width; ++x) {
      const [r, g, b] = pixel(x, y);
      const values = type == 0 ? [r] : type == 2 ? [r, g, b] : [r, g, b, 255];
      for (const value of values) rows[at++] = value;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = type;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', idat || deflateSync(rows)), chunk('IEND', Buffer.alloc(0))
  ]);
}
// The picture the triangle's run leaves, red where `whole` has a run, with the pixels of
// `changed` ([x, y, [r, g, b]]) changed.
const redAt = new Map();
for (const line of whole.trimEnd().split('\n')) {
  const [y, x0, x1] = line.split(' ').map(Number);
  redAt.set(y, [x0, x1]);
}
// Every red pixel of it, [x, y], row by row.
const everyRed =
    [...redAt].flatMap(([y, [x0, x1]]) => Array.from({length: x1 - x0 + 1}, (_, i) => [x0 + i, y]));
const red = [255, 0, 0];
const white = [255, 255, 255];
const fillPixel = (changed = []) => (x, y) => {
  const found = changed.find(([cx, cy]) => cx == x && cy == y);
  if (found) return found[2];
  const run = redAt.get(y);
  return run && run[0] <= x && x <= run[1] ? red : white;
};

// What the fill's report says of rows 50, 51 and 100 (tests/check_trace_test.cpp works the
// values out: ((k * y) - (k * y1)) + x1 on each edge as shortened, in IEEE doubles, as
// JavaScript writes them).
const row50 =
    'Row 50 meets edges 1 and 2 at 150, where both end: one value, counted once. A single ' +
    'value pairs with none, so the row draws nothing.';
const row51 = 'Row 51 meets edge 1 at 149.66666666666669 and edge 2 at 150.33333333333331. The ' +
    'values pair from the left into the span 149 to 150 (149.66666666666669 and ' +
    '150.33333333333331 truncated toward zero).';
const row100 = 'Row 100 meets edge 1 at 133.33333333333334 and edge 2 at 166.66666666666666. The ' +
    'values pair from the left into the span 133 to 166 (133.33333333333334 and ' +
    '166.66666666666666 truncated toward zero).';

// Each file handed in: its name and bytes, the report's first line and the lines it says after
// the calls or rows it quotes (those not indented); `only`, the one line said where it could not be
// compared.
const cases = [
  {
    what: 'the golden trace',
    name: 'ann.calls',
    bytes: golden,
    first: 'same: 301 calls, as the fill makes them',
    said: [],
  },
  {
    what: 'the golden trace with CR LF line ends',
    name: 'ann-crlf.calls',
    bytes: crlf(golden),
    first: 'same: 301 calls, as the fill makes them',
    said: [],
  },
  {
    what: 'a span a pixel longer',
    name: 'bob.calls',
    bytes: traceWith((lines) => {
      lines[99] = 'line 133 100 167 100';
    }),
    first: 'different: call 100 of 301, row 100: expected `line 133 100 166 100`, got ' +
        '`line 133 100 167 100`',
    said: [
      'The span\'s right end is 166.66666666666666 truncated toward zero: 166, where theirs is ' +
          '167, 166.66666666666666 rounded to the nearest whole number.',
      row100, 'In all, 1 of 301 calls differs: in 1 row.'
    ],
    // Row 100 of the picture is red from 133 to 166, the outline's right pixel there 166 too
    // (triangle.sh): their 167 is over.
    closeUp: {step: 51, says: ', span 1 of 1 in row 100, 133 to 166. '},
    marks: {missing: [], extra: [[167, 100]]},
  },
  {
    what: 'a span a pixel longer, with CR LF line ends',
    name: 'bob-crlf.calls',
    bytes: crlf(traceWith((lines) => {
      lines[99] = 'line 133 100 167 100';
    })),
    first: 'different: call 100 of 301, row 100: expected `line 133 100 166 100`, got ' +
        '`line 133 100 167 100`',
    said: [
      'The span\'s right end is 166.66666666666666 truncated toward zero: 166, where theirs is ' +
          '167, 166.66666666666666 rounded to the nearest whole number.',
      row100, 'In all, 1 of 301 calls differs: in 1 row.'
    ],
  },
  {
    // Row 50, the apex, draws nothing: one value, counted once.
    what: 'the apex drawn',
    name: 'cy.calls',
    bytes: traceWith((lines) => lines.splice(1, 0, 'line 150 50 150 50', 'sleep 10')),
    first: 'different: call 2 of 301, row 51: expected `line 149 51 150 51`, got ' +
        '`line 150 50 150 50`',
    said: [
      'Row 50 draws no span, but their trace draws one there.', row50,
      'In all, 2 of 301 calls differ (theirs has 303 calls): in 1 row.'
    ],
    // The apex's one pixel is the outline's too: the picture of their lines differs nowhere.
    marks: {missing: [], extra: []},
  },
  {
    what: 'a pause missing',
    name: 'dee.calls',
    bytes: traceWith((lines) => lines.splice(2, 1)),
    first: 'different: call 3 of 301, row 51: expected `sleep 10`, got `line 149 52 150 52`',
    said: [
      'Their trace has no `sleep 10` after the span of row 51 from 149 to 150: every span is ' +
          'followed by a pause of 10 ms.',
      row51, 'In all, 1 of 301 calls differs (theirs has 300 calls): in 1 row.'
    ],
  },
  {
    // Row 51's span rounded at both ends: 149.67 to 150, 150.33 up to 151. Pixel 149 of the row
    // is the span's alone; 151 is nobody's.
    what: 'a span rounded at both ends',
    name: 'eve.calls',
    bytes: traceWith((lines) => {
      lines[1] = 'line 150 51 151 51';
    }),
    first: 'different: call 2 of 301, row 51: expected `line 149 51 150 51`, got ' +
        '`line 150 51 151 51`',
    said: [
      'The span\'s left end is 149.66666666666669 truncated toward zero: 149, where theirs is ' +
          '150, 149.66666666666669 rounded to the nearest whole number.',
      'The span\'s right end is 150.33333333333331 truncated toward zero: 150, where theirs is ' +
          '151, 150.33333333333331 rounded up.',
      row51, 'In all, 1 of 301 calls differs: in 1 row.'
    ],
    closeUp: {step: 2, says: ', span 1 of 1 in row 51, 149 to 150. '},
    marks: {missing: [[149, 51]], extra: [[151, 51]]},
  },
  {
    // Edge 1's outline line from (100, 200) as read, not from (100.33.., 199) as shortened.
    what: 'an outline line from the endpoint as read',
    name: 'fay.calls',
    bytes: traceWith((lines) => {
      lines[299] = 'line 100 200 150 50';
    }),
    first: 'different: call 300 of 301, the outline: expected `line 100 199 150 50`, got ' +
        '`line 100 200 150 50`',
    said: [
      'The outline draws edge 1 from its first endpoint as shortening moved it one row up, ' +
          '(100.33333333333334, 199), which truncates toward zero to 100 199; theirs starts at ' +
          '100 200, the endpoint as read, (100, 200).',
      'In all, 1 of 301 calls differs: in 1 line of the outline.'
    ],
    closeUp: {step: 152, says: 'Step 152 of 152: the outline'},
  },
  {
    // Nothing at all: every call missing, the first the clear; every red pixel lacking.
    what: 'an empty trace',
    name: 'gus.calls',
    bytes: '',
    first: 'different: call 1 of 301: expected `clear`, got the end of their trace (0 calls)',
    said: [
      'Their trace ends after 0 calls; the fill\'s goes on to 301 calls.',
      'In all, 301 of 301 calls differ (theirs has 0 calls): in 149 rows, and in 2 lines of the ' +
          'outline.'
    ],
    closeUp: {step: 0, says: 'Step 0 of 152: nothing drawn yet.'},
    marks: {missing: everyRed, extra: []},
  },
  {
    what: 'a file that is not a trace',
    name: 'essay.txt',
    bytes: 'Hello, this is my essay.\nIt has two lines.\n',
    only: 'cannot compare essay.txt: it is neither a PNG nor a trace, whose first line would be ' +
        'a call, not `Hello, this is my essay.`',
  },
  {
    what: 'the fill\'s picture',
    name: 'ann.png',
    bytes: png({pixel: fillPixel()}),
    first: 'same: 648 x 392 pixels, as the fill leaves them',
    said: [],
  },
  {
    what: 'the fill\'s picture as RGBA',
    name: 'ann-rgba.png',
    bytes: png({type: 6, pixel: fillPixel()}),
    first: 'same: 648 x 392 pixels, as the fill leaves them',
    said: [],
  },
  {
    // Red one pixel past row 51's span, 150.33 rounded up.
    what: 'the picture one pixel off',
    name: 'bob.png',
    bytes: png({pixel: fillPixel([[151, 51, red]])}),
    first: 'different: 1 pixel differs, in 1 row; the first is row 51: expected red at 149 to ' +
        '150, got red at 149 to 151',
    said: [
      'The span\'s right end is 150.33333333333331 truncated toward zero: 150, where theirs is ' +
          '151, 150.33333333333331 rounded up.',
      row51, 'The outline\'s line of edge 1, from 100 199 to 150 50, crosses this row.',
      'The outline\'s line of edge 2, from 199 199 to 150 50, crosses this row.',
      'In all, 1 pixel differs (0 missing, 1 extra), in 1 row.'
    ],
    closeUp: {step: 2, says: ', span 1 of 1 in row 51, 149 to 150. '},
    marks: {missing: [], extra: [[151, 51]]},
  },
  {
    what: 'a picture of another size',
    name: 'big.png',
    bytes: png({width: 640, height: 480}),
    first: 'different: their picture is 640 x 480; the drawing area is 648 x 392',
    said: [],
    nowhere: true,
  },
  {
    what: 'a picture of grey pixels',
    name: 'grey.png',
    bytes: png({type: 0, pixel: fillPixel()}),
    first: 'different: their picture is 8-bit greyscale; the fill\'s is 8-bit RGB (8-bit RGBA is ' +
        'compared too)',
    said: [],
    nowhere: true,
  },
  {
    what: 'a PNG cut short',
    name: 'cut.png',
    bytes: png({pixel: fillPixel()}).subarray(0, 8 + 25 + 20),
    only: 'cannot compare cut.png: their picture is cut short, in its IDAT chunk',
  },
  {
    // Whole chunks, their CRCs right, but no zlib stream in them: only decoding tells.
    what: 'a PNG whose pixels do not decode',
    name: 'broken.png',
    bytes: png({idat: Buffer.from('these bytes are not compressed pixels')}),
    only: 'cannot compare broken.png: their picture cannot be decoded: its bytes are no whole PNG',
  },
  {
    what: 'a picture that is not a PNG',
    name: 'ann.ppm',
    bytes: Buffer.concat([Buffer.from('P6 648 392 255\n'), Buffer.alloc(64, 255)]),
    only: 'cannot compare ann.ppm: it is neither a PNG nor a trace, whose first line would be a ' +
        'call, not `P6 648 392 255`',
  },
];

// --- The page ----------------------------------------------------------------------------------

// Hands `file` to the check's chooser and waits for what the page says of it: the line, and the
// report in full (empty where there is none).
async function checkFile(page, file) {
  await page.evaluate(() => {
    document.getElementById('check-said').textContent = '';
  });
  await page.setInputFiles(
      '#check-file',
      {name: file.name, mimeType: 'application/octet-stream', buffer: Buffer.from(file.bytes)});
  return said(page);
}
async function said(page) {
  await page.waitForFunction(() => {
    const line = document.getElementById('check-said').textContent;
    return line && !line.startsWith('Checking');
  }, null, {timeout: 20000});
  return page.evaluate(() => {
    const report = document.getElementById('check-report');
    return {
      line: document.getElementById('check-said').textContent,
      report: report.hidden ? '' : report.textContent,
      notice: document.getElementById('check-notice').textContent,
      show: !document.getElementById('check-show').disabled,
    };
  });
}
const stated = 'against one run of data.txt as it was in place: ';

// The report's lines after the first that are not indented: what it says of the difference.
const saidLines = (report) => report.split('\n').slice(1).filter((line) => !line.startsWith('  '));

// Waits until the close-up shows step `step`, drawn, its line saying the check's difference.
const closeUpAt = (page, step, name) => page.waitForFunction(([step, name]) => {
  const line = document.getElementById('closeup-line').textContent;
  return CloseUp.shown().step === step && line.startsWith(`Step ${step.toLocaleString('en')} of`) &&
      line.includes(` ${name}: different: `) && !CloseUp.frame;
}, [step, name], {timeout: 20000});

// The pixels the check's answer marks: [x, y] of those theirs lacks, and of those it has over.
const marked = (page) => page.evaluate(() => {
  const answer = Check.checked.answer;
  const found = {missing: [], extra: []};
  if (!answer.marks) return null;
  answer.marks.forEach((mark, i) => {
    const at = [i % answer.width, Math.floor(i / answer.width)];
    if (mark) found[mark == 1 ? 'missing' : 'extra'].push(at);
  });
  return found;
});

// Whether the close-up's canvas shows the colour of mark `key` at picture point (x, y) moved by
// (dx, dy) pixels of the picture.
const markColourAt = (page, key, x, y, dx = 0, dy = 0) => page.evaluate(([key, x, y, dx, dy]) => {
  const canvas = document.getElementById('closeup-view');
  const want = Check.colours[key].match(/\d+/g).map(Number);
  const cx = Math.round(CloseUp.X(x + dx));
  const cy = Math.round(CloseUp.Y(y + dy));
  const [r, g, b] = canvas.getContext('2d').getImageData(cx, cy, 1, 1).data;
  return Math.abs(r - want[0]) + Math.abs(g - want[1]) + Math.abs(b - want[2]) < 24;
}, [key, x, y, dx, dy]);

async function pressAndWait(page) {
  await page.selectOption('#speed', {label: 'No pause'});
  await clickButton(page);
  await waitRuns(page, 1);
  await page.waitForFunction(() => CloseUp.run && CloseUp.run.over && !CloseUp.frame);
}

// --- The desktop's words -----------------------------------------------------------------------

const desktop = [
  process.env.SCANFILL_DESKTOP, join(sourceDir, 'build', 'window', 'scanfill'),
  join(sourceDir, 'build', 'scanfill')
].find((path) => path && existsSync(path));
const scratch = mkdtempSync(join(tmpdir(), 'scanfill-check-'));
writeFileSync(join(scratch, 'data.txt'), readFileSync(join(sourceDir, 'examples', 'data.txt')));

// What `scanfill --check NAME data.txt` says of the file: its standard output where it compared
// (status 0 or 1), its line on standard error after the program's name where it could not (2).
function desktopSays(file) {
  writeFileSync(join(scratch, file.name), Buffer.from(file.bytes));
  const result = spawnSync(desktop, ['--check', file.name, 'data.txt'], {cwd: scratch});
  const out = result.stdout.toString();
  const err = result.stderr.toString();
  // Its own line, not what a library it uses may have written before it (libpng's errors).
  if (result.status === 2) {
    const own = err.split('\n').filter((line) => line.startsWith('scanfill: ')).pop() || err;
    return own.replace(/^scanfill: /, '');
  }
  check(result.status === 0 || result.status === 1, `${file.name}: status ${result.status}`);
  return out.trimEnd();
}

// --- Scenarios ---------------------------------------------------------------------------------

await scenario(
    'each file of the table gives the verdict and words worked out by hand, the desktop\'s own',
    async () => {
      const page = await visit();
      const before = await runs(page);
      const failures = [];
      if (!desktop) {
        console.log(
            '# no desktop build (build/window/scanfill or build/scanfill): the page\'s ' +
            'words are not compared with scanfill --check\'s');
      }
      for (const file of cases) {
        const shown = await checkFile(page, file);
        const why = [];
        if (file.only) {
          if (shown.line !== file.only) why.push(`says "${shown.line}"`);
          if (shown.report !== '') why.push(`reports "${shown.report}"`);
        } else {
          if (shown.line !== `${file.name}, ${stated}${file.first}`) {
            why.push(`says "${shown.line}"`);
          }
          const lines = saidLines(shown.report);
          if (shown.report.split('\n')[0] !== file.first) {
            why.push(`its report begins "${shown.report.split('\n')[0]}"`);
          }
          if (JSON.stringify(lines) !== JSON.stringify(file.said)) {
            why.push(`says after the calls: ${JSON.stringify(lines)}`);
          }
          // A difference the run shows at a step of its own: at a row, in the outline.
          const offered = file.first.startsWith('different: ') && !file.nowhere;
          if (shown.show !== offered) {
            why.push(`"Show in the close-up" ${shown.show ? 'offered' : 'not offered'}`);
          }
          if (file.marks) {
            const found = await marked(page);
            if (JSON.stringify(found) !== JSON.stringify(file.marks)) {
              why.push(`marks ${JSON.stringify(found)}`);
            }
          }
        }
        if (desktop) {
          const words = desktopSays(file);
          const page = file.only ? shown.line : shown.report.trimEnd();
          if (words !== page) {
            why.push(`scanfill --check says otherwise:\n${words}\n--- the page:\n${page}`);
          }
        }
        if (why.length) failures.push(`${file.what}: ${why.join('; ')}`);
      }
      check(failures.length === 0, failures.join('\n'));
      check((await runs(page)) === before, 'a check drew in the drawing area');
      await page.context().close();
    });

await scenario(
    'after a press, the close-up goes to the row and span of the first difference, the pixels ' +
        'that differ marked as hollow and filled squares',
    async () => {
      const page = await visit();
      await pressAndWait(page);
      const before = await runs(page);
      for (const file of cases.filter((file) => file.closeUp)) {
        await checkFile(page, file);
        await closeUpAt(page, file.closeUp.step, file.name);
        const line = await page.textContent('#closeup-line');
        check(
            line.includes(file.closeUp.says) && line.includes(`${file.name}: ${file.first}.`),
            `${file.what}: the close-up's line is "${line}"`);
        if (file.marks) {
          const found = await marked(page);
          check(
              JSON.stringify(found) === JSON.stringify(file.marks),
              `${file.what}: marked ${JSON.stringify(found)}`);
        }
      }
      // The last, the picture one pixel off: its extra pixel, 151 of row 51, a filled square.
      // At 32 times, then at 4, where each marked pixel takes its mark's colour.
      await page.evaluate(() => CloseUp.setZoom(32));
      await page.waitForFunction(() => !CloseUp.frame);
      check(await markColourAt(page, 'extra', 151, 51, 0, 0.15), 'no filled square at 151, 51');
      check(
          !(await markColourAt(page, 'extra', 151, 51, 0.45, 0.15)),
          'the filled square at 151, 51 fills the whole pixel');
      await page.evaluate(() => CloseUp.setZoom(4));
      await page.waitForFunction(() => !CloseUp.frame);
      check(await markColourAt(page, 'extra', 151, 51), 'at 4 times, 151, 51 is not marked');
      check(!(await markColourAt(page, 'extra', 152, 51)), 'at 4 times, 152, 51 is marked');
      // The trace rounded at both ends: 149 of row 51 lacking, a hollow square; 151 over.
      await page.evaluate(() => CloseUp.setZoom(32));
      await checkFile(page, cases.find((file) => file.name == 'eve.calls'));
      await closeUpAt(page, 2, 'eve.calls');
      check(
          await markColourAt(page, 'missing', 149, 51, -0.38, 0.2),
          'no hollow square\'s side at 149, 51');
      check(
          !(await markColourAt(page, 'missing', 149, 51, 0, 0.2)),
          'the square at 149, 51 is filled, not hollow');
      check(await markColourAt(page, 'extra', 151, 51, 0, 0.15), 'no filled square at 151, 51');
      check((await runs(page)) === before, 'the close-up\'s marks reached the drawing area');
      await expectAccessible(page, 'after a check shown in the close-up');
      // A new press lets the marks go: they were of the run checked.
      await clickButton(page);
      await waitRuns(page, 2);
      await page.waitForFunction(() => CloseUp.difference === null && !CloseUp.frame);
      const line = await page.textContent('#closeup-line');
      check(!line.includes('eve.calls'), `after a new press the line says "${line}"`);
      await page.context().close();
    });

await scenario(
    'in a row of two spans, the close-up goes to the second where it differs', async () => {
      // The star's row 200 draws 234 to 268 and then 379 to 413, lines 446 and 448 of
      // its trace.
      const page = await visit();
      const star = readFileSync(join(sourceDir, 'examples', 'star.txt'), 'utf8');
      await chooseFile(page, 'star.txt', star);
      await pressAndWait(page);
      const lines = readFileSync(join(sourceDir, 'tests', 'examples', 'star.calls'), 'utf8')
                        .trimEnd()
                        .split('\n');
      lines[447] = 'line 379 200 414 200';
      const shown = await checkFile(page, {name: 'star.calls', bytes: lines.join('\n') + '\n'});
      check(
          shown.report.startsWith(
              'different: call 448 of 1,001, row 200: expected `line 379 200 413 200`, got ' +
              '`line 379 200 414 200`\n'),
          `the star: ${shown.report}`);
      await page.waitForFunction(
          () => document.getElementById('closeup-line')
                    .textContent.includes(', span 2 of 2 in row 200, 379 to 413. ') &&
              !CloseUp.frame,
          null, {timeout: 20000});
      await page.context().close();
    });

await scenario(
    'before any press, the page says how to see the difference; after one, Show in the close-up ' +
        'goes there',
    async () => {
      const page = await visit();
      const file = cases.find((file) => file.name == 'bob.calls');
      const shown = await checkFile(page, file);
      check(
          shown.notice.startsWith('The close-up shows a press\'s run: press button1'),
          `before a press: "${shown.notice}"`);
      check(shown.show, 'Show in the close-up is not offered');
      await pressAndWait(page);
      await page.click('#check-show');
      await closeUpAt(page, 51, 'bob.calls');
      check((await page.textContent('#check-notice')) === '', 'the notice stays');
      // data.txt changed since the check: its run is not the one checked.
      await chooseFile(page, 'rectangle.txt', '50 200 50 50\n150 200 150 50\n');
      await clickButton(page);
      await waitRuns(page, 2);
      await page.click('#check-show');
      await page.waitForFunction(
          () =>
              document.getElementById('check-notice').textContent.startsWith('The close-up shows'));
      await page.context().close();
    });

await scenario(
    'a file dropped on the check\'s target is checked, and data.txt stays as it was', async () => {
      const page = await visit();
      const placed = await inPlace(page);
      await page.evaluate(() => {
        document.getElementById('check-said').textContent = '';
      });
      await page.evaluate((text) => {
        const files = new DataTransfer();
        files.items.add(new File([text], 'dropped.calls'));
        const target = document.getElementById('check-drop');
        for (const type of ['dragover', 'drop']) {
          target.dispatchEvent(
              new DragEvent(type, {dataTransfer: files, bubbles: true, cancelable: true}));
        }
      }, cases[2].bytes);
      const shown = await said(page);
      check(shown.line === `dropped.calls, ${stated}${cases[2].first}`, `dropped: "${shown.line}"`);
      check((await inPlace(page)) === placed, `data.txt is now ${await inPlace(page)}`);
      await page.context().close();
    });

await scenario(
    'a file larger than the largest trace the page makes is refused in one line, unread',
    async () => {
      const page = await visit();
      const path = join(scratch, 'huge.calls');
      writeFileSync(path, '');
      // A sparse file: 250,000,001 bytes, none of them on the disk.
      truncateSync(path, 250000001);
      await page.evaluate(() => {
        document.getElementById('check-said').textContent = '';
      });
      await page.setInputFiles('#check-file', path);
      const shown = await said(page);
      check(
          shown.line ===
              'huge.calls is 250,000,001 bytes, more than the largest trace the page makes ' +
                  '(250 MB): it was not compared.',
          `over the bound: "${shown.line}"`);
      check(shown.report === '' && !shown.show, 'a report shown for a file refused');
      await page.context().close();
    });

await scenario(
    'after one visit a check works without the network, and under the site\'s own policy sent ' +
        'by the host',
    async () => {
      // The check's program is kept with the site's other files; a host's policy of the site's
      // own scripts and WebAssembly alone holds for the check's worker too.
      const policy = 'default-src \'self\'; script-src \'self\' \'wasm-unsafe-eval\'';
      const host = await serve(site, 0, {}, {'Content-Security-Policy': policy});
      const context = await browser.newContext({viewport: {width: 1280, height: 900}});
      try {
        const page = await openPage(context, host.url);
        await workerActive(page);
        await reloadOffline(page, host);
        for (const name of ['bob.calls', 'bob.png']) {
          const file = cases.find((file) => file.name == name);
          const shown = await checkFile(page, file);
          check(
              shown.line === `${file.name}, ${stated}${file.first}`,
              `offline, ${file.what}: "${shown.line}"`);
        }
      } finally {
        await context.close();
        await host.close();
      }
    });

await scenario(
    'in forced colours the marks take the system\'s colours, their shapes telling them apart',
    async () => {
      const page = await visit();
      await page.emulateMedia({forcedColors: 'active'});
      await pressAndWait(page);
      await page.evaluate(() => CloseUp.setZoom(32));
      await checkFile(page, cases.find((file) => file.name == 'eve.calls'));
      await closeUpAt(page, 2, 'eve.calls');
      const colours = await page.evaluate(() => {
        const probe = document.createElement('span');
        document.body.append(probe);
        const system = {};
        for (const name of ['Highlight', 'CanvasText']) {
          probe.style.color = name;
          system[name] = getComputedStyle(probe).color;
        }
        probe.remove();
        return {system, marks: Check.colours};
      });
      const same = (a, b) =>
          a.match(/\d+/g).slice(0, 3).join() === b.match(/\d+/g).slice(0, 3).join();
      check(
          same(colours.marks.missing, colours.system.Highlight) &&
              same(colours.marks.extra, colours.system.CanvasText),
          `in forced colours: ${JSON.stringify(colours)}`);
      check(
          await markColourAt(page, 'missing', 149, 51, -0.38, 0.2),
          'in forced colours, no hollow square at 149, 51');
      check(
          await markColourAt(page, 'extra', 151, 51, 0, 0.15),
          'in forced colours, no filled square at 151, 51');
      await expectAccessible(page, 'after a check, in forced colours');
      await page.context().close();
    });

await scenario('the check at 1280 and 390 pixels wide, after a check: screenshots', async () => {
  const folder = resolve(dirname(site), 'check-screenshots');
  mkdirSync(folder, {recursive: true});
  for (const width of [1280, 390]) {
    const page = await visit(width, width < 600 ? {isMobile: true, hasTouch: true} : {});
    await pressAndWait(page);
    await checkFile(page, cases.find((file) => file.name == 'eve.calls'));
    await closeUpAt(page, 2, 'eve.calls');
    const sideways = await page.evaluate(
        () => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    check(sideways <= 0, `at ${width} pixels the page scrolls ${sideways} pixels sideways`);
    await expectAccessible(page, `after a check, ${width} pixels wide`);
    const shots = ['page', 'check', 'closeup'].map((what) => join(folder, `${what}-${width}.png`));
    await page.screenshot({path: shots[0], fullPage: true});
    await page.locator('#check').screenshot({path: shots[1]});
    await page.locator('#closeup').screenshot({path: shots[2]});
    console.log(`# screenshots: ${shots.join(', ')}`);
    await page.context().close();
  }
});

rmSync(scratch, {recursive: true, force: true});
await finish({browser, server});
