// The page's worker program, check.js, in the worker the page starts for a check (site/check.js),
// a trace (site/take_away.js, answered by site/trace_worker.js) or the close-up's replay
// (site/replay.js, answered by site/replay_worker.js): the fill, the comparing core of
// `scanfill --check` (web/check.cpp), the trace and the replay alone, without the window and
// nothing that waits. For a check the page posts {name, theirs, bytes}: the file handed in (a
// File, read here), and the bytes of data.txt to compare with, which are put in place of
// data.txt. The answer is the core's report (scanfill_check_answer), or {unread} where the file
// cannot be read, posted back once.
//
// Their PNG is decoded by the browser, as the page decodes any picture, once the core has read
// its header and chunks and asks for its pixels: an ImageBitmap of the file as it is, without
// colour management or alpha multiplied in, drawn into a canvas of its size and read back.

mergeInto(LibraryManager.library, {
  $CheckWorker__deps: ['$DataFile', '$TraceWorker', '$ReplayWorker', 'malloc', 'free'],
  $CheckWorker__postset: 'CheckWorker.begin();',
  $CheckWorker: {
    begin: function() {
      var ready = false;
      var asked = null;
      Module['onRuntimeInitialized'] = function() {
        ready = true;
        if (asked) CheckWorker.answer(asked);
      };
      onmessage = function(event) {
        asked = event.data;
        if (ready) CheckWorker.answer(asked);
      };
    },

    answer: function(asked) {
      if (asked.trace) return TraceWorker.serve(asked);
      if (asked.replay) return ReplayWorker.serve(asked);
      CheckWorker.check(asked);
    },

    // Copies `bytes` (a Uint8Array) into the program's memory, or a string as UTF-8 with its end.
    copy: function(bytes) {
      if (typeof bytes == 'string') bytes = new TextEncoder().encode(bytes + '\0');
      var at = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, at);
      return at;
    },

    // Reads the file `file` into the program's memory a piece at a time, so that the bytes are
    // held once, there: resolves to where they begin.
    read: function(file) {
      var at = _malloc(Math.max(1, file.size));
      var end = at;
      var reader = file.stream().getReader();
      var next = function() {
        return reader.read().then(function(piece) {
          if (piece.done) return at;
          if (end + piece.value.length > at + file.size) throw new Error('the file grew');
          HEAPU8.set(piece.value, end);
          end += piece.value.length;
          return next();
        });
      };
      return next().catch(function(error) {
        _free(at);
        throw error;
      });
    },

    // Their file, read, is checked; the pixels of a PNG are decoded where the check asks for them,
    // and it is checked again with them. A file that cannot be read is said as the command line
    // says one.
    check: function(asked) {
      DataFile.put(asked.bytes);
      var file = asked.theirs;
      var name = CheckWorker.copy(asked.name);
      CheckWorker.read(file).then(
          function(bytes) {
            var call = function(
                rgba, count,
                decoded) { return _scanfill_check(name, bytes, file.size, rgba, count, decoded); };
            var done = function() {
              _free(name);
              _free(bytes);
            };
            if (call(0, 0, 0) == 0) return done();
            CheckWorker.decode(file).then(
                function(pixels) {
                  var rgba = CheckWorker.copy(pixels);
                  call(rgba, pixels.length / 4, 1);
                  _free(rgba);
                  done();
                },
                function() {
                  call(0, 0, 2);
                  done();
                });
          },
          function(error) {
            _free(name);
            postMessage({unread: 'cannot read ' + asked.name + ': ' + error.message});
          });
    },

    decode: function(png) {
      return createImageBitmap(
                 png.slice(0, png.size, 'image/png'),
                 {colorSpaceConversion: 'none', premultiplyAlpha: 'none'})
          .then(function(image) {
            var canvas = new OffscreenCanvas(image.width, image.height);
            var context = canvas.getContext('2d', {willReadFrequently: true});
            context.drawImage(image, 0, 0);
            image.close();
            return context.getImageData(0, 0, canvas.width, canvas.height).data;
          });
    },
  },

  // The core's report (web/check.cpp says what each argument is), posted to the page with the
  // marks of the pixels that differ, which move there rather than being copied.
  scanfill_check_answer__deps: ['$CheckWorker'],
  scanfill_check_answer: function(verdict, text, where, row, span, marks, width, height) {
    var answer = {
      verdict: verdict,
      text: UTF8ToString(text),
      where: where,
      row: row,
      span: span,
      marks: marks ? HEAPU8.slice(marks, marks + width * height) : null,
      width: width,
      height: height
    };
    postMessage(answer, answer.marks ? [answer.marks.buffer] : []);
  },
});
