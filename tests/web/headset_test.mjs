// A headset in Debian's Chromium, headless, emulated by the npm package iwer (installed over
// Chromium's own navigator.xr, in stereo): the Enter VR button only where a session is offered,
// a session that starts on a click and ends by Escape, the headset's own exit, a lost context and
// the menu's "Quitter"; each eye's picture against the desktop program's at that eye's place
// (worked out here from the walker, the head's pose and the eyes' 63 mm), with the head moved
// and turned, after a snap turn and a ghost step, seated and standing, with a headset's own
// multisampled framebuffer, the flames facing the head; the controllers' stick walk against a
// column, teleports and their ring, the help on its quad in the world, the head inside a column,
// the vignette, the listener at the head, and the mouse set aside.
//
// Needs build-web/test/ (tools/web --build-only), build/web-reference and an X display for the
// desktop pictures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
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
  ['a lost context', (page) => page.evaluate(() => {
    window.vorandelLoss = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    vorandelLoss.loseContext();
  })],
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
      // Escape left the headset only: the walk goes on, drawn by the page's own frames (a lost
      // context's once it is back).
      assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined);
      if (way.includes('context')) {
        await page.evaluate(() => vorandelLoss.restoreContext());
        await waitFor(() => page.evaluate(() => document.body.dataset.contextLost === undefined),
          20000, 'the context back');
      }
      const drawn = await page.evaluate(() => Module._web_drawCount());
      await waitForFrames(page, 3);
      assert.ok(await page.evaluate(() => Module._web_drawCount()) > drawn);
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]),
        [WIDTH, HEIGHT]);
    }
    // The emulator's own frame can come between the loss and its event, and reads the lost
    // context's clear colour (null): its error, not the page's.
    const emulators = way.includes('context') ? /reading '0'/ : /^$/;
    assert.deepEqual(pageErrors(console_).filter((line) => !emulators.test(line)), []);
    await page.close();
  });
}

test('each eye is the desktop program\'s picture at that eye\'s place, the head moved and turned',
  async () => {
    // The walker looks up 20 degrees: in the headset only the head looks.
    const { page, console_ } = await openProgram(`?ticks=${TICKS}#view=0,1.5,8,0,20`);
    const head = { x: 0, y: 1.6, z: 0, yaw: 0, pitch: 0 };
    await placeHead(page, head);
    await enterVr(page);
    const walker = await walkState(page);
    const at = { x: walker[0], y: walker[1], z: walker[2], yaw: walker[3] };
    assert.deepEqual(at, START);
    assert.equal(walker[4], 20);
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

// The controllers as iwer moves them: sticks by their xr-standard axes (y toward the person),
// the trigger by its value, the right controller's pose in the reference space.
const stick = (page, hand, x, y) => page.evaluate((hand, x, y) =>
  vorandelDevice.controllers[hand].updateAxes('thumbstick', x, y), hand, x, y);
const trigger = (page, value) => page.evaluate((value) =>
  vorandelDevice.controllers.right.updateButtonValue('trigger', value), value);
// The right controller at (x, y, z) in the room, pointing ahead and down by `down` degrees.
const pointRight = (page, { x, y, z }, down) => page.evaluate((x, y, z, down) => {
  const r = vorandelDevice.controllers.right;
  const half = -down * Math.PI / 360;
  r.position.set(x, y, z);
  r.quaternion.set(Math.sin(half), 0, 0, Math.cos(half));
}, x, y, z, down);

// The walker once it has stood still for a few frames.
async function settled(page) {
  let last = await walkState(page), still = 0;
  await waitFor(async () => {
    await sessionFrames(page, 1);
    const now = await walkState(page);
    // A walker held against a wall slides by rounding's width at most.
    still = now.every((v, i) => Math.abs(v - last[i]) < 1e-4) ? still + 1 : 0;
    last = now;
    return still >= 4;
  }, 30000, 'the walker to stand still');
  return last;
}

test('walk mode: the left stick walks at walk speed, the vignette darkens the edge while it ' +
  'moves, and a column ahead stops it', async () => {
  // The length of the hall toward the door, heading 180.
  const { page, console_ } = await openProgram('#view=0,1.5,8,180,0');
  await page.keyboard.press('g');
  await enterVr(page);
  const still = await eyePictures(page, 'still');
  assert.ok(await page.evaluate(() => Module._web_xrVignette()) < 0.01);
  await stick(page, 'left', 0, -1);
  // Timed between two places well inside the hall, by the page's clock.
  const when = async () => page.evaluate(() =>
    [performance.now(), new Float32Array(Module.HEAPU8.buffer, Module._web_walkState(), 3)[2]]);
  let first;
  await waitFor(async () => (first = await when())[1] > 9.5, 20000, 'the walk to start');
  let second;
  await waitFor(async () => (second = await when())[1] > 13, 20000, 'the walk to go on');
  const speed = (second[1] - first[1]) / ((second[0] - first[0]) / 1000);
  assert.ok(Math.abs(speed - WALK_SPEED) < 0.15 * WALK_SPEED, `walked at ${speed} units/s`);
  // The vignette at full strength while walking: the corners darker against the middle than
  // they were standing still.
  assert.ok(await page.evaluate(() => Module._web_xrVignette()) > 0.9);
  const moving = await eyePictures(page, 'moving');
  const edgeShare = (p) => {
    const mean = (x0, y0) => {
      let sum = 0;
      for (let y = y0; y < y0 + 32; ++y)
        for (let x = x0; x < x0 + 32; ++x)
          for (let c = 0; c < 3; ++c) sum += p.rgb[(y * p.width + x) * 3 + c];
      return sum / (32 * 32 * 3);
    };
    return (mean(0, 0) + mean(608, 0) + mean(0, 448) + mean(608, 448)) / 4 /
      Math.max(1, mean(304, 224));
  };
  assert.ok(edgeShare(moving[0]) < 0.7 * edgeShare(still[0]),
    `edge ${edgeShare(moving[0])} moving, ${edgeShare(still[0])} still`);
  await stick(page, 'left', 0, 0);
  await settled(page);
  assert.ok(await page.evaluate(() => Module._web_xrVignette()) < 0.01);
  await page.close();

  // Facing a column from a place in the address: the walk ends short of it and stays there.
  const column = await openProgram('#view=0,1.5,0,90,0');
  await column.page.keyboard.press('g');
  await enterVr(column.page);
  await stick(column.page, 'left', 0, -1);
  const stopped = await settled(column.page);
  assert.ok(stopped[0] < -0.5 && stopped[0] > -1.5, `stopped at x ${stopped[0]}`);
  // The address follows the walker, not the head, as outside the headset.
  await waitFor(async () => {
    const kept = await column.page.evaluate(() =>
      location.hash.replace(/^#view=/, '').split(',').map(Number));
    // Rounded as F1 rounds it: to millimetres and hundredths of a degree (and held against the
    // column, the walker slides by rounding's width).
    return kept.length === 5 &&
      kept.every((v, i) => Math.abs(v - stopped[i]) < (i < 3 ? 0.0005 : 0.005) + 1e-4);
  }, 10000, 'the walker\'s view in the address');
  [1.5, 0, 90, 0].forEach((v, i) => assert.ok(Math.abs(stopped[i + 1] - v) < 1e-4, stopped));
  assert.deepEqual(pageErrors([...console_, ...column.console_]), []);
  await column.page.close();
});

test('the head pushed into a column fades the view to black, and back out of it clears it',
  async () => {
    // Standing 1.15 in front of a column (where the walk above stops), heading 90.
    const { page, console_ } = await openProgram('#view=-1.15,1.5,0,90,0');
    await page.keyboard.press('g');
    await placeHead(page, { x: 0, y: 1.6, z: 0 });
    await enterVr(page);
    await sessionFrames(page, 2);
    assert.equal(await page.evaluate(() => Module._web_xrFade()), 0);
    // 0.6 ahead: inside the column.
    await placeHead(page, { x: 0, y: 1.6, z: -0.6 });
    await waitFor(() => page.evaluate(() => Module._web_xrFade() === 1), 20000, 'the black');
    const [black] = await eyePictures(page, 'in-column');
    const brightest = black.rgb.reduce((a, b) => Math.max(a, b), 0);
    assert.ok(brightest <= 8, `the view inside the column shows up to ${brightest}/255`);
    // 0.3 to the side of where it stood: out again.
    await placeHead(page, { x: 0, y: 1.6, z: 0.3 });
    await waitFor(() => page.evaluate(() => Module._web_xrFade() === 0), 20000, 'the view back');
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });

test('the right trigger teleports along a gallery and off its edge down to the hall; aimed ' +
  'through a column, nothing happens', async () => {
  const cases = [
    // On the left gallery, heading 0 (along it): forward 1.5 and down 45 degrees from the hand.
    { view: '-5.5,7,22.25,0,0', floor: 5.5 },
    // Heading 270, toward the hall: the ray passes the gallery's open edge and comes down on
    // the hall's floor.
    { view: '-5.5,7,22.25,270,0', floor: 0 },
    // Before the column: the ray meets the column before any floor.
    { view: '-1.15,1.5,0,90,0', floor: null },
  ];
  const hand = { x: 0.25, y: 1.5, z: -0.4 };
  for (const { view, floor } of cases) {
    const { page, console_ } = await openProgram('#view=' + view);
    await page.keyboard.press('g');
    await enterVr(page);
    const before = await settled(page);
    await pointRight(page, hand, 45);
    const cyan = (p) => {
      let n = 0;
      for (let i = 0; i < p.rgb.length; i += 3)
        if (p.rgb[i] < 140 && p.rgb[i + 1] > 180 && p.rgb[i + 2] > 200) ++n;
      return n;
    };
    // The head looks down where the ray comes down.
    await placeHead(page, { x: 0, y: 1.6, z: 0, pitch: -40 });
    const [unaimed] = await eyePictures(page, 'unaimed');
    await trigger(page, 1);
    await sessionFrames(page, 3);
    // Held, the trigger shows a ring where the walker would land; nowhere to land, none.
    const [aimed] = await eyePictures(page, 'aimed');
    if (floor === null) assert.equal(cyan(aimed), cyan(unaimed), `${view}: a ring shown`);
    else assert.ok(cyan(aimed) > cyan(unaimed) + 100, `${view}: no ring where it aims`);
    await trigger(page, 0);
    await sessionFrames(page, 3);
    const after = await settled(page);
    if (floor === null) {
      after.forEach((v, i) => assert.ok(Math.abs(v - before[i]) < 1e-4, 'a teleport into a ' +
        `column: ${after} from ${before}`));
    } else {
      // Where the ray from the hand meets the floor, turned by the walker's heading; the floor
      // is under the walker's feet, so the hand stands `hand.y` above the gallery's floor.
      const drop = hand.y + (before[1] - EYE_HEIGHT) - floor;
      const yaw = before[3] * Math.PI / 180;
      const ahead = -hand.z + drop; // 45 degrees: as far ahead as down
      const expected = [
        before[0] + hand.x * Math.cos(yaw) - ahead * Math.sin(yaw),
        floor + EYE_HEIGHT,
        before[2] - hand.x * Math.sin(yaw) - ahead * Math.cos(yaw),
      ];
      assert.ok(Math.hypot(after[0] - expected[0], after[2] - expected[2]) < 0.2,
        `${view}: teleported to ${after}, the ray meets the floor at ${expected}`);
      assert.ok(Math.abs(after[1] - expected[1]) < 0.01, `${view}: eye at ${after[1]}`);
      assert.equal(after[3], before[3]);
    }
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  }
});

test('a snap turn per flick of the right stick, re-armed at rest, and a ghost step of the left ' +
  'stick: each eye then the desktop picture at the walker\'s new heading and place', async () => {
  const { page, console_ } = await openProgram(`?ticks=${TICKS}&arg=--set&arg=vr.snap_angle=45`);
  const head = { x: 0.1, y: 1.6, z: 0.2, yaw: 10 };
  await placeHead(page, head);
  await enterVr(page);
  // The ticks are held: the pads are read when the test says.
  const flick = async (x) => {
    await stick(page, 'right', x, 0);
    await sessionFrames(page, 2);
    await page.evaluate(() => Module._web_pollPads());
  };
  const yaw = async () => (await walkState(page))[3];
  await flick(0.9);
  assert.equal(await yaw(), 315);
  // Held over: no second turn.
  await flick(1);
  assert.equal(await yaw(), 315);
  const at = { x: START.x, y: START.y, z: START.z, yaw: -45 };
  compareEyes(page, await eyePictures(page, 'snapped'), eyePlaces(at, head), 'snapped');
  // Inside the dead zone it re-arms; then a flick to the left, part of the way.
  await flick(0.05);
  await flick(-0.6);
  assert.equal(await yaw(), 0);
  await flick(0);
  // In ghost steps the left stick pushed steps at once, a quarter unit along the heading.
  await stick(page, 'left', 0, -1);
  await sessionFrames(page, 2);
  await page.evaluate(() => Module._web_pollPads());
  await stick(page, 'left', 0, 0);
  await sessionFrames(page, 2);
  await page.evaluate(() => Module._web_pollPads());
  const stepped = { ...START, z: START.z - 0.25, yaw: 0 };
  const walker = await walkState(page);
  assert.ok(Math.abs(walker[2] - stepped.z) < 1e-5 && Math.abs(walker[0]) < 1e-5, walker);
  compareEyes(page, await eyePictures(page, 'stepped'), eyePlaces(stepped, head), 'stepped');
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

test('seated, the eye is at the walker\'s height; standing, the floor is the walker\'s feet',
  async () => {
    for (const [height, space] of [['seated', 'local'], ['standing', 'local-floor']]) {
      const { page, console_ } = await openProgram(
        `?ticks=${TICKS}&arg=--set&arg=vr.height=${height}`);
      // The emulator's head where it starts.
      const first = { x: 0, y: 1.6, z: 0 };
      await enterVr(page);
      assert.equal(await page.evaluate(() => document.body.dataset.vr), space);
      // The head rises 0.2 and leans 0.2 to the left after the session started.
      const moved = { x: -0.2, y: 1.8, z: 0, yaw: 0 };
      await placeHead(page, moved);
      // A local space starts at the head's first place; a floor space at the floor.
      const inSpace = space === 'local'
        ? { ...moved, x: moved.x - first.x, y: moved.y - first.y, z: moved.z - first.z }
        : moved;
      compareEyes(page, await eyePictures(page, height), eyePlaces(START, inSpace,
        space === 'local-floor'), height);
      assert.deepEqual(pageErrors(console_), []);
      await page.close();
    }
  });

// The columns where two pictures differ, left and right.
function changedColumns(a, b) {
  let left = a.width, right = -1;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 3;
      if (Math.abs(a.rgb[i] - b.rgb[i]) + Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) +
        Math.abs(a.rgb[i + 2] - b.rgb[i + 2]) > 60) {
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
  return { left, right };
}

test('F1\'s help stands on a quad 1.5 m ahead of the head: each eye sees it, apart by the ' +
  'eyes\' disparity at that distance; the left controller\'s X and Y show the help and the ' +
  'settings', async () => {
  const { page, console_ } = await openProgram(`?ticks=${TICKS}`);
  await enterVr(page);
  const without = await eyePictures(page, 'no-help');
  await page.keyboard.press('F1');
  const help = await eyePictures(page, 'help');
  const [left, right] = [0, 1].map((eye) => changedColumns(without[eye], help[eye]));
  assert.ok(left.right > left.left && right.right > right.left, 'the help in both eyes');
  // 63 mm seen 1.5 m away, in pixels of a 480-pixel-high view whose vertical field is 45°.
  const disparity = IPD * (HEIGHT / 2 / Math.tan(Math.PI / 8)) / 1.5;
  const shift = left.left - right.left;
  assert.ok(Math.abs(shift - disparity) < 4, `shifted ${shift} pixels, ${disparity} expected`);
  // The left controller's X hides it again and shows it, as a pad's Back does; its Y opens the
  // settings as Start does. The ticks are held: the pads are read when the test says.
  const press = async (button) => {
    for (const value of [1, 0]) {
      await page.evaluate((button, value) =>
        vorandelDevice.controllers.left.updateButtonValue(button, value), button, value);
      await sessionFrames(page, 2);
      await page.evaluate(() => Module._web_pollPads());
    }
  };
  const said = () => page.evaluate(() => document.getElementById('announce').textContent);
  await press('x-button');
  await waitFor(async () => (await said()).startsWith('Help hidden'), 10000, 'the help hidden');
  await press('x-button');
  await waitFor(async () => (await said()).startsWith('Help shown'), 10000, 'the help shown');
  await press('y-button');
  await waitFor(async () => /settings/i.test(await said()), 10000, 'the settings said');
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

// As a headset's layer is: a framebuffer of its own (here multisampled, four samples, with depth
// and stencil) rather than the canvas. The test resolves it and reads it back.
function opaqueLayer() {
  const Emulated = window.XRWebGLLayer;
  window.XRWebGLLayer = class extends Emulated {
    get framebuffer() {
      const gl = this.context, { width, height } = gl.canvas;
      if (this.own && this.own.width === width && this.own.height === height)
        return this.own.framebuffer;
      const framebuffer = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
      for (const [format, attachment] of [[gl.RGBA8, gl.COLOR_ATTACHMENT0],
        [gl.DEPTH24_STENCIL8, gl.DEPTH_STENCIL_ATTACHMENT]]) {
        const buffer = gl.createRenderbuffer();
        gl.bindRenderbuffer(gl.RENDERBUFFER, buffer);
        gl.renderbufferStorageMultisample(gl.RENDERBUFFER, 4, format, width, height);
        gl.framebufferRenderbuffer(gl.FRAMEBUFFER, attachment, gl.RENDERBUFFER, buffer);
      }
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      this.own = { framebuffer, width, height };
      window.vorandelOpaque = this;
      return framebuffer;
    }
    get framebufferWidth() { return this.context.canvas.width; }
    get framebufferHeight() { return this.context.canvas.height; }
  };
}

// The opaque framebuffer resolved into a plain one and read back, as a PNG file.
async function opaquePicture(page, path) {
  await sessionFrames(page, 3);
  const url = await page.evaluate(() => {
    const layer = window.vorandelOpaque, gl = layer.context;
    const { width, height, framebuffer } = layer.own;
    const resolved = gl.createFramebuffer(), colour = gl.createRenderbuffer();
    gl.bindRenderbuffer(gl.RENDERBUFFER, colour);
    gl.renderbufferStorage(gl.RENDERBUFFER, gl.RGBA8, width, height);
    gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, resolved);
    gl.framebufferRenderbuffer(gl.DRAW_FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.RENDERBUFFER, colour);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, framebuffer);
    gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, gl.COLOR_BUFFER_BIT, gl.NEAREST);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, resolved);
    const pixels = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.deleteFramebuffer(resolved);
    gl.deleteRenderbuffer(colour);
    const picture = document.createElement('canvas');
    picture.width = width, picture.height = height;
    const context = picture.getContext('2d'), image = context.createImageData(width, height);
    for (let y = 0; y < height; ++y)
      image.data.set(pixels.subarray((height - 1 - y) * width * 4, (height - y) * width * 4),
        y * width * 4);
    context.putImageData(image, 0, 0);
    return picture.toDataURL('image/png');
  });
  writeFileSync(path, Buffer.from(url.replace(/^data:image\/png;base64,/, ''), 'base64'));
}

test('with a headset\'s own multisampled framebuffer, each eye is still the desktop picture',
  async () => {
    const console_ = [];
    const page = await openPage(web.chromium.browser, `${web.server.url}?ticks=${TICKS}`,
      console_, async (p) => p.evaluateOnNewDocument(IWER + '\n;(' + installHeadset + ')();(' +
        opaqueLayer + ')();'));
    await programStarted(page);
    const head = { x: 0.2, y: 1.65, z: 0.1, yaw: -15, pitch: 5 };
    await placeHead(page, head);
    await enterVr(page);
    const path = join(web.pictures, 'opaque.png');
    await opaquePicture(page, path);
    const pictures = [0, 1].map((eye) => {
      const out = join(web.pictures, `opaque-${eye}.ppm`);
      execFileSync('convert', [path, '-crop', `640x480+${eye * 640}+0`, '+repage', out]);
      return readPicture(out);
    });
    compareEyes(page, pictures, eyePlaces(START, head), 'opaque');
    // Nothing of the walk reached the canvas itself, which the emulator clears each frame.
    await captionAway(page);
    const canvasPath = join(web.pictures, 'opaque-canvas.png');
    await page.screenshot({ path: canvasPath });
    const canvas = readPicture(canvasPath);
    assert.ok(canvas.rgb.reduce((a, b) => Math.max(a, b), 0) < 16, 'the canvas stays black');
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  });

test('the sound is heard from the head, not from the walker\'s eye', async () => {
  const { page, console_ } = await openProgram('');
  // The click on Enter VR is the gesture the sound waits for.
  await enterVr(page);
  const head = { x: 0.5, y: 1.7, z: -0.2 };
  await placeHead(page, head);
  // Emscripten's OpenAL keeps the listener's place as the program last set it.
  const expected = [START.x + head.x, START.y - EYE_HEIGHT + head.y, START.z + head.z];
  await waitFor(() => page.evaluate((expected) => {
    const ctx = window.AL && AL.currentCtx;
    return Boolean(ctx) && ctx.listener.position.every((v, i) => Math.abs(v - expected[i]) < 1e-3);
  }, expected), 20000, `the listener at ${expected}`);
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

test('vr.turn = smooth turns with the right stick under the vignette; motion.reduced makes it ' +
  'snap, vr.vignette = off leaves the edge alone', async () => {
  const cases = [
    { set: ['vr.turn=smooth'], smooth: true, vignette: true },
    { set: ['vr.turn=smooth', 'vr.vignette=off'], smooth: true, vignette: false },
    { set: ['vr.turn=smooth', 'motion.reduced=true'], smooth: false, vignette: false },
  ];
  for (const { set, smooth, vignette } of cases) {
    const args = set.map((s) => `arg=--set&arg=${s}`).join('&');
    const { page, console_ } = await openProgram(`?${args}`);
    await enterVr(page);
    await stick(page, 'right', 1, 0);
    // Turned well past one snap's worth, or snapped once and held there.
    let most = 0;
    await waitFor(async () => {
      const yaw = (await walkState(page))[3];
      most = Math.max(most, await page.evaluate(() => Module._web_xrVignette()));
      return smooth ? yaw < 300 && yaw > 180 : yaw === 330;
    }, 20000, `the turn with ${set}`);
    await sessionFrames(page, 5);
    most = Math.max(most, await page.evaluate(() => Module._web_xrVignette()));
    if (!smooth) assert.equal((await walkState(page))[3], 330, 'one snap, held');
    if (vignette) assert.ok(most > 0.5, `vignette ${most} while turning`);
    else assert.equal(most, 0, `no vignette with ${set}`);
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  }
});

test('in the headset the mouse does not look: a locked pointer\'s move leaves the walker\'s ' +
  'heading and pitch, which it turns once the session ends', async () => {
  const { page, console_ } = await openProgram('');
  await enterVr(page);
  const before = await walkState(page);
  const moveLocked = async () => {
    await page.mouse.move(WIDTH / 4, HEIGHT / 2);
    await page.mouse.click(WIDTH / 4, HEIGHT / 2);
    await waitFor(() => page.evaluate(() => document.pointerLockElement === Module.canvas),
      10000, 'pointer lock');
    await page.mouse.move(WIDTH / 4 + 60, HEIGHT / 2 + 40);
  };
  await moveLocked();
  await sessionFrames(page, 3);
  const after = await walkState(page);
  assert.deepEqual(after.slice(3), before.slice(3), 'the heading and pitch in the headset');
  // The same move outside the headset turns it, as the mouse always has.
  await page.keyboard.press('Escape');
  await waitFor(async () => !(await sessionOn(page)), 20000, 'the session to end');
  await page.evaluate(() => document.exitPointerLock());
  await moveLocked();
  await waitFor(async () => (await walkState(page))[3] !== before[3], 10000, 'a mouse turn');
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

test('the flames face the head: a torch a metre ahead, the head turned 20 degrees, is the ' +
  'desktop picture at each eye\'s heading', async () => {
  // A metre before the right-hand torch's flame, heading 270 (toward +x), at the walker's eye.
  const walker = { x: 6.8, y: 1.5, z: -11.1, yaw: 270 };
  const { page, console_ } =
    await openProgram(`?ticks=${TICKS}#view=${walker.x},${walker.y},${walker.z},${walker.yaw},0`);
  const head = { x: 0, y: 1.9, z: 0, yaw: 20, pitch: 0 };
  await placeHead(page, head);
  await enterVr(page);
  compareEyes(page, await eyePictures(page, 'flame'), eyePlaces(walker, head), 'flame');
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

test('the frame rate counts the session\'s frames, not its eyes', async () => {
  const { page, console_ } = await openProgram('');
  await enterVr(page);
  // The session's frames over two seconds, counted by the page, against the program's figure.
  const counted = await page.evaluate(() => new Promise((resolve) => {
    const session = vorandelDevice.activeSession;
    let frames = 0;
    const start = performance.now();
    const count = () => {
      ++frames;
      if (performance.now() - start < 2000) session.requestAnimationFrame(count);
      else resolve(frames / ((performance.now() - start) / 1000));
    };
    session.requestAnimationFrame(count);
  }));
  const shown = await page.evaluate(() => Module._web_frameRate());
  assert.ok(shown > 0.75 * counted && shown < 1.25 * counted,
    `${shown} frames a second shown, ${counted} counted`);
  assert.deepEqual(pageErrors(console_), []);
  await page.close();
});

test('vr.render_scale is the layer\'s framebuffer scale, and the layer is multisampled as the ' +
  'window asks', async () => {
  for (const [set, scale] of [['', 1], ['?arg=--set&arg=vr.render_scale=0.65', 0.65]]) {
    const console_ = [];
    const page = await openPage(web.chromium.browser, web.server.url + set, console_,
      async (p) => p.evaluateOnNewDocument(IWER + '\n;(' + installHeadset + ')();(' +
        function() {
          const Emulated = window.XRWebGLLayer;
          window.XRWebGLLayer = class extends Emulated {
            constructor(session, context, options) {
              super(session, context, options);
              window.vorandelLayerOptions = options;
            }
          };
        } + ')();'));
    await programStarted(page);
    await enterVr(page);
    const options = await page.evaluate(() => window.vorandelLayerOptions);
    assert.ok(Math.abs(options.framebufferScaleFactor - scale) < 1e-9, JSON.stringify(options));
    assert.equal(options.antialias, true);
    assert.deepEqual(pageErrors(console_), []);
    await page.close();
  }
});
