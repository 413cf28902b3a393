// Debian's Chromium, headless, driving the browser build served from 127.0.0.1.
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

// Opens the page and waits until the program has drawn frames.
export async function openPage(browser, url, console_ = []) {
  const page = await browser.newPage();
  page.on('console', (m) => console_.push(m.text()));
  page.on('pageerror', (e) => console_.push('pageerror: ' + e.message));
  await page.goto(url);
  return page;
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
