// The page's worker, which keeps the page so that it opens and runs with its
// server gone: every file that a run needs, kept when the worker installs,
// and the names once the page has needed them. The build writes the page's
// release (its version and a digest of its files) and its files into the
// two lines below: a new page is a new worker, with a cache of its own.
//
// The server is asked first, always, and what is kept answers only where
// the server cannot be reached: a page the server no longer serves, or a
// later release, shows at once, and its HTML never runs with scripts of
// another release. What is kept comes from the server too, never from the
// browser's HTTP cache, which may hold an older release's files as fresh.
// Each folder of an origin keeps its own page: a worker removes only the
// older caches of its own scope.
const release = '@UTF8HEX_PAGE_VERSION@';
const kept = '@UTF8HEX_PAGE_KEPT@'.split(' ');
const names = 'names.txt';
const ours = `utf8hex ${self.registration.scope} `;
const cacheName = ours + release;

const fromServer = (url) => new Request(url, { cache: 'no-store' });

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(cacheName)
            .then((cache) => cache.addAll(kept.map(fromServer)))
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
                        .filter((name) => name.startsWith(ours) && name !== cacheName)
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
        event.waitUntil(caches.open(cacheName).then((cache) => cache.add(fromServer(names))));
    }
});

// The server's answer, whatever it is, marked for the browser to ask
// again each time (its memory cache would keep a script of an older
// release for the next page); what is kept (the page whatever the query
// of its address) only where there is none.
function askAgain(response) {
    if (response.type !== 'basic') {
        return response;
    }
    const headers = new Headers(response.headers);
    headers.set('Cache-Control', 'no-cache');
    const { status, statusText } = response;
    return new Response(response.body, { status, statusText, headers });
}
self.addEventListener('fetch', (event) => {
    event.respondWith(
        fetch(event.request, { cache: 'no-store' }).then(askAgain, (error) =>
            caches
                .open(cacheName)
                .then((cache) => cache.match(event.request, { ignoreSearch: true }))
                .then((response) => response ?? Promise.reject(error)),
        ),
    );
});
