// The page's service worker: it keeps this build's files (BUILD, written above by the build) so
// that a visit without the network still walks. Online, everything comes from the network as
// if there were no worker; a visit whose page cannot be reached takes the page and all its files
// from the cache, never some of each, so two builds' files never meet in one walk.
//
// The first visit's own downloads are handed over by the page (web/load.js) in a cache of their
// own ("arrived"): nothing travels twice. An optional file (a language's catalogue) is kept only
// once a visit has fetched it, handed over or passing through the worker. Each file is checked against its SHA-256 before it is
// kept; a new build has another hash, a cache of its own, and removes the old one once no page
// of the old build is open.
'use strict';
const SCOPE = self.registration.scope;
const PREFIX = 'vorandel ' + SCOPE + ' ';
const CACHE = PREFIX + BUILD.hash;
const ARRIVED = PREFIX + 'arrived';
const PAGE = new URL('index.html', SCOPE).href;

async function sha256(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// This build's file, as the page fetched it, from the browser's cache or from the server itself
// (a file of an older build may sit in the browser's cache); anything else is refused.
async function thisBuilds(file, arrived) {
  const url = new URL(file.address, SCOPE).href;
  const sources = [() => arrived.match(url), () => fetch(url),
    () => fetch(url, { cache: 'reload' })];
  for (const source of sources) {
    const response = await source();
    if (response && response.ok && file.sha256.includes(await sha256(response)))
      return [url, response];
  }
  throw new Error(`${url} is not this build's (${BUILD.hash})`);
}

// An optional file as it arrived or passed, if it is this build's.
async function keptIfThisBuilds(url, response, cache) {
  const file = BUILD.files.find((f) => f.optional && new URL(f.address, SCOPE).href === url);
  if (file && response && response.ok && file.sha256.includes(await sha256(response)))
    await cache.put(url, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const arrived = await caches.open(ARRIVED);
    const files = await Promise.all(BUILD.files.filter((file) => !file.optional)
      .map((file) => thisBuilds(file, arrived)));
    const cache = await caches.open(CACHE);
    await Promise.all(files.map(([url, response]) => cache.put(url, response)));
    await Promise.all(BUILD.files.filter((file) => file.optional).map(async (file) => {
      const url = new URL(file.address, SCOPE).href;
      await keptIfThisBuilds(url, await arrived.match(url), cache);
    }));
  })());
});

// Only one build's files are kept.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// The pages that came from the cache: their files come from it too.
const fromCache = new Set();

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    const address = request.url.split(/[?#]/)[0];
    if (address !== SCOPE && address !== PAGE) return;
    event.respondWith(fetch(request).catch(async () => {
      const kept = await caches.open(CACHE).then((cache) => cache.match(PAGE));
      if (!kept) return Response.error();
      fromCache.add(event.resultingClientId);
      return kept;
    }));
  } else if (fromCache.has(event.clientId)) {
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(request.url))
      .then((kept) => kept || fetch(request)));
  } else if (BUILD.files.some((f) => f.optional && new URL(f.address, SCOPE).href ===
      request.url)) {
    // Online, as if there were no worker; kept on the way for a visit without the network.
    event.respondWith(fetch(request).then((response) => {
      // Copied now: once the page has read the body, it can no longer be copied.
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE)
        .then((cache) => keptIfThisBuilds(request.url, copy, cache)));
      return response;
    }));
  }
});
