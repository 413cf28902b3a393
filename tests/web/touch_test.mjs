// The touch controls in Debian's Chromium, headless, driven by the browser's own touch events
// (the DevTools protocol's Input.dispatchTouchEvent) on a page emulating a touch device: the
// stick, a look drag and both at once against the desktop program's pictures after the same
// key and mouse move; the buttons; the page without touch, unchanged; pictures of a phone-sized
// page with touch and without.
//
// Needs build-web/test/, the tests' pages (tools/web --build-only), build/web-reference and an X
// display.
// VORANDEL_WEB_PICTURES=DIR keeps the pictures; VORANDEL_TOUCH_PICTURE=FILE also writes the
// phone picture with touch there (docs/browser-touch.png is made so).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  shareBrowser, openPage, programStarted, pageErrors, waitForFrames, waitFor, captionAway,
} from './browser.mjs';
import {
  readPicture, difference, assertSimilar, desktopPicture, MEAN_BOUND, BLOCK_BOUND,
} from './picture.mjs';

const WIDTH = 640, HEIGHT = 480;
const GLUT_KEY_LEFT = 100, GLUT_KEY_UP = 101;
// The animation held at a known tick, so that pictures compare.
const TICKS = 3;
// The phone: an iPhone-sized page at three device pixels to one.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };

// A touch: where it lands (CSS pixels), then where it moves to, in the page's order of events.
// The stick's full deflection is 56 CSS pixels (web/touch.js); 60 is past it.
const STICK = { at: [100, 400] };
const LOOK = { at: [400, 240] };

// Each case: the touches in turn ([finger, x, y], finger 'stick' or 'look'), and the same through
// the desktop's callbacks. Ghost steps (the default): a push steps at once, and the animation is
// held, so no repeat follows.
const CASES = [
  { name: 'the stick pushed forward steps the eye forward',
    touches: [['stick', 100, 370], ['stick', 100, 340]], desktop: [`special=${GLUT_KEY_UP}`] },
  { name: 'the stick pushed left turns the eye left',
    touches: [['stick', 60, 400], ['stick', 40, 402]], desktop: [`special=${GLUT_KEY_LEFT}`] },
  // With the mouse's sensitivity and its inverted sense (the default): right and up the screen
  // turns right and down.
  { name: 'a drag looks around as the mouse does',
    touches: [['look', 420, 230], ['look', 440, 220], ['look', 460, 210]],
    desktop: ['mouse=60,-30'] },
  { name: 'the stick and a drag at once',
    touches: [['stick', 100, 370], ['look', 420, 230], ['stick', 100, 340], ['look', 460, 210]],
    desktop: [`special=${GLUT_KEY_UP}`, 'mouse=60,-30'] },
  // Smooth ghost motion holds the actions for the clock, which is held: the push moves nothing.
  { name: 'with smooth ghost motion the stick is held rather than stepped',
    query: `?ticks=${TICKS}&arg=--set&arg=motion.ghost=smooth`,
    touches: [['stick', 100, 370], ['stick', 100, 340]], desktop: [], still: true },
];

const web = shareBrowser({ width: WIDTH, height: HEIGHT, pictures: 'vorandel-touch-' });
const keepPictures = Boolean(process.env.VORANDEL_WEB_PICTURES);

// The page, on a touch device (a phone's browser: touch events, a coarse pointer) or not.
async function openProgram({ touch, viewport = { width: WIDTH, height: HEIGHT,
  deviceScaleFactor: 1 }, query = `?ticks=${TICKS}`, prepare = null }) {
  const console_ = [];
  const page = await openPage(web.chromium.browser, web.server.url + query, console_,
    async (p) => {
      if (prepare) await p.evaluateOnNewDocument(prepare);
      await p.setViewport({ ...viewport, isMobile: touch, hasTouch: touch });
    });
  await programStarted(page);
  await waitForFrames(page, 3);
  const cdp = await page.createCDPSession();
  return { page, cdp, console_ };
}

// The fingers down, as the DevTools protocol wants them: every finger still down, each event.
async function touchAll(cdp, type, fingers) {
  const touchPoints = [...fingers].map(([id, [x, y]]) => ({ x, y, id, radiusX: 8, radiusY: 8 }));
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] :
    touchPoints });
}

// Each finger lands where its first move is from, moves in turn, and all are lifted at the end.
async function gesture(cdp, touches) {
  const starts = { stick: STICK.at, look: LOOK.at };
  const ids = { stick: 1, look: 2 };
  const fingers = new Map();
  for (const [finger, x, y] of touches) {
    if (!fingers.has(ids[finger])) {
      fingers.set(ids[finger], starts[finger]);
      await touchAll(cdp, 'touchStart', fingers);
    }
    fingers.set(ids[finger], [x, y]);
    await touchAll(cdp, 'touchMove', fingers);
  }
  await touchAll(cdp, 'touchEnd', fingers);
}

async function tap(cdp, page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  const at = [box.x + box.width / 2, box.y + box.height / 2];
  await touchAll(cdp, 'touchStart', new Map([[3, at]]));
  await touchAll(cdp, 'touchEnd', new Map());
}

// The frame alone: the controls hidden for the picture, which the desktop's lacks.
async function frameOnly(page, path) {
  await captionAway(page);
  await page.evaluate(() => { document.getElementById('touch').style.visibility = 'hidden'; });
  await waitForFrames(page, 3);
  await page.screenshot({ path });
  await page.evaluate(() => { document.getElementById('touch').style.visibility = ''; });
  return readPicture(path);
}

const desktop = (name, steps) =>
  desktopPicture(join(web.pictures, `touch-${name}-desktop.ppm`), TICKS, steps);

function assertDifferent(a, b, what) {
  const d = difference(a, b);
  console.log(`# ${what}: apart by mean ${d.mean.toFixed(2)}/255, worst block ` +
    `${d.worstBlock.toFixed(1)}/255`);
  assert.ok(d.mean > MEAN_BOUND || d.worstBlock > BLOCK_BOUND,
    `${what}: the pictures differ by only ${d.mean} (worst block ${d.worstBlock})`);
}

for (const c of CASES) {
  test(`${c.name}, as on the desktop`, async () => {
    const slug = c.name.replace(/\W+/g, '-');
    const expected = desktop(slug, c.desktop);
    // The moves must show: the start view would not pass for the picture expected.
    if (!c.still)
      assertDifferent(desktop('start', []), expected, `${c.name}: start and expected`);

    const { page, cdp, console_ } = await openProgram({ touch: true, query: c.query });
    assert.equal(await page.$eval('#touch', (e) => getComputedStyle(e).display), 'block');
    await gesture(cdp, c.touches);
    const actual = await frameOnly(page, join(web.pictures, `touch-${slug}-browser.png`));
    await page.close();
    assertSimilar(expected, actual, c.name);
    assert.deepEqual(pageErrors(console_), []);
  });
}

test('the help button makes the caption give way', async () => {
  // The five seconds never run out here: the button alone can fade it.
  const { page, cdp, console_ } = await openProgram({ touch: true, prepare: () => {
    const later = window.setTimeout;
    window.setTimeout = (f, ms, ...rest) => (ms === 5000 ? 0 : later(f, ms, ...rest));
  } });
  const faded = () => page.evaluate(() =>
    document.getElementById('caption').classList.contains('faded'));
  assert.equal(await faded(), false);
  await tap(cdp, page, '#touch-help');
  await waitFor(faded, 10000, 'the caption to give way');
  await page.close();
  assert.deepEqual(pageErrors(console_), []);
});

test('the buttons switch walk mode and help, and show which is on', async () => {
  const { page, cdp, console_ } = await openProgram({ touch: true });
  const pressed = (name) => page.$eval(`#touch-${name}`, (b) => b.getAttribute('aria-pressed'));
  const before = await frameOnly(page, join(web.pictures, 'touch-buttons-before.png'));

  for (const name of ['walk', 'help']) assert.equal(await pressed(name), 'false');
  await tap(cdp, page, '#touch-walk');
  await waitFor(async () => await pressed('walk') === 'true', 10000, 'walk mode');
  // Walking, a push of the stick is held for the clock, which is held too: no step at once.
  await gesture(cdp, CASES[0].touches);
  assertSimilar(before, await frameOnly(page, join(web.pictures, 'touch-walking.png')),
    'walk mode, stick pushed, clock held');
  await tap(cdp, page, '#touch-walk');
  await waitFor(async () => await pressed('walk') === 'false', 10000, 'ghost mode');

  await tap(cdp, page, '#touch-help');
  await waitFor(async () => await pressed('help') === 'true', 10000, 'help shown');
  assertDifferent(before, await frameOnly(page, join(web.pictures, 'touch-help.png')),
    'help shown');
  await tap(cdp, page, '#touch-help');
  await waitFor(async () => await pressed('help') === 'false', 10000, 'help hidden');
  assertSimilar(before, await frameOnly(page, join(web.pictures, 'touch-help-gone.png')),
    'help hidden again');

  // The menu is the page's own, opened beside its button.
  await tap(cdp, page, '#touch-menu');
  await waitFor(() => page.$eval('#menu', (m) => m.style.display === 'block'), 10000, 'the menu');
  const [menuBox, buttonBox] = await Promise.all(['#menu', '#touch-menu'].map(async (s) =>
    (await page.$(s)).boundingBox()));
  assert.ok(menuBox.x >= 0 && menuBox.x + menuBox.width <= buttonBox.x,
    `the menu (${menuBox.x} + ${menuBox.width}) is not whole, left of its button (${buttonBox.x})`);
  if (keepPictures) await page.screenshot({ path: join(web.pictures, 'touch-menu.png') });
  // A touch on the frame closes it, as a click does.
  await gesture(cdp, [['look', 400, 240]]);
  assert.equal(await page.$eval('#menu', (m) => m.style.display), 'none');

  await tap(cdp, page, '#touch-full');
  await waitFor(() => page.evaluate(() => document.fullscreenElement !== null), 10000,
    'full screen');
  await tap(cdp, page, '#touch-full');
  await waitFor(() => page.evaluate(() => document.fullscreenElement === null), 10000,
    'full screen left');
  assert.deepEqual(pageErrors(console_), []);
  // When the walk ends the controls go with it, leaving the page's word on it.
  await page.keyboard.press('Escape');
  await waitFor(() => page.evaluate(() => document.body.dataset.ended !== undefined), 10000,
    'the end');
  assert.equal(await page.$eval('#touch', (e) => getComputedStyle(e).display), 'none');
  await page.close();
});

// The place button stands the eye at the next of the building's places; the tour button starts
// the glide and shows it on; a push of the stick ends it, as a key would.
test('the place and tour buttons go to the next place and glide until the stick is touched',
  async () => {
    const { page, cdp, console_ } = await openProgram({ touch: true });
    const eye = () => page.evaluate(() => {
      const f = new Float32Array(Module.HEAPU8.buffer, Module._web_walkState(), 6);
      return [f[0], f[1], f[2], f[3], f[4]];
    });
    const pressed = () => page.$eval('#touch-tour', (b) => b.getAttribute('aria-pressed'));
    await tap(cdp, page, '#touch-place');
    // The first place, the entrance: 0,1.5,38.5 looking along -z.
    await waitFor(async () => (await eye()).join() === [0, 1.5, 38.5, 0, 0].join(), 10000,
      'the entrance');
    await tap(cdp, page, '#touch-place');
    await waitFor(async () => (await eye()).join() === [0, 1.5, 6.5, 0, 12].join(), 10000,
      'the dais');
    assert.equal(await pressed(), 'false');
    await tap(cdp, page, '#touch-tour');
    await waitFor(async () => await pressed() === 'true', 10000, 'the tour on');
    await gesture(cdp, CASES[0].touches);
    await waitFor(async () => await pressed() === 'false', 10000, 'the tour ended by the stick');
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });

test('a page without touch has no touch controls and takes the pointer as today', async () => {
  const { page } = await openProgram({ touch: false });
  assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), false);
  assert.equal(await page.$('#touch'), null);
  assert.match(await page.$eval('#caption div', (d) => d.textContent), /click: mouse look/);
  assert.equal(await page.$eval('#canvas', (c) => getComputedStyle(c).touchAction), 'auto');
  await page.close();
});

// A laptop with a touch screen: the mouse's page until the screen is touched.
test('a first touch on a page with a mouse shows the controls and does not lock the pointer',
  async () => {
    const { page, cdp } = await openProgram({ touch: false });
    assert.equal(await page.$('#touch'), null);
    await gesture(cdp, [['look', 420, 240]]);
    await waitFor(() => page.evaluate(() => document.getElementById('touch') !== null), 10000,
      'the touch controls');
    assert.match(await page.$eval('#caption div', (d) => d.textContent), /Left thumb/);
    // No mouse click is made up from the touch: the pointer stays free.
    assert.equal(await page.evaluate(() => document.pointerLockElement), null);
    await page.close();
  });

test('a phone-sized page draws at its device pixels, with touch and without', async () => {
  const shots = {};
  for (const touch of [true, false]) {
    // Every device pixel drawn (auto stops at two to one: tests/web/quality_test.mjs).
    const { page, console_ } = await openProgram({ touch, viewport: PHONE,
      query: `?ticks=${TICKS}&arg=--set&arg=display.render_scale=1` });
    // The drawing buffer follows the device pixels: 1170 x 2532.
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [PHONE.width * 3, PHONE.height * 3]);
    await captionAway(page);
    const path = join(web.pictures, `phone-${touch ? 'touch' : 'no-touch'}.png`);
    // At one CSS pixel to a picture's pixel: the size of the README's picture.
    await page.screenshot({ path, clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height,
      scale: 1 / PHONE.deviceScaleFactor } });
    shots[touch] = path;
    await page.close();
    assert.deepEqual(pageErrors(console_), []);
  }
  // The controls show in the one picture only: the stick at the bottom left and the buttons at
  // the top right differ, in a frame that is otherwise the same start view.
  const d = difference(readPicture(shots[true]), readPicture(shots[false]));
  assert.ok(d.worstBlock > BLOCK_BOUND, `no controls seen (worst block ${d.worstBlock})`);
  const docsPicture = process.env.VORANDEL_TOUCH_PICTURE;
  if (docsPicture) copyFileSync(shots[true], docsPicture);
});
