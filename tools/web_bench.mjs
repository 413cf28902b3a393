// Times frames of the browser build in headless Chromium at 640 x 480 (see tools/web-bench), and
// on a phone-sized page at three device pixels to one with display.render_scale at auto (at most
// two, fewer while frames are slow) against every device pixel (1, as before auto).
import { join } from 'node:path';
import { serve, launch, openPage, waitFor, ROOT } from '../tests/web/browser.mjs';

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

try {
  const uncached = await thirdFrameMs();
  const cached = await thirdFrameMs();
  const console_ = [];
  await openPage(chromium.browser, `${server.url}?bench=${FRAMES}`, console_);
  await waitFor(() => console_.some((line) => line.startsWith('web_frame_ms')), 300000,
    'the frames to be timed');
  console.log(console_.join('\n'));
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
