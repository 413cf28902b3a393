// Times frames of the browser build in headless Chromium at 640 x 480 (see tools/web-bench).
import { join } from 'node:path';
import { serve, launch, openPage, waitFor, ROOT } from '../tests/web/browser.mjs';

const FRAMES = Number(process.env.WEB_BENCH_FRAMES || 200);
const server = await serve(join(ROOT, 'build-web'));
const chromium = await launch(640, 480);
try {
  const console_ = [];
  await openPage(chromium.browser, `${server.url}?bench=${FRAMES}`, console_);
  await waitFor(() => console_.some((line) => line.startsWith('web_frame_ms')), 300000,
    'the frames to be timed');
  console.log(console_.join('\n'));
} finally {
  await chromium.close();
  server.stop();
}
