// A view to share, and a phone held upright, in Debian's Chromium, headless: a view in the address
// (#view=) draws the desktop program's picture at the same view and F12's picture carries it for
// the desktop's --view, the address follows the walk without adding history and a reload starts
// where it was left, a bad view shows the refusal with a link that drops it; a page 390 x 844
// shows across what a 4:3 window shows, and the caption wraps clear of the touch buttons; a
// place's name in the address starts at the place, and a name that is no place is refused.
//
// Needs build-web/test/ (tools/web --build-only), build/web-reference and an X display for the
// desktop pictures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  shareBrowser, openPage, programStarted, pageErrors, waitForFrames, waitFor, ROOT,
} from './browser.mjs';
import { readPicture, difference, assertSimilar, desktopPicture, pagePicture } from './picture.mjs';

const WIDTH = 640, HEIGHT = 480;
const PHONE = { width: 390, height: 844 };
const TICKS = 3;
const UPRIGHT_MEAN_BOUND = 10;
// Between the replacements of the address, at least a quarter of a second (web/view_address.cpp),
// less what a timer's grain takes off.
const LEAST_MS_BETWEEN = 240;

const web = shareBrowser({ width: WIDTH, height: HEIGHT, pictures: 'vorandel-view-' });

// The page at an address of the server's, in a viewport of its own; once the program runs (or
// has ended), with its console.
async function openProgram(address, { viewport = { width: WIDTH, height: HEIGHT },
  touch = false } = {}) {
  const console_ = [];
  const page = await openPage(web.chromium.browser, web.server.url + address, console_,
    async (p) => {
      await p.setViewport({ ...viewport, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch });
      // Every replacement of the address, timed.
      await p.evaluateOnNewDocument(() => {
        window.vorandelReplaced = [];
        const replace = history.replaceState.bind(history);
        history.replaceState = (state, title, url) => {
          window.vorandelReplaced.push({ at: performance.now(), url: String(url) });
          replace(state, title, url);
        };
      });
    });
  await programStarted(page, { orEnded: true });
  return { page, console_ };
}

async function walkState(page) {
  return page.evaluate(() => {
    const f = new Float32Array(Module.HEAPU8.buffer, Module._web_walkState(), 5);
    return [...f];
  });
}

const viewInAddress = (page) =>
  page.evaluate(() => location.hash.replace(/^#view=/, '').split(',').map(Number));

// The text chunks of a PNG file: keyword and text of each tEXt.
function pngTexts(bytes) {
  const texts = {};
  for (let at = 8; at + 12 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString('latin1', at + 4, at + 8) === 'tEXt') {
      const data = bytes.subarray(at + 8, at + 8 + length);
      const zero = data.indexOf(0);
      texts[data.toString('latin1', 0, zero)] = data.toString('latin1', zero + 1);
    }
    at += 12 + length;
  }
  return texts;
}

test('a view in the address draws the desktop picture at the same --view; F12 saves it',
  async () => {
    // Up on the left gallery, turned toward the cross and looking down a little.
    const VIEW = '-5.5,7,22.25,-35.5,-12';
    const desktop = desktopPicture(join(web.pictures, 'view-desktop.ppm'), TICKS,
      [`view=${VIEW}`]);
    const downloads = mkdtempSync(join(tmpdir(), 'vorandel-view-downloads-'));
    try {
      const { page, console_ } = await openProgram(`?ticks=${TICKS}#view=${VIEW}`);
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior',
        { behavior: 'allow', downloadPath: downloads });
      await waitForFrames(page, 2);
      assert.deepEqual(await walkState(page), [-5.5, 7, 22.25, 324.5, -12]);
      const browser = await pagePicture(page, join(web.pictures, 'view-browser.png'));
      // The start is no move: the address keeps the view it was given.
      assert.equal(await page.evaluate(() => location.hash), '#view=' + VIEW);
      await page.keyboard.press('F12');
      await waitFor(() => readdirSync(downloads).some((name) => name.endsWith('.png')), 20000,
        'the download');
      await page.close();
      assertSimilar(desktop, browser, `view ${VIEW}`);

      // The picture carries the view as the program wrote it (the yaw brought into [0, 360)).
      const file = join(downloads, readdirSync(downloads).find((name) => name.endsWith('.png')));
      assert.deepEqual(pngTexts(readFileSync(file)),
        { 'Super Vorandel view': '-5.5,7,22.25,324.5,-12' });
      // libpng reads it (checksums and all) with --view's checks; --version then ends the run.
      const run = execFileSync(join(ROOT, 'build', 'super-vorandel'), ['--view', file,
        '--version'], { env: { PATH: process.env.PATH }, encoding: 'utf8' });
      assert.match(run, /^super-vorandel /);
      assert.deepEqual(pageErrors(console_), []);
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
  });

test('the address follows the walk a few times a second, and a reload starts where it was left',
  async () => {
    const { page, console_ } = await openProgram(`?ticks=${TICKS}`);
    await waitForFrames(page, 2);
    // Not moved yet: the address is as it was opened.
    assert.equal(await page.evaluate(() => location.hash), '');
    const entries = await page.evaluate(() => history.length);
    const keys = ['ArrowUp', 'ArrowLeft', 'ArrowUp', 'a', 'ArrowUp', 'w', 'ArrowLeft', 'ArrowUp'];
    for (let round = 0; round < 3; ++round)
      for (const key of keys) await page.keyboard.press(key);
    const moved = await walkState(page);
    // Rounded as F1 shows it: the place to millimetres, the angles to hundredths of a degree.
    const rounded = moved.map((v, i) => Number(v.toFixed(i < 3 ? 3 : 2)));
    await waitFor(async () => {
      const kept = await viewInAddress(page);
      return kept.length === 5 && kept.every((v, i) => v === rounded[i]);
    }, 10000, 'the view in the address');
    // No more digits than that: 0.052624244 is 0.053 there.
    const text = await page.evaluate(() => location.hash.replace(/^#view=/, ''));
    text.split(',').forEach((part, i) =>
      assert.ok((part.split('.')[1] || '').length <= (i < 3 ? 3 : 2), text));
    const replaced = await page.evaluate(() => window.vorandelReplaced);
    assert.ok(replaced.length >= 1 && replaced.every((r) => r.url.includes('#view=')), replaced);
    for (let i = 1; i < replaced.length; ++i)
      assert.ok(replaced[i].at - replaced[i - 1].at >= LEAST_MS_BETWEEN,
        `replaced ${replaced[i].at - replaced[i - 1].at} ms after the one before`);
    assert.equal(await page.evaluate(() => history.length), entries);
    assert.match(page.url(), /\?ticks=3#view=/);

    await page.reload();
    await programStarted(page, { what: 'the program to start again' });
    await waitForFrames(page, 2);
    assert.deepEqual(await walkState(page), rounded.map(Math.fround));
    await page.close();
    assert.deepEqual(pageErrors(console_), []);
  });

test('a bad view in the address shows the refusal and a link that starts without it',
  async () => {
    const { page, console_ } = await openProgram('?ticks=3&arg=--walk#view=0,1.5,90,0,0');
    await waitFor(() => page.evaluate(() => document.body.dataset.ended === '2'), 60000,
      'the refusal');
    const said = await page.evaluate(() => document.getElementById('ended').innerText);
    assert.match(said, /option --view: '0,1\.5,90,0,0' is outside the building/);
    const href = await page.$eval('#ended a', (a) => a.href);
    assert.equal(new URL(href).hash, '');
    assert.deepEqual(new URL(href).searchParams.getAll('arg'), ['--walk']);
    // The refused page ran its program too: wait for the new one, then for its frames.
    await Promise.all([page.waitForNavigation(), page.click('#ended a')]);
    await waitFor(() => page.evaluate(() => performance.getEntriesByName('vorandel-frame-3')
      .length > 0), 60000, 'the walk without it');
    assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined);
    await page.close();
    assert.deepEqual(pageErrors(console_), []);
  });

test('a place by its name in the address starts there; a name that is no place is refused',
  async () => {
    const { page, console_ } = await openProgram('?ticks=3#view=Bridge');
    await waitForFrames(page, 2);
    assert.deepEqual((await walkState(page)).slice(0, 5), [0, 7, 26.5, 0, -12]);
    await page.close();
    const refused = await openProgram('?ticks=3#view=daiz');
    await waitFor(() => refused.page.evaluate(() => document.body.dataset.ended === '2'), 60000,
      'the refusal');
    const said = await refused.page.evaluate(() => document.getElementById('ended').innerText);
    assert.match(said,
      /option --view: 'daiz' is neither a place \(entrance, dais, .*\) nor five numbers/);
    await refused.page.close();
    assert.deepEqual(pageErrors(console_), []);
    assert.deepEqual(pageErrors(refused.console_), []);
  });

// The first two places of the tour, as the address holds them: the entrance, then the dais.
const ENTRANCE = [0, 1.5, 38.5, 0, 0], DAIS = [0, 1.5, 6.5, 0, 12];

test('the address follows the guided tour; with reduced motion it holds only the places',
  async () => {
    const { page, console_ } = await openProgram('');
    await waitForFrames(page, 2);
    await page.evaluate(() => Module._web_startTour());
    // Gliding from the start (z 8) to the entrance: the address goes there by points between.
    await waitFor(async () => {
      const kept = await viewInAddress(page);
      return kept.length === 5 && kept[2] > 9 && kept[2] < 37;
    }, 10000, 'a point between the start and the entrance in the address');
    await page.close();

    const reduced = await openProgram('?arg=--set&arg=motion.reduced=true');
    await waitForFrames(reduced.page, 2);
    await reduced.page.evaluate(() => Module._web_startTour());
    const seen = [];
    await waitFor(async () => {
      // An address with no view yet reads as one number.
      const view = await viewInAddress(reduced.page);
      const kept = view.join();
      if (view.length === 5 && kept !== seen[seen.length - 1]) seen.push(kept);
      return seen.includes(DAIS.join());
    }, 15000, 'the dais in the address');
    assert.deepEqual(seen, [ENTRANCE.join(), DAIS.join()], 'nothing between the places');
    await reduced.page.close();
    assert.deepEqual(pageErrors(console_), []);
    assert.deepEqual(pageErrors(reduced.console_), []);
  });

// What a 4:3 window shows across, a phone held upright shows across too: its band across the
// middle is the desktop's 640 x 480 start picture at 390 / 640 of its size. A phone whose vertical
// angle stayed at 45 degrees would show that picture's middle 1.76 times larger instead; its
// difference is the measure the right one must stay well under. The touch controls lie outside
// the band (the buttons at the top right, the stick at the bottom left).
test('an upright phone shows across what a 4:3 window shows, its caption clear of the buttons',
  async () => {
    const desktopPath = join(web.pictures, 'phone-desktop.ppm');
    desktopPicture(desktopPath, TICKS);
    const { page, console_ } = await openProgram(`?ticks=${TICKS}`, { viewport: PHONE,
      touch: true });
    await waitForFrames(page, 2);
    const boxes = await page.evaluate(() => {
      const box = (element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      };
      return {
        caption: box(document.getElementById('caption')),
        software: Boolean(document.getElementById('software')),
        buttons: [...document.querySelectorAll('#touch-buttons button')].map(box),
      };
    });
    const phonePath = join(web.pictures, 'phone-browser.png');
    await pagePicture(page, phonePath);
    await page.close();

    // SwiftShader draws in software: the longest caption, with its line that the walk may be
    // slow.
    assert.ok(boxes.software, 'the caption says the walk may be slow');
    assert.equal(boxes.buttons.length, 6); // walk, help, place, tour, menu, full screen
    assert.ok(boxes.caption.right > boxes.caption.left && boxes.caption.bottom > 0);
    for (const b of boxes.buttons) {
      const apart = b.left >= boxes.caption.right || b.right <= boxes.caption.left ||
        b.top >= boxes.caption.bottom || b.bottom <= boxes.caption.top;
      assert.ok(apart, `caption ${JSON.stringify(boxes.caption)} overlaps ${JSON.stringify(b)}`);
    }

    const band = Math.round(HEIGHT * PHONE.width / WIDTH / 2) * 2; // 292 rows
    const top = (PHONE.height - band) / 2;
    const crop = (from, geometry, to) => {
      execFileSync('convert', [from, ...geometry, to]);
      return readPicture(to);
    };
    const phoneBand = crop(phonePath, ['-crop', `${PHONE.width}x${band}+0+${top}`, '+repage'],
      join(web.pictures, 'phone-band.ppm'));
    const shrunk = crop(desktopPath, ['-resize', `${PHONE.width}x${band}!`],
      join(web.pictures, 'phone-reference.ppm'));
    // At 45 degrees upright: 844 / 2 / tan(22.5) pixels a unit against the desktop's 480 / 2 / ...
    const zoom = PHONE.height / HEIGHT;
    const zoomedWidth = Math.round(WIDTH * zoom), zoomedHeight = Math.round(HEIGHT * zoom);
    const zoomed = crop(desktopPath, ['-resize', `${zoomedWidth}x${zoomedHeight}!`, '-crop',
      `${PHONE.width}x${band}+${(zoomedWidth - PHONE.width) >> 1}+${(zoomedHeight - band) >> 1}`,
      '+repage'], join(web.pictures, 'phone-narrow.ppm'));
    const right = difference(shrunk, phoneBand), narrow = difference(zoomed, phoneBand);
    console.log(`# upright phone: mean ${right.mean.toFixed(2)}/255 against the 4:3 width, ` +
      `${narrow.mean.toFixed(2)}/255 against a 45-degree phone's; worst block ` +
      `${right.worstBlock.toFixed(1)}/255 at ${right.worstAt}`);
    // Shrinking averages the bricks' mortar lines otherwise than the page's mipmaps do: 6.8
    // measured; the reference 3 % wider or narrower measures 19 or more.
    assert.ok(right.mean <= UPRIGHT_MEAN_BOUND, `mean difference ${right.mean}`);
    assert.ok(right.mean * 3 < narrow.mean, `${right.mean} not well under ${narrow.mean}`);
    assert.deepEqual(pageErrors(console_), []);
  });
