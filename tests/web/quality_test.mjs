// The display settings for weak devices in Debian's Chromium, headless: the canvas's drawing
// buffer on a phone at three device pixels to one under display.render_scale (auto at most two,
// stepping down while frames are slow and back up once they are fast, a share as set), a click
// landing on the row drawn under it at a share below 1, and the context's antialiasing under
// display.antialias, set on the address and kept in the storage.
//
// Needs build-web/test/, the tests' pages (tools/web --build-only).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  shareBrowser, openPage, programStarted, pageErrors, waitForFrames, waitFor,
} from './browser.mjs';

// An iPhone-sized page at three device pixels to one, and a small one that draws fast even in
// software.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };
const SMALL = { width: 120, height: 90, deviceScaleFactor: 3 };
// Generous: the software renderer shares the machine with other tests.
const STEP_TIMEOUT = 60000;

const web = shareBrowser({ width: 640, height: 480 });

// The page with the settings given on its address (no held ticks: the frames run as they do for
// a person), or stored before it loads.
async function openProgram(viewport, { sets = [], stored = {} } = {}) {
  const console_ = [];
  const query = sets.length ? '?' + sets.map((s) => 'arg=--set&arg=' + s).join('&') : '';
  const page = await openPage(web.chromium.browser, web.server.url + query, console_,
    async (p) => {
      await p.setViewport(viewport);
      await p.evaluateOnNewDocument((entries) => {
        localStorage.clear();
        for (const [key, value] of Object.entries(entries))
          localStorage.setItem('super-vorandel.' + key, value);
      }, stored);
    });
  await programStarted(page);
  await waitForFrames(page, 3);
  return { page, console_ };
}

// The drawing buffer's width and the canvas's CSS width.
async function canvasWidths(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('#canvas');
    return { buffer: canvas.width, css: canvas.getBoundingClientRect().width };
  });
}

const widthIs = (page, expected) => async () => (await canvasWidths(page)).buffer === expected;

const SHARE_CASES = [
  { name: 'auto draws at most two pixels per CSS pixel', sets: [], most: 2, least: 0.75 },
  { name: 'a share of 1 draws every device pixel', sets: ['display.render_scale=1'], exactly: 3 },
  { name: 'a share of 0.5 draws half of them', sets: ['display.render_scale=0.5'],
    exactly: 1.5 },
  { name: 'a stored share counts as one given', stored: { 'display.render_scale': '0.75' },
    exactly: 2.25 },
];

for (const c of SHARE_CASES) {
  test(`render scale on a phone: ${c.name}`, async () => {
    const { page, console_ } = await openProgram(PHONE, c);
    const { buffer, css } = await canvasWidths(page);
    assert.equal(css, PHONE.width);
    if (c.exactly) {
      assert.equal(buffer, Math.round(css * c.exactly));
    } else {
      assert.ok(buffer <= css * c.most, `${buffer} pixels for ${css} CSS pixels`);
      assert.ok(buffer >= Math.round(css * c.least), `${buffer} pixels for ${css} CSS pixels`);
    }
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });
}

test('render scale auto steps down while frames are slow and back up once they are fast',
  async () => {
    const { page, console_ } = await openProgram(SMALL);
    const css = SMALL.width;
    // Starts at two device pixels per CSS pixel (or comes back there, if the start was slow).
    await waitFor(widthIs(page, css * 2), STEP_TIMEOUT, 'the ratio of two');
    // Frames of 60 ms, under 30 a second: a step at a time down to three quarters of a pixel
    // per CSS pixel (a quarter of the device's three), seen on the way, and no lower.
    await page.evaluate(() => Module._web_slowFrames(60));
    const seen = new Set();
    await waitFor(async () => {
      const { buffer } = await canvasWidths(page);
      seen.add(buffer);
      return buffer === Math.round(css * 0.75);
    }, STEP_TIMEOUT, 'the lowest ratio');
    assert.ok([...seen].some((w) => w < css * 2 && w > css * 0.75), `widths ${[...seen]}`);
    await waitForFrames(page, 20);
    assert.equal((await canvasWidths(page)).buffer, Math.round(css * 0.75));
    // Fast again: back up to two, and no higher than two.
    await page.evaluate(() => Module._web_slowFrames(0));
    await waitFor(widthIs(page, css * 2), STEP_TIMEOUT, 'the ratio of two again');
    await waitForFrames(page, 90);
    assert.equal((await canvasWidths(page)).buffer, css * 2);
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });

const ANTIALIAS_CASES = [
  { name: 'by default', sets: [], antialias: true },
  { name: 'auto', sets: ['display.antialias=auto'], antialias: true },
  { name: 'off', sets: ['display.antialias=off'], antialias: false },
  { name: 'off, stored', stored: { 'display.antialias': 'off' }, antialias: false },
  { name: '2 (the browser chooses the count)', sets: ['display.antialias=2'], antialias: true },
  { name: '4', sets: ['display.antialias=4'], antialias: true },
];

for (const c of ANTIALIAS_CASES) {
  test(`antialias ${c.name}: the context is ${c.antialias ? '' : 'not '}antialiased`, async () => {
    const { page, console_ } = await openProgram({ width: 320, height: 240, deviceScaleFactor: 1 },
      c);
    const attributes = await page.evaluate(() =>
      document.querySelector('#canvas').getContext('webgl2').getContextAttributes());
    assert.equal(attributes.antialias, c.antialias);
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });
}

// A click in the settings panel lands on the row drawn under it whatever the share: at a share of
// 0.5 the drawing buffer holds half the CSS pixels across, and the same row is twice as far down
// the page. The panel's rows are 12 pixels of the drawing buffer at these sizes; "Invert mouse",
// its fourth line, is centred 51 pixels down; two clicks on it turn it off, which is stored.
const CLICK_CASES = [
  { share: '1', at: [60, 51] },
  { share: '0.5', at: [120, 102] },
];

for (const c of CLICK_CASES) {
  test(`render scale ${c.share}: a click in the settings panel changes the row under it`,
    async () => {
      const { page, console_ } = await openProgram({ width: 640, height: 480,
        deviceScaleFactor: 1 }, { sets: [`display.render_scale=${c.share}`] });
      assert.equal((await canvasWidths(page)).buffer, 640 * Number(c.share));
      await page.focus('#canvas');
      await page.keyboard.press('F2');
      await waitForFrames(page, 3);
      for (let i = 0; i < 2; ++i) {
        await page.mouse.click(...c.at);
        await waitForFrames(page, 2);
      }
      await waitFor(() => page.evaluate(() =>
        localStorage.getItem('super-vorandel.mouse.invert') === 'false'), STEP_TIMEOUT,
      'mouse.invert stored off');
      assert.deepEqual(pageErrors(console_), []);
      await page.close();
    });
}
