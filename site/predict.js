// "Predict each row": while it is checked, the run is held before each row that will draw, or
// that a rule makes worth a look (edges meeting at one value, a value dropped, an edge cut by
// shortening), and the student is asked for its spans first. The answer is typed ("139 to 160,
// 200 to 210", or "none") or picked in the close-up, a pixel at each end, and checked against
// the spans the fill's own report gives for that row: parsing the answer is the page's, what is
// right is the fill's. Either way the row is said as the fill says it, and drawn. A tally counts
// the rows right, and at the run's end a summary line can be copied.
//
// The run is held where the fill tells the row, before its spans (platform/web/page.js holds it
// as in a sleep): nothing of what it draws, or of its trace, changes. The close-up and the table
// of rows are told the row once it is answered, so that neither shows it before.

mergeInto(LibraryManager.library, {
  $Predict__deps: ['$Page', '$CloseUp', '$Teach'],
  $Predict: {
    // The row asked: {y, spans ([x1, x2] as drawn), words, report, wake (lets the run go on)}.
    asked: null,
    // The run's answers: rows right, the rows wrong, rows skipped.
    tally: null,
    // What was said of the last answer, until the next question says it; the timer that says it
    // alone.
    result: '',
    saying: 0,
    // Whoever followed the runs before (the close-up and the table of rows).
    inner: null,

    element: function(id) { return document.getElementById(id); },
    checked: function() { return Predict.element('predict-on').checked; },

    // Whether the row is worth a question: it draws, or a value is merged or dropped, or an edge
    // was cut off it. A row that draws nothing holds one value at most.
    worth: function(report) {
      return report.spanCount > 0 || report.dropped || report.cut.length > 0 ||
          (report.valueCount > 0 && report.edgesOf(0).length > 1);
    },

    // The answer's spans, [[x1, x2], ...], or null where it cannot be read. A span is "139 to 160"
    // (or 139-160), or one pixel, "150"; spans are parted by commas, and "none" is no span.
    parse: function(text) {
      text = text.trim().toLowerCase();
      if (/^(none|nothing|no spans?)\.?$/.test(text)) return [];
      var spans = [];
      var parts = text.split(/\s*(?:,|;|\band\b)\s*/);
      for (var i = 0; i < parts.length; ++i) {
        var m = /^(-?\d+)(?:\s*(?:to|\.\.|[-–—])\s*(-?\d+))?$/.exec(parts[i]);
        if (!m) return null;
        spans.push([Number(m[1]), Number(m[2] === undefined ? m[1] : m[2])]);
      }
      return spans;
    },

    spansText: function(spans) { return spans.length ? Teach.spanList(spans) : 'nothing'; },

    // The run reaches a row worth a question: it is held there, the row kept from the others.
    rowMet: function(report) {
      if (!Predict.checked() || !Predict.worth(report)) return Predict.inner.rowMet(report);
      var spans = [];
      for (var i = 0; i < report.spanCount; ++i) {
        var span = report.span(i);
        spans.push([span.x1, span.x2]);
      }
      // The row's edges of the cut are copied: the program's memory may grow while it is held.
      report.cut = report.cut.slice();
      Predict.asked = {y: report.y, spans: spans, words: report.words, report: report};
      var field = Predict.element('predict-answer');
      field.value = '';
      Predict.element('predict-question').textContent = 'Row ' + report.y + ': which spans?';
      var focus = document.activeElement;
      if (!focus || focus == document.body || focus.matches('.client > button')) field.focus();
      clearTimeout(Predict.saying);
      Predict.say(
          (Predict.result ? Predict.result + ' ' : '') + 'Row ' + report.y + ': which spans?');
      Predict.result = '';
      Teach.schedule();
      CloseUp.changed();
      return true;
    },

    // The answer (null: skipped) is judged and said, and the row goes on to the others and is
    // drawn. An answer that cannot be read is asked for again.
    answer: function(text) {
      var a = Predict.asked;
      if (!a) return;
      var fill = Predict.spansText(a.spans);
      var tally = Predict.tally;
      var said;
      if (text === null) {
        ++tally.skipped;
        said = 'Row ' + a.y + ' skipped: it draws ' + fill + '.';
      } else {
        var spans = Predict.parse(text);
        if (!spans) {
          return Predict.say('Write the spans as "139 to 160, 200 to 210", or "none".');
        }
        // Spans are named in any order; the row draws them from the left.
        spans.sort(function(p, q) { return p[0] - q[0] || p[1] - q[1]; });
        var right = spans.join() == a.spans.join();
        if (right) {
          ++tally.right;
        } else {
          tally.wrong.push(a.y);
        }
        said = 'Row ' + a.y +
            (right ? ': right, it draws ' :
                     ': not so: you said ' + Predict.spansText(spans) + ', and it draws ') +
            fill + '.';
      }
      Predict.asked = null;
      Predict.result = said + ' ' + (a.words || '');
      Predict.element('predict-question').textContent = 'Waiting for the next row…';
      Predict.element('predict-result').textContent = Predict.result;
      Predict.element('predict-tally').textContent = Predict.tallyText();
      // Said with the next question where that comes at once, so that neither cuts the other
      // short; else on its own.
      Predict.saying = setTimeout(function() { Predict.say(Predict.result); }, 300);
      Predict.inner.rowMet(a.report);
      a.wake();
    },

    tallyText: function() {
      var t = Predict.tally;
      var answered = t.right + t.wrong.length;
      return t.right + ' of ' + answered + ' row' + (answered == 1 ? '' : 's') + ' right' +
          (t.skipped ? ', ' + t.skipped + ' skipped' : '');
    },

    // A pixel picked in the close-up while a row is asked: a span's start, then its end.
    pick: function(p) {
      if (!Predict.asked) return false;
      var field = Predict.element('predict-answer');
      var x = Math.round(p.x);
      var text = field.value.trim();
      field.value = /(to|-)$/.test(text) ? text + ' ' + x : (text ? text + ', ' : '') + x + ' to';
      CloseUp.changed();
      return true;
    },

    // The row asked, in the close-up: its scan line dashed, and the spans answered so far.
    draw: function(context) {
      var a = Predict.asked;
      if (!a) return;
      var X = CloseUp.X;
      var y = CloseUp.Y(a.y);
      var s = CloseUp.s;
      context.beginPath();
      context.moveTo(0, y);
      context.lineTo(CloseUp.w, y);
      CloseUp.stroke(context, 'guess', 2, [8, 6]);
      var text = Predict.element('predict-answer').value.replace(/\s*(to|-)\s*$/, '');
      (Predict.parse(text) || []).forEach(function(span) {
        context.beginPath();
        context.rect(X(span[0] - 0.5), y - s / 2, (span[1] - span[0] + 1) * s, s);
        CloseUp.stroke(context, 'guess', 3);
      });
    },

    say: function(text) { Predict.element('predict-said').textContent = text; },

    // The summary of a run's answers, to copy.
    summary: function() {
      var t = Predict.tally;
      return 'Scanfill, predicting each row of data.txt: ' + Predict.tallyText() +
          (t.wrong.length ?
               '; not so at row' + (t.wrong.length > 1 ? 's ' : ' ') + t.wrong.join(', ') :
               '') +
          '.';
    },

    start: function() {
      var inner = (Predict.inner = Page.follower);
      var mine = {};
      Object.keys(inner).forEach(function(
          name) { mine[name] = function() { return inner[name].apply(inner, arguments); }; });
      mine.rowMet = Predict.rowMet;
      mine.hold = function(wake) { Predict.asked.wake = wake; };
      mine.runStarted = function() {
        Predict.tally = {right: 0, wrong: [], skipped: 0};
        Predict.result = '';
        Predict.element('predict-tally').textContent = '';
        Predict.element('predict-result').textContent = '';
        Predict.element('predict-summary').hidden = true;
        inner.runStarted();
      };
      mine.busy = function(busy) {
        inner.busy(busy);
        var t = Predict.tally;
        if (busy || !t || !(t.right + t.wrong.length + t.skipped)) return;
        clearTimeout(Predict.saying);
        var line = Predict.summary();
        Predict.element('summary').value = line;
        Predict.element('predict-summary').hidden = false;
        Predict.say(Predict.result + ' ' + line);
      };
      // Predicting, each row is said in words, to be read after the answer.
      Object.defineProperty(mine, 'wantsWords', {
        get: function() { return Predict.checked() || inner.wantsWords; },
      });
      Page.follower = mine;
      var box = Predict.element('predict');
      var check = Predict.element('predict-on');
      check.disabled = false;
      check.addEventListener('change', function() {
        box.hidden = !check.checked;
        // Unchecked while a row is asked: the run goes on without an answer.
        if (!check.checked && Predict.asked) Predict.answer(null);
      });
      box.addEventListener('submit', function(event) {
        event.preventDefault();
        Predict.answer(Predict.element('predict-answer').value);
      });
      Predict.element('predict-skip')
          .addEventListener('click', function() { Predict.answer(null); });
      Predict.element('predict-answer').addEventListener('input', CloseUp.changed);
      Predict.element('copy-summary').addEventListener('click', function() {
        var line = Predict.element('summary').value;
        var copied = navigator.clipboard ? navigator.clipboard.writeText(line) : Promise.reject();
        copied.then(
            function() { Predict.say('The summary is on the clipboard.'); },
            function() { Predict.say('The browser kept the clipboard: copy it from the field.'); });
      });
    },
  },
});
