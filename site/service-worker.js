// The site's service worker: it keeps the site's files, so that after one visit the page opens
// and runs without the network, and at once on a slow one. The kept files answer first; what is
// not kept comes from the network.
//
// The files are kept under the name of the build, made from their contents when the site is
// built (site/service_worker.cmake writes it and the list below into this file). The
// browser looks for a new service worker at each visit with the network, so a new build is
// found on the first visit after it reaches the host: its service worker keeps the new files,
// takes over at once and deletes the caches of older builds, and the page is the new build's
// from the next visit on. Each cache's name begins with the address of the site's folder, so
// that sites in other folders of the same host keep theirs.
var folder = 'scanfill ' + registration.scope + ' ';
var cacheName = folder + '@SCANFILL_BUILD@';
var files = [@SCANFILL_FILES@];

addEventListener('install', function(event) {
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    // From the host itself, not from the browser's HTTP cache, which may hold an older build's.
    return cache.addAll(files.map(function(file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function() { return skipWaiting(); }));
});

addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.map(function(name) {
      return name.startsWith(folder) && name != cacheName && caches.delete(name);
    }));
  }).then(function() { return clients.claim(); }));
});

addEventListener('fetch', function(event) {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.open(cacheName).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true});
  }).then(function(kept) { return kept || fetch(event.request); }));
});
