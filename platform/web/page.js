// The page's side of the web port, the functions platform/web/page.h declares: the elements
// behind the controls, the input waiting for the program, keeping the page alive while the
// program waits, and standard error's lines. data.txt is the page's program's own
// (web/data_file.js); the page's controls around the form are the site's (site/).
//
// The program's sleeps keep the pace the page chooses, and a paused run is held in its sleep
// (Page.pace); whoever follows its fill runs is told what they do (Page.follower).
//
// Where the program waits (scanfill_input_wait, scanfill_keep_alive, scanfill_sleep_until, and
// scanfill_run_hold where the page holds a run before a row) its stack is put aside with
// Asyncify.handleSleep and the browser has its turn; the program resumes where it was once the
// wait is over.

mergeInto(LibraryManager.library, {
  $Page: {
    // Elements by handle; handles are never used again.
    elements: [null],
    // Input waiting for the program, oldest first: handles of clicked elements.
    input: [],
    // Resumes the message loop while it waits for input.
    wake: null,
    // Callbacks waiting for the browser's turn to end, and the channel that tells.
    waiting: [],
    channel: null,
    // A timer ends about a millisecond late, sometimes more; a sleep asks for its timer this much
    // before its end and keeps the page alive for the rest.
    timerSlack: 2,

    post: function(item) {
      Page.input.push(item);
      if (Page.wake) {
        var wake = Page.wake;
        Page.wake = null;
        wake(Page.input.shift());
      }
    },

    // Keeps the page alive: calls `callback` once the browser has had its turn (input, layout,
    // painting). A message to oneself takes a few microseconds where a timer without delay takes
    // at least a millisecond, four once timers nest.
    keepAlive: function(callback) {
      if (!Page.channel) {
        Page.channel = new MessageChannel();
        Page.channel.port1.onmessage = function() { Page.waiting.shift()(); };
      }
      Page.waiting.push(callback);
      Page.channel.port2.postMessage(null);
    },

    sleepUntil: function(deadline, done) {
      var left = deadline - performance.now();
      if (left <= 0) {
        done();
      } else if (left > Page.timerSlack) {
        setTimeout(function() { Page.sleepUntil(deadline, done); }, left - Page.timerSlack);
      } else {
        Page.keepAlive(function() { Page.sleepUntil(deadline, done); });
      }
    },

    // The area inside an element where its children go: a form's client area.
    inside: function(element) { return element.scanfillClient || element; },

    // A canvas's drawing context, made once.
    context: function(handle) {
      var canvas = Page.elements[handle];
      return canvas.scanfillContext || (canvas.scanfillContext = canvas.getContext('2d'));
    },

    // The drawing area's canvas, once the program has made it.
    canvas: function() {
      return Page.elements.find(function(element) { return element instanceof HTMLCanvasElement; });
    },

    // A colour 0xRRGGBB as CSS writes it, #rrggbb.
    colour: function(rgb) { return '#' + (0x1000000 + rgb).toString(16).slice(1); },

    // The pace of a run's sleeps, which the page's controls set (site/teach.js): `factor` times
    // each sleep's length (0: no pause at all), and whether the run is paused. A paused run is
    // held at the end of its next sleep, `held` being what lets it go on; `steps` sleeps may end
    // meanwhile before it is.
    pace: {factor: 1, paused: false, steps: 0, held: null, lastTurn: 0},

    // Ends a sleep of the program that would end at `deadline`, at the pace chosen. Without a
    // pause the browser still has its turn every couple of milliseconds, as during work.
    paceSleep: function(deadline, done) {
      var pace = Page.pace;
      var after = function() {
        pace.lastTurn = performance.now();
        Page.holdIfPaused(done);
      };
      var now = performance.now();
      if (pace.factor > 0) {
        // What is left of the sleep, stretched; at the program's own pace, the deadline itself.
        Page.sleepUntil(deadline + Math.max(0, deadline - now) * (pace.factor - 1), after);
      } else if (now - pace.lastTurn >= 2) {
        Page.keepAlive(after);
      } else {
        Page.holdIfPaused(done);
      }
    },

    holdIfPaused: function(done) {
      var pace = Page.pace;
      if (!pace.paused) return done();
      if (pace.steps > 0) {
        --pace.steps;
        return done();
      }
      pace.held = done;
      if (Page.follower) Page.follower.held();
    },

    // Lets a held run go on, to its next sleep.
    release: function() {
      var done = Page.pace.held;
      Page.pace.held = null;
      if (done) done();
    },

    // Whoever follows the program's fill runs (site/teach.js), told what each run does: an object
    // with recordRead(record), edgeShortened(edge), rowMet(row), spanDrawn(y, x1, x2),
    // outlineLineDrawn(edge, x1, y1, x2, y2), outlineDrawn(lines), busy(busy) and held(). A row
    // reads the program's memory, good only during the call: y, lastRow (the last row it stands
    // for), valueCount, x(i), edgesOf(i) (indices in hrany), spanCount, span(i) ({from, to, x1,
    // x2}), dropped (whether the last value is left over), cut (edges whose lower end shortening
    // moved off the row), words (the row said in words by the fill, or null: only while the
    // follower's wantsWords is true, since saying it costs). runStarted() begins each run.
    follower: null,

    // Standard error's lines show in a log on the page, which keeps the lines of the last
    // press (see scanfill_page_busy).
    writeErrorLine: function(line) {
      console.error(line);
      var log = document.getElementById('stderr');
      if (!log) return;
      var shown = document.createElement('div');
      shown.textContent = line;
      log.append(shown);
    },
  },

  scanfill_element_new__deps: ['$Page'],
  scanfill_element_new: function(kind) {
    var handle = Page.elements.length;
    var element;
    if (kind == 1) {
      element = document.createElement('section');
      element.className = 'form';
      element.scanfillCaption = document.createElement('div');
      element.scanfillCaption.className = 'caption';
      // A region named by its caption.
      element.scanfillCaption.id = 'caption' + handle;
      element.setAttribute('aria-labelledby', element.scanfillCaption.id);
      element.scanfillClient = document.createElement('div');
      element.scanfillClient.className = 'client';
      element.append(element.scanfillCaption, element.scanfillClient);
    } else if (kind == 2) {
      element = document.createElement('button');
      element.type = 'button';
      // The browser clicks a button on the mouse, on Space and on Enter.
      element.addEventListener('click', function() { Page.post(handle); });
      // A key held down presses the button once, as on the desktop: the browser would click it
      // again at each of Enter's repeats.
      element.addEventListener('keydown', function(event) {
        if (event.repeat) event.preventDefault();
      });
    } else if (kind == 3) {
      element = document.createElement('canvas');
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', 'Drawing area');
    } else {
      // A label's line changes on its own: a screen reader says it once the user is idle.
      element = document.createElement('div');
      element.className = 'label';
      element.setAttribute('role', 'status');
      element.setAttribute('aria-live', 'polite');
      // A label shows its whole text as a tool tip where it is cut short. Whether it is, is
      // asked when the pointer comes to it, not at each change of its text, which would lay the
      // page out there and then.
      element.addEventListener('mouseenter', function() {
        element.title = element.scrollWidth > element.clientWidth ? element.textContent : '';
      });
    }
    Page.elements.push(element);
    return handle;
  },

  scanfill_element_delete__deps: ['$Page'],
  scanfill_element_delete: function(handle) {
    Page.elements[handle].remove();
    Page.elements[handle] = null;
  },

  // A form's place is the page's to choose.
  scanfill_element_place__deps: ['$Page'],
  scanfill_element_place: function(handle, x, y) {
    var element = Page.elements[handle];
    if (element.scanfillClient) return;
    element.style.left = x + 'px';
    element.style.top = y + 'px';
  },

  // A form's size is that of its client area. A canvas gets as many pixels as it is large.
  scanfill_element_resize__deps: ['$Page'],
  scanfill_element_resize: function(handle, width, height) {
    var element = Page.elements[handle];
    var sized = Page.inside(element);
    if (element instanceof HTMLCanvasElement) {
      element.width = width;
      element.height = height;
    }
    sized.style.width = width + 'px';
    sized.style.height = height + 'px';
  },

  scanfill_element_text__deps: ['$Page'],
  scanfill_element_text: function(handle, text) {
    var element = Page.elements[handle];
    (element.scanfillCaption || element).textContent = UTF8ToString(text);
  },

  scanfill_element_tab_stop__deps: ['$Page'],
  scanfill_element_tab_stop: function(
      handle, stop) { Page.elements[handle].tabIndex = stop ? 0 : -1; },

  scanfill_element_adopt__deps: ['$Page'],
  scanfill_element_adopt: function(
      parent, child) { Page.inside(Page.elements[parent]).append(Page.elements[child]); },

  scanfill_element_to_end__deps: ['$Page'],
  scanfill_element_to_end: function(handle) {
    var element = Page.elements[handle];
    if (element.parentNode) element.parentNode.append(element);
  },

  // The page keeps a place for the form, #form-host, holding what shows until the program runs.
  scanfill_form_show__deps: ['$Page'],
  scanfill_form_show: function(handle) {
    var host = document.getElementById('form-host') || document.body;
    host.replaceChildren(Page.elements[handle]);
  },

  scanfill_form_colour__deps: ['$Page'],
  scanfill_form_colour: function(
      handle, rgb) { Page.elements[handle].style.setProperty('--face', Page.colour(rgb)); },

  // The pixels are read where the program keeps them, and copied once, into the canvas.
  scanfill_canvas_paint__deps: ['$Page'],
  scanfill_canvas_paint: function(handle, pixels, x, y, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Page.context(handle).putImageData(new ImageData(bytes, width, height), x, y);
  },

  scanfill_canvas_fill__deps: ['$Page'],
  scanfill_canvas_fill: function(handle, x, y, width, height, rgb) {
    var context = Page.context(handle);
    context.fillStyle = Page.colour(rgb);
    context.fillRect(x, y, width, height);
  },

  scanfill_input_wait__deps: ['$Page', '$Asyncify'],
  scanfill_input_wait: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (Page.input.length > 0) {
        wakeUp(Page.input.shift());
      } else {
        Page.wake = wakeUp;
      }
    });
  },

  scanfill_keep_alive__deps: ['$Page', '$Asyncify'],
  scanfill_keep_alive:
      function() { return Asyncify.handleSleep(function(wakeUp) { Page.keepAlive(wakeUp); }); },

  scanfill_sleep_until__deps: ['$Page', '$Asyncify'],
  scanfill_sleep_until: function(deadline) {
    return Asyncify.handleSleep(function(wakeUp) { Page.paceSleep(deadline, wakeUp); });
  },

  scanfill_run_started__deps: ['$Page'],
  scanfill_run_started: function() {
    if (Page.follower && Page.follower.runStarted) Page.follower.runStarted();
  },

  scanfill_run_wants_words__deps: ['$Page'],
  scanfill_run_wants_words:
      function() { return Page.follower && Page.follower.wantsWords ? 1 : 0; },

  scanfill_run_record__deps: ['$Page'],
  scanfill_run_record: function(line, onLine, x1, y1, x2, y2, edge, upperEndpointFirst) {
    if (Page.follower) {
      Page.follower.recordRead({
        line: line,
        onLine: onLine,
        x1: x1,
        y1: y1,
        x2: x2,
        y2: y2,
        edge: edge < 0 ? null : edge,
        upperEndpointFirst: !!upperEndpointFirst
      });
    }
  },

  scanfill_run_edge__deps: ['$Page'],
  scanfill_run_edge: function(edge, x1, y1, x2, y2, k, firstRow, lastRow, cutFirst, cutLast) {
    if (Page.follower) {
      Page.follower.edgeShortened({
        edge: edge,
        x1: x1,
        y1: y1,
        x2: x2,
        y2: y2,
        k: k,
        rows: firstRow <= lastRow ? [firstRow, lastRow] : null,
        cut: cutFirst <= cutLast ? [cutFirst, cutLast] : null
      });
    }
  },

  // The row's arrays are read where the program keeps them (platform/web/run_follower.cpp gives
  // their layout): a value is x (8 bytes), its first edge and its count of edges (4 each); a span
  // is from, to (8 each), x1 and x2 (4 each).
  // A follower's rowMet that returns true holds the run before the row's spans: its hold(done)
  // is called next, and the run goes on once it calls done().
  scanfill_run_row__deps: ['$Page'],
  scanfill_run_row: function(
      y, values, valueCount, edges, edgeCount, spans, spanCount, dropped, cut, cutCount, lastRow,
      words) {
    if (!Page.follower) return 0;
    var holds = Page.follower.rowMet({
      y: y,
      lastRow: lastRow,
      valueCount: valueCount,
      spanCount: spanCount,
      dropped: !!dropped,
      words: words ? UTF8ToString(words) : null,
      cut: HEAPU32.subarray(cut >> 2, (cut >> 2) + cutCount),
      x: function(i) { return HEAPF64[(values >> 3) + 2 * i]; },
      edgesOf: function(i) {
        var first = (edges >> 2) + HEAPU32[(values >> 2) + 4 * i + 2];
        return HEAPU32.subarray(first, first + HEAPU32[(values >> 2) + 4 * i + 3]);
      },
      span: function(i) {
        return {
          from: HEAPF64[(spans >> 3) + 3 * i],
          to: HEAPF64[(spans >> 3) + 3 * i + 1],
          x1: HEAP32[(spans >> 2) + 6 * i + 4],
          x2: HEAP32[(spans >> 2) + 6 * i + 5]
        };
      },
    });
    return holds ? 1 : 0;
  },

  scanfill_run_hold__deps: ['$Page', '$Asyncify'],
  scanfill_run_hold:
      function() { return Asyncify.handleSleep(function(wakeUp) { Page.follower.hold(wakeUp); }); },

  scanfill_run_span__deps: ['$Page'],
  scanfill_run_span: function(y, x1, x2) {
    if (Page.follower) Page.follower.spanDrawn(y, x1, x2);
  },

  scanfill_run_outline_line__deps: ['$Page'],
  scanfill_run_outline_line: function(edge, x1, y1, x2, y2) {
    if (Page.follower) Page.follower.outlineLineDrawn(edge, x1, y1, x2, y2);
  },

  scanfill_run_outline__deps: ['$Page'],
  scanfill_run_outline: function(lines) {
    if (Page.follower) Page.follower.outlineDrawn(lines);
  },

  scanfill_write_error_line__deps: ['$Page'],
  scanfill_write_error_line: function(line) { Page.writeErrorLine(UTF8ToString(line)); },

  // While work holds the program (a press's run), the drawing area is marked busy, and
  // standard error's log begins anew, to keep the lines of that press.
  scanfill_page_busy__deps: ['$Page'],
  scanfill_page_busy: function(busy) {
    var log = document.getElementById('stderr');
    if (busy && log) log.replaceChildren();
    Page.pace.steps = 0;
    if (Page.follower) Page.follower.busy(!!busy);
    var canvas = Page.canvas();
    if (canvas) canvas.setAttribute('aria-busy', String(!!busy));
  },
});
