// Offline use, apart from the program so that it is set up whether or not the program starts:
// registers the site's service worker (service-worker.js), which keeps the site's files for
// visits without the network, and says when a new build of the site is ready, with a button that
// reloads the page into it. The page never reloads by itself, and the button waits while a run
// is under way (the drawing area is marked busy then).
(function() {
'use strict';
// Where a service worker is not allowed (plain http from another machine), the page needs the
// network at each visit.
if (!navigator.serviceWorker) return;
var line = document.getElementById('update');
// Whether this page asked the new build to take over; only then does it reload when it has.
var asked = false;

var running = function() { return document.querySelector('canvas[aria-busy="true"]') != null; };

// Says that a new build is ready, with a button that calls `take` once no run is under way.
var offer = function(take) {
  var button = document.createElement('button');
  button.type = 'button';
  button.textContent = 'Reload';
  var follow = function() { button.disabled = asked || running(); };
  follow();
  new MutationObserver(follow).observe(document.body, {
    subtree: true,
    attributes: true,
    attributeFilter: ['aria-busy'],
  });
  button.addEventListener('click', function() {
    if (asked || running()) return;
    take();
    follow();
  });
  line.replaceChildren('A new version of Scanfill is ready. ', button);
};

// The new build waits until every page of the build in use is gone, or until a page asks it
// to take over; the page reloads once it has (see controllerchange below). Of several builds
// found one after the other, the newest waits.
var watch = function(registration) {
  var ready = function() {
    offer(function() {
      if (!registration.waiting) return;
      asked = true;
      registration.waiting.postMessage('take over');
    });
  };
  // The first build a browser keeps is not new: no page of the site uses another.
  var follow = function(worker) {
    worker.addEventListener('statechange', function() {
      if (worker.state == 'installed' && navigator.serviceWorker.controller) ready();
    });
  };
  if (registration.waiting && navigator.serviceWorker.controller) ready();
  if (registration.installing) follow(registration.installing);
  registration.addEventListener('updatefound', function() { follow(registration.installing); });
};

navigator.serviceWorker.addEventListener('controllerchange', function() {
  if (asked) {
    location.reload();
  } else {
    // Another page of the site let a new build take over; this one still shows the old.
    offer(function() {
      asked = true;
      location.reload();
    });
  }
});

// Once the page has loaded, so that the worker's start does not hold up the page's.
var register = function() {
  navigator.serviceWorker.register('service-worker.js').then(watch, function() {});
};
if (document.readyState == 'complete') {
  register();
} else {
  addEventListener('load', register);
}
})();
