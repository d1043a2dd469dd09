// The way back through a run, for the close-up (closeup.js): the page's worker program, check.js,
// makes the press's run again from the same bytes of data.txt, without pauses, up to the step
// asked for (scanfill_replay, web/replay.cpp, answered there by site/replay_worker.js), and posts
// back the picture there, the outline's pixels at the outline, and the report of the row there
// with its words. The run is deterministic, so all of it is exactly what the press's run showed
// at that step. The page keeps nothing per step: a step costs a run up to it, in the worker.
//
// One worker at a time, started when first asked; it is let go once it has answered for a run
// whose memory passed `mostKept`, and at each new run. One request at a time: one asked while
// another is under way waits, and a newer one takes its place. A row's report is copied here in
// the same way in the page and in the worker (keepRow), which links this file too.

mergeInto(LibraryManager.library, {
  $Replay__postset: 'Replay.begin();',
  $Replay: {
    // The most a row of the answer keeps: its first values, spans and edges shown.
    perRow: 200,
    // A worker whose memory passed this many bytes answering is let go.
    mostKept: 64 << 20,
    // Where the page's worker program is, beside this script: the one that makes a trace to take
    // away (take_away.js) and checks a student's file (check.js) too.
    script: '',
    worker: null,
    // The bytes the worker holds in place of data.txt; the request under way, and the one
    // waiting.
    sent: null,
    asking: null,
    waiting: null,

    begin: function() {
      if (!ENVIRONMENT_IS_WORKER) {
        Replay.script = new URL('check.js', document.currentScript.src).href;
      }
    },

    // A row's report as the fill tells it (Page.follower.rowMet), copied out of the program's
    // memory: its first `perRow` values, each with its first 8 edges and how many, its first
    // spans, the edges cut and its words.
    keepRow: function(report) {
      var n = Math.min(report.valueCount, Replay.perRow);
      var values = [];
      for (var i = 0; i < n; ++i) {
        var edges = report.edgesOf(i);
        values.push({x: report.x(i), edges: Array.from(edges.subarray(0, 8)), count: edges.length});
      }
      var spans = [];
      for (var j = 0; j < report.spanCount && j < Replay.perRow; ++j) spans.push(report.span(j));
      return {
        y: report.y,
        lastRow: report.lastRow,
        valueCount: report.valueCount,
        values: values,
        spanCount: report.spanCount,
        spans: spans,
        dropped: report.dropped,
        cut: Array.from(report.cut.subarray(0, Replay.perRow)),
        words: report.words
      };
    },

    // Asks for `request` ({ask, target, from, most}: see scanfill_replay) on the run of `bytes`;
    // `done(answer)` is called with the answer, unless a newer request came meanwhile.
    ask: function(request, bytes, done) {
      Replay.waiting = {request: request, bytes: bytes, done: done};
      Replay.next();
    },

    // Sends the request waiting, unless one is under way: an answer's `done` may ask again.
    next: function() {
      if (Replay.asking) return;
      var asked = Replay.asking = Replay.waiting;
      Replay.waiting = null;
      if (!asked) return;
      if (!Replay.worker) {
        Replay.worker = new Worker(Replay.script);
        Replay.sent = null;
        Replay.worker.onmessage = function(event) {
          var answer = event.data;
          var done = Replay.asking.done;
          Replay.asking = null;
          if (answer.memory > Replay.mostKept) Replay.stop();
          // A newer request takes the place of this one's answer.
          if (!Replay.waiting) done(answer);
          Replay.next();
        };
        // A worker that fails is let go, its request with it; the next request starts another.
        Replay.worker.onerror = function() {
          Replay.stop();
          Replay.next();
        };
      }
      var message = {replay: asked.request};
      if (Replay.sent !== asked.bytes) message.bytes = Replay.sent = asked.bytes;
      Replay.worker.postMessage(message);
    },

    // Lets the worker go, and its memory; a request under way is forgotten.
    stop: function() {
      if (Replay.worker) Replay.worker.terminate();
      Replay.worker = null;
      Replay.asking = null;
    },
  },
});
