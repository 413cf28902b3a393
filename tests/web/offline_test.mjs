// The page without the network in Debian's Chromium, headless: a second visit with the server
// gone and the page's network set offline walks from what the service worker kept on the first,
// the same picture as online; the published page keeps its own files only; and a new build's
// files replace the old ones whole.
//
// Needs build-web/ (tools/web --build-only): the published page, and the tests' pages in test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import {
  copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, waitFor, captionAway, ROOT } from './browser.mjs';
import { readPicture, difference } from './picture.mjs';

const WEB = join(ROOT, 'build-web');
const PICTURES = ['bazooka2', 'chain', 'cloud', 'cloud2', 'colonne', 'eclair', 'flame1', 'flame2',
  'flame3', 'flame4', 'flame5', 'flame6', 'flame7', 'flame8', 'mur', 'sol', 'wood'];
// Everything the page fetches to walk, and nothing else: not the home screen's picture.
const KEPT = ['index.html', 'load.js', 'load.json', 'manifest.webmanifest', 'super-vorandel.svg',
  'text.js',
  'super-vorandel.js.gz', 'super-vorandel.wasm.gz', 'super-vorandel.data.gz',
  ...PICTURES.map((name) => `pictures/${name}.png`)];
// And the catalogue of each language a visit spoke: the home page's first visit is French.
const KEPT_HOME = [...KEPT, 'locale/fr.mo.gz'];

let chromium, scratch;

before(async () => {
  chromium = await launch();
  scratch = mkdtempSync(join(tmpdir(), 'vorandel-offline-'));
});

after(async () => {
  if (chromium) await chromium.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A visit: the page opened, its third frame drawn, and what it was served from.
async function visit(url, { offline = false, languages = null } = {}) {
  const page = await chromium.browser.newPage();
  if (languages) {
    await page.evaluateOnNewDocument((languages) => {
      Object.defineProperty(navigator, 'languages', { get: () => languages });
      Object.defineProperty(navigator, 'language', { get: () => languages[0] });
    }, languages);
  }
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const served = [];
  page.on('response', (response) => served.push({ url: response.url(),
    fromWorker: response.fromServiceWorker(), status: response.status() }));
  if (offline) {
    // Nothing from the browser's own cache either: what the page gets is the worker's.
    const session = await page.createCDPSession();
    await session.send('Network.clearBrowserCache');
    await page.setOfflineMode(true);
  }
  await page.goto(url);
  await waitFor(() => page.evaluate(() => performance.getEntriesByName('vorandel-frame-3').length
    > 0 || document.body.dataset.ended !== undefined), 60000, 'the third frame at ' + url);
  assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined,
    await page.evaluate(() => document.getElementById('ended').innerText));
  assert.deepEqual(errors, []);
  return { page, served };
}

// Until the worker of the page's scope has kept this build and taken over.
async function waitForWorker(page) {
  await waitFor(() => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration && registration.active && registration.active.state ===
      'activated' && !registration.installing && !registration.waiting);
  }), 60000, 'the service worker');
}

// The caches of the page's scope: each name, and the addresses it holds, relative to the scope.
const cachesOf = (page) => page.evaluate(async () => {
  const scope = new URL('.', location.href).href;
  const found = {};
  for (const name of await caches.keys()) {
    if (!name.startsWith('vorandel ' + scope + ' ')) continue;
    const cache = await caches.open(name);
    found[name.slice(scope.length + 10)] = (await cache.keys())
      .map((request) => request.url.slice(scope.length)).sort();
  }
  return found;
});

async function picture(page, name) {
  await captionAway(page);
  const path = join(scratch, name + '.png');
  await page.screenshot({ path });
  return readPicture(path);
}

test('a second visit without the network draws the first visit\'s picture, from the published ' +
  'page\'s own files', async () => {
  const server = await serve(WEB);
  const walk = server.url + 'test/?ticks=3';
  let online, published;
  try {
    const first = await visit(walk);
    await waitForWorker(first.page);
    online = await picture(first.page, 'online');
    await first.page.close();
    const home = await visit(server.url, { languages: ['fr-FR', 'fr'] });
    await waitForWorker(home.page);
    published = await cachesOf(home.page);
    await home.page.close();
    // A later visit in another language: its catalogue passes through the worker, which keeps it.
    const german = await visit(server.url, { languages: ['de-DE', 'de'] });
    await waitFor(async () => Object.values(await cachesOf(german.page))
      .some((files) => files.includes('locale/de.mo.gz')), 60000, 'the German catalogue kept');
    await german.page.close();
  } finally {
    server.stop();
  }

  // The published page keeps its own files, the tests' pages (their hooks) not among them.
  const [publishedHash, ...others] = Object.keys(published);
  assert.deepEqual(others, [], Object.keys(published).join(', '));
  assert.deepEqual(published[publishedHash], [...KEPT_HOME].sort());

  for (const url of [walk, server.url]) {
    const second = await visit(url, { offline: true });
    const notKept = second.served.filter((response) => !response.fromWorker ||
      response.status !== 200);
    assert.deepEqual(notKept, [], 'served otherwise than from the worker');
    assert.ok(second.served.length >= KEPT.length - 1,
      second.served.map((response) => response.url).join('\n'));
    if (url === walk) {
      const d = difference(online, await picture(second.page, 'offline'));
      console.log(`# offline against online: mean ${d.mean.toFixed(3)}/255, worst block ` +
        `${d.worstBlock.toFixed(2)}/255`);
      assert.equal(d.mean, 0, 'the picture changed without the network');
    } else {
      const wasm = await second.page.evaluate(async () => {
        const response = await fetch('super-vorandel.wasm.gz');
        return [...new Uint8Array(await response.arrayBuffer())];
      });
      assert.equal(sha256(Buffer.from(wasm)),
        sha256(readFileSync(join(WEB, 'super-vorandel.wasm.gz'))), 'not the published program');
    }
    await second.page.close();
  }

  // A French visit without the network speaks French, as the French visit did online.
  const french = await visit(server.url, { offline: true, languages: ['fr-FR', 'fr'] });
  assert.equal(await french.page.evaluate(() => document.documentElement.lang), 'fr');
  assert.match(await french.page.evaluate(() =>
    document.getElementById('canvas').getAttribute('aria-label')),
  /^Super Vorandel, une promenade à la première personne/);
  await french.page.close();
});

// A build of the same page with another index.html, written by the build's own step into the
// folder the first was served from.
function rebuild(site) {
  const web = join(scratch, 'web');
  mkdirSync(web);
  for (const name of ['index.html', 'load.js', 'text.js', 'manifest.webmanifest',
    'service-worker.js'])
    copyFileSync(join(ROOT, 'web', name), join(web, name));
  writeFileSync(join(web, 'index.html'),
    readFileSync(join(web, 'index.html'), 'utf8') + '<!-- the next build -->\n');
  for (const name of ['super-vorandel.js', 'super-vorandel.wasm', 'super-vorandel.data'])
    copyFileSync(join(WEB, name), join(site, name));
  execFileSync('cmake', ['-DMODE=page', `-DWEB=${web}`, `-DDATA=${join(ROOT, 'data')}`,
    `-DPICTURES=${join(WEB, 'pictures')}`, `-DICONS=${join(ROOT, 'docs', 'icons')}`,
    `-DLOCALE=${join(WEB, 'catalogues')}`, `-DOUT=${site}`, '-P',
    join(ROOT, 'web', 'page.cmake')]);
}

test('a new build replaces the kept files whole, once the old build\'s page is closed',
  async () => {
    const site = join(scratch, 'site');
    execFileSync('cmake', ['-DMODE=copy', `-DFROM=${WEB}`, `-DOUT=${site}`, '-P',
      join(ROOT, 'web', 'page.cmake')]);
    const server = await serve(site);
    try {
      const first = await visit(server.url);
      await waitForWorker(first.page);
      const [oldHash] = Object.keys(await cachesOf(first.page));
      await first.page.close();

      rebuild(site);
      // The next visit finds the new build's worker, which waits for the old build's page.
      const second = await visit(server.url);
      // The browser looks for a new worker after a visit, in its own time; asked now, at once.
      await second.page.evaluate(async () =>
        (await navigator.serviceWorker.getRegistration()).update());
      await waitFor(() => second.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration.waiting);
      }), 60000, 'the new worker');
      await second.page.close();

      // With no page of the old build left, the new worker takes over and the old files go;
      // a page of the same origin that is no walk reads what is kept.
      const reader = await chromium.browser.newPage();
      await reader.goto(server.url + 'load.json');
      let kept;
      await waitFor(async () => {
        kept = await cachesOf(reader);
        return Object.keys(kept).length === 1 && !(oldHash in kept);
      }, 60000, 'the old build\'s files to go');
      assert.deepEqual(Object.values(kept)[0], [...KEPT].sort());
      // Kept from the server, not from the browser's cache, which still holds the old page.
      const page = await reader.evaluate(async () => (await caches.match('index.html')).text());
      await reader.close();
      assert.ok(page.includes('the next build'), 'the old build\'s page kept');
    } finally {
      server.stop();
    }
  });
