// Keeps the game's files on the device, so the page installs to a home screen and plays with
// no network. The first visit stores every file the game needs; after that each request goes
// to the network first (the server answers "not changed" cheaply when nothing is new), and the
// stored copy is renewed with whatever came back, so a new build reaches the player on the next
// visit with a connection. With no network the stored copy answers. The page's address may
// carry options (?seed=7), which never change the file it needs.
var kCache = 'quellmoor';
var kFiles = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
              'icons/quellmoor-64.png', 'icons/quellmoor-128.png', 'icons/quellmoor-192.png',
              'icons/quellmoor-512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(kCache).then(function(cache) {
    return cache.addAll(kFiles.map(function(f) { return new Request(f, {cache: 'no-cache'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function(response) {
    if (response.ok && response.type === 'basic') {
      var copy = response.clone();
      var key = request.url.split('?')[0].split('#')[0];
      event.waitUntil(caches.open(kCache).then(function(cache) { return cache.put(key, copy); }));
    }
    return response;
  }).catch(function() {
    return caches.open(kCache).then(function(cache) {
      return cache.match(request, {ignoreSearch: true}).then(function(stored) {
        if (stored) return stored;
        if (request.mode === 'navigate') return cache.match('index.html');
        return Response.error();
      });
    });
  }));
});
