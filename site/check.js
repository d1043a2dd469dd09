// "Check a trace or picture": a student's trace or PNG, chosen or dropped on the check's own
// target, compared with one run of data.txt as it is in place when the check is asked for (what
// the next press reads, and what "Download trace" traces), by the comparing core of
// `scanfill --check` itself. The page says what the core says, in its words: the verdict, the
// first difference and the rule at play there, and how much differs in all; nothing of it is
// worked out here.
//
// The core is in the page's worker program, check.js and check.wasm (web/check.cpp,
// check_worker.js), which the page starts in a worker only when a check (or a trace, or a
// replay) is asked for, and lets go once it has answered: linked into scanfill.wasm, the core
// would add 21 KB with gzip to what every visit downloads. The service worker keeps it with the
// site's other files, so that a check works offline too.
//
// Where the close-up shows a press's run of the same bytes, it is taken to the step of the first
// difference (the row and the span there, found by the replay as the close-up finds any step),
// and the pixels theirs lacks and has over are marked over its view (CloseUp.difference).

mergeInto(LibraryManager.library, {
  $Check__deps: ['$DataFile', '$CloseUp', '$Replay', '$TakeAway'],
  $Check__postset: 'Check.begin();',
  $Check: {
    worker: null,
    // The check shown: {name, bytes (data.txt compared with), answer}; null before the first.
    checked: null,
    // The marks' colours, as the check's legend shows them, and their picture for small zooms.
    colours: {},
    picture: null,

    element: function(id) { return document.getElementById(id); },

    begin: function() {
      if (document.readyState == 'loading') {
        document.addEventListener('DOMContentLoaded', Check.start);
      } else {
        Check.start();
      }
    },

    // The line that says what became of a check, and the report in full below it.
    say: function(line, report) {
      Check.element('check-said').textContent = line;
      var shown = Check.element('check-report');
      shown.textContent = report || '';
      shown.hidden = !report;
    },

    stop: function() {
      if (Check.worker) Check.worker.terminate();
      Check.worker = null;
    },

    // Checks `file` against the run of the data.txt in place now. A file larger than any trace
    // the page makes is not read at all. A check asked for while another is under way takes its
    // place.
    take: function(file) {
      Check.stop();
      Check.checked = null;
      CloseUp.difference = null;
      CloseUp.changed();
      Check.element('check-show').disabled = true;
      Check.element('check-notice').textContent = '';
      if (file.size > TakeAway.mostTraceBytes) {
        return Check.say(
            file.name + ' is ' + file.size.toLocaleString('en') +
            ' bytes, more than the largest trace the page makes (' + TakeAway.mostTraceBytes / 1e6 +
            ' MB): it was not compared.');
      }
      var bytes = DataFile.bytes;
      if (!bytes) return Check.say('data.txt is not in place yet: the page is still starting.');
      Check.say('Checking ' + file.name + ' against one run of data.txt as it is in place…');
      var worker;
      try {
        worker = Check.worker = new Worker(Replay.script);
      } catch (error) {
        return Check.say('The check could not be made (' + error.message + ').');
      }
      // The worker reads the file itself, into the check's memory: its bytes are held once.
      worker.postMessage({name: file.name, theirs: file, bytes: bytes});
      worker.onmessage = function(event) {
        Check.stop();
        if (event.data.unread) return Check.say(event.data.unread);
        Check.answered({name: file.name, bytes: bytes, answer: event.data});
      };
      worker.onerror = function(event) {
        Check.stop();
        Check.say(
            'The check could not be made (' + (event.message || 'its program did not start') +
            ').');
      };
    },

    // The core's report: its first line said, the rest shown, and the close-up taken there.
    answered: function(checked) {
      var answer = checked.answer;
      Check.checked = checked;
      Check.picture = null;
      var text = answer.text.replace(/\n$/, '');
      var first = text.split('\n')[0];
      // What cannot be compared is said in one line, which names the file.
      if (answer.verdict == 2) return Check.say(first);
      Check.say(checked.name + ', against one run of data.txt as it was in place: ' + first, text);
      Check.element('check-show').disabled = !answer.where;
      if (answer.where) Check.show();
    },

    // Whether the close-up shows a press's run of the bytes checked.
    closeUpRuns: function(bytes) {
      var run = CloseUp.run;
      if (!run || !run.bytes) return false;
      var shown = run.bytes;
      if (shown === bytes) return true;
      if (shown.length != bytes.length) return false;
      for (var i = 0; i < bytes.length; ++i) {
        if (shown[i] != bytes[i]) return false;
      }
      return true;
    },

    // Takes the close-up to the step of the first difference, with the pixels that differ
    // marked: the row's first step, or its span where the difference is at one; the start; the
    // outline.
    show: function() {
      var checked = Check.checked;
      var answer = checked && checked.answer;
      if (!answer || !answer.where) return;
      var notice = Check.element('check-notice');
      var run = CloseUp.run;
      if (!Check.closeUpRuns(checked.bytes)) {
        notice.textContent = 'The close-up shows a press\'s run: press button1 with the data.txt ' +
            'checked in place, then "Show in the close-up".';
        return;
      }
      notice.textContent = '';
      CloseUp.difference = {
        draw: Check.drawMarks,
        words: checked.name + ': ' + answer.text.split('\n')[0] +
            '. Marked: the pixels it lacks (hollow squares) and has over (filled squares).'
      };
      CloseUp.changed();
      var notReached = function() {
        notice.textContent = 'The run has not reached the first difference yet: "Show in the ' +
            'close-up" once it has.';
      };
      if (answer.where == 2) return CloseUp.go(0, 0);
      if (answer.where == 3) return run.over ? CloseUp.go(0, run.steps) : notReached();
      var found = function(a) {
        if (run != CloseUp.run) return;
        if (a.step < 0 || a.step > run.steps) return notReached();
        // A row the run tells: its first step, and the span of the difference after it. A row
        // it does not tell is said in the fill's words, with the nearest row that draws.
        if (a.asked == 1 && answer.span > 0) return CloseUp.go(0, a.step + answer.span);
        CloseUp.go(1, answer.row);
      };
      Replay.ask({ask: 1, target: answer.row, from: 0, most: run.steps}, run.bytes, found);
    },

    // --- The marks, over the close-up's view ------------------------------------------------

    // The marks' colours, as the check's legend shows them.
    readColours: function() {
      CloseUp.legendColours('check-legend', Check.colours);
      Check.picture = null;
      CloseUp.changed();
    },

    // The marks as a picture of the drawing area, each pixel in its colour: for zooms too small
    // for a mark's shape.
    marksPicture: function(answer) {
      if (Check.picture) return Check.picture;
      var canvas = Check.picture = document.createElement('canvas');
      canvas.width = answer.width;
      canvas.height = answer.height;
      var context = canvas.getContext('2d');
      var image = context.createImageData(answer.width, answer.height);
      var rgb = [null, Check.colours.missing, Check.colours.extra].map(function(
          colour) { return colour && colour.match(/\d+/g).map(Number); });
      answer.marks.forEach(function(mark, i) {
        if (!mark) return;
        image.data.set(rgb[mark], 4 * i);
        image.data[4 * i + 3] = 255;
      });
      context.putImageData(image, 0, 0);
      return canvas;
    },

    // Draws the marks of the pixels in view, `left` to `right` and `top` to `bottom` of the
    // picture (closeup.js calls it over what it draws): from 8 times, a pixel theirs lacks
    // as a hollow square, one it has over as a filled square, each over a halo; below, each in its
    // colour.
    drawMarks: function(context, left, top, right, bottom) {
      var answer = Check.checked && Check.checked.answer;
      if (!answer || !answer.marks) return;
      var X = CloseUp.X;
      var Y = CloseUp.Y;
      var s = CloseUp.s;
      var unit = CloseUp.unit;
      var width = answer.width;
      right = Math.min(right, width - 1);
      bottom = Math.min(bottom, answer.height - 1);
      if (CloseUp.scale() < 8) {
        var w = right - left + 1;
        var h = bottom - top + 1;
        if (w > 0 && h > 0) {
          context.drawImage(
              Check.marksPicture(answer), left, top, w, h, X(left - 0.5), Y(top - 0.5), w * s,
              h * s);
        }
        return;
      }
      var lacks = new Path2D();
      var over = new Path2D();
      var a = s * 0.38;
      var b = s * 0.26;
      for (var y = top; y <= bottom; ++y) {
        for (var x = left; x <= right; ++x) {
          var mark = answer.marks[y * width + x];
          if (mark == 1) lacks.rect(X(x) - a, Y(y) - a, 2 * a, 2 * a);
          if (mark == 2) over.rect(X(x) - b, Y(y) - b, 2 * b, 2 * b);
        }
      }
      var line = Math.max(2 * unit, s / 8);
      context.setLineDash([]);
      context.lineWidth = line + 2 * unit;
      context.strokeStyle = CloseUp.colours.halo;
      context.stroke(lacks);
      context.stroke(over);
      context.lineWidth = line;
      context.strokeStyle = Check.colours.missing;
      context.stroke(lacks);
      context.fillStyle = Check.colours.extra;
      context.fill(over);
    },

    start: function() {
      var chooser = Check.element('check-file');
      var target = Check.element('check-drop');
      chooser.addEventListener('change', function() {
        if (chooser.files.length > 0) Check.take(chooser.files[0]);
        // Choosing the same file again, after changing it, checks it again.
        chooser.value = '';
      });
      // A file dropped here is checked, not put in place of data.txt as one dropped elsewhere
      // on the page is.
      target.addEventListener('dragover', function(event) {
        event.preventDefault();
        event.stopPropagation();
        target.classList.add('over');
      });
      target.addEventListener('dragleave', function() { target.classList.remove('over'); });
      target.addEventListener('drop', function(event) {
        event.preventDefault();
        event.stopPropagation();
        target.classList.remove('over');
        var files = event.dataTransfer.files;
        if (files.length > 0) Check.take(files[0]);
      });
      Check.element('check-show').addEventListener('click', Check.show);
      matchMedia('(forced-colors: active)').addEventListener('change', Check.readColours);
      Check.readColours();
      chooser.disabled = false;
    },
  },
});
