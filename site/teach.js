// The run, taught beside the form: a table of the rows a run meets, each with its crossings as
// the fill holds them, the spans drawn from them and the value dropped; Pause, Step and Speed,
// which set the pace of the program's sleeps (Page.pace in platform/web/page.js); and what a
// screen reader is told: each step while paused, the run's summary at its end, and what the
// drawing area shows now as its description.
//
// The table holds the last rows met, never more than Teach.bound, and is brought up to date ten
// times a second at most, whatever the pace: a run of millions of rows neither slows nor grows
// the page.

mergeInto(LibraryManager.library, {
  $Teach__deps: ['$Page', '$CloseUp', '$Predict'],
  $Teach: {
    // The most rows the table holds, the last ones met; the whole run is in its trace.
    bound: 2000,
    // The most crossings, and spans, one row shows: its first ones; the rest are counted.
    perRow: 40,

    // Rows met and not yet in the table (the last `bound` to `2 * bound` of them); rows in the
    // table, oldest first; rows in the table whose spans changed since it was last brought up to
    // date; the row being filled.
    pending: [],
    shown: [],
    changed: null,
    current: null,
    // The run under way or last: rows with a span, spans, the outline's lines once drawn, the
    // last span drawn, and the problems it reported.
    run: null,
    frame: 0,
    // Whether the table follows the row being filled: until the reader scrolls away from it.
    following: true,

    element: function(id) { return document.getElementById(id); },

    // A row met, from the fill's report of it (Page.follower): its values as the fill holds them,
    // each with how many edges meet there, the first `perRow` of them kept; the value dropped, if
    // any; how many spans it draws.
    row: function(report) {
      var groups = [];
      var distinct = report.valueCount;
      for (var i = 0; i < distinct && i < Teach.perRow; ++i) {
        groups.push({x: report.x(i), count: report.edgesOf(i).length});
      }
      return {
        y: report.y,
        groups: groups,
        distinct: distinct,
        dropped: report.dropped ? report.x(distinct - 1) : null,
        spansToDraw: report.spanCount,
        spans: [],
        spanCount: 0,
        tr: null
      };
    },

    // How a value is written: as short as it can be while naming the double exactly.
    number: function(x) { return String(x); },
    // A value of a row as the page writes it everywhere: with how many edges met there, if more
    // than one.
    crossing: function(
        x, count) { return Teach.number(x) + (count > 1 ? ' (×' + count + ')' : ''); },
    // Spans as the page writes them everywhere: "139 to 160, 200 to 210".
    spanList: function(spans) {
      return spans.map(function(span) { return span[0] + ' to ' + span[1]; }).join(', ');
    },

    crossingsText: function(row) {
      var text = row.groups.map(function(group) { return Teach.crossing(group.x, group.count); })
                     .join(', ');
      var more = row.distinct - row.groups.length;
      return more > 0 ? text + ', and ' + more.toLocaleString('en') + ' more' : text;
    },

    spansText: function(row) {
      var text = Teach.spanList(row.spans);
      var more = row.spanCount - row.spans.length;
      return more > 0 ? text + ', and ' + more.toLocaleString('en') + ' more' : text;
    },

    // The table is brought up to date ten times a second at most, at a frame, and less often
    // where the last time took long (thousands of rows at a time, without pauses): its work
    // stays a tenth of the time, and a run at the program's pace keeps its pace.
    every: 100,
    nextShow: 0,
    schedule: function() {
      if (!Teach.frame) Teach.frame = requestAnimationFrame(Teach.frameDue);
    },
    frameDue: function() {
      Teach.frame = 0;
      var began = performance.now();
      if (began < Teach.nextShow) return Teach.schedule();
      Teach.show();
      var now = performance.now();
      Teach.nextShow = now + Math.max(Teach.every, 9 * (now - began));
    },

    // Brings the table and the drawing area's description up to date.
    show: function() {
      var body = Teach.element('rows-body');
      for (var i = 0; i < Teach.pending.length; ++i) {
        var row = Teach.pending[i];
        row.tr = document.createElement('tr');
        var cells = [
          String(row.y), Teach.crossingsText(row), '',
          row.dropped === null ? '—' : Teach.number(row.dropped)
        ];
        cells.forEach(function(text, column) {
          var cell = document.createElement(column ? 'td' : 'th');
          if (column) {
            cell.textContent = text;
          } else {
            // The row's number goes there in the close-up.
            cell.scope = 'row';
            var go = document.createElement('button');
            go.type = 'button';
            go.textContent = text;
            cell.append(go);
          }
          row.tr.append(cell);
        });
        Teach.changed.add(row);
        body.append(row.tr);
        Teach.shown.push(row);
      }
      Teach.pending = [];
      var over = Teach.shown.length - Teach.bound;
      if (over > 0) {
        Teach.shown.splice(0, over).forEach(function(row) {
          row.tr.remove();
          row.tr = null;
        });
      }
      Teach.changed.forEach(function(row) {
        if (row.tr) row.tr.cells[2].textContent = Teach.spansText(row);
      });
      Teach.changed.clear();
      var marked = body.querySelector('tr[aria-current]');
      var current = Teach.current && Teach.current.tr;
      if (marked != current) {
        if (marked) marked.removeAttribute('aria-current');
        if (current) current.setAttribute('aria-current', 'true');
      }
      var state = Teach.state();
      var stateLine = Teach.element('run-state');
      if (stateLine.textContent != state) stateLine.textContent = state;
      // What was said last shows where it adds to the state, and is always there for a screen
      // reader to read.
      var said = Teach.element('run-said');
      said.classList.toggle('unseen', said.textContent == state);
      if (Teach.following && current) requestAnimationFrame(Teach.follow);
    },

    // Scrolls the table to the row being filled, at the frame after the one that added it: the
    // page has been laid out by then, where scrolling at once would lay it out there and then.
    follow: function() {
      if (!Teach.following) return;
      var box = Teach.element('rows-box');
      box.scrollTop = box.scrollHeight;
    },

    // What the drawing area shows now, in words.
    state: function() {
      var run = Teach.run;
      if (!run) return 'Empty. Press button1 to fill the polygon in data.txt.';
      if (run.outline !== null) return Teach.summary();
      var where = run.last ? 'filled to row ' + run.last.y : 'no span drawn yet';
      var held = Predict.asked ? 'Held for your answer, ' :
          Page.pace.held       ? 'Paused, ' :
                                 'Filling, ';
      return held + where + ', ' + Teach.count(run.spans, 'span') + '.';
    },

    count: function(n, what) { return n.toLocaleString('en') + ' ' + what + (n == 1 ? '' : 's'); },

    // What the run drew, and where to read what was wrong with data.txt, if anything was.
    summary: function() {
      var run = Teach.run;
      return 'Drawn: ' + Teach.count(run.spans, 'span') + ' on ' + Teach.count(run.rows, 'row') +
          ', then the outline, ' + Teach.count(run.outline, 'edge') + '.' +
          (run.problems ?
               ' data.txt had ' + Teach.count(run.problems, 'problem') + ': see Standard error.' :
               '');
    },

    // Says `text` once, politely.
    say: function(text) { Teach.element('run-said').textContent = text; },

    // What the program's fill runs tell (Page.follower).
    follower: {
      busy: function(busy) {
        if (busy) {
          Teach.run = {rows: 0, spans: 0, outline: null, last: null, problems: 0};
          Teach.pending = [];
          Teach.shown = [];
          Teach.changed.clear();
          Teach.current = null;
          Teach.following = true;
          Teach.element('rows-body').replaceChildren();
          Teach.say('');
        } else if (Teach.run.outline !== null) {
          // Standard error's log holds this run's lines, one a problem.
          Teach.run.problems = Teach.element('stderr').childElementCount;
          Teach.say(Teach.summary());
        } else {
          Teach.say('The run drew nothing: see the line below the drawing area.');
        }
        Teach.describe();
        Teach.element('run-state').textContent = Teach.state();
        Teach.schedule();
      },

      recordRead: function() {},
      edgeShortened: function() {},
      outlineLineDrawn: function() {},

      rowMet: function(report) {
        // The table lists the rows two or more edges cross; the fill also tells rows an edge was
        // shortened away from, which cross fewer.
        if (report.valueCount == 0 || (report.valueCount == 1 && report.edgesOf(0).length < 2)) {
          return;
        }
        var row = Teach.row(report);
        Teach.current = row;
        Teach.pending.push(row);
        if (Teach.pending.length > 2 * Teach.bound) {
          Teach.pending.splice(0, Teach.pending.length - Teach.bound);
        }
        Teach.schedule();
      },

      spanDrawn: function(y, x1, x2) {
        var run = Teach.run;
        var row = Teach.current;
        if (!run || !row) return;
        if (row.spanCount++ == 0) ++run.rows;
        ++run.spans;
        if (row.spans.length < Teach.perRow) row.spans.push([x1, x2]);
        run.last = {y: y, x1: x1, x2: x2, row: row};
        // A row not in the table yet gets its spans as it goes in.
        if (row.tr) Teach.changed.add(row);
        Teach.schedule();
      },

      outlineDrawn: function(lines) {
        if (Teach.run) Teach.run.outline = lines;
      },

      // The run is held in its sleep: the step just made is said.
      held: function() {
        var last = Teach.run && Teach.run.last;
        if (!last) {
          Teach.say('Paused before the first span.');
        } else {
          var row = last.row;
          var lastOfRow = row.spanCount == row.spansToDraw;
          Teach.say(
              'row ' + last.y + ': crossings ' + Teach.crossingsText(row) + '; span ' + last.x1 +
              ' to ' + last.x2 +
              (lastOfRow && row.dropped !== null ? '; ' + Teach.number(row.dropped) + ' dropped' :
                                                   ''));
        }
        // Held, the page shows where the run is at once.
        Teach.show();
      },
    },

    // The drawing area is described by what it shows now.
    describe: function() {
      var canvas = Page.canvas();
      if (canvas) canvas.setAttribute('aria-describedby', 'run-state');
    },

    setPaused: function(paused) {
      Page.pace.paused = paused;
      Teach.element('pause').textContent = paused ? 'Resume' : 'Pause';
      if (!paused) {
        Page.pace.steps = 0;
        Page.release();
      }
      Teach.schedule();
    },

    start: function() {
      Teach.changed = new Set();
      Page.follower = Teach.follower;
      var pause = Teach.element('pause');
      var step = Teach.element('step');
      var speed = Teach.element('speed');
      var box = Teach.element('rows-box');
      pause.addEventListener('click', function() { Teach.setPaused(!Page.pace.paused); });
      // A step is a pause where the run is not paused yet: it holds after the span it draws.
      // While a row is asked (predict.js), it is a Skip, and the run holds after the row's first
      // span.
      step.addEventListener('click', function() {
        if (Predict.asked) {
          Teach.setPaused(true);
          Predict.answer(null);
        } else if (!Page.pace.paused) {
          Teach.setPaused(true);
        } else if (Page.pace.held) {
          Page.release();
        } else {
          ++Page.pace.steps;
        }
      });
      speed.addEventListener('change', function() { Page.pace.factor = Number(speed.value); });
      Page.pace.factor = Number(speed.value);
      Teach.element('rows-body').addEventListener('click', function(event) {
        if (event.target.tagName == 'BUTTON') CloseUp.go(1, Number(event.target.textContent));
      });
      box.addEventListener('scroll', function() {
        Teach.following = box.scrollTop + box.clientHeight >= box.scrollHeight - 8;
      });
      [pause, step, speed].forEach(function(control) { control.disabled = false; });
      new MutationObserver(Teach.describe).observe(Teach.element('form-host'), {childList: true});
      Teach.schedule();
    },
  },
});
