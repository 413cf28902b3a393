// Debian's Chromium, headless, driving the browser build served from 127.0.0.1.
import { before, after } from 'node:test';
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import net from 'node:net';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const require = createRequire(join(ROOT, 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// Software WebGL through SwiftShader, no GPU; nothing fetched from the network.
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--force-color-profile=srgb',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
];

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function waitFor(condition, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Serves dir on 127.0.0.1 at a free port; returns { url, stop }.
export async function serve(dir, port) {
  port = port || await freePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)],
    { cwd: dir, stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  await waitFor(async () => {
    try { return (await fetch(url)).ok; } catch { return false; }
  }, 30000, 'the page server');
  return { url, stop: () => server.kill() };
}

// args: flags of a test's own, beside the usual ones.
export async function launch(width = 640, height = 480, args = []) {
  const profile = mkdtempSync(join(tmpdir(), 'vorandel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: true, userDataDir: profile,
    args: [...CHROMIUM_FLAGS, `--window-size=${width},${height}`, ...args],
    defaultViewport: { width, height, deviceScaleFactor: 1 },
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A test file's page server (of the tests' pages, build-web/test/) and browser, shared by its
// cases: started before the first, stopped after the last. With `pictures`, a prefix, a folder
// for the pictures too: the one VORANDEL_WEB_PICTURES names, which is kept, or else a fresh one
// removed at the end (always that, when `keep` is false).
export function shareBrowser({ width = 640, height = 480, pictures = null, keep = true } = {}) {
  const shared = {};
  const kept = keep ? process.env.VORANDEL_WEB_PICTURES : '';
  before(async () => {
    shared.server = await serve(join(ROOT, 'build-web', 'test'));
    shared.chromium = await launch(width, height);
    if (pictures) shared.pictures = kept || mkdtempSync(join(tmpdir(), pictures));
  });
  after(async () => {
    if (shared.chromium) await shared.chromium.close();
    if (shared.server) shared.server.stop();
    if (!kept && shared.pictures) rmSync(shared.pictures, { recursive: true, force: true });
  });
  return shared;
}

// Opens the page, its console lines and errors going to console_; prepare(page), when given,
// runs before it loads (a viewport, scripts of the test's own).
export async function openPage(browser, url, console_ = [], prepare = null) {
  const page = await browser.newPage();
  page.on('console', (m) => console_.push(m.text()));
  page.on('pageerror', (e) => console_.push('pageerror: ' + e.message));
  if (prepare) await prepare(page);
  await page.goto(url);
  return page;
}

// The errors among a page's console lines.
export const pageErrors = (console_) => console_.filter((line) => line.startsWith('pageerror'));

// Waits until the program runs; with orEnded, until it runs or has ended (a refused start ends
// it before it runs).
export async function programStarted(page,
  { orEnded = false, what = 'the program to start' } = {}) {
  await waitFor(() => page.evaluate((ended) => window.Module && Module.calledRun === true ||
    ended && document.body.dataset.ended !== undefined, orEnded), 60000, what);
}

export async function waitForFrames(page, count = 3, timeoutMs = 60000) {
  await page.evaluate(() => {
    window.vorandelFrames = 0;
    const count = () => { window.vorandelFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  await waitFor(() => page.evaluate((n) => window.vorandelFrames >= n, count), timeoutMs,
    'frames');
}

// The caption fades by itself five seconds after the start; a picture of the walk puts it out of
// the way at once, as faded as it would become.
export async function captionAway(page) {
  await page.evaluate(() => {
    const caption = document.getElementById('caption');
    caption.style.transition = 'none';
    caption.classList.add('faded');
  });
}

export { waitFor };
