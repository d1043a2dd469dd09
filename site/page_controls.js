// The page's own controls around the form: the editor of data.txt, the file chooser and the drop
// target, the link that carries data.txt, and the line where the page says what happened outside
// the program (a file that cannot be read, a damaged link, the program stopping). All of them put
// data.txt's bytes in place through Page.putDataFile (page.js), the one way those bytes reach the
// program. The editor's text is kept in the browser's storage for this site, so that a reload or
// a closed tab loses nothing typed.

mergeInto(LibraryManager.library, {
  $Controls__deps: ['$Page'],
  // The program stops through the runtime's abort, or by a trap of its code that nobody catches.
  $Controls__postset: "Module['onAbort'] = Controls.stopped;" +
      "addEventListener('error', function(event) {" +
      "  var error = event.error;" +
      "  if (error instanceof WebAssembly.RuntimeError) Controls.stopped(error.message);" +
      "});",
  $Controls: {
    // Text up to this many bytes is shown in the editor; a larger file is only put in place.
    mostShown: 1000000,
    // No link is made longer than this many characters: mail, chats and browsers may cut it.
    mostLinkLength: 8000,
    // A link's fragment that carries data.txt: this, then data.txt's bytes compressed (deflate)
    // and written in base64url, which a fragment takes as it is.
    linkStart: '#data=',
    // Each request to put data.txt in place takes the next number. A file read or a link decoded
    // is put in place only if nothing was asked for since, so that the last one asked for stays,
    // whatever finishes first.
    latest: 0,
    // The bytes in place, which a link carries (a Uint8Array, from the start on).
    inPlace: null,
    // Once the program has stopped, the page's line keeps saying so.
    hasStopped: false,

    element: function(id) { return document.getElementById(id); },

    // The line where the page speaks for itself.
    say: function(line) {
      if (!Controls.hasStopped) Controls.element('notice').textContent = line;
    },

    // The text the editor shows for `bytes`, or null: more than mostShown bytes, or not text (not
    // UTF-8, or holding a NUL). A byte-order mark stays in the text, so the text is the bytes.
    shownText: function(bytes) {
      if (bytes.length > Controls.mostShown || bytes.indexOf(0) >= 0) return null;
      try {
        return new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(bytes);
      } catch (error) {
        return null;
      }
    },

    // The browser's storage for this site: one entry for the site's folder.
    storageKey: function() {
      return 'scanfill data.txt ' + new URL('.', location.href).pathname;
    },

    // Puts `bytes` in place of data.txt and says on the page where they came from, `name`.
    // Returns whether they are in place; if not, the page says why and the previous data.txt
    // stays.
    place: function(bytes, name) {
      try {
        Page.putDataFile(bytes);
      } catch (error) {
        Controls.say('Cannot put ' + name + ' in place of data.txt (' + error.message +
                     '); the previous data.txt stays.');
        return false;
      }
      Controls.inPlace = bytes;
      Controls.element('data-name').textContent = name + ' (' + bytes.length + ' bytes)';
      Controls.say('');
      return true;
    },

    // Keeps the editor's text for the next visit. A browser that keeps nothing for the site
    // (storage turned off or full) still runs it.
    keep: function(text) {
      try {
        localStorage.setItem(Controls.storageKey(), text);
      } catch (error) {
      }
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
      file.arrayBuffer().then(function(contents) {
        if (number == Controls.latest) {
          Controls.placeShown(new Uint8Array(contents), file.name, true);
        }
      }, function(error) {
        if (number == Controls.latest) {
          Controls.say('Cannot read ' + file.name + ' (' + error.message +
                       '); the previous data.txt stays.');
        }
      });
    },

    // Bytes through a compression stream or a decompression stream.
    transform: function(bytes, stream) {
      return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer().then(
          function(result) { return new Uint8Array(result); });
    },

    placeLink: function(fragment) {
      var number = ++Controls.latest;
      Promise.resolve().then(function() {
        var binary = atob(fragment.replace(/-/g, '+').replace(/_/g, '/'));
        var bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return Controls.transform(bytes, new DecompressionStream('deflate'));
      }).then(function(bytes) {
        if (number != Controls.latest) return;
        Controls.placeShown(bytes, 'the text from the link', true);
        // A reload now keeps what is typed from here on, not the link's text.
        history.replaceState(null, '', location.pathname + location.search);
      }, function() {
        Controls.say('The link was damaged: data.txt could not be read from it, so it was left ' +
                     'as it was.');
      });
    },

    // Puts a link carrying the bytes in place on the clipboard, and in the field beside the
    // button for copying by hand where the clipboard is refused.
    copyLink: function() {
      var field = Controls.element('link');
      var start = location.href.split('#')[0] + Controls.linkStart;
      // Base64 writes four characters for three bytes; deflate makes no less than one byte of
      // 1032, so larger data need not be compressed to be known too large.
      var fits = function(length) {
        return start.length + Math.ceil(length * 4 / 3) <= Controls.mostLinkLength;
      };
      var compressed = fits(Controls.inPlace.length / 1032) ?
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
        var copied = navigator.clipboard ? navigator.clipboard.writeText(field.value) :
                                           Promise.reject();
        copied.then(function() { Controls.say('The link is on the clipboard.'); }, function() {
          Controls.say('The browser did not let the page use the clipboard: copy the link from ' +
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
      } catch (error) {
      }
      if (kept != null) {
        Controls.placeShown(new TextEncoder().encode(kept), 'the text from your last visit', false);
      } else {
        Controls.placeShown(new TextEncoder().encode(editor.value), 'the example triangle',
                            false);
      }
      var linked = function() {
        if (location.hash.startsWith(Controls.linkStart)) {
          Controls.placeLink(location.hash.slice(Controls.linkStart.length));
        }
      };
      linked();
      addEventListener('hashchange', linked);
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

  // The page's own controls begin once the program has started.
  scanfill_page_open__deps: ['$Controls'],
  scanfill_page_open: function() { Controls.start(); },
});
