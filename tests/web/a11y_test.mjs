// The page as assistive technology and the keyboard meet it, in Debian's Chromium, headless: an
// audit by axe-core (run in the page, never shipped) finds nothing on the start page (also with
// an emulated headset and its Enter VR button), the error pages, the end page and the touch
// page; and the touch buttons, the menu and the end page's link are reached and used from the
// keyboard alone, each with a ring the eye can see, while each change of mode is said through
// the live region, and each new caption of the sounds too.
//
// Needs build-web/ (tools/web --build-only): the published page, and the tests' pages in test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve, launch, waitFor, ROOT } from './browser.mjs';

const require = createRequire(join(ROOT, 'web', 'package.json'));
const AXE = require.resolve('axe-core/axe.min.js');
// An emulated headset (iwer, as tests/web/headset_test.mjs installs it): the page shows Enter VR.
const HEADSET = readFileSync(require.resolve('iwer/build/iwer.min.js'), 'utf8') + ';(' +
  function() {
    new IWER.XRDevice(IWER.metaQuest3, { stereoEnabled: true }).installRuntime(
      { forceInstall: true });
  } + ')();';
const WIDTH = 640, HEIGHT = 480;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

let server, chromium;

before(async () => {
  server = await serve(join(ROOT, 'build-web'));
  chromium = await launch(WIDTH, HEIGHT);
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
});

const drawn = (page) => page.evaluate(() =>
  performance.getEntriesByName('vorandel-frame-3').length > 0);
const ended = (page) => page.evaluate(() => document.body.dataset.ended);

async function open(path, { viewport, until = drawn, headset = false } = {}) {
  const page = await chromium.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (viewport) await page.setViewport(viewport);
  if (headset) await page.evaluateOnNewDocument(HEADSET);
  await page.goto(server.url + path);
  await waitFor(() => until(page), 60000, 'the page at ' + path);
  return { page, errors };
}

const untilEnded = async (page) => await ended(page) !== undefined;

// Each page people may see, how it is reached, and what shows on it (so that it is that page
// the audit reads).
const PAGES = [
  { name: 'the start page', path: '', shows: '#caption h1' },
  { name: 'the touch page', path: '', viewport: PHONE, shows: '#touch-walk' },
  { name: 'the start page with a headset', path: '', headset: true, shows: '#enter-vr' },
  { name: 'the page of a refused option', path: '?arg=--bogus', until: untilEnded,
    shows: '#ended .output' },
  { name: 'the page of a missing picture', path: 'test/missing-data/', until: untilEnded,
    shows: '#ended .output' },
  { name: 'the end of the walk', path: '?arg=--help', until: untilEnded, shows: '#ended a' },
];

for (const { name, path, viewport, until, headset, shows } of PAGES) {
  test(`axe-core finds no violation on ${name}`, async () => {
    const { page, errors } = await open(path, { viewport, until, headset });
    if (headset) await page.waitForSelector(shows, { visible: true });
    assert.ok(await page.$eval(shows, (element) => element.checkVisibility()), `no ${shows}`);
    await page.addScriptTag({ path: AXE });
    const violations = await page.evaluate(async () => (await axe.run(document, {
      resultTypes: ['violations'] })).violations.map((v) =>
      `${v.id} (${v.impact}): ${v.help}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    await page.close();
    assert.deepEqual(violations, []);
    assert.deepEqual(errors, []);
  });
}

// The element the keyboard has reached, and whether a ring of at least 2 pixels shows round it.
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  const style = getComputedStyle(element);
  return { id: element.id, text: element.textContent,
    ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
});
const said = (page) => page.evaluate(() => document.getElementById('announce').textContent);

async function tabTo(page, id) {
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Tab');
    if ((await focused(page)).id === id) return;
  }
  throw new Error('Tab never reached #' + id);
}

async function waitToHear(page, words) {
  await waitFor(async () => (await said(page)).includes(words), 10000, `"${words}" said`);
}

test('the keyboard alone works the touch buttons, the menu and the end page, each with a ring',
  async () => {
    const { page, errors } = await open('test/?ticks=3', { viewport: PHONE });
    const label = await page.$eval('#canvas', (c) => [c.getAttribute('role'),
      c.getAttribute('aria-label')]);
    assert.equal(label[0], 'application');
    assert.match(label[1], /walk through a stone hall.*Left thumb.*walk and turn/);

    // Each button, reached with Tab and pressed with Enter or Space, does its work, said aloud.
    for (const [id, key, words] of [['touch-walk', 'Enter', 'Walk mode'],
      ['touch-help', 'Space', 'Help shown'], ['touch-walk', 'Space', 'Ghost mode']]) {
      await tabTo(page, id);
      assert.ok((await focused(page)).ring, `no ring round #${id}`);
      await page.keyboard.press(key);
      await waitToHear(page, words);
    }
    // The settings panel, from the canvas.
    await page.focus('#canvas');
    await page.keyboard.press('F2');
    await waitToHear(page, 'Settings panel open');
    await page.keyboard.press('Escape');
    await waitToHear(page, 'Settings panel closed');
    assert.equal(await ended(page), undefined, 'Escape in the panel quit');

    // The menu: opened from its button, gone through with the arrows, closed with Escape back
    // to the button, opened again and its last entry taken: the walk ends.
    await tabTo(page, 'touch-menu');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#menu', { visible: true });
    assert.equal((await focused(page)).text, 'Lumiere blanche on/off');
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await focused(page), { id: '', text: 'Plein ecran', ring: true });
    await page.keyboard.press('Escape');
    assert.equal((await focused(page)).id, 'touch-menu');
    assert.equal(await ended(page), undefined, 'Escape in the menu quit');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#menu', { visible: true });
    await page.keyboard.press('ArrowUp');
    assert.equal((await focused(page)).text, 'Quitter');
    await page.keyboard.press('Enter');
    await waitFor(async () => await ended(page) === '0', 10000, 'the end of the walk');

    // The end page's link has the focus, and Enter follows it.
    assert.deepEqual(await focused(page), { id: '', text: 'Walk again', ring: true });
    await page.keyboard.press('Enter');
    // Until the page that was left is gone, the question may meet it as it goes.
    await waitFor(() => page.evaluate(() => document.body.dataset.ended === undefined &&
      performance.getEntriesByName('vorandel-frame-3').length > 0).catch(() => false), 60000,
      'the walk again');
    await page.close();
    assert.deepEqual(errors, []);
  });

test('Shift+F10 opens the menu over the desktop page; Escape closes it and keeps the walk; ' +
  'a Tab bound to the shot stays the walk\'s', async () => {
    const { page, errors } = await open('test/?ticks=3&arg=--set&arg=keys.fire=Tab');
    const console_ = [];
    page.on('console', (message) => console_.push(message.text()));
    assert.deepEqual(await page.$eval('#canvas', (c) => [c.getAttribute('role'),
      /stone hall.*Arrows: walk and turn/.test(c.getAttribute('aria-label'))]),
    ['application', true]);
    await page.focus('#canvas');
    await page.keyboard.press('Tab');
    await waitFor(() => console_.includes('tir est false'), 10000, 'the shot line');
    assert.equal((await focused(page)).id, 'canvas', 'Tab moved the focus off the walk');

    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    await page.waitForSelector('#menu', { visible: true });
    assert.equal((await focused(page)).text, 'Lumiere blanche on/off');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#menu', (m) => m.style.display), 'none');
    assert.equal((await focused(page)).id, 'canvas');
    assert.equal(await ended(page), undefined);
    await page.close();
    assert.deepEqual(errors, []);
  });

test('with captions on, each sound is said through the live region as it comes', async () => {
  const { page, errors } = await open('test/?arg=--set&arg=audio.captions=true&arg=--walk');
  await waitToHear(page, 'Wind.');
  assert.doesNotMatch(await said(page), /Footsteps/);
  await page.focus('#canvas');
  await page.keyboard.down('ArrowUp');
  await waitToHear(page, 'Footsteps.');
  await page.keyboard.up('ArrowUp');
  await page.close();
  assert.deepEqual(errors, []);
});
