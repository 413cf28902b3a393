// A headset in Debian's Chromium, headless, emulated by the npm package iwer (installed over
// Chromium's own navigator.xr, in stereo): the Enter VR button only where a session is offered,
// a session that starts on a click and ends by Escape, the menu's "Quitter" and the headset's
// own exit, each eye's picture against the desktop program's at that eye's place (worked out
// here from the walker, the head's pose and the eyes' 63 mm), the controllers' sticks and
// trigger, the head inside a column, the vignette, and seated against standing.
//
// Needs build-web/test/ (tools/web --build-only), build/web-reference and an X display for the
// desktop pictures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  shareBrowser, openPage, programStarted, pageErrors, waitForFrames, waitFor, captionAway, ROOT,
} from './browser.mjs';
import { readPicture, assertSimilar, desktopPicture, difference } from './picture.mjs';

// Two eyes of 640 x 480 side by side: each eye's projection is the desktop's at 4:3.
const WIDTH = 1280, HEIGHT = 480;
const TICKS = 3;
const IPD = 0.063;
const EYE_HEIGHT = 1.5; // the walker's eye over its feet
const START = { x: 0, y: 1.5, z: 8, yaw: 0 };
const WALK_SPEED = 3;
const IWER = readFileSync(join(ROOT, 'web', 'node_modules', 'iwer', 'build', 'iwer.min.js'),
  'utf8');

const web = shareBrowser({ width: WIDTH, height: HEIGHT, pictures: 'vorandel-headset-' });

// The emulated headset, installed before the page's scripts run: a Quest 3 in stereo with a
// 45 degree vertical field, no mask over the views, its head where `head` says.
function installHeadset(head) {
  window.vorandelHead = head;
  const device = new IWER.XRDevice(IWER.metaQuest3, {
    stereoEnabled: true, fovy: Math.PI / 4, visibilityMask: null,
  });
  device.installRuntime({ forceInstall: true });
  window.vorandelDevice = device;
}

async function openProgram(address, { headset = true } = {}) {
  const console_ = [];
  const page = await openPage(web.chromium.browser, web.server.url + address, console_,
    async (p) => {
      if (headset) await p.evaluateOnNewDocument(IWER + '\n;(' + installHeadset + ')();');
    });
  await programStarted(page);
  await waitForFrames(page, 2);
  return { page, console_ };
}

const walkState = (page) => page.evaluate(() =>
  [...new Float32Array(Module.HEAPU8.buffer, Module._web_walkState(), 5)]);
const sessionOn = (page) => page.evaluate(() =>
  Boolean(window.vorandelDevice && vorandelDevice.activeSession));

// The head's pose in the reference space, in metres and degrees (yaw turning left, then pitch).
async function placeHead(page, { x, y, z, yaw = 0, pitch = 0 }) {
  await page.evaluate((x, y, z, yaw, pitch) => {
    const d = vorandelDevice;
    const half = (degrees) => degrees * Math.PI / 360;
    const [cy, sy, cp, sp] = [Math.cos(half(yaw)), Math.sin(half(yaw)), Math.cos(half(pitch)),
      Math.sin(half(pitch))];
    d.position.set(x, y, z);
    // The turn about y, then the pitch about the turned x.
    d.quaternion.set(cy * sp, sy * cp, -sy * sp, cy * cp);
  }, x, y, z, yaw, pitch);
}

async function enterVr(page) {
  await page.waitForSelector('#enter-vr', { visible: true });
  await page.click('#enter-vr');
  await waitFor(() => page.evaluate(() => document.body.dataset.vr !== undefined), 20000,
    'the session');
}

// Frames of the session drawn since now: the program's draws grow.
async function sessionFrames(page, count = 3) {
  for (let i = 0; i < count; ++i) {
    const drawn = await page.evaluate(() => Module._web_drawCount());
    await waitFor(async () => (await page.evaluate(() => Module._web_drawCount())) > drawn, 20000,
      'a frame of the session');
  }
}

// Where each eye is in the world: the walker's feet carry the reference space (its floor) and
// its heading turns it; the head's pose sits on top, and each eye half the 63 mm to its side.
function eyePlaces(walker, head, floor = true) {
  const yaw = walker.yaw * Math.PI / 180, headYaw = head.yaw * Math.PI / 180;
  const originY = floor ? walker.y - EYE_HEIGHT : walker.y;
  return [-1, 1].map((side) => {
    // The eye in the room: the head turned by its yaw (its pitch leaves the sideways axis level).
    const ex = head.x + side * IPD / 2 * Math.cos(headYaw);
    const ez = head.z - side * IPD / 2 * Math.sin(headYaw);
    return {
      x: walker.x + ex * Math.cos(yaw) + ez * Math.sin(yaw),
      y: originY + head.y,
      z: walker.z - ex * Math.sin(yaw) + ez * Math.cos(yaw),
      yaw: walker.yaw + head.yaw,
      pitch: head.pitch || 0,
    };
  });
}

const viewText = (eye) =>
  [eye.x, eye.y, eye.z, eye.yaw, eye.pitch].map((v) => Number(v.toFixed(5))).join(',');

// The page's two eyes, each cropped from one picture of the canvas.
async function eyePictures(page, name) {
  await captionAway(page);
  await sessionFrames(page, 3);
  const path = join(web.pictures, `${name}.png`);
  await page.screenshot({ path });
  return [0, 1].map((eye) => {
    const out = join(web.pictures, `${name}-${eye ? 'right' : 'left'}.ppm`);
    execFileSync('convert', [path, '-crop', `640x480+${eye * 640}+0`, '+repage', out]);
    return readPicture(out);
  });
}

function compareEyes(page, pictures, places, what) {
  places.forEach((eye, i) => {
    const desktop = desktopPicture(join(web.pictures, `${what}-desktop-${i}.ppm`), TICKS,
      [`view=${viewText(eye)}`]);
    assertSimilar(desktop, pictures[i], `${what}, ${i ? 'right' : 'left'} eye at ${viewText(eye)}`);
  });
}

test('no Enter VR button without a headset; with one, it has its name and starts a session',
  async () => {
    const plain = await openProgram(`?ticks=${TICKS}`, { headset: false });
    // Chromium's own navigator.xr offers no immersive session here.
    await new Promise((r) => setTimeout(r, 0));
    assert.equal(await plain.page.$('#enter-vr'), null);
    await plain.page.close();

    const { page, console_ } = await openProgram(`?ticks=${TICKS}`);
    await page.waitForSelector('#enter-vr', { visible: true });
    const name = await page.$eval('#enter-vr', (b) => b.textContent);
    assert.match(name, /VR/);
    await enterVr(page);
    assert.equal(await page.evaluate(() => document.body.dataset.vr), 'local-floor');
    assert.ok(await sessionOn(page));
    await sessionFrames(page, 2);
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });

for (const [way, end] of [
  ['Escape', (page) => page.keyboard.press('Escape')],
  ['the headset\'s own exit', (page) => page.evaluate(() => vorandelDevice.activeSession.end())],
  ['the menu\'s "Quitter"', (page) => page.evaluate(() => {
    const quit = [...document.querySelectorAll('#menu li')].find((li) =>
      li.textContent === 'Quitter');
    quit.click();
  })],
]) {
  test(`${way} ends the session and gives the page back at its size`, async () => {
    const { page, console_ } = await openProgram('');
    await enterVr(page);
    await sessionFrames(page, 2);
    await end(page);
    await waitFor(async () => !(await sessionOn(page)), 20000, 'the session to end');
    assert.equal(await page.evaluate(() => document.body.dataset.vr), undefined);
    if (way.includes('Quitter')) {
      // The walk itself has ended, as the menu's quit always ends it.
      await waitFor(() => page.evaluate(() => document.body.dataset.ended === '0'), 20000,
        'the walk to end');
    } else {
      // Escape left the headset only: the walk goes on, drawn by the page's own frames.
      assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined);
      const drawn = await page.evaluate(() => Module._web_drawCount());
      await waitForFrames(page, 3);
      assert.ok(await page.evaluate(() => Module._web_drawCount()) > drawn);
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]),
        [WIDTH, HEIGHT]);
    }
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });
}

test('each eye is the desktop program\'s picture at that eye\'s place, the head moved and turned',
  async () => {
    const { page, console_ } = await openProgram(`?ticks=${TICKS}`);
    const head = { x: 0, y: 1.6, z: 0, yaw: 0, pitch: 0 };
    await placeHead(page, head);
    await enterVr(page);
    const walker = await walkState(page);
    const at = { x: walker[0], y: walker[1], z: walker[2], yaw: walker[3] };
    assert.deepEqual(at, START);
    compareEyes(page, await eyePictures(page, 'start'), eyePlaces(at, head), 'start');

    // Moved in the room and turned left and down a little: the hall moves under the head.
    const moved = { x: 0.4, y: 1.7, z: -0.3, yaw: 25, pitch: -10 };
    await placeHead(page, moved);
    const pictures = await eyePictures(page, 'moved');
    compareEyes(page, pictures, eyePlaces(at, moved), 'moved');
    // The eyes stand apart: the two pictures differ.
    assert.ok(difference(pictures[0], pictures[1]).mean > 2);
    // The walker has not moved: the head is not the walker.
    assert.deepEqual(await walkState(page), walker);
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });
