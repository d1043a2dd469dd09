// The page's own controls around the form: the editor of data.txt, the file chooser and the drop
// target, the link that carries data.txt, and the line where the page says what happened outside
// the program (a file that cannot be read, a damaged link, text the browser would not keep, the
// program stopping). All of them put data.txt's bytes in place through DataFile.put
// (web/data_file.js), the one way those bytes reach the program. The editor's text is kept in the
// browser's storage for this site, so that a reload or a closed tab loses nothing typed; a link's
// text is kept once it is edited, and until then the text kept before can be put back.

mergeInto(LibraryManager.library, {
  $Controls__deps: ['$Page', '$DataFile'],
  // The program stops through the runtime's abort, or by a trap of its code that nobody catches.
  $Controls__postset: 'Module[\'onAbort\'] = Controls.stopped;' +
      'addEventListener(\'error\', function(event) {' +
      '  var error = event.error;' +
      '  if (error instanceof WebAssembly.RuntimeError) Controls.stopped(error.message);' +
      '});',
  $Controls: {
    // Text up to this many bytes is shown in the editor; a larger file is only put in place.
    mostShown: 1000000,
    // No link is made longer than this many characters: mail, chats and browsers may cut it.
    mostLinkLength: 8000,
    // A link's compressed bytes are inflated this many at a time (see inflate).
    inflatePiece: 64,
    // A link's fragment that carries data.txt: this, then data.txt's bytes compressed (deflate)
    // and written in base64url, which a fragment takes as it is.
    linkStart: '#data=',
    // Each request to put data.txt in place takes the next number. A file read or a link decoded
    // is put in place only if nothing was asked for since, so that the last one asked for stays,
    // whatever finishes first.
    latest: 0,
    // The bytes in place, which a link carries (a Uint8Array, from the start on).
    inPlace: null,
    // Who is told, in this order, once new bytes are in place: drawing and the cases.
    placedTold: [],
    // Once the program has stopped, the page's line keeps saying so.
    hasStopped: false,
    // What the page's line shows when it has nothing else to say: nothing, or, once the browser
    // has refused to keep the editor's text, that the text will not be kept.
    quiet: '',
    // The editor's text is kept at most this often while it is typed (milliseconds), and at once
    // when the tab is closed or hidden: writing a large text at every key would hold up typing.
    keepEvery: 500,
    // The text waiting to be kept (null: none), and the timer that keeps it.
    unkept: null,
    keeping: null,
    // The last text kept, or read from the storage at load (null: none), and whether the storage
    // could be read at all then.
    lastKept: null,
    storageReadable: false,
    // The text kept before a link's text took its place in the editor (or in place before a
    // case's or a drawing), which "Restore my text" puts back; null when there is none to offer;
    // and what took its place.
    restorable: null,
    restoreFrom: 'the link',

    element: function(id) { return document.getElementById(id); },

    // The line where the page speaks for itself; an empty line shows what it says when quiet.
    // A line is not set again when it shows already, so that a screen reader does not read it
    // out again.
    say: function(line) {
      var notice = Controls.element('notice');
      line = line || Controls.quiet;
      if (!Controls.hasStopped && notice.textContent != line) notice.textContent = line;
    },

    // The text the editor shows for `bytes`, or null: more than mostShown bytes, or not text (not
    // UTF-8, or holding a NUL). A byte-order mark stays in the text, so the text is the bytes.
    shownText: function(bytes) {
      if (bytes.length > Controls.mostShown || bytes.indexOf(0) >= 0) return null;
      try {
        return new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(bytes);
      } catch {
        return null;
      }
    },

    // The browser's storage for this site: one entry for the site's folder.
    storageKey: function() { return 'scanfill data.txt ' + new URL('.', location.href).pathname; },

    // Puts `bytes` in place of data.txt and says on the page where they came from, `name`.
    // Returns whether they are in place; if not, the page says why and the previous data.txt
    // stays.
    place: function(bytes, name) {
      try {
        DataFile.put(bytes);
      } catch (error) {
        Controls.say(
            'Cannot put ' + name + ' in place of data.txt (' + error.message +
            '); the previous data.txt stays.');
        return false;
      }
      Controls.inPlace = bytes;
      Controls.element('data-name').textContent = name + ' (' + bytes.length + ' bytes)';
      Controls.say('');
      Controls.placedTold.forEach(function(tell) { tell(); });
      return true;
    },

    // Keeps the editor's text for the next visit: soon, with whatever is typed meanwhile (see
    // keepEvery). The text kept before is then gone, so it is no longer offered back.
    keep: function(text) {
      Controls.unkept = text;
      Controls.lastKept = text;
      Controls.offerRestore(null);
      if (Controls.keeping == null) {
        Controls.keeping = setTimeout(Controls.writeKept, Controls.keepEvery);
      }
    },

    // Writes the text waiting to be kept, if any. A browser that keeps nothing for the site
    // (storage turned off or full, some private modes) still runs it, and the page says once
    // that the text will not be kept; the text kept before is removed, so that the next visit
    // does not bring back older text as if it were the latest.
    writeKept: function() {
      clearTimeout(Controls.keeping);
      Controls.keeping = null;
      if (Controls.unkept == null) return;
      var text = Controls.unkept;
      Controls.unkept = null;
      try {
        localStorage.setItem(Controls.storageKey(), text);
      } catch {
        var removed = true;
        try {
          localStorage.removeItem(Controls.storageKey());
        } catch {
          // Storage the page could not even read holds nothing a later visit could bring back.
          removed = !Controls.storageReadable;
        }
        if (Controls.quiet) return;
        Controls.quiet = 'The browser refused to keep this text: it will not be kept after the ' +
            'tab closes' + (removed ? '.' : ', and the next visit may show older text.');
        Controls.say(Controls.quiet);
        return;
      }
      // Kept again: the page no longer says otherwise.
      var was = Controls.quiet;
      Controls.quiet = '';
      if (was && Controls.element('notice').textContent == was) Controls.say('');
    },

    // Offers the text in place before `from` (the link, a case, the drawing) took its place
    // (null: offers nothing).
    offerRestore: function(text, from) {
      Controls.restorable = text;
      Controls.restoreFrom = from || 'the link';
      Controls.element('restore').hidden = text == null;
    },

    // Puts back the text in place before a link's text (or a case's, or a drawing) took its
    // place, kept again unless it is still the text kept.
    restore: function() {
      var text = Controls.restorable;
      if (text == null) return;
      ++Controls.latest;
      Controls.placeShown(
          new TextEncoder().encode(text), 'your text from before ' + Controls.restoreFrom,
          text != Controls.lastKept);
      Controls.offerRestore(null);
    },

    // Puts bytes from outside the editor in place, and shows them there if they are text small
    // enough, kept for the next visit if `keep`; otherwise the editor says what is in place.
    placeShown: function(bytes, name, keep) {
      var editor = Controls.element('editor');
      var text = Controls.shownText(bytes);
      if (!Controls.place(bytes, name)) return;
      editor.value = text == null ? '' : text;
      editor.placeholder = text != null ? '' :
                                          name + ' (' + bytes.length + ' bytes) is in place, ' +
              (bytes.length > Controls.mostShown ? 'too large to show here' : 'not text') +
              '. Type here to put your own text in place instead.';
      if (keep && text != null) Controls.keep(text);
    },

    // What the editor holds is what the next press reads.
    placeTyped: function() {
      var editor = Controls.element('editor');
      ++Controls.latest;
      editor.placeholder = '';
      if (Controls.place(new TextEncoder().encode(editor.value), 'the text above')) {
        Controls.keep(editor.value);
      }
    },

    placeFile: function(file) {
      var number = ++Controls.latest;
      file.arrayBuffer().then(
          function(contents) {
            if (number == Controls.latest) {
              Controls.placeShown(new Uint8Array(contents), file.name, true);
            }
          },
          function(error) {
            if (number == Controls.latest) {
              Controls.say(
                  'Cannot read ' + file.name + ' (' + error.message +
                  '); the previous data.txt stays.');
            }
          });
    },

    // Bytes through a compression stream.
    transform: function(bytes, stream) {
      return new Response(new Blob([bytes]).stream().pipeThrough(stream))
          .arrayBuffer()
          .then(function(result) { return new Uint8Array(result); });
    },

    // Bytes compressed with deflate, inflated: resolves to them, or to null as soon as they pass
    // `most` bytes, when the inflating stops there. A link of a few thousand characters can
    // inflate to megabytes. The compressed bytes go in a few at a time, so that the stream
    // inflates little more than is read: deflate makes at most 1,032 bytes of one.
    inflate: function(bytes, most) {
      var at = 0;
      var pieces = new ReadableStream({
        pull: function(controller) {
          if (at >= bytes.length) return controller.close();
          controller.enqueue(bytes.slice(at, at + Controls.inflatePiece));
          at += Controls.inflatePiece;
        },
      });
      var reader = pieces.pipeThrough(new DecompressionStream('deflate')).getReader();
      var parts = [];
      var length = 0;
      var next = function() {
        return reader.read().then(function(step) {
          if (step.done) {
            var whole = new Uint8Array(length);
            var at = 0;
            parts.forEach(function(part) {
              whole.set(part, at);
              at += part.length;
            });
            return whole;
          }
          length += step.value.length;
          if (length > most) {
            reader.cancel().catch(function() {});
            return null;
          }
          parts.push(step.value);
          return next();
        });
      };
      return next();
    },

    // Puts the bytes a link's fragment carries in place. The fragment leaves the address first,
    // whatever it carries, so that a reload, or the browser restoring the tab, opens the page as
    // it was rather than read the link again. A fragment longer than any link the page makes is
    // not read at all, and one that inflates to more than the editor shows is not read further.
    // The link's text is kept once it is edited; until then the text kept before stays kept,
    // and is offered back.
    placeLink: function(fragment) {
      var number = ++Controls.latest;
      history.replaceState(null, '', location.pathname + location.search);
      var refused = function(line) { Controls.say(line + ' data.txt was left as it was.'); };
      if (fragment.length > Controls.mostLinkLength) {
        refused('The link is longer than any link Scanfill makes, so it was not read.');
        return;
      }
      Promise.resolve()
          .then(function() {
            var binary = atob(fragment.replace(/-/g, '+').replace(/_/g, '/'));
            var bytes = new Uint8Array(binary.length);
            for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
            return Controls.inflate(bytes, Controls.mostShown);
          })
          .then(
              function(bytes) {
                if (number != Controls.latest) return;
                if (bytes == null) {
                  refused(
                      'The link carries more than ' + Controls.mostShown.toLocaleString('en-US') +
                      ' bytes, more than a link may carry, so it was not read.');
                  return;
                }
                var before = Controls.lastKept;
                Controls.placeShown(bytes, 'the text from the link', false);
                if (before != null && before != Controls.element('editor').value) {
                  Controls.offerRestore(before);
                  Controls.say(
                      'The link\'s text is in place of yours, which stays kept until you edit ' +
                      'this one.');
                }
              },
              function() { refused('The link was damaged: data.txt could not be read from it.'); });
    },

    // Puts a link carrying the bytes in place on the clipboard, and in the field beside the
    // button for copying by hand where the clipboard is refused.
    copyLink: function() {
      var field = Controls.element('link');
      var start = location.href.split('#')[0] + Controls.linkStart;
      // Base64 writes four characters for three bytes; deflate makes no less than one byte of
      // 1032, so larger data need not be compressed to be known too large.
      var fits = function(
          length) { return start.length + Math.ceil(length * 4 / 3) <= Controls.mostLinkLength; };
      // Nor is a link made for more than a link's text may be (see placeLink).
      var compressed =
          Controls.inPlace.length <= Controls.mostShown && fits(Controls.inPlace.length / 1032) ?
          Controls.transform(Controls.inPlace, new CompressionStream('deflate')) :
          Promise.resolve(null);
      compressed.then(function(bytes) {
        if (bytes == null || !fits(bytes.length)) {
          field.value = '';
          Controls.say('data.txt is too large to share by link.');
          return;
        }
        var binary = '';
        for (var i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
        var base64 = btoa(binary);
        field.value = start + base64.replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
        var copied =
            navigator.clipboard ? navigator.clipboard.writeText(field.value) : Promise.reject();
        copied.then(
            function() { Controls.say('The link is on the clipboard.'); },
            function() {
              Controls.say(
                  'The browser did not let the page use the clipboard: copy the link from ' +
                  'the field.');
            });
      });
    },

    // The program stopped: its button is disabled, and the page says so until it is reloaded.
    stopped: function(what) {
      if (Controls.hasStopped) return;
      Page.elements.forEach(function(element) {
        if (element instanceof HTMLButtonElement) element.disabled = true;
      });
      Controls.say('The program stopped (' + what + '). Reload the page to start it again.');
      Controls.hasStopped = true;
    },

    // At start data.txt is what a shared link carries, else the text kept from the last visit,
    // else the example the editor holds. The link's text is decoded a moment later, so the kept
    // text or the example is put in place first, and stays if the link is damaged.
    start: function() {
      var editor = Controls.element('editor');
      var chooser = Controls.element('data-file');
      var target = Controls.element('drop-target');
      var kept = null;
      try {
        kept = localStorage.getItem(Controls.storageKey());
        Controls.storageReadable = true;
      } catch {
        // Storage turned off: nothing was kept that could be read.
      }
      Controls.lastKept = kept;
      if (kept != null) {
        Controls.placeShown(new TextEncoder().encode(kept), 'the text from your last visit', false);
      } else {
        Controls.placeShown(new TextEncoder().encode(editor.value), 'the example triangle', false);
      }
      var linked = function() {
        if (location.hash.startsWith(Controls.linkStart)) {
          Controls.placeLink(location.hash.slice(Controls.linkStart.length));
        }
      };
      linked();
      addEventListener('hashchange', linked);
      Controls.element('restore-text').addEventListener('click', Controls.restore);
      // Nothing typed is lost when the tab is closed, or hidden, after which it may be ended
      // without a word.
      addEventListener('pagehide', Controls.writeKept);
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState == 'hidden') Controls.writeKept();
      });
      editor.readOnly = false;
      editor.addEventListener('input', Controls.placeTyped);
      Controls.element('copy-link').disabled = false;
      Controls.element('copy-link').addEventListener('click', Controls.copyLink);
      chooser.disabled = false;
      chooser.addEventListener('change', function() {
        if (chooser.files.length > 0) Controls.placeFile(chooser.files[0]);
        // Choosing the same file again, after changing it, reads it again.
        chooser.value = '';
      });
      // A file dropped anywhere on the page is taken, not opened by the browser in its place.
      document.addEventListener('dragover', function(event) {
        event.preventDefault();
        target.classList.add('over');
      });
      document.addEventListener('dragleave', function(event) {
        if (event.relatedTarget == null) target.classList.remove('over');
      });
      document.addEventListener('drop', function(event) {
        event.preventDefault();
        target.classList.remove('over');
        var files = event.dataTransfer.files;
        if (files.length > 0) Controls.placeFile(files[0]);
      });
    },
  },

  // The page's own controls begin once the program has started, the run is followed, and the
  // form is fitted to the width of the screen once it shows.
  // Then drawing in the close-up, the cases, and predicting each row, which follows the run
  // before the close-up and the table of rows are told it.
  scanfill_page_open__deps:
      ['$Controls', '$FormFit', '$TakeAway', '$Teach', '$CloseUp', '$Draw', '$Cases', '$Predict'],
  scanfill_page_open: function() {
    Controls.start();
    FormFit.start();
    TakeAway.start();
    Teach.start();
    CloseUp.start();
    Draw.start();
    Cases.start();
    Predict.start();
  },
});
