// The close-up: the drawing area enlarged, from the whole area fitted to its box up to 32 times,
// with the run at one step drawn over a copy of the picture's pixels: the scan line of the step's
// row, its crossings at their exact x with their values, its spans as drawn, the edges as read
// and as shortened (EdgesTable), the outline in a colour of its own, and from 8 times on the
// pixel grid with each pixel's centre, where whole coordinates lie. The drawing area itself is
// never drawn on.
//
// A step of the run, counted as web/replay.cpp counts it: step 0 before any row, then each row
// told that draws nothing, each span and the outline. While the run goes the close-up follows
// it, showing its last step; once it is paused or over the reader moves: by span, by row, to a
// row, or along the slider over every step so far. A step before the run's last is shown from
// the run made again in a worker (Replay); going forward from a paused run's last step is a
// Step of the run itself. Nothing else moves the run.
//
// What it shows comes from the fill's report alone. It is drawn at most every `every` ms, less
// often where drawing took long, and not at all while out of sight.

mergeInto(LibraryManager.library, {
  $CloseUp__deps: ['$Page', '$DataFile', '$Replay', '$Teach', '$EdgesTable', '$Draw', '$Predict'],
  $CloseUp: {
    // CSS pixels to a picture pixel; 0 for the whole area fitted to the box.
    zooms: [0, 1, 2, 4, 8, 16, 32],
    zoom: 8,
    every: 30,
    nextDraw: 0,
    nextCopy: 0,
    frame: 0,
    visible: false,

    // The run followed, or the last: its bytes of data.txt, its steps so far, whether it is
    // over, and the slider's marks: in each of 256 buckets of `per` steps, 1 where edges meet at
    // one value, 2 a value dropped, 4 edges cut, 8 the outline.
    run: null,
    // Where the run stands: its row told last (Replay.keepRow; null where not copied), that
    // row's first step, which of its spans was drawn last and how many it draws; `outline` once
    // drawn.
    live: null,
    // The step shown where the reader moved from the run's last: the replay's answer, its pixels
    // in the canvases `picture` and `outline` (the outline's alone, in the outline's colour).
    at: null,
    // The drawing area's size in pixels, as the page states it (its section's data-width and
    // data-height, made from the program's own), read at start.
    width: 0,
    height: 0,
    // The view's centre in the picture's coordinates, the middle of the area until the view is
    // moved; whether the reader moved it, which keeps it there until the step shown changes.
    cx: 0,
    cy: 0,
    moved: false,
    // The record chosen in the table of edges.
    chosen: null,
    // What a check found of the run shown (check.js), or null: {draw(context, left, top, right,
    // bottom), words}, its marks drawn over everything else on the pixels in view, its words
    // said after the step in the line. A run that begins lets it go.
    difference: null,
    // Each request to the replay takes the next number: only the latest one's answer is shown.
    asked: 0,
    // Whether the close-up is to follow the run again at its next step (a Step was asked for).
    toFollow: false,
    colours: {},
    fontSize: 13,
    // Device pixels to a CSS pixel, at least 1: what line widths are given in.
    unit: 1,
    // The grid's tile, a canvas of one pixel at the zoom drawn last.
    tile: null,
    // The pointers down on the close-up (a Map, made at start), and a pinch under way.
    pointers: null,
    pinch: null,

    element: function(id) { return document.getElementById(id); },

    // --- What the run tells -------------------------------------------------------------------

    follower: {
      runStarted: function() {
        Replay.stop();
        CloseUp.run =
            {bytes: DataFile.bytes, steps: 0, over: false, marks: new Uint8Array(256), per: 1};
        CloseUp.live = {row: null, rowStep: 0, span: 0, spans: 0};
        CloseUp.at = null;
        CloseUp.moved = false;
        EdgesTable.clear();
        CloseUp.difference = null;
        CloseUp.changed();
      },
      recordRead: function(record) { EdgesTable.record(record); },
      edgeShortened: function(edge) { EdgesTable.shortened(edge); },

      rowMet: function(report) {
        var run = CloseUp.run;
        var spans = report.spanCount;
        if (!spans) ++run.steps;
        var live = CloseUp.live =
            {row: null, rowStep: spans ? run.steps + 1 : run.steps, span: 0, spans: spans};
        var bits = (report.dropped ? 2 : 0) | (report.cut.length ? 4 : 0);
        for (var i = 0; i < report.valueCount && i < Replay.perRow; ++i) {
          if (report.edgesOf(i).length > 1) bits |= 1;
        }
        if (bits) CloseUp.mark(live.rowStep, bits);
        // Without pauses the rows come faster than they are shown: one is copied every few
        // milliseconds, and the step the run is held at is asked of the replay.
        var now = performance.now();
        if (Page.pace.factor > 0 || now >= CloseUp.nextCopy) {
          live.row = Replay.keepRow(report);
          CloseUp.nextCopy = now + 8;
        }
        if (!spans) CloseUp.stepped();
      },
      spanDrawn: function() {
        ++CloseUp.run.steps;
        ++CloseUp.live.span;
        CloseUp.stepped();
      },
      outlineLineDrawn: function() {},
      outlineDrawn: function() {
        var steps = ++CloseUp.run.steps;
        CloseUp.live = {row: null, rowStep: steps, span: 0, spans: 0, outline: true};
        CloseUp.mark(steps, 8);
        CloseUp.stepped();
      },
      // Over, or held after a step: the last step is shown whole.
      busy: function(busy) {
        if (busy || !CloseUp.run) return;
        CloseUp.run.over = true;
        CloseUp.follower.held();
      },
      held: function() {
        if (!CloseUp.at || CloseUp.toFollow) CloseUp.settle();
        CloseUp.toFollow = false;
        CloseUp.changed();
      },
    },

    // The run made a step: a run that goes, or a Step asked for, is followed again.
    stepped: function() {
      if (CloseUp.at && (CloseUp.toFollow || !Page.pace.paused)) {
        CloseUp.at = null;
        CloseUp.moved = false;
      }
      CloseUp.toFollow = false;
      CloseUp.changed();
    },

    // Shows the run's last step whole where what the page copied of it is not enough: a row not
    // copied or without its words, or the outline, whose pixels only the replay tells apart.
    settle: function() {
      var live = CloseUp.live;
      CloseUp.at = null;
      if (CloseUp.run.steps && (live.outline || !live.row || !live.row.words)) {
        CloseUp.request(0, CloseUp.run.steps, false);
      }
    },

    mark: function(step, bits) {
      var run = CloseUp.run;
      var marks = run.marks;
      // Where the steps outgrow the buckets, each bucket takes twice as many.
      while (step >= run.per * 256) {
        for (var i = 0; i < 128; ++i) marks[i] = marks[2 * i] | marks[2 * i + 1];
        marks.fill(0, 128);
        run.per *= 2;
      }
      marks[Math.floor(step / run.per)] |= bits;
    },

    // Each row is said in words by the fill while the run pauses after its spans: without
    // pauses, rows come too fast to be read.
    wantsWords: function() { return Page.pace.factor > 0; },

    // --- The step shown -----------------------------------------------------------------------

    // {step, kind (0 the start, 1 a row that draws nothing, 2 a span, 3 the outline), row, span,
    // spans, picture, outline}.
    shown: function() {
      var live = CloseUp.live;
      return CloseUp.at || {
        step: CloseUp.run.steps,
        kind: live.outline ? 3 :
            live.spans     ? 2 :
            live.rowStep   ? 1 :
                             0,
        row: live.row,
        span: live.span,
        spans: live.spans,
        picture: Page.canvas()
      };
    },

    // Asks the replay for a step: `ask` as web/replay.cpp's (0 step `target`, 1 row `target`, 2
    // and 3 the span before and after the step shown, 4 and 5 the row), and says where it went
    // if `say`.
    request: function(ask, target, say) {
      var run = CloseUp.run;
      var asked = ++CloseUp.asked;
      var from = CloseUp.shown().step;
      Replay.ask({ask: ask, target: target, from: from, most: run.steps}, run.bytes, function(a) {
        if (asked == CloseUp.asked && run == CloseUp.run) CloseUp.answered(a, ask, target, say);
      });
    },

    answered: function(answer, ask, target, say) {
      var run = CloseUp.run;
      // A row that the run does not tell, said by the fill.
      var before = answer.askedRow ? answer.askedRow.words + ' ' : '';
      if (answer.step < 0) {
        return CloseUp.say(before + [
          '', 'No row draws.', 'No span before this step.', 'No span after it.',
          'No row before this one.'
        ][ask]);
      }
      if (answer.step > run.steps) {
        if (!run.over && (ask == 3 || ask == 5)) return CloseUp.stepRun();
        return CloseUp.say(before + 'Row ' + target + ' is not reached yet.');
      }
      var pixels = function(buffer) {
        var canvas = document.createElement('canvas');
        canvas.width = answer.width;
        canvas.height = answer.height;
        canvas.getContext('2d').putImageData(
            new ImageData(new Uint8ClampedArray(buffer), answer.width, answer.height), 0, 0);
        return canvas;
      };
      answer.picture = pixels(answer.picture);
      if (answer.outline) answer.outline = pixels(answer.outline);
      CloseUp.at = answer;
      CloseUp.tint();
      CloseUp.moved = false;
      CloseUp.changed();
      if (say)
        CloseUp.say(
            before + (before ? 'Shown: the nearest row that draws. ' : '') + CloseUp.line());
    },

    // The outline's pixels take the outline's colour.
    tint: function() {
      var outline = CloseUp.at && CloseUp.at.outline;
      if (!outline) return;
      var context = outline.getContext('2d');
      context.globalCompositeOperation = 'source-in';
      context.fillStyle = CloseUp.colours.outline;
      context.fillRect(0, 0, CloseUp.width, CloseUp.height);
    },

    // Steps the run itself, as Step does; the close-up follows it there.
    stepRun: function() {
      CloseUp.toFollow = true;
      CloseUp.element('step').click();
    },

    // The reader moves, `ask` as in request. A run that goes is paused first; a step forward
    // from a paused run's last step is a Step of the run.
    go: function(ask, target) {
      var run = CloseUp.run;
      if (!run || !run.steps) return CloseUp.say('No run to look at yet: press button1.');
      if (!run.over && !Page.pace.paused) Teach.setPaused(true);
      var last = CloseUp.shown().step == run.steps;
      if (!run.over && last && (ask == 3 || ask == 5)) return CloseUp.stepRun();
      if (ask == 0 && target >= run.steps && !run.over) {
        CloseUp.settle();
        CloseUp.changed();
        return CloseUp.say(CloseUp.line());
      }
      CloseUp.request(ask, target, true);
    },

    say: function(text) { CloseUp.element('closeup-said').textContent = text; },

    // The step shown in words: where it stands, and its row as the fill says it.
    line: function() {
      var run = CloseUp.run;
      if (!run) return 'No run yet: press button1, and the close-up follows its run.';
      var s = CloseUp.shown();
      var row = s.row;
      var text = 'Step ' + s.step.toLocaleString('en') + ' of ' + run.steps.toLocaleString('en') +
          (run.over ? '' : ' so far');
      if (s.kind == 3) {
        return text +
            ': the outline, each edge drawn from its first endpoint as shortened to its ' +
            'second, over the fill.';
      }
      if (!row) return text + (s.step ? '.' : ': nothing drawn yet.');
      var span = row.spans[s.span - 1];
      return text +
          (s.kind == 2 ? ', span ' + s.span + ' of ' + s.spans + ' in row ' + row.y +
                   (span ? ', ' + span.x1 + ' to ' + span.x2 : '') :
                         ', row ' + row.y + ', which draws nothing') +
          '. ' + (row.words || '');
    },

    // --- Drawing ------------------------------------------------------------------------------

    changed: function() {
      if (!CloseUp.frame) CloseUp.frame = requestAnimationFrame(CloseUp.frameDue);
    },

    // The line and the slider are brought up to date whether the picture is in sight or not.
    frameDue: function() {
      CloseUp.frame = 0;
      var began = performance.now();
      if (began < CloseUp.nextDraw) return CloseUp.changed();
      if (CloseUp.visible) {
        CloseUp.draw();
      } else {
        CloseUp.showLine();
      }
      var now = performance.now();
      CloseUp.nextDraw = now + Math.max(CloseUp.every, 9 * (now - began));
    },

    // CSS pixels to a picture pixel now, and with the whole area fitted to the box.
    scale: function() { return CloseUp.zoom || CloseUp.fit(); },
    fit: function() {
      var box = CloseUp.element('closeup-view');
      return Math.min(box.clientWidth / CloseUp.width, box.clientHeight / CloseUp.height);
    },

    // The colours of the keys of the legend `legend` into `colours`, each by its data-key: the
    // page's own, or the system's where colours are forced. Opaque, as the canvas draws them: a
    // system's colour may come with some transparency.
    legendColours: function(legend, colours) {
      document.querySelectorAll('#' + legend + ' [data-key]').forEach(function(key) {
        colours[key.dataset.key] =
            getComputedStyle(key).color.replace(/a?\(([^,]+,[^,]+,[^,]+).*\)/, '($1)');
      });
    },

    // The marks' colours, as the legend shows them.
    readColours: function() {
      var colours = CloseUp.colours;
      CloseUp.legendColours('closeup-legend', colours);
      var view = getComputedStyle(CloseUp.element('closeup-view'));
      colours.outside = view.backgroundColor;
      colours.text = view.color;
      colours.halo = getComputedStyle(CloseUp.element('closeup-legend')).backgroundColor;
      CloseUp.fontSize = parseFloat(view.fontSize);
      CloseUp.tint();
      CloseUp.changed();
    },

    // Centres the view on the step's row, where the reader has not moved it: on the row's values
    // where they fit, else on the step's span, else on where that span begins.
    centre: function(s, width) {
      var row = s.row;
      if (!CloseUp.zoom) {
        CloseUp.cx = (CloseUp.width - 1) / 2;
        CloseUp.cy = (CloseUp.height - 1) / 2;
      }
      if (CloseUp.moved || !CloseUp.zoom) return;
      // A row asked before it is drawn is the one to look at.
      if (Predict.asked) CloseUp.cy = Predict.asked.y;
      if (!row || Predict.asked) return;
      CloseUp.cy = row.y;
      var v = row.values;
      if (!v.length) return;
      var span = row.spans[s.span - 1];
      var from = v[0].x;
      var to = v[v.length - 1].x;
      if (to - from > width * 0.9 && span) {
        from = span.from;
        to = span.to - span.from > width * 0.9 ? from : span.to;
      }
      CloseUp.cx = Math.round((from + to) / 2);
    },

    // Where a point of the picture lies in the canvas.
    X: function(x) { return (x - CloseUp.cx) * CloseUp.s + CloseUp.w / 2; },
    Y: function(y) { return (y - CloseUp.cy) * CloseUp.s + CloseUp.h / 2; },

    draw: function() {
      var canvas = CloseUp.element('closeup-view');
      var context = canvas.getContext('2d');
      var w = CloseUp.w = canvas.width;
      var h = CloseUp.h = canvas.height;
      var unit = CloseUp.unit = Math.max(1, w / Math.max(1, canvas.clientWidth));
      var zoom = CloseUp.scale();
      var s = CloseUp.s = zoom * unit;
      var X = CloseUp.X;
      var Y = CloseUp.Y;
      context.fillStyle = CloseUp.colours.outside;
      context.fillRect(0, 0, w, h);
      CloseUp.showLine();
      // Before any run, the drawing area as it is, to draw on.
      var shown = CloseUp.run ? CloseUp.shown() : {picture: Page.canvas(), row: null};
      CloseUp.centre(shown, w / s);
      // The picture's pixels seen, and the outline's, each pixel a square about its centre.
      var left = Math.max(0, Math.floor(CloseUp.cx - w / 2 / s + 0.5));
      var top = Math.max(0, Math.floor(CloseUp.cy - h / 2 / s + 0.5));
      var right = Math.min(CloseUp.width - 1, Math.ceil(CloseUp.cx + w / 2 / s - 0.5));
      var bottom = Math.min(CloseUp.height - 1, Math.ceil(CloseUp.cy + h / 2 / s - 0.5));
      context.imageSmoothingEnabled = false;
      if (left <= right && top <= bottom) {
        [shown.picture, shown.outline].forEach(function(source) {
          if (source) {
            context.drawImage(
                source, left, top, right - left + 1, bottom - top + 1, X(left - 0.5), Y(top - 0.5),
                (right - left + 1) * s, (bottom - top + 1) * s);
          }
        });
        // The grid: a tile of one pixel's left and top edges and its centre, repeated.
        if (zoom >= 8) {
          var n = Math.round(s);
          var tile = CloseUp.tile;
          if (!tile || tile.width != n || tile.colour != CloseUp.colours.grid) {
            tile = CloseUp.tile = document.createElement('canvas');
            tile.width = tile.height = n;
            var t = tile.getContext('2d');
            var dot = Math.round(n / 8);
            t.fillStyle = tile.colour = CloseUp.colours.grid;
            t.fillRect(0, 0, n, 1);
            t.fillRect(0, 0, 1, n);
            t.fillRect((n - dot) / 2, (n - dot) / 2, dot, dot);
          }
          var grid = context.createPattern(tile, 'repeat');
          grid.setTransform(new DOMMatrix([s / n, 0, 0, s / n, X(left - 0.5), Y(top - 0.5)]));
          context.fillStyle = grid;
          context.fillRect(
              X(left - 0.5), Y(top - 0.5), (right - left + 1) * s + 1, (bottom - top + 1) * s + 1);
        }
      }
      context.lineCap = 'round';
      EdgesTable.draw(context, shown.row);
      if (shown.row) CloseUp.drawRow(context, shown);
      Draw.draw(context);
      Predict.draw(context);
      if (CloseUp.difference) CloseUp.difference.draw(context, left, top, right, bottom);
    },

    // Strokes the path in colour `key`, `width` CSS pixels wide, dashed by `dash` if given; but
    // for the grid, over a halo of the legend's background, so that it shows on red and on
    // white alike.
    stroke: function(context, key, width, dash) {
      var unit = CloseUp.unit;
      context.setLineDash((dash || []).map(function(d) { return d * unit; }));
      if (key != 'grid') {
        context.lineWidth = (width + 2) * unit;
        context.strokeStyle = CloseUp.colours.halo;
        context.stroke();
      }
      context.lineWidth = width * unit;
      context.strokeStyle = CloseUp.colours[key];
      context.stroke();
    },

    label: function(context, text, x, y) {
      context.lineWidth = 3 * CloseUp.unit;
      context.strokeStyle = CloseUp.colours.halo;
      context.setLineDash([]);
      context.strokeText(text, x, y);
      context.fillStyle = CloseUp.colours.text;
      context.fillText(text, x, y);
    },

    // The step's row: its spans as drawn (those still to come dashed), the scan line through its
    // pixels' centres, and each value where it lies, labelled as the table writes it, a value
    // where edges met ringed (×n), the value dropped crossed.
    drawRow: function(context, shown) {
      var X = CloseUp.X;
      var unit = CloseUp.unit;
      var s = CloseUp.s;
      var row = shown.row;
      var w = CloseUp.w;
      var y = CloseUp.Y(row.y);
      row.spans.forEach(function(span, i) {
        context.beginPath();
        context.rect(X(span.x1 - 0.5), y - s / 2, (span.x2 - span.x1 + 1) * s, s);
        CloseUp.stroke(context, 'span', i == shown.span - 1 ? 3 : 2, i < shown.span ? 0 : [6, 4]);
      });
      context.beginPath();
      context.moveTo(0, y);
      context.lineTo(w, y);
      CloseUp.stroke(context, 'scan', 2);
      var size = CloseUp.fontSize * unit;
      context.font = size + 'px system-ui, sans-serif';
      // The row's name under the line at the left, the values' above it.
      context.textBaseline = 'top';
      CloseUp.label(context, 'row ' + row.y, 4 * unit, y + 4 * unit);
      context.textBaseline = 'bottom';
      var arm = Math.max(8 * unit, s * 0.6);
      var placed = [];
      row.values.forEach(function(value, i) {
        var x = X(value.x);
        var dropped = row.dropped && i == row.valueCount - 1;
        var text = Teach.crossing(value.x, value.count) + (dropped ? ' dropped' : '');
        if (x < 0 || x > w) return;
        context.beginPath();
        context.moveTo(x, y - arm);
        context.lineTo(x, y + arm);
        var a = arm / 2;
        if (dropped) {
          context.moveTo(x - a, y - a);
          context.lineTo(x + a, y + a);
          context.moveTo(x + a, y - a);
          context.lineTo(x - a, y + a);
        }
        if (value.count > 1) {
          context.moveTo(x + a, y);
          context.arc(x, y, a, 0, 7);
        }
        CloseUp.stroke(context, 'crossing', 2);
        // A label stands above the line, within the view, a level higher where it would overlap
        // another.
        var width = context.measureText(text).width;
        var start = Math.max(2 * unit, Math.min(w - width - 2 * unit, x - width / 2));
        var level = 0;
        while (placed.some(function(p) {
          return p[2] == level && start < p[1] + 6 * unit && start + width > p[0] - 6 * unit;
        })) {
          ++level;
        }
        placed.push([start, start + width, level]);
        CloseUp.label(context, text, start, y - arm - 2 * unit - level * (size + 2 * unit));
      });
    },

    // The line, the slider with its marks, and the zoom, as the step shown stands.
    showLine: function() {
      var set = function(id, text) {
        var element = CloseUp.element(id);
        if (element.textContent != text) element.textContent = text;
      };
      var line = CloseUp.line();
      set('closeup-line', line + (CloseUp.difference ? ' ' + CloseUp.difference.words : ''));
      set('closeup-zoom', CloseUp.zoom ? CloseUp.zoom + ' times' : 'whole area');
      var run = CloseUp.run;
      if (!run) return;
      var slider = CloseUp.element('closeup-step');
      if (slider.max != run.steps) slider.max = run.steps;
      if (slider.value != CloseUp.shown().step) slider.value = CloseUp.shown().step;
      slider.setAttribute('aria-valuetext', line.slice(0, line.indexOf('.') + 1));
      // The marks, each kind in a lane of its own, top down; the outline's a square.
      var canvas = CloseUp.element('closeup-marks');
      var w = canvas.clientWidth * CloseUp.unit;
      var h = canvas.clientHeight * CloseUp.unit;
      var context = canvas.getContext('2d');
      if (canvas.width != w || canvas.height != h) {
        canvas.width = w;
        canvas.height = h;
      }
      context.clearRect(0, 0, w, h);
      var lane = h / 4;
      context.fillStyle = CloseUp.colours.text;
      run.marks.forEach(function(bits, i) {
        var x = Math.min(1, (i + 0.5) * run.per / Math.max(1, run.steps)) * (w - h) + h / 2;
        for (var k = 0; k < 4; ++k) {
          if (bits & (1 << k))
            context.fillRect(x - (k == 3 ? lane : 1), lane * k, k == 3 ? 2 * lane : 2, lane);
        }
      });
    },

    // --- The reader's hands -------------------------------------------------------------------

    // The next zoom in (`by` 1) or out (-1) from the one now; the whole area once it is larger.
    zoomBy: function(by) {
      var fit = CloseUp.fit();
      var now = CloseUp.zoom || fit;
      var next =
          CloseUp.zooms.filter(function(z) { return z > fit && (by > 0 ? z > now : z < now); });
      CloseUp.setZoom(by > 0 ? next[0] || 32 : next.pop() || 0);
    },
    setZoom: function(zoom) {
      CloseUp.zoom = Math.min(32, zoom);
      CloseUp.changed();
    },

    // Moves the view by `dx`, `dy` picture pixels.
    pan: function(dx, dy) {
      CloseUp.cx += dx;
      CloseUp.cy += dy;
      CloseUp.moved = true;
      CloseUp.changed();
    },

    // ← → the span before and after, ↑ ↓ the row, Home and End the first and last step, + and −
    // zoom; with Shift the arrows move the view by an eighth of its width.
    keyDown: function(event) {
      if (Draw.key(event)) return event.preventDefault();
      var key = event.key;
      var moves = {ArrowLeft: 2, ArrowRight: 3, ArrowUp: 4, ArrowDown: 5, Home: 0, End: 0};
      var by = CloseUp.element('closeup-view').clientWidth / CloseUp.scale() / 8;
      if (key == '+' || key == '=' || key == '-' || key == '−') {
        CloseUp.zoomBy(key == '+' || key == '=' ? 1 : -1);
      } else if (event.shiftKey && key in moves && moves[key]) {
        var d = moves[key];
        CloseUp.pan(d == 2 ? -by : d == 3 ? by : 0, d == 4 ? -by : d == 5 ? by : 0);
      } else if (key in moves) {
        CloseUp.go(moves[key], key == 'End' && CloseUp.run ? CloseUp.run.steps : 0);
      } else {
        return;
      }
      event.preventDefault();
    },

    // One finger or the mouse drags the view; two pinch it; a tap chooses the edge under it, or
    // centres the view there.
    // While drawing, one finger or the mouse on a vertex drags it instead (draw.js), and a tap
    // places a vertex; while a row is asked, a tap picks a pixel of the answer (predict.js).
    pointerDown: function(event) {
      event.target.setPointerCapture(event.pointerId);
      CloseUp.pointers.set(event.pointerId, {x: event.clientX, y: event.clientY, moved: 0});
      if (CloseUp.pointers.size == 2) {
        Draw.cancel();
        CloseUp.pinch = {spread: CloseUp.spread(), zoom: CloseUp.scale()};
      } else {
        Draw.hover(event);
        Draw.down(event);
      }
    },
    spread: function() {
      var p = Array.from(CloseUp.pointers.values());
      return Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y) || 1;
    },
    pointerMove: function(event) {
      Draw.hover(event);
      var p = CloseUp.pointers.get(event.pointerId);
      if (!p) return;
      var dx = event.clientX - p.x;
      var dy = event.clientY - p.y;
      p.x = event.clientX;
      p.y = event.clientY;
      p.moved += Math.abs(dx) + Math.abs(dy);
      var zoom = CloseUp.scale();
      if (CloseUp.pinch) {
        CloseUp.setZoom(Math.max(1, CloseUp.pinch.zoom * CloseUp.spread() / CloseUp.pinch.spread));
      } else if (p.moved > 6 && Draw.drag(event)) {
        // The vertex follows.
      } else if (CloseUp.zoom) {
        CloseUp.pan(-dx / zoom, -dy / zoom);
      }
    },
    pointerUp: function(event) {
      var p = CloseUp.pointers.get(event.pointerId);
      CloseUp.pointers.delete(event.pointerId);
      if (CloseUp.pinch) {
        if (!CloseUp.pointers.size) CloseUp.pinch = null;
        return;
      }
      var tap = p && p.moved <= 6 && event.type != 'pointercancel' ? CloseUp.where(event) : null;
      if (Draw.up() || !tap || Predict.pick(tap) || Draw.tap(tap, event)) return;
      var zoom = CloseUp.scale();
      if (!EdgesTable.chooseNear(tap.x, tap.y, 10 / zoom) && CloseUp.zoom) {
        CloseUp.pan(tap.x - CloseUp.cx, tap.y - CloseUp.cy);
      }
    },

    // Where a pointer is in the picture's coordinates.
    where: function(event) {
      var box = CloseUp.element('closeup-view').getBoundingClientRect();
      var zoom = CloseUp.scale();
      return {
        x: CloseUp.cx + (event.clientX - box.left - box.width / 2) / zoom,
        y: CloseUp.cy + (event.clientY - box.top - box.height / 2) / zoom
      };
    },

    start: function() {
      var section = CloseUp.element('closeup');
      CloseUp.width = Number(section.dataset.width);
      CloseUp.height = Number(section.dataset.height);
      CloseUp.cx = CloseUp.width / 2;
      CloseUp.cy = CloseUp.height / 2;
      CloseUp.pointers = new Map();
      // The close-up follows the run beside the table of rows.
      var teach = Page.follower;
      var mine = CloseUp.follower;
      var both = {};
      Object.keys(mine).forEach(function(name) {
        both[name] = function() {
          if (teach[name]) teach[name].apply(teach, arguments);
          mine[name].apply(mine, arguments);
        };
      });
      Object.defineProperty(both, 'wantsWords', {get: CloseUp.wantsWords});
      Page.follower = both;
      var on = function(id, type, action) { CloseUp.element(id).addEventListener(type, action); };
      on('zoom-in', 'click', function() { CloseUp.zoomBy(1); });
      on('zoom-out', 'click', function() { CloseUp.zoomBy(-1); });
      ['previous-span', 'next-span', 'previous-row', 'next-row'].forEach(function(
          id, i) { on(id, 'click', function() { CloseUp.go(i + 2, 0); }); });
      on('step', 'click', function() {
        if (Page.pace.paused) CloseUp.toFollow = true;
      });
      on('closeup-step', 'input', function(event) { CloseUp.go(0, Number(event.target.value)); });
      on('closeup-go', 'submit', function(event) {
        event.preventDefault();
        // Rows are counted from 0 to 2147483647, the last the scan can reach.
        var text = CloseUp.element('closeup-row').value;
        var row = Number(text);
        if (text && Number.isInteger(row) && row >= 0 && row <= 2147483647) CloseUp.go(1, row);
      });
      var view = CloseUp.element('closeup-view');
      view.addEventListener('keydown', CloseUp.keyDown);
      view.addEventListener('pointerdown', CloseUp.pointerDown);
      view.addEventListener('pointermove', CloseUp.pointerMove);
      view.addEventListener('pointerup', CloseUp.pointerUp);
      view.addEventListener('pointercancel', CloseUp.pointerUp);
      new ResizeObserver(function() {
        view.width = Math.round(view.clientWidth * devicePixelRatio);
        view.height = Math.round(view.clientHeight * devicePixelRatio);
        CloseUp.draw();
      }).observe(view);
      new IntersectionObserver(function(entries) {
        CloseUp.visible = entries.pop().isIntersecting;
        CloseUp.changed();
      }).observe(view);
      matchMedia('(forced-colors: active)').addEventListener('change', CloseUp.readColours);
      CloseUp.readColours();
      document.querySelectorAll('#closeup button, #closeup input')
          .forEach(function(control) { control.disabled = false; });
    },
  },
});
