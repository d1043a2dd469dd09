// In the page's worker program, check.js: the trace "Download trace" hands out
// (site/take_away.js). The page posts {trace, bytes, most}: the bytes are put in place of
// data.txt, their trace is made (scanfill_trace, web/trace.cpp), its lines gathered into a Blob
// as they come, and posted back, {trace}: the Blob, or null if it would pass `most` bytes.

mergeInto(LibraryManager.library, {
  $TraceWorker__deps: ['$DataFile'],
  $TraceWorker: {
    // The trace so far, a Blob, which the browser may keep on disk, and the blocks not yet added
    // to it, as many bytes as `pending` says; the bytes of the trace in all, and the most it may
    // have.
    trace: null,
    blocks: [],
    pending: 0,
    traced: 0,
    most: 0,
    // Blocks are added to the Blob this many bytes at a time.
    gatherBytes: 16e6,

    serve: function(asked) {
      TraceWorker.trace = new Blob([]);
      TraceWorker.most = asked.most;
      DataFile.put(asked.bytes);
      var whole = _scanfill_trace() == 1;
      postMessage({trace: whole ? TraceWorker.gather('text/plain') : null});
    },

    gather: function(type) {
      TraceWorker.trace = new Blob([TraceWorker.trace].concat(TraceWorker.blocks), {type: type});
      TraceWorker.blocks = [];
      TraceWorker.pending = 0;
      return TraceWorker.trace;
    },
  },

  // Takes a block of the trace's lines. Returns 0 once the trace would pass its most, so that
  // the run stops.
  scanfill_trace_write__deps: ['$TraceWorker'],
  scanfill_trace_write: function(lines, size) {
    TraceWorker.traced += size;
    if (TraceWorker.traced > TraceWorker.most) return 0;
    TraceWorker.blocks.push(HEAPU8.slice(lines, lines + size));
    TraceWorker.pending += size;
    if (TraceWorker.pending >= TraceWorker.gatherBytes) TraceWorker.gather();
    return 1;
  },
});
