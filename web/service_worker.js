// The page's worker, which keeps the page so that it opens and runs with its
// server gone: every file that a run needs, kept when the worker installs,
// and the names once the page has needed them. The build writes the page's
// version and its files into the two lines below: a new page is a new
// worker, with a cache of its own, and the old page's cache goes.
const cacheName = 'utf8hex-@UTF8HEX_PAGE_VERSION@';
const kept = '@UTF8HEX_PAGE_KEPT@'.split(' ');
const names = 'names.txt';

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(cacheName)
            .then((cache) => cache.addAll(kept))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((all) =>
                Promise.all(
                    all
                        .filter((name) => name.startsWith('utf8hex-') && name !== cacheName)
                        .map((name) => caches.delete(name)),
                ),
            )
            .then(() => self.clients.claim()),
    );
});

// The page asks for the names to be kept once it has fetched them, before
// the worker served it, on its first visit.
self.addEventListener('message', (event) => {
    if (event.data === 'keep names') {
        event.waitUntil(caches.open(cacheName).then((cache) => cache.add(names)));
    }
});

// What is kept, from the cache, the page whatever the query of its
// address; anything else from the server.
self.addEventListener('fetch', (event) => {
    event.respondWith(
        caches
            .open(cacheName)
            .then((cache) => cache.match(event.request, { ignoreSearch: true }))
            .then((response) => response ?? fetch(event.request)),
    );
});
