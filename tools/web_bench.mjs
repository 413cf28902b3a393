// Times frames of the browser build in headless Chromium at 640 x 480 (see tools/web-bench).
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

try {
  const uncached = await thirdFrameMs();
  const cached = await thirdFrameMs();
  const console_ = [];
  await openPage(chromium.browser, `${server.url}?bench=${FRAMES}`, console_);
  await waitFor(() => console_.some((line) => line.startsWith('web_frame_ms')), 300000,
    'the frames to be timed');
  console.log(console_.join('\n'));
  console.log(`web_first_frame_ms ${cached.toFixed(0)} (uncached ${uncached.toFixed(0)})`);
} finally {
  await chromium.close();
  server.stop();
}
