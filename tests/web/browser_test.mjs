// The browser build in Debian's Chromium, headless, driven by real input events through the
// browser: its pictures against the desktop program's at the same camera and tick, the menu, the
// shot line, the ended state, and the reader's message when a data file is missing.
//
// Needs build-web/test/, the tests' pages (tools/web --build-only), the desktop build
// (build/web-reference, build/web-feedback-capture, build/text-demo) and an X display for the
// desktop pictures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  shareBrowser, openPage, programStarted, waitForFrames, waitFor, ROOT,
} from './browser.mjs';
import { readPicture, assertSimilar, desktopPicture, pagePicture } from './picture.mjs';

const WIDTH = 640, HEIGHT = 480;
const GLUT_KEY_LEFT = 100, GLUT_KEY_UP = 101;
const MENU = { 'Lumiere blanche on/off': 1, 'Plein ecran': 2, 'Mode fil de fer': 3,
  'Mode normale': 4, 'Quitter': 5 };
// A known, non-zero tick: exhibits turned 30 degrees, flame picture 4, both skies scrolled.
const TICKS = 3;

// Each view: what is done in the browser and the same through the desktop's callbacks.
const VIEWS = [
  { name: 'start view', browser: [], desktop: [] },
  { name: 'light off', browser: [['menu', 'Lumiere blanche on/off']], desktop: ['menu=1'] },
  // WebGL draws one-pixel lines only: the layer draws each two-pixel line twice, offset.
  { name: 'wireframe', browser: [['menu', 'Mode fil de fer']], desktop: ['menu=3'] },
  { name: 'after keys and a mouse move',
    browser: [['key', 'ArrowUp'], ['key', 'ArrowUp'], ['key', 'ArrowUp'], ['key', 'a'],
      ['key', 'ArrowLeft'], ['key', 'ArrowLeft'], ['key', 'w'], ['mouse', 30, -20]],
    desktop: [`special=${GLUT_KEY_UP}`, `special=${GLUT_KEY_UP}`, `special=${GLUT_KEY_UP}`,
      'key=a', `special=${GLUT_KEY_LEFT}`, `special=${GLUT_KEY_LEFT}`, 'key=w', 'mouse=30,-20'] },
];

// Pictures are kept only where VORANDEL_WEB_PICTURES asks for them.
const web = shareBrowser({ width: WIDTH, height: HEIGHT, pictures: 'vorandel-web-' });

async function openProgram(path = '', query = `?ticks=${TICKS}`) {
  const console_ = [];
  const page = await openPage(web.chromium.browser, web.server.url + path + query, console_);
  await programStarted(page, { orEnded: true });
  return { page, console_ };
}

async function chooseFromMenu(page, label) {
  await page.mouse.click(WIDTH / 2, HEIGHT / 2, { button: 'right' });
  await page.waitForSelector('#menu', { visible: true });
  const items = await page.$$('#menu li');
  for (const item of items)
    if (await item.evaluate((li) => li.textContent) === label) return item.click();
  throw new Error('no menu entry ' + label);
}

// Pointer lock comes with a click; then a move is seen as movement only.
async function moveLockedMouse(page, dx, dy) {
  await page.mouse.move(WIDTH / 2, HEIGHT / 2);
  await page.mouse.click(WIDTH / 2, HEIGHT / 2);
  await waitFor(() => page.evaluate(() => document.pointerLockElement === Module.canvas),
    10000, 'pointer lock');
  await page.mouse.move(WIDTH / 2 + dx, HEIGHT / 2 + dy);
}

async function perform(page, [kind, ...args]) {
  if (kind === 'menu') return chooseFromMenu(page, args[0]);
  if (kind === 'key') return page.keyboard.press(args[0]);
  if (kind === 'mouse') return moveLockedMouse(page, args[0], args[1]);
  throw new Error('unknown step ' + kind);
}

for (const view of VIEWS) {
  test(`${view.name} matches the desktop picture`, async () => {
    const slug = view.name.replace(/\W+/g, '-');
    const desktop = desktopPicture(join(web.pictures, `${slug}-desktop.ppm`), TICKS, view.desktop);

    const { page } = await openProgram();
    await waitForFrames(page, 3);
    for (const step of view.browser) await perform(page, step);
    const browser = await pagePicture(page, join(web.pictures, `${slug}-browser.png`));
    await page.close();
    assertSimilar(desktop, browser, view.name);
  });
}

test('the shot is announced on the console and Escape ends the walk', async () => {
  const { page, console_ } = await openProgram();
  await waitForFrames(page, 2);
  await page.keyboard.press('n');
  await waitFor(() => console_.includes('tir est false'), 10000, 'the shot line');
  await page.keyboard.press('Escape');
  await waitFor(() => page.evaluate(() => document.body.dataset.ended === '0'), 10000, 'the end');
  const said = await page.evaluate(() => document.getElementById('ended').innerText);
  assert.match(said, /The walk has ended\./);
  assert.match(said, /Reload the page to walk again\./);
  await page.close();
});

test('Quitter in the right-button menu ends the walk', async () => {
  const { page } = await openProgram();
  await waitForFrames(page, 2);
  const labels = await page.$$eval('#menu li', (items) => items.map((li) => li.textContent));
  assert.deepEqual(labels, Object.keys(MENU));
  await chooseFromMenu(page, 'Quitter');
  await waitFor(() => page.evaluate(() => document.body.dataset.ended === '0'), 10000, 'the end');
  await page.close();
});

test('a missing data file gives the reader\'s message in the page and on the console', async () => {
  const { page, console_ } = await openProgram('missing-data/');
  await waitFor(() => page.evaluate(() => document.body.dataset.ended !== undefined), 30000,
    'the program to stop');
  const message = 'File Not Found : data/wood.bmp';
  assert.equal(await page.evaluate(() => document.body.dataset.ended), '1');
  assert.match(await page.evaluate(() => document.getElementById('ended').innerText),
    new RegExp(message));
  assert.ok(console_.some((line) => line.includes(message)), console_.join('\n'));
  await page.close();
});

test('Plein ecran in the menu puts the page in full screen', async () => {
  const { page } = await openProgram();
  await waitForFrames(page, 2);
  await chooseFromMenu(page, 'Plein ecran');
  await waitFor(() => page.evaluate(() => document.fullscreenElement === document.documentElement),
    10000, 'full screen');
  await page.close();
});

test('the canvas and the GL viewport follow the window', async () => {
  const { page } = await openProgram();
  await waitForFrames(page, 2);
  await page.setViewport({ width: 800, height: 500, deviceScaleFactor: 1 });
  await waitFor(() => page.evaluate(() => Module.canvas.width === 800 &&
    Module.canvas.height === 500), 10000, 'the canvas to follow');
  const picture = await pagePicture(page, join(web.pictures, 'resized-browser.png'));
  await page.close();
  // Drawn to the corners: the floor's reflection fills the bottom, the walls both sides.
  assert.equal(picture.width, 800);
  for (const [x, y] of [[0, 250], [792, 250], [400, 492]]) {
    let sum = 0;
    for (let dy = 0; dy < 8; ++dy)
      for (let dx = 0; dx < 8; ++dx)
        for (let c = 0; c < 3; ++c) sum += picture.rgb[((y + dy) * 800 + x + dx) * 3 + c];
    assert.ok(sum / 192 > 20, `nothing drawn at ${x},${y}`);
  }
});

// Walk mode's collision model is made from such a capture: the layer must give what GL gives.
test('the building list in feedback mode gives what the desktop gives', async () => {
  const summary = (lines) => lines.filter((line) => line.startsWith('feedback_')).join('\n');
  const desktop = execFileSync(join(ROOT, 'build', 'web-feedback-capture')).toString();
  const { page, console_ } = await openProgram('feedback-capture/', '');
  await waitFor(() => page.evaluate(() => document.body.dataset.ended === '0'), 60000,
    'the capture');
  await page.close();
  const browser = summary(console_);
  assert.match(browser, /feedback_triangles [1-9]/);
  assert.equal(browser, summary(desktop.split('\n')));
});

// An X server of our own, so that no other window can cover the one read back.
async function privateDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten',
    'tcp', '-noreset'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  let number = '';
  server.stdio[3].on('data', (chunk) => { number += chunk.toString(); });
  await waitFor(() => number.includes('\n'), 30000, 'Xvfb');
  return { display: ':' + number.trim(), stop: () => server.kill() };
}

// The on-screen help is drawn with the text overlay; its demo shows every feature of it.
test('the text overlay demo matches the desktop picture', async () => {
  const desktopPath = join(web.pictures, 'text-demo-desktop.png');
  const x = await privateDisplay();
  const env = { ...process.env, DISPLAY: x.display };
  const demo = spawn(join(ROOT, 'build', 'text-demo'), [], { cwd: ROOT, stdio: 'ignore', env });
  try {
    const window = execFileSync('xdotool',
      ['search', '--sync', '--onlyvisible', '--name', '^Super Vorandel text demo$'], { env })
      .toString().split('\n')[0];
    // Drawn once the window shows the same picture twice running.
    let previous = '';
    await waitFor(() => {
      execFileSync('import', ['-window', window, desktopPath], { env });
      const now = readPicture(desktopPath).rgb.toString('base64');
      const settled = now === previous;
      previous = now;
      return settled;
    }, 30000, 'the desktop demo to draw');
  } finally {
    demo.kill();
    x.stop();
  }
  const { page } = await openProgram('text-demo/', '');
  const browser = await pagePicture(page, join(web.pictures, 'text-demo-browser.png'));
  await page.close();
  assertSimilar(readPicture(desktopPath), browser, 'text overlay');
});

test('F12 offers the frame as a PNG download and says so on the console', async () => {
  const downloads = mkdtempSync(join(tmpdir(), 'vorandel-downloads-'));
  try {
    const session = await web.chromium.browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const { page, console_ } = await openProgram();
    await waitForFrames(page, 2);
    await page.keyboard.press('F12');
    await waitFor(() => console_.some((line) => /^saved super-vorandel-\d{8}-\d{6}\.png$/.test(line)),
      10000, 'the saved line');
    await waitFor(() => readdirSync(downloads).some((name) => name.endsWith('.png')), 20000,
      'the download');
    const name = readdirSync(downloads).find((file) => file.endsWith('.png'));
    const picture = readPicture(join(downloads, name));
    assert.equal(picture.width, WIDTH);
    assert.equal(picture.height, HEIGHT);
    await page.close();
  } finally {
    rmSync(downloads, { recursive: true, force: true });
  }
});

test('keys reach the program without the page walking its file system', async () => {
  const { page } = await openProgram();
  await waitForFrames(page, 2);
  // The help's font is read the first time the help is drawn, once: read it before counting, so
  // a frame falling between the two F1 presses below counts nothing.
  await page.keyboard.press('F1');
  await waitForFrames(page, 2);
  await page.keyboard.press('F1');
  await waitForFrames(page, 2);
  await page.evaluate(() => {
    window.vorandelFsCalls = 0;
    for (const name of ['readdir', 'stat', 'lookupPath']) {
      const original = Module.FS[name];
      Module.FS[name] = (...args) => { window.vorandelFsCalls++; return original(...args); };
    }
  });
  for (const key of ['ArrowUp', 'ArrowUp', 'ArrowLeft', 'a', 'w', 'F1', 'F1'])
    await page.keyboard.press(key);
  await waitForFrames(page, 2);
  assert.equal(await page.evaluate(() => window.vorandelFsCalls), 0);
  await page.close();
});

// A held frame is the same frame again: most of what a draw needs is already in the shader.
// Sending every uniform each draw is 28 calls a draw; the model-view, its normal matrix, the
// current colour and material change between the scene's draws, a handful at most.
const UNIFORM_CALLS_PER_DRAW_BOUND = 8;

test('each draw sends the shader only the uniforms that changed', async () => {
  const page = await openPage(web.chromium.browser, web.server.url + `?ticks=${TICKS}`, [],
    (p) => p.evaluateOnNewDocument(() => {
      window.vorandelGlCalls = { uniform: 0, location: 0, draw: 0 };
      const proto = WebGL2RenderingContext.prototype;
      for (const name of Object.getOwnPropertyNames(proto)) {
        const kind = name === 'getUniformLocation' ? 'location'
          : name.startsWith('uniform') ? 'uniform'
            : name === 'drawArrays' || name === 'drawElements' ? 'draw' : null;
        if (!kind) continue;
        const original = proto[name];
        proto[name] = function (...args) {
          window.vorandelGlCalls[kind]++;
          return original.apply(this, args);
        };
      }
    }));
  await programStarted(page);
  await waitForFrames(page, 3);
  await page.evaluate(() => { window.vorandelGlCalls = { uniform: 0, location: 0, draw: 0 }; });
  await waitForFrames(page, 5);
  const calls = await page.evaluate(() => window.vorandelGlCalls);
  assert.ok(calls.draw > 0, 'no draws');
  assert.equal(calls.location, 0, 'uniforms looked up after start-up');
  const perDraw = calls.uniform / calls.draw;
  console.log(`# uniform calls a draw: ${perDraw.toFixed(1)} (${calls.draw} draws)`);
  assert.ok(perDraw <= UNIFORM_CALLS_PER_DRAW_BOUND,
    `${perDraw.toFixed(1)} uniform calls a draw (over ${UNIFORM_CALLS_PER_DRAW_BOUND})`);
  await page.close();
});
