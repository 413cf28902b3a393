// What browsers do to a walk, in Debian's Chromium, headless: the WebGL context lost and given
// back, the focus lost with a key held, the settings kept in local storage across a reload, the
// browser's wish for reduced motion, full screen where the browser has no Fullscreen API, the
// software-drawing notice, the pointer let go by the browser, a tab put away for a while, and the
// help's text growing with the window.
//
// Needs build-web/test/, the tests' pages (tools/web --build-only).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  shareBrowser, openPage, programStarted, waitForFrames, waitFor,
} from './browser.mjs';
import { difference, assertSimilar, pagePicture, BLOCK_BOUND } from './picture.mjs';

const WIDTH = 640, HEIGHT = 480;
const TICKS = 3;
// Walk mode's speed, units a second.
const WALK_SPEED = 3;

const web = shareBrowser({ width: WIDTH, height: HEIGHT, pictures: 'vorandel-robust-',
  keep: false });

async function openProgram(query = `?ticks=${TICKS}`, prepare = null, media = []) {
  const console_ = [];
  const page = await openPage(web.chromium.browser, web.server.url + query, console_,
    async (p) => {
      if (media.length) await p.emulateMediaFeatures(media);
      if (prepare) await p.evaluateOnNewDocument(prepare);
    });
  await programStarted(page, { orEnded: true });
  await waitForFrames(page, 3);
  return { page, console_ };
}

// The eye and the animation's tick, as the program holds them.
async function walkState(page) {
  return page.evaluate(() => {
    const at = Module._web_walkState();
    const f = new Float32Array(Module.HEAPU8.buffer, at, 6);
    return { x: f[0], y: f[1], z: f[2], yaw: f[3], pitch: f[4], angle: f[5] };
  });
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

const picture = (page, name) => pagePicture(page, join(web.pictures, name + '.png'));

async function chooseFromMenu(page, label) {
  await page.mouse.click(WIDTH / 2, HEIGHT / 2, { button: 'right' });
  await page.waitForSelector('#menu', { visible: true });
  for (const item of await page.$$('#menu li'))
    if (await item.evaluate((li) => li.textContent) === label) return item.click();
  throw new Error('no menu entry ' + label);
}

// Draw calls WebGL is given, counted from the page's first script on.
function countDraws() {
  window.vorandelDraws = 0;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements']) {
    const original = proto[name];
    proto[name] = function (...args) {
      window.vorandelDraws++;
      return original.apply(this, args);
    };
  }
}

const LOSS_VIEWS = [
  { name: 'start view', steps: [] },
  // The font is an alpha-only texture made on the first frame that shows text: the settings
  // panel's (the help's shows the frame rate, which changes from picture to picture).
  { name: 'after keys with the settings panel shown',
    steps: [['key', 'ArrowUp'], ['key', 'ArrowUp'], ['key', 'ArrowLeft'], ['key', 'a'],
      ['key', 'F2']] },
  // Outlines are drawn from an element buffer of their own.
  { name: 'wireframe', steps: [['menu', 'Mode fil de fer']] },
];

for (const view of LOSS_VIEWS) {
  test(`a lost WebGL context comes back with the same picture: ${view.name}`, async () => {
    const { page, console_ } = await openProgram(`?ticks=${TICKS}`, countDraws);
    for (const [kind, what] of view.steps)
      await (kind === 'key' ? page.keyboard.press(what) : chooseFromMenu(page, what));
    const slug = view.name.replace(/\W+/g, '-');
    const before_ = await picture(page, slug + '-before');
    const stateBefore = await walkState(page);

    await page.evaluate(() => {
      window.vorandelLoseContext = Module.canvas.getContext('webgl2')
        .getExtension('WEBGL_lose_context');
      window.vorandelLoseContext.loseContext();
    });
    await waitFor(() => page.evaluate(() => document.body.dataset.contextLost === 'true'), 10000,
      'the loss to be seen');
    assert.match(await page.evaluate(() => document.getElementById('notice').textContent),
      /picture is lost/);
    // Nothing is drawn while the context is away, frame after frame.
    const drawsAtLoss = await page.evaluate(() => window.vorandelDraws);
    await waitForFrames(page, 10);
    assert.equal(await page.evaluate(() => window.vorandelDraws), drawsAtLoss);

    await page.evaluate(() => window.vorandelLoseContext.restoreContext());
    await waitFor(() => page.evaluate(() => document.body.dataset.contextLost === undefined),
      10000, 'the context to come back');
    assert.equal(await page.evaluate(() => document.body.dataset.notice), undefined);
    const after_ = await picture(page, slug + '-after');
    assert.deepEqual(await walkState(page), stateBefore);
    assert.ok(await page.evaluate(() => window.vorandelDraws) > drawsAtLoss, 'nothing drawn');
    await page.close();

    assertSimilar(before_, after_, `${view.name}, restored against before`);
    assert.deepEqual(console_.filter((line) => /pageerror|shader|WebGL: /.test(line)), []);
  });
}

// The moving modes: walk mode, and the ghost's smooth motion the settings choose.
const HELD_KEY_MODES = [
  { name: 'walk mode', query: '', keys: ['g'] },
  { name: 'smooth ghost motion', query: '?arg=--set&arg=motion.ghost=smooth', keys: [] },
];

for (const mode of HELD_KEY_MODES) {
  test(`a key held when the page loses the focus is released: ${mode.name}`, async () => {
    const { page } = await openProgram(mode.query);
    const other = await web.chromium.browser.newPage();
    await page.bringToFront();
    // The new tab took the focus for a moment; the layer hears of that at its next frame, and a
    // key pressed before then would be let go with the stale ones.
    await waitFor(() => page.evaluate(() => document.hasFocus()), 10000, 'the focus');
    await waitForFrames(page, 2);
    for (const key of mode.keys) await page.keyboard.press(key);
    const start = await walkState(page);
    await page.keyboard.down('ArrowUp');
    await waitFor(async () => distance(await walkState(page), start) > 0.5, 20000,
      'the eye to move');
    // Another tab in front: the page has lost the focus, and the key's release goes elsewhere.
    await other.bringToFront();
    await waitFor(() => page.evaluate(() => !document.hasFocus()), 10000, 'the blur');
    await page.bringToFront();
    await waitForFrames(page, 5);
    const stopped = await walkState(page);
    await waitForFrames(page, 20);
    const later = await walkState(page);
    await page.keyboard.up('ArrowUp');
    assert.equal(distance(later, stopped), 0, 'the eye still moves with no key held');
    await other.close();
    await page.close();
  });
}

test('a tab put away for seconds does not jump the walker when it comes back', async () => {
  const { page } = await openProgram('?arg=--set&arg=animation.pace=steady');
  const other = await web.chromium.browser.newPage();
  await page.bringToFront();
  await page.keyboard.press('g');
  await waitForFrames(page, 3);
  await page.keyboard.down('ArrowUp');
  const start = await walkState(page);
  await waitFor(async () => distance(await walkState(page), start) > 0.3, 20000, 'the walk');
  const hidden = await walkState(page);
  await other.bringToFront();
  await waitFor(() => page.evaluate(() => document.visibilityState === 'hidden'), 10000,
    'the page to be hidden');
  const away = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 3000));
  await page.bringToFront();
  await waitForFrames(page, 2);
  const back = await walkState(page);
  const seconds = (Date.now() - away) / 1000;
  await page.keyboard.up('ArrowUp');
  const moved = distance(back, hidden);
  console.log(`# away ${seconds.toFixed(1)} s: the walker moved ${moved.toFixed(2)} units`);
  // Walking all the while would be over 9 units; a quarter-second step is 0.75.
  assert.ok(moved < 0.25 * WALK_SPEED + 0.5, `moved ${moved} units over the gap`);
  await other.close();
  await page.close();
});

// A gap between frames of seconds (the page's thread held, as a tab the browser has stalled):
// the first frame after it moves the walker by a quarter second's walk at most and the
// animation by the steps of one frame, or at most a quarter second's steps at the steady pace.
const GAP_SECONDS = 3.5;
const GAP_CASES = [
  { pace: 'frame', steps: 1 },
  { pace: 'steady', steps: 15 },
];

for (const gap of GAP_CASES) {
  test(`a long gap between frames does not jump the walker or the animation: ${gap.pace} pace`,
    async () => {
      const { page } = await openProgram(`?arg=--set&arg=animation.pace=${gap.pace}`);
      await page.keyboard.press('g');
      await page.keyboard.down('ArrowUp');
      const start = await walkState(page);
      await waitFor(async () => distance(await walkState(page), start) > 0.3, 20000, 'the walk');
      // Read just before the gap and just after the one frame that follows it: the program's
      // frame runs first, its animation frame having been asked for before this one.
      const [before_, after_, heldMs] = await page.evaluate(async (seconds) => {
        const read = () => {
          const at = Module._web_walkState();
          const f = new Float32Array(Module.HEAPU8.buffer, at, 6);
          return { x: f[0], y: f[1], z: f[2], yaw: f[3], pitch: f[4], angle: f[5] };
        };
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        const first = read();
        const held = performance.now();
        while (performance.now() - held < seconds * 1000);
        const heldFor = performance.now() - held;
        const next = await new Promise((resolve) => requestAnimationFrame(() => resolve(read())));
        return [first, next, heldFor];
      }, GAP_SECONDS);
      await page.keyboard.up('ArrowUp');
      await page.close();
      const moved = distance(before_, after_);
      const steps = ((after_.angle - before_.angle + 360) % 360) / 10;
      console.log(`# ${gap.pace} pace, ${(heldMs / 1000).toFixed(1)} s without a frame: ` +
        `walker ${moved.toFixed(3)} units, animation ${steps} steps`);
      assert.ok(Math.abs(moved - 0.25 * WALK_SPEED) < 0.01, `the walker moved ${moved} units`);
      assert.equal(steps, gap.steps);
    });
}

// The F2 panel's rows by heading: Mouse (2), Keys (the layout and 24 commands), then View's
// field of view, row 28.
const FIELD_OF_VIEW_ROW = 27;

test('a setting changed in F2 is kept across a reload; a bad stored one gives way', async () => {
  const { page: plain } = await openProgram();
  await plain.evaluate(() => localStorage.clear());
  const at45 = await picture(plain, 'fov-45');
  await plain.close();
  const { page: wide } = await openProgram(
    `?ticks=${TICKS}&arg=--set&arg=view.field_of_view=50`);
  const at50 = await picture(wide, 'fov-50-set');
  // --set is for one run only.
  assert.equal(await wide.evaluate(() => localStorage.length), 0);
  await wide.close();
  assert.ok(difference(at45, at50).mean > 2, 'a wider view should show a different picture');

  const { page } = await openProgram();
  await page.keyboard.press('F2');
  for (let i = 0; i < FIELD_OF_VIEW_ROW; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => localStorage.getItem('super-vorandel.view.field_of_view')),
    '50');
  await page.reload();
  await programStarted(page, { what: 'the program to start again' });
  const kept = await picture(page, 'fov-50-kept');
  const d = difference(kept, at50);
  assert.ok(d.mean <= 0.5 && d.worstBlock <= BLOCK_BOUND,
    `reloaded picture differs from the 50 degree one: ${JSON.stringify(d)}`);

  // A value out of range: one line naming it, and the default.
  await page.evaluate(() => {
    localStorage.setItem('super-vorandel.view.field_of_view', '500');
    localStorage.setItem('super-vorandel.view.no_such_thing', '1');
  });
  const console_ = [];
  page.on('console', (m) => console_.push(m.text()));
  await page.reload();
  await programStarted(page, { what: 'the program to start a third time' });
  // The notice line shows the last of the lines, in the console's words; the picture is of the
  // walk beneath it.
  assert.equal(await page.evaluate(() => document.body.dataset.notice),
    'the browser\'s local storage: unknown setting view.no_such_thing, ignored');
  await page.evaluate(() => {
    const notice = document.getElementById('notice');
    notice.style.transition = 'none';
    notice.classList.remove('shown');
  });
  const fallen = await picture(page, 'fov-500-refused');
  assert.ok(console_.includes('super-vorandel: the browser\'s local storage: view.field_of_view' +
    ' = 500 is out of range (30 to 100); keeping 45'), console_.join('\n'));
  assert.ok(console_.includes('super-vorandel: the browser\'s local storage: unknown setting ' +
    'view.no_such_thing, ignored'), console_.join('\n'));
  assert.ok(difference(fallen, at45).mean <= 0.5, 'the default was not kept');
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

function withoutFullscreenApi() {
  for (const name of ['requestFullscreen', 'webkitRequestFullscreen'])
    delete Element.prototype[name];
  for (const name of ['exitFullscreen', 'webkitExitFullscreen'])
    delete Document.prototype[name];
}

// Eight ticks turn the exhibits 80 degrees, or 20 with motion.reduced (a quarter of each step).
test('a browser that prefers reduced motion gets it until a stored setting says otherwise',
  async () => {
    const REDUCE = [{ name: 'prefers-reduced-motion', value: 'reduce' }];
    const { page: preferred } = await openProgram('?ticks=8', () => localStorage.clear(), REDUCE);
    assert.equal((await walkState(preferred)).angle, 20);
    assert.equal(await preferred.evaluate(() => localStorage.length), 0, 'nothing is stored');
    await preferred.close();
    const { page: stored } = await openProgram('?ticks=8', () => {
      localStorage.clear();
      localStorage.setItem('super-vorandel.motion.reduced', 'false');
    }, REDUCE);
    assert.equal((await walkState(stored)).angle, 80);
    await stored.evaluate(() => localStorage.clear());
    await stored.close();
  });

test('full screen with no Fullscreen API fills the page and says so', async () => {
  const { page } = await openProgram(`?ticks=${TICKS}`, withoutFullscreenApi);
  assert.equal(await page.evaluate(() => typeof document.documentElement.requestFullscreen),
    'undefined');
  await chooseFromMenu(page, 'Plein ecran');
  await waitFor(() => page.evaluate(() =>
    document.documentElement.classList.contains('filled')), 10000, 'the page to be filled');
  assert.match(await page.evaluate(() => document.body.dataset.notice),
    /no full screen: the walk fills the page/);
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  assert.deepEqual(box, [0, 0, WIDTH, HEIGHT]);
  // F11 goes back.
  await page.keyboard.press('F11');
  await waitFor(() => page.evaluate(() =>
    !document.documentElement.classList.contains('filled')), 10000, 'the page to be itself');
  await page.close();
});

test('the page links a manifest for a launch from the home screen', async () => {
  const { page } = await openProgram();
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.name, 'Super Vorandel');
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
  assert.equal(manifest.start_url, './');
  // The browser's own verdict: the manifest parses and the page can be installed.
  const devtools = await page.createCDPSession();
  const parsed = await devtools.send('Page.getAppManifest');
  assert.deepEqual(parsed.errors, []);
  assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  // Each icon, and iOS's, decodes at the size it is given as.
  const icons = [...manifest.icons, { src: 'super-vorandel-256.png', sizes: '256x256' }];
  const sizes = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const image = new Image();
    image.src = icon.src;
    await image.decode();
    return [icon.src, image.naturalWidth, image.naturalHeight];
  })), icons);
  assert.deepEqual(sizes, [
    ['super-vorandel.svg', 256, 256],
    ['super-vorandel-256.png', 256, 256],
    ['super-vorandel-256.png', 256, 256],
  ]);
  assert.equal(await page.evaluate(() =>
    document.querySelector('link[rel=apple-touch-icon]').getAttribute('href')),
  'super-vorandel-256.png');
  await page.close();
});

test('WebGL in software is said in the caption, which fades', async () => {
  const { page } = await openProgram();
  // SwiftShader draws the tests' pages: the browser refuses a fast context or names it.
  assert.ok(['refused', 'renderer'].includes(await page.evaluate(() =>
    document.body.dataset.software)));
  assert.match(await page.evaluate(() => document.getElementById('caption').innerText),
    /draws WebGL in software/);
  // The renderer's own name, for whoever points at the line.
  assert.match(await page.evaluate(() => document.getElementById('software').title),
    /SwiftShader|refused/);
  await waitFor(() => page.evaluate(() =>
    getComputedStyle(document.getElementById('caption')).opacity === '0'), 20000,
  'the caption to fade');
  await page.close();
});

test('the caption gives way at the first key, F1 opening the help beneath it', async () => {
  // The five seconds never run out here: the key alone can fade it.
  const { page } = await openProgram(`?ticks=${TICKS}`, () => {
    const later = window.setTimeout;
    window.setTimeout = (f, ms, ...rest) => (ms === 5000 ? 0 : later(f, ms, ...rest));
  });
  const faded = () => page.evaluate(() =>
    document.getElementById('caption').classList.contains('faded'));
  assert.equal(await faded(), false);
  await page.keyboard.press('F1');
  assert.equal(await faded(), true);
  await page.close();
});

test('the pointer let go by the browser: the page says how to take it again', async () => {
  const { page } = await openProgram();
  // The layer hears of the lock from the change event, after the document holds it; a release
  // before that event would look to the layer like a lock that never came.
  await page.evaluate(() => {
    window.lockChanges = 0;
    document.addEventListener('pointerlockchange', () => ++window.lockChanges);
  });
  await page.mouse.click(WIDTH / 2, HEIGHT / 2);
  await waitFor(() => page.evaluate(() => document.pointerLockElement === Module.canvas &&
    window.lockChanges > 0), 10000, 'pointer lock');
  // What the browser does on its own Escape, which reaches the page as no key.
  await page.evaluate(() => document.exitPointerLock());
  await waitFor(() => page.evaluate(() => /click the picture/.test(document.body.dataset.notice ||
    '')), 10000, 'the hint');
  await page.mouse.click(WIDTH / 2, HEIGHT / 2);
  await waitFor(() => page.evaluate(() => document.pointerLockElement === Module.canvas),
    10000, 'pointer lock again');
  assert.equal(await page.evaluate(() => document.body.dataset.notice), undefined);
  await page.close();
});

// The help's panel: where F1 darkens the picture, at a size made for 640 x 480 and one twice it.
const HELP_SIZES = [
  { width: 640, height: 480, glyph: 12 },
  { width: 1280, height: 960, glyph: 24 },
  { width: 1300, height: 700, glyph: 12 }, // not twice as tall: the text keeps its size
];

test('F1\'s text grows with the window, as on the desktop', async () => {
  for (const size of HELP_SIZES) {
    const { page } = await openProgram();
    await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: 1 });
    await waitFor(() => page.evaluate((w) => Module.canvas.width === w, size.width), 10000,
      'the canvas to follow');
    const plain = await picture(page, `help-off-${size.width}`);
    await page.keyboard.press('F1');
    const shown = await picture(page, `help-on-${size.width}`);
    await page.close();
    // The panel's right edge: the last column of the top rows that the help darkens.
    let right = 0;
    for (let y = 40; y < 60; ++y)
      for (let x = 0; x < size.width; ++x)
        for (let c = 0; c < 3; ++c) {
          const i = (y * size.width + x) * 3 + c;
          if (plain.rgb[i] - shown.rgb[i] > 8) right = Math.max(right, x);
        }
    // 47 glyphs and a padding of 8/12 glyph each side, from a margin of 10/12 glyph less that.
    const expected = Math.round(47 * size.glyph + 10 * size.glyph / 12 + 8 * size.glyph / 12);
    console.log(`# help at ${size.width} x ${size.height}: panel ends at ${right}, ` +
      `${expected} expected`);
    assert.ok(Math.abs(right - expected) <= 3, `panel ends at ${right}, not ${expected}`);
  }
});
