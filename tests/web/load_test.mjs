// The page's loading and its end in Debian's Chromium, headless: what travels and how much of it,
// the progress bar, the pictures the program gets, a normal end with no page error, the pages for
// a refused option and a missing picture, the folder tools/web --dist writes, and the tests' hooks
// kept out of the published page.
//
// Needs build-web/ (tools/web --build-only): the published page, and the tests' pages in test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openPage, waitForFrames, waitFor, ROOT } from './browser.mjs';

const WEB = join(ROOT, 'build-web');
const DATA = join(ROOT, 'data');
// What may travel before the walk starts, headers included.
const TRANSFER_BOUND = 1000000;
// What a response's headers may take at most (python's server sends about 200 bytes).
const HEADERS_BOUND = 400;
const PICTURES = ['bazooka2', 'chain', 'cloud', 'cloud2', 'colonne', 'eclair', 'flame1', 'flame2',
  'flame3', 'flame4', 'flame5', 'flame6', 'flame7', 'flame8', 'mur', 'sol', 'wood'];

let server, chromium;

before(async () => {
  server = await serve(WEB);
  chromium = await launch();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
});

const hasMark = (page, name) =>
  page.evaluate((n) => performance.getEntriesByName(n).length > 0, name);
const markAt = (page, name) =>
  page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name);
const ended = (page) => page.evaluate(() => document.body.dataset.ended);

async function waitForThirdFrame(page) {
  await waitFor(() => hasMark(page, 'vorandel-frame-3'), 60000, 'the third frame');
}

async function waitForEnd(page) {
  await waitFor(async () => await ended(page) !== undefined, 60000, 'the end page');
}

const pageErrors = (console_) => console_.filter((line) => line.startsWith('pageerror'));

test('the page travels under 1 MB and its progress bar reaches 100 % before the first frame',
  async () => {
    // A browser of its own: nothing in its cache.
    const fresh = await launch();
    try {
      const page = await fresh.browser.newPage();
      const session = await page.createCDPSession();
      await session.send('Network.enable');
      let transferred = 0;
      session.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
      await page.goto(server.url);
      await waitForThirdFrame(page);
      const progress = await page.evaluate(() => window.vorandelLoad.progress);
      const firstFrame = await markAt(page, 'vorandel-frame-1');
      const shown = await page.evaluate(() => ({
        bar: document.getElementById('loading').hidden,
        caption: getComputedStyle(document.getElementById('caption')).display,
      }));
      // And what the service worker fetched to keep the page for a visit without the network
      // (web/service-worker.js): its own script and the files the page did not hand it.
      await waitFor(() => page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration && registration.active);
      }), 60000, 'the service worker');
      const worker = await (await fresh.browser.waitForTarget((target) =>
        target.type() === 'service_worker')).worker();
      const kept = await worker.evaluate(() => performance.getEntriesByType('resource')
        .reduce((sum, entry) => sum + entry.transferSize, 0));
      const script = statSync(join(WEB, 'service-worker.js')).size + HEADERS_BOUND;
      console.log(`# the service worker fetched ${kept} bytes, and its script ${script}`);
      transferred += kept + script;
      await page.close();

      // Today's page without the light loading: the program and every data file unpacked.
      const before = ['super-vorandel.js', 'super-vorandel.wasm', 'index.html']
        .reduce((sum, name) => sum + statSync(join(WEB, name)).size, 0) +
        readdirSync(DATA).reduce((sum, name) => sum + statSync(join(DATA, name)).size, 0);
      console.log(`# bytes transferred: ${transferred} (the same files unpacked: ${before})`);
      assert.ok(transferred <= TRANSFER_BOUND, `${transferred} bytes (over ${TRANSFER_BOUND})`);
      assert.ok(transferred > 300000, `${transferred} bytes: the pictures cannot have travelled`);

      console.log(`# progress: ${progress.map((step) => step.percent).join(' ')} %, ` +
        `100 % at ${progress.at(-1).at.toFixed(0)} ms, first frame at ${firstFrame.toFixed(0)} ms`);
      assert.ok(progress.length >= 3, 'the bar moved fewer than 3 times');
      assert.equal(progress.at(-1).percent, 100);
      for (let i = 1; i < progress.length; ++i)
        assert.ok(progress[i].percent > progress[i - 1].percent, 'the bar went back');
      assert.ok(progress.at(-1).at < firstFrame, 'the first frame came before 100 %');
      assert.equal(shown.bar, true, 'the bar stays after loading');
      assert.notEqual(shown.caption, 'none', 'no caption after loading');
    } finally {
      await fresh.close();
    }
  });

test('the program reads the very BMP files of data/', async () => {
  const page = await openPage(chromium.browser, server.url + '?ticks=3');
  await waitForThirdFrame(page);
  const digests = await page.evaluate(async (names) => {
    const digest = async (bytes) => [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
      .map((b) => b.toString(16).padStart(2, '0')).join('');
    const found = {};
    for (const name of names) found[name] = await digest(Module.FS.readFile('/data/' + name));
    return found;
  }, [...PICTURES.map((name) => name + '.bmp'), 'font.tga']);
  await page.close();
  for (const [name, digest] of Object.entries(digests))
    assert.equal(digest, createHash('sha256').update(readFileSync(join(DATA, name))).digest('hex'),
      `${name} differs from data/${name}`);
});

const ENDS = [
  { name: 'Escape', end: (page) => page.keyboard.press('Escape') },
  {
    name: 'Quitter',
    end: async (page) => {
      await page.mouse.click(320, 240, { button: 'right' });
      await page.waitForSelector('#menu', { visible: true });
      for (const item of await page.$$('#menu li'))
        if (await item.evaluate((li) => li.textContent) === 'Quitter') return item.click();
      throw new Error('no Quitter in the menu');
    },
  },
];

for (const { name, end } of ENDS) {
  test(`${name} ends the walk with no page error`, async () => {
    const console_ = [];
    const page = await openPage(chromium.browser, server.url + '?ticks=3', console_);
    await waitForThirdFrame(page);
    await end(page);
    await waitForEnd(page);
    assert.equal(await ended(page), '0');
    // Anything the end throws would reach the page by now.
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.close();
    assert.deepEqual(pageErrors(console_), []);
    assert.ok(!console_.some((line) => /ExitStatus|Uncaught/.test(line)), console_.join('\n'));
  });
}

test('a refused option shows the refusal, the usage line and a link that starts without it',
  async () => {
    const console_ = [];
    const page = await openPage(chromium.browser, server.url + '?arg=--walk&arg=--bogus', console_);
    await waitForEnd(page);
    assert.equal(await ended(page), '2');
    const said = await page.evaluate(() => document.getElementById('ended').innerText);
    assert.match(said, /unknown option --bogus/);
    assert.match(said, /^Usage: \?arg=OPTION/m);
    const href = await page.$eval('#ended a', (a) => a.href);
    assert.deepEqual(new URL(href).searchParams.getAll('arg'), ['--walk']);
    await page.click('#ended a');
    await waitForThirdFrame(page);
    assert.equal(await ended(page), undefined);
    assert.equal(page.url(), href);
    await page.close();
    assert.deepEqual(pageErrors(console_), []);
  });

test('a missing picture names the file and the address that failed', async () => {
  const console_ = [];
  const address = server.url + 'test/missing-data/';
  const page = await openPage(chromium.browser, address, console_);
  await waitForEnd(page);
  assert.equal(await ended(page), '1');
  const said = await page.evaluate(() => document.getElementById('ended').innerText);
  assert.match(said, /File Not Found : data\/wood\.bmp/);
  assert.ok(said.includes(`data/wood.bmp did not arrive: ${address}pictures/wood.png answered 404`),
    said);
  assert.equal(await page.$eval('#ended a', (a) => a.href), address);
  await page.close();
  assert.deepEqual(pageErrors(console_), []);
});

// Only the page's files, each fetched by a relative address: the folder works from any path.
// Without one of them, the page says which.
test('tools/web --dist writes a folder that runs from any address', async () => {
  const site = mkdtempSync(join(tmpdir(), 'vorandel-dist-'));
  const folder = join(site, 'a', 'walk');
  try {
    execFileSync(join(ROOT, 'tools', 'web'), ['--dist', folder], { stdio: 'ignore' });
    assert.deepEqual(readdirSync(folder).sort(), ['index.html', 'load.js', 'load.json',
      'locale', 'manifest.webmanifest', 'pictures',
      'service-worker.js', 'super-vorandel-256.png', 'super-vorandel.data.gz',
      'super-vorandel.js.gz', 'super-vorandel.svg', 'super-vorandel.wasm.gz', 'text.js']);
    // Every language's catalogue, gzipped.
    assert.deepEqual(readdirSync(join(folder, 'locale')).sort(),
      readdirSync(join(ROOT, 'po')).filter((name) => /^[a-z]{2}\.po$/.test(name))
        .map((name) => name.replace('.po', '.mo.gz')).sort());
    assert.deepEqual(readdirSync(join(folder, 'pictures')).sort(),
      PICTURES.map((name) => name + '.png').sort());
    const host = await serve(site);
    try {
      const page = await chromium.browser.newPage();
      const requested = [];
      page.on('request', (request) => requested.push(request.url()));
      // Everything the page asks for is in the folder, the manifest included.
      const failed = [];
      page.on('response', (response) => {
        if (response.status() >= 400) failed.push(response.status() + ' ' + response.url());
      });
      await page.goto(host.url + 'a/walk/?ticks=3');
      await waitForThirdFrame(page);
      await waitForFrames(page, 2);
      await page.close();
      const outside = requested.filter((url) => url.startsWith('http') &&
        !url.startsWith(host.url + 'a/walk/'));
      assert.deepEqual(outside, []);
      assert.deepEqual(failed, []);
      assert.ok(requested.some((url) => url.endsWith('/manifest.webmanifest')), requested.join('\n'));
      assert.ok(requested.length >= 20, requested.join('\n'));

      // A host that lost one of the program's own files: the page names it and its address.
      rmSync(join(folder, 'super-vorandel.wasm.gz'));
      const broken = await chromium.browser.newPage();
      await broken.goto(host.url + 'a/walk/');
      await waitForEnd(broken);
      assert.equal(await ended(broken), '1');
      const said = await broken.evaluate(() => document.getElementById('ended').innerText);
      assert.ok(said.includes(`super-vorandel.wasm.gz: ${host.url}a/walk/super-vorandel.wasm.gz ` +
        'answered 404'), said);
      await broken.close();
    } finally {
      host.stop();
    }
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});

// The walk's state and held ticks answer the tests' pages only: neither the program's side nor
// the page's side of them is in what people are served.
test('the published page carries no test hooks; the tests\' page does', async () => {
  const hooks = async (address) => {
    const page = await openPage(chromium.browser, address);
    await waitForThirdFrame(page);
    const found = await page.evaluate(() => typeof Module._web_walkState);
    await page.close();
    return found;
  };
  assert.equal(await hooks(server.url + '?ticks=3'), 'undefined');
  assert.equal(await hooks(server.url + 'test/?ticks=3'), 'function');
  const script = (folder) => readFileSync(join(folder, 'super-vorandel.js'), 'utf8');
  assert.ok(!script(WEB).includes('page_heldTicks'), 'the held ticks in the published page');
  assert.ok(script(join(WEB, 'test')).includes('page_heldTicks'), 'no held ticks in the test page');
});
