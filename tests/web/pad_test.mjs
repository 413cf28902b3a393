// A gamepad in the page, in Debian's Chromium, headless: an init script puts a pad of the test's
// own in place of navigator.getGamepads (the standard mapping, its timestamp bumped at each
// change, listed only once a button has been pressed, as browsers do). The left stick's step and
// the right stick's turn against the desktop program's pictures after the same key and mouse
// move; the buttons; a pad unplugged mid-walk stops the walker.
//
// Needs build-web/test/, the tests' pages (tools/web --build-only), build/web-reference and an X
// display. VORANDEL_WEB_PICTURES=DIR keeps the pictures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  shareBrowser, openPage, programStarted, pageErrors, waitForFrames, waitFor,
} from './browser.mjs';
import {
  difference, assertSimilar, desktopPicture, pagePicture, BLOCK_BOUND,
} from './picture.mjs';

const WIDTH = 640, HEIGHT = 480;
const GLUT_KEY_UP = 101;
const TICKS = 3; // the animation held at a known tick, so that pictures compare
// The standard mapping's buttons the test presses.
const A = 0, Y = 3, LEFT_SHOULDER = 4, BACK = 8;
const STATE_WALK = 1, STATE_HELP = 2; // web_touchState's bits (web/touch.cpp)

const web = shareBrowser({ width: WIDTH, height: HEIGHT, pictures: 'vorandel-pad-' });

// The pad the page finds: window.testPad.set(axes, pressed buttons) and .unplug().
function fakePad() {
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
    timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  let listed = false;
  window.testPad = {
    set(axes, pressed = []) {
      pad.axes = axes.slice();
      pad.buttons.forEach((b, i) => {
        b.pressed = b.touched = pressed.includes(i);
        b.value = b.pressed ? 1 : 0;
      });
      listed = listed || pressed.length > 0;
      pad.timestamp = performance.now();
    },
    unplug() {
      pad.connected = false;
      pad.timestamp = performance.now();
    },
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true, value: () => [listed ? pad : null, null, null, null],
  });
}

async function openProgram(query) {
  const console_ = [];
  const page = await openPage(web.chromium.browser, web.server.url + query, console_,
    (p) => p.evaluateOnNewDocument(fakePad));
  await programStarted(page);
  await waitForFrames(page, 3);
  return { page, console_ };
}

// The pad set so, then read once as an idle call reads it (the ticks are held).
const padRead = (page, axes, pressed = []) => page.evaluate((a, p) => {
  testPad.set(a, p);
  Module._web_pollPads();
}, axes, pressed);

// A button pressed and let go, a reading each.
async function padPress(page, button) {
  await padRead(page, [0, 0, 0, 0], [button]);
  await padRead(page, [0, 0, 0, 0]);
}

async function walkState(page) {
  return page.evaluate(() => {
    const f = new Float32Array(Module.HEAPU8.buffer, Module._web_walkState(), 6);
    return { x: f[0], z: f[2], yaw: f[3], pitch: f[4] };
  });
}

const framePicture = (page, name) =>
  pagePicture(page, join(web.pictures, `pad-${name}-browser.png`));
const desktop = (name, steps) =>
  desktopPicture(join(web.pictures, `pad-${name}-desktop.ppm`), TICKS, steps);

test('the left stick steps as Up does and the right stick turns as the mouse does', async () => {
  const start = desktop('start', []);
  const stepped = desktop('up', [`special=${GLUT_KEY_UP}`]);
  // Right stick at full deflection, 120 degrees a second for the quarter second a reading
  // counts at most: 30 degrees right, as 60 pixels of mouse at 0.5 degrees a pixel.
  const turned = desktop('up-right', [`special=${GLUT_KEY_UP}`, 'mouse=60,0']);
  const { page, console_ } = await openProgram(`?ticks=${TICKS}`);
  const before = await walkState(page);

  // Until a button is pressed the browser lists no pad: its stick does nothing.
  await padRead(page, [0, -1, 0, 0]);
  await padRead(page, [0, 0, 0, 0]);
  assert.deepEqual(await walkState(page), before);
  assertSimilar(start, await framePicture(page, 'unlisted'), 'a pad not yet listed');

  await padPress(page, LEFT_SHOULDER);
  await padRead(page, [0, -1, 0, 0]);
  await padRead(page, [0, 0, 0, 0]);
  assertSimilar(stepped, await framePicture(page, 'up'), 'the left stick pushed forward');

  // The last reading a quarter of a second and more ago: the turn counts that quarter.
  const rested = await page.evaluate(() => performance.now());
  await waitFor(() => page.evaluate((t) => performance.now() - t > 300, rested), 10000,
    'a quarter of a second and more');
  const beforeTurn = await walkState(page);
  await padRead(page, [0, 0, 1, 0]);
  await padRead(page, [0, 0, 0, 0]);
  const after = await walkState(page);
  assert.ok(Math.abs(after.yaw - (beforeTurn.yaw - 30 + 360) % 360) < 1e-3, `yaw ${after.yaw}`);
  assert.equal(after.pitch, beforeTurn.pitch);
  assertSimilar(turned, await framePicture(page, 'up-right'), 'the right stick pushed right');
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

test('the buttons switch walk mode and help, and A fires', async () => {
  const { page, console_ } = await openProgram(`?ticks=${TICKS}`);
  const state = () => page.evaluate(() => Module._web_touchState());
  const plain = await framePicture(page, 'plain');
  await padPress(page, Y);
  assert.equal(await state() & STATE_WALK, STATE_WALK);
  await padPress(page, Y);
  assert.equal(await state() & STATE_WALK, 0);
  await padPress(page, BACK);
  assert.equal(await state() & STATE_HELP, STATE_HELP);
  const help = await framePicture(page, 'help');
  const d = difference(plain, help);
  assert.ok(d.worstBlock > BLOCK_BOUND, 'the help shows');
  await padPress(page, BACK);
  assert.equal(await state() & STATE_HELP, 0);
  await padPress(page, A);
  assert.ok(console_.includes('tir est false'), console_.join('\n'));
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

test('a pad unplugged mid-walk stops the walker at once, and a refusal changes nothing', async () => {
  const { page, console_ } = await openProgram('?arg=--walk');
  await page.evaluate(() => testPad.set([0, 0, 0, 0], [4]));
  await page.evaluate(() => testPad.set([0, -1, 0, 0]));
  const start = await walkState(page);
  await waitFor(async () => {
    const now = await walkState(page);
    return Math.hypot(now.x - start.x, now.z - start.z) > 1;
  }, 20000, 'the walker to walk a unit');
  await page.evaluate(() => testPad.unplug());
  await waitForFrames(page, 2);
  const stopped = await walkState(page);
  await waitForFrames(page, 20);
  const later = await walkState(page);
  assert.ok(Math.hypot(later.x - stopped.x, later.z - stopped.z) < 1e-4,
    `walked on from ${JSON.stringify(stopped)} to ${JSON.stringify(later)}`);
  // A browser that refuses the page its gamepads (an insecure origin) leaves the walk going.
  await page.evaluate(() => {
    Object.defineProperty(Navigator.prototype, 'getGamepads', {
      configurable: true, value: () => { throw new DOMException('refused', 'SecurityError'); },
    });
  });
  await waitForFrames(page, 5);
  assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined);
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});
