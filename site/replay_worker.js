// In the page's worker program, check.js: the replay the close-up asks for (site/replay.js). The
// page posts {replay, bytes}: the request, and the run's bytes where they are not those of the
// request before, put in place of data.txt. The rows the run tells are copied as the page copies
// them (Replay.keepRow) and posted back with what scanfill_replay found.

mergeInto(LibraryManager.library, {
  $ReplayWorker__deps: ['$Page', '$DataFile', '$Replay'],
  $ReplayWorker: {
    // The rows told while answering.
    rows: [],

    serve: function(asked) {
      if (asked.bytes) DataFile.put(asked.bytes);
      var request = asked.replay;
      ReplayWorker.rows = [];
      Page.follower = {
        rowMet: function(report) { ReplayWorker.rows.push(Replay.keepRow(report)); }
      };
      _scanfill_replay(request.ask, request.target, request.from, request.most);
    },
  },

  // What scanfill_replay found (web/replay.cpp says what each argument is), posted to the page
  // with the pixels, which move there rather than being copied.
  scanfill_replay_answer__deps: ['$ReplayWorker'],
  scanfill_replay_answer: function(
      step, kind, span, spans, rowStep, asked, picture, outline, width, height) {
    var bytes = width * height * 4;
    var rows = ReplayWorker.rows;
    var answer = {
      step: step,
      kind: kind,
      span: span,
      spans: spans,
      rowStep: rowStep,
      asked: asked,
      askedRow: asked == 2 ? rows[0] || null : null,
      row: (asked == 2 ? rows[1] : rows[0]) || null,
      width: width,
      height: height,
      picture: picture ? HEAPU8.slice(picture, picture + bytes).buffer : null,
      outline: outline ? HEAPU8.slice(outline, outline + bytes).buffer : null,
      memory: wasmMemory.buffer.byteLength
    };
    postMessage(answer, [answer.picture, answer.outline].filter(Boolean));
  },
});
