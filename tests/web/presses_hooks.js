// What the page of the test of presses made during work (tests/web/presses_web.cpp) shares with
// its driver (tests/web/presses_test.mjs), through `window.presses`: the point of the work the
// program has reached, the program's log, what went wrong, and whether the log is complete.
// Linked into that test program only, never into the site.

mergeInto(LibraryManager.library, {
  $Presses: {
    state: function() {
      if (!window.presses) window.presses = {point: 0, log: [], failures: [], done: false};
      return window.presses;
    },
  },

  // The program is at the point where the driver is to make press `point`.
  presses_point__deps: ['$Presses'],
  presses_point: function(point) { Presses.state().point = point; },

  // How many clicks wait in the page for the message loop to take them.
  presses_waiting__deps: ['$Page'],
  presses_waiting: function() { return Page.input.length; },

  presses_log__deps: ['$Presses'],
  presses_log: function(line) { Presses.state().log.push(UTF8ToString(line)); },

  presses_fail__deps: ['$Presses'],
  presses_fail: function(what) { Presses.state().failures.push(UTF8ToString(what)); },

  presses_done__deps: ['$Presses'],
  presses_done: function() { Presses.state().done = true; },

  // The test's page has none of the site's own controls around the form (page_controls.js),
  // and no data file.
  scanfill_page_open: function() {},
});
