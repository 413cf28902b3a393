// The page's sound through Web Audio, in Debian's Chromium, headless, with the browser's rule
// that sound waits for a gesture: nothing plays before the first click, the click starts it,
// walking starts footsteps over the torches' loops, and a hidden tab pauses it. A hook on Web Audio sees every context
// made and every buffer source started.
//
// Needs build-web/test/, the tests' pages (tools/web --build-only).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { serve, launch, programStarted, waitForFrames, waitFor, ROOT } from './browser.mjs';

const WIDTH = 640, HEIGHT = 480;
// The clips' lengths in seconds: a torch's loop, and a footstep's (0.15 to 0.17).
const TORCH_LOOP = 2.0;
const STEP_SHORTEST = 0.1, STEP_LONGEST = 0.2;

let server, chromium;

before(async () => {
  server = await serve(join(ROOT, 'build-web', 'test'));
  chromium = await launch(WIDTH, HEIGHT, ['--autoplay-policy=user-gesture-required']);
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
});

// Before the page's own script: every AudioContext made and every source started, noted.
function hookWebAudio() {
  const heard = { contexts: [], starts: [] };
  window.vorandelHeard = heard;
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      heard.contexts.push(this);
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    heard.starts.push({ seconds: this.buffer ? this.buffer.duration : 0, loop: this.loop });
    return start.apply(this, args);
  };
}

async function openProgram() {
  const console_ = [];
  const page = await chromium.browser.newPage();
  page.on('pageerror', (e) => console_.push('pageerror: ' + e.message));
  await page.evaluateOnNewDocument(hookWebAudio);
  await page.goto(server.url);
  await programStarted(page);
  await waitForFrames(page, 3);
  return { page, console_ };
}

const heard = (page) => page.evaluate(() => ({
  states: window.vorandelHeard.contexts.map((c) => c.state),
  starts: window.vorandelHeard.starts,
}));

test('no sound plays before the first click, and the click starts it', async () => {
  const { page, console_ } = await openProgram();
  await waitForFrames(page, 30);
  const before = await heard(page);
  assert.ok(before.states.every((s) => s !== 'running'), `before the click: ${before.states}`);
  assert.equal(before.starts.length, 0, 'nothing started before the click');
  await page.mouse.click(WIDTH / 2, HEIGHT / 2);
  await waitFor(async () => (await heard(page)).states.includes('running'), 20000,
    'a running context after the click');
  assert.deepEqual(console_, []);
  await page.close();
});

test('after a click, walking starts footsteps over the torches', async () => {
  const { page, console_ } = await openProgram();
  await page.mouse.click(WIDTH / 2, HEIGHT / 2);
  await page.keyboard.press('g');
  await page.keyboard.down('ArrowUp');
  const started = (h, wanted) => h.starts.some(wanted);
  const torch = (s) => Math.abs(s.seconds - TORCH_LOOP) < 0.01;
  const step = (s) => !s.loop && s.seconds > STEP_SHORTEST && s.seconds < STEP_LONGEST;
  await waitFor(async () => {
    const h = await heard(page);
    return started(h, torch) && started(h, step);
  }, 20000, 'a torch and a footstep');
  await page.keyboard.up('ArrowUp');

  // Put away behind another tab the sound pauses, and it goes on when the tab comes back.
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  await waitFor(async () => (await heard(page)).states.includes('suspended'), 20000,
    'the sound paused while hidden');
  await page.bringToFront();
  await waitFor(async () => (await heard(page)).states.includes('running'), 20000,
    'the sound going on when shown');
  await other.close();
  assert.deepEqual(console_, []);
  await page.close();
});
