// What a visitor takes away: "Download trace" hands out the calls of one run on the data.txt in
// place now, one a line, byte for byte as the desktop program traces the same bytes, and
// "Download picture" the drawing area as it shows now, a PNG of its pixels.
//
// The trace is made by a copy of the program in a worker: scanfill.js, started there, runs no
// main but waits for data.txt's bytes, makes their trace (scanfill_trace,
// web/trace.cpp), gathering its lines into a Blob as they come, and posts the Blob
// back. So the page never waits for a trace, however long its run, and the program that shows
// the form is never called while its run waits in a sleep: the two copies share nothing.

mergeInto(LibraryManager.library, {
  $TakeAway__deps: ['$Page', '$DataFile', '$Replay'],
  $TakeAway__postset: 'TakeAway.begin();',
  $TakeAway: {
    // A trace is made up to this many bytes. A larger one is stopped there and not handed out:
    // two edges alone can ask for a trace of many gigabytes.
    mostTraceBytes: 250e6,
    // Where this script was loaded from, to start it again in a worker.
    script: '',
    // The worker making a trace, if one is.
    worker: null,

    // In the worker: the trace so far, a Blob, which the browser may keep on disk, and the blocks
    // not yet added to it, as many bytes as `pending` says; the bytes of the trace in all.
    trace: null,
    blocks: [],
    pending: 0,
    traced: 0,
    // Blocks are added to the Blob this many bytes at a time.
    gatherBytes: 16e6,

    begin: function() {
      if (ENVIRONMENT_IS_WORKER) {
        TakeAway.serveTrace();
      } else {
        TakeAway.script = document.currentScript.src;
      }
    },

    // In the worker: the program's main is not run. The page posts {bytes, most}: the bytes are
    // put in place of data.txt, and once the program is ready their trace is made and posted
    // back, {trace}: a Blob of it, or null if it would pass `most` bytes. The close-up's worker
    // posts {replay} instead, which Replay answers.
    serveTrace: function() {
      Module['noInitialRun'] = true;
      var ready = false;
      var asked;
      var trace = function() {
        if (asked.replay) return Replay.serve(asked);
        TakeAway.trace = new Blob([]);
        TakeAway.mostTraceBytes = asked.most;
        DataFile.put(asked.bytes);
        var whole = _scanfill_trace() == 1;
        postMessage({trace: whole ? TakeAway.gather('text/plain') : null});
      };
      Module['onRuntimeInitialized'] = function() {
        ready = true;
        if (asked) trace();
      };
      onmessage = function(event) {
        asked = event.data;
        if (ready) trace();
      };
    },

    gather: function(type) {
      TakeAway.trace = new Blob([TakeAway.trace].concat(TakeAway.blocks), {type: type});
      TakeAway.blocks = [];
      TakeAway.pending = 0;
      return TakeAway.trace;
    },

    // The line where the page says what became of a download: what it handed to the browser,
    // not that it was saved, which is the browser's to do or not (some save only so many of the
    // downloads one page starts) and which the page cannot see.
    say: function(line) { document.getElementById('take-away-notice').textContent = line; },

    // Hands `blob` to the browser to save as `name`. Its address is let go a minute later, long
    // after the browser has begun to save it.
    save: function(blob, name) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.click();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    },

    stopTrace: function() {
      if (TakeAway.worker) TakeAway.worker.terminate();
      TakeAway.worker = null;
    },

    // The trace of the bytes in place now, as the next press would read them. A press while a
    // trace is being made begins again, with the bytes in place then.
    downloadTrace: function() {
      TakeAway.stopTrace();
      var worker;
      try {
        worker = TakeAway.worker = new Worker(TakeAway.script);
      } catch (error) {
        TakeAway.say('The trace could not be made (' + error.message + ').');
        return;
      }
      worker.onmessage = function(event) {
        TakeAway.stopTrace();
        var trace = event.data.trace;
        if (!trace) {
          TakeAway.say(
              'The trace of data.txt would pass ' + TakeAway.mostTraceBytes / 1e6 +
              ' MB, more than the page makes; nothing was downloaded.');
          return;
        }
        TakeAway.save(trace, 'scanfill-trace.txt');
        TakeAway.say(
            'Handed scanfill-trace.txt, the trace of data.txt (' + trace.size +
            ' bytes), to the browser to save.');
      };
      worker.onerror = function(event) {
        TakeAway.stopTrace();
        TakeAway.say(
            'The trace could not be made (' + (event.message || 'the program did not start') +
            ').');
      };
      worker.postMessage({bytes: DataFile.bytes, most: TakeAway.mostTraceBytes});
      TakeAway.say('Making the trace of data.txt…');
    },

    // The drawing area's canvas holds one pixel for each pixel of the picture.
    downloadPicture: function() {
      var canvas = Page.canvas();
      if (!canvas) return;
      canvas.toBlob(function(picture) {
        if (!picture) {
          TakeAway.say('The picture could not be made.');
          return;
        }
        TakeAway.save(picture, 'scanfill-picture.png');
        TakeAway.say(
            'Handed scanfill-picture.png, the drawing area (' + canvas.width + ' by ' +
            canvas.height + ' pixels), to the browser to save.');
      }, 'image/png');
    },

    start: function() {
      [['download-trace', TakeAway.downloadTrace], ['download-picture', TakeAway.downloadPicture]]
          .forEach(function(button) {
            var element = document.getElementById(button[0]);
            element.addEventListener('click', button[1]);
            element.disabled = false;
          });
    },
  },

  // In the worker making a trace: takes a block of its lines. Returns 0 once the trace would
  // pass its most, so that the run stops.
  scanfill_trace_write__deps: ['$TakeAway'],
  scanfill_trace_write: function(lines, size) {
    TakeAway.traced += size;
    if (TakeAway.traced > TakeAway.mostTraceBytes) return 0;
    TakeAway.blocks.push(HEAPU8.slice(lines, lines + size));
    TakeAway.pending += size;
    if (TakeAway.pending >= TakeAway.gatherBytes) TakeAway.gather();
    return 1;
  },
});
