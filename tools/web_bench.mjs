// Times frames of the browser build in headless Chromium at 640 x 480 (see tools/web-bench), and
// on a phone-sized page at three device pixels to one with display.render_scale at auto (at most
// two, fewer while frames are slow) against every device pixel (1, as before auto); and a
// headset's frames, two eyes of 640 x 480, under the emulator the tests use (iwer, installed by
// this script, never by the page).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, openPage, waitFor, ROOT } from '../tests/web/browser.mjs';

const FRAMES = Number(process.env.WEB_BENCH_FRAMES || 200);
const IWER = readFileSync(join(ROOT, 'web', 'node_modules', 'iwer', 'build', 'iwer.min.js'),
  'utf8');
const server = await serve(join(ROOT, 'build-web'));
const chromium = await launch(640, 480);
// From the navigation to the program's third frame (web/glut_window.cpp marks them), the first
// time and then with the files in the browser's cache.
async function thirdFrameMs() {
  const page = await openPage(chromium.browser, server.url);
  await waitFor(() => page.evaluate(() =>
    performance.getEntriesByName('vorandel-frame-3').length > 0), 120000, 'the third frame');
  const ms = await page.evaluate(() =>
    performance.getEntriesByName('vorandel-frame-3')[0].startTime);
  await page.close();
  return ms;
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };
const EVERY_PIXEL = 'arg=--set&arg=display.render_scale=1';
const SETTLE_MS = 5000, COUNT_MS = 5000;

// The phone's frames timed back to back at the start (the ratio auto starts at), and the frames
// a second it keeps once auto has had time to settle, with the drawing buffer's width then.
async function phone(query) {
  const timed = [];
  const bench = await openPage(chromium.browser, `${server.url}?bench=${FRAMES}&${query}`, timed,
    (p) => p.setViewport(PHONE));
  await waitFor(() => timed.some((line) => line.startsWith('web_frame_ms')), 300000,
    'the phone frames to be timed');
  await bench.close();
  const page = await openPage(chromium.browser, `${server.url}?${query}`, [],
    (p) => p.setViewport(PHONE));
  await waitFor(() => page.evaluate(() =>
    performance.getEntriesByName('vorandel-frame-3').length > 0), 120000, 'the third frame');
  await new Promise((r) => setTimeout(r, SETTLE_MS));
  const counted = await page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      frames++;
      if (performance.now() - start < ms) requestAnimationFrame(count);
      else resolve({ fps: frames * 1000 / (performance.now() - start),
        width: document.querySelector('#canvas').width });
    };
    requestAnimationFrame(count);
  }), COUNT_MS);
  await page.close();
  const ms = timed.find((line) => line.startsWith('web_frame_ms')).split(' ')[1];
  return { ms, ...counted };
}

// A session's frames, each the program's tick and two eyes, read back to finish as the page's
// own frames are: the mean over FRAMES after the first. A browser of its own, its window the two
// eyes' size.
async function headsetFrameMs() {
  const headset = await launch(1280, 480);
  const page = await openPage(headset.browser, server.url, [], async (p) => {
    await p.evaluateOnNewDocument(IWER + ';(' + function() {
      const device = new IWER.XRDevice(IWER.metaQuest3,
        { stereoEnabled: true, fovy: Math.PI / 4, visibilityMask: null });
      device.installRuntime({ forceInstall: true });
    } + ')();');
  });
  await page.waitForSelector('#enter-vr', { visible: true, timeout: 120000 });
  await page.click('#enter-vr');
  await waitFor(() => page.evaluate(() => document.body.dataset.vr !== undefined), 120000,
    'the session');
  const ms = await page.evaluate((frames) => new Promise((resolve) => {
    const gl = Module.canvas.getContext('webgl2');
    const pixel = new Uint8Array(4);
    // The program's own export: the script's first call of Module._web_xrFrame would put it
    // back in place of the wrapper.
    const own = Module.asm.web_xrFrame;
    const times = [];
    Module._web_xrFrame = (...args) => {
      const start = performance.now();
      own(...args);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - start);
      if (times.length <= frames) return;
      Module._web_xrFrame = own;
      resolve(times.slice(1).reduce((a, b) => a + b) / frames);
    };
  }), FRAMES);
  await headset.close();
  return ms;
}

try {
  const uncached = await thirdFrameMs();
  const cached = await thirdFrameMs();
  const console_ = [];
  const bench = await openPage(chromium.browser, `${server.url}?bench=${FRAMES}`, console_);
  await waitFor(() => console_.some((line) => line.startsWith('web_frame_ms')), 300000,
    'the frames to be timed');
  await bench.close();
  console.log(console_.join('\n'));
  console.log(`web_xr_frame_ms ${(await headsetFrameMs()).toFixed(3)}`);
  console.log(`web_first_frame_ms ${cached.toFixed(0)} (uncached ${uncached.toFixed(0)})`);
  for (const [name, query] of [['auto', ''], ['every_pixel', EVERY_PIXEL]]) {
    const p = await phone(query);
    console.log(`web_phone_${name} frame_ms ${p.ms} fps_settled ${p.fps.toFixed(1)} ` +
      `buffer_width ${p.width}`);
  }
} finally {
  await chromium.close();
  server.stop();
}
