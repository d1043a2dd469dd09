// The site's service worker: it keeps the site's files, so that after one visit the page opens
// and runs without the network, and at once on a slow one. The kept files answer first; what is
// not kept comes from the network.
//
// The files are kept under the name of the build, made from their contents when the site is
// built (site/service_worker.cmake writes it, the list below and each file's digest into this
// file). The browser looks for a new service worker at each visit with the network, so a new
// build is found on the first visit after it reaches the host. Its worker keeps the new files,
// each checked against its digest, and then waits: the pages of the build in use go on with
// their own files, and the page says that a new version is ready. Once those pages are gone, or
// one of them asks the new build to take over (its Reload button), the new build serves the site
// and deletes the caches of older builds. Each cache's name begins with the address of the
// site's folder, so that sites in other folders of the same host keep theirs.
var folder = 'scanfill ' + registration.scope + ' ';
var cacheName = folder + '@SCANFILL_BUILD@';
// Each file, and its digest (SHA-256) as Subresource Integrity writes it.
var files = [/* @SCANFILL_FILES@ */];

// A file of this build from the host itself, not from the browser's HTTP cache, which may hold
// an older build's; it must match this build's digest.
var fetchChecked = function(file) {
  return fetch(new Request(file[0], {cache: 'reload', integrity: file[1]}))
      .then(function(response) {
        if (!response.ok) throw new Error(file[0] + ': ' + response.status);
        return response;
      });
};

// The files of this build its cache does not hold, all of them when there is no such cache:
// caches.match opens no cache, and so makes none.
var missing = function() {
  return Promise
      .all(files.map(function(file) { return caches.match(file[0], {cacheName: cacheName}); }))
      .then(function(kept) { return files.filter(function(file, i) { return !kept[i]; }); });
};

// Puts `responses`, those of the files `wanted`, in this build's cache. Where that fails, the
// cache is as it was: deleted if this call made it, else without the files it added.
var keep = function(wanted, responses) {
  return caches.has(cacheName).then(function(found) {
    return caches.open(cacheName).then(function(cache) {
      return Promise
          .all(responses.map(function(response, i) { return cache.put(wanted[i][0], response); }))
          .catch(function(error) {
            var undone = found ?
                Promise.all(wanted.map(function(file) { return cache.delete(file[0]); })) :
                caches.delete(cacheName);
            return undone.then(function() { throw error; });
          });
    });
  });
};

// A cache of this build's name holds this build's files, each checked when it was put there, so
// what it holds already is kept as it is: a new worker of the same build (service-worker.js
// changed, the files the same) finds its files kept and needs nothing from the host. The files
// it lacks all come from the host, checked, before any is put there. A file the host cannot
// serve, half uploaded, or of another build beside this one's, fails the install, which leaves
// every cache as it was: nothing of a new build is kept, the build in use stays in use, offline
// too, and the next visit tries again.
addEventListener('install', function(event) {
  event.waitUntil(missing().then(function(wanted) {
    if (wanted.length == 0) return;
    return Promise.all(wanted.map(fetchChecked))
        .then(function(responses) { return keep(wanted, responses); });
  }));
});

// A page of the site asks the waiting build to take over (site/offline.js).
addEventListener('message', function(event) {
  if (event.data == 'take over') skipWaiting();
});

addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.map(function(
        name) { return name.startsWith(folder) && name != cacheName && caches.delete(name); }));
  }));
});

// Each page is served by the worker of its build, from that build's own files alone. Looked up
// without opening the cache, which would make an empty one where there is none.
addEventListener('fetch', function(event) {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.match(event.request, {cacheName: cacheName, ignoreSearch: true})
                        .then(function(kept) { return kept || fetch(event.request); }));
});
