// Times frames of the browser build in headless Chromium at 640 x 480 (see tools/web-bench), and
// a headset's frames, two eyes of 640 x 480, under the emulator the tests use (iwer, installed
// by this script, never by the page).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, openPage, waitFor, ROOT } from '../tests/web/browser.mjs';

const IWER = readFileSync(join(ROOT, 'web', 'node_modules', 'iwer', 'build', 'iwer.min.js'),
  'utf8');

const FRAMES = Number(process.env.WEB_BENCH_FRAMES || 200);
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
} finally {
  await chromium.close();
  server.stop();
}
