// What a visitor takes away: "Download trace" hands out the calls of one run on the data.txt in
// place now, one a line, byte for byte as the desktop program traces the same bytes, and
// "Download picture" the drawing area as it shows now, a PNG of its pixels.
//
// The trace is made by the page's worker program, check.js, in a worker (site/trace_worker.js):
// it makes the trace of the bytes posted to it, gathering its lines into a Blob as they come,
// and posts the Blob back. So the page never waits for a trace, however long its run, and the
// program that shows the form is never called while its run waits in a sleep: the two share
// nothing.

mergeInto(LibraryManager.library, {
  $TakeAway__deps: ['$Page', '$DataFile', '$Replay'],
  $TakeAway: {
    // A trace is made up to this many bytes. A larger one is stopped there and not handed out:
    // two edges alone can ask for a trace of many gigabytes.
    mostTraceBytes: 250e6,
    // The worker making a trace, if one is.
    worker: null,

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
        worker = TakeAway.worker = new Worker(Replay.script);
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
      worker.postMessage({trace: true, bytes: DataFile.bytes, most: TakeAway.mostTraceBytes});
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
});
