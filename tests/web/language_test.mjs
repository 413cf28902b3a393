// The page in the browser's language, in Debian's Chromium, headless: with navigator.languages
// French, the caption, the canvas's name, an error page, the end page and the program's own
// output are French, <html lang="fr">, and axe-core finds nothing (html-has-lang, valid-lang
// among its rules); the touch buttons' French names fit their buttons; the stored
// interface.language outranks the browser's; an English browser gets the page as it is written.
//
// Needs build-web/ (tools/web --build-only): the published page, and the tests' pages in test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve, launch, waitFor, ROOT } from './browser.mjs';

const require = createRequire(join(ROOT, 'web', 'package.json'));
const AXE = require.resolve('axe-core/axe.min.js');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

let server, chromium;

before(async () => {
  server = await serve(join(ROOT, 'build-web'));
  chromium = await launch(640, 480);
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
});

const drawn = (page) => page.evaluate(() =>
  performance.getEntriesByName('vorandel-frame-3').length > 0);
const ended = async (page) =>
  await page.evaluate(() => document.body.dataset.ended) !== undefined;

// A page whose browser prefers these languages, with this stored interface.language, if any.
async function open(path, languages, { until = drawn, stored = null, viewport } = {}) {
  const page = await chromium.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (viewport) await page.setViewport(viewport);
  await page.evaluateOnNewDocument((languages, stored) => {
    Object.defineProperty(navigator, 'languages', { get: () => languages });
    Object.defineProperty(navigator, 'language', { get: () => languages[0] });
    if (stored) localStorage.setItem('super-vorandel.interface.language', stored);
    else localStorage.removeItem('super-vorandel.interface.language');
  }, languages, stored);
  await page.goto(server.url + path);
  await waitFor(() => until(page), 60000, 'the page at ' + path);
  return { page, errors };
}

const said = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  caption: document.querySelector('#caption div').textContent.replace(/\s+/g, ' ').trim(),
  canvas: document.getElementById('canvas').getAttribute('aria-label'),
  ended: document.getElementById('ended').innerText,
}));

async function axeViolations(page) {
  await page.addScriptTag({ path: AXE });
  return page.evaluate(async () => (await axe.run(document, { resultTypes: ['violations'] }))
    .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

test('a French browser: the caption and the canvas in French, lang="fr", axe clean',
  async () => {
    const { page, errors } = await open('', ['fr-FR', 'fr', 'en']);
    const texts = await said(page);
    assert.equal(texts.lang, 'fr');
    assert.match(texts.caption, /^Flèches : marcher et tourner · A\/Q : regarder en haut/);
    assert.match(texts.canvas, /^Super Vorandel, une promenade à la première personne/);
    assert.equal(await page.$eval('#menu', (m) => m.getAttribute('aria-label')), 'Menu');
    assert.deepEqual(await axeViolations(page), []);
    await page.close();
    assert.deepEqual(errors, []);
  });

test('a French browser: the refused option, the missing picture and the end in French',
  async () => {
    const cases = [
      { path: '?arg=--bogus', words: [/La promenade n'a pas pu commencer/,
        /option inconnue --bogus \(voir super-vorandel --help\)/, /Recommencer sans elle/] },
      { path: 'test/missing-data/', words: [/La promenade n'a pas pu continuer \(code 1\)/,
        /n'est pas arrivé/, /Recommencer/] },
      { path: '?arg=--help', words: [/La promenade est terminée\./,
        /Usage : super-vorandel \[option\.\.\.\] \[option GLUT\.\.\.\]/, /avancer \/ reculer/,
        /Se promener de nouveau/] },
    ];
    for (const { path, words } of cases) {
      const { page, errors } = await open(path, ['fr'], { until: ended });
      const texts = await said(page);
      assert.equal(texts.lang, 'fr', path);
      for (const word of words) assert.match(texts.ended, word, path);
      assert.deepEqual(await axeViolations(page), [], path);
      await page.close();
      assert.deepEqual(errors, [], path);
    }
  });

test('the touch buttons in French: each name fits its button', async () => {
  const { page, errors } = await open('', ['fr-CA'], { viewport: PHONE });
  await page.waitForSelector('#touch-walk', { visible: true });
  const buttons = await page.$$eval('#touch-buttons button', (all) => all.map((b) => ({
    text: b.textContent, label: b.getAttribute('aria-label'),
    fits: b.scrollWidth <= b.clientWidth && b.scrollHeight <= b.clientHeight })));
  assert.deepEqual(buttons.map((b) => b.text),
    ['Marche', 'Aide', 'Lieu', 'Visite', 'Menu', 'Écran']);
  assert.deepEqual(buttons.filter((b) => !b.fits), []);
  assert.equal(buttons[0].label, 'Mode marche');
  assert.match((await said(page)).caption, /^Pouce gauche : marcher et tourner/);
  await page.close();
  assert.deepEqual(errors, []);
});

test('interface.language stored outranks the browser; an English browser gets English',
  async () => {
    const english = [
      { languages: ['fr-FR'], stored: 'en' },
      { languages: ['en-GB', 'fr'], stored: null },
      // A language we do not have, then none of ours: English.
      { languages: ['it-IT', 'pt'], stored: null },
    ];
    for (const { languages, stored } of english) {
      const { page, errors } = await open('?arg=--help', languages, { until: ended, stored });
      const texts = await said(page);
      assert.equal(texts.lang, 'en', languages.join());
      assert.match(texts.caption, /^Arrows: walk and turn · A\/Q: look up\/down/);
      assert.match(texts.ended, /The walk has ended\./);
      assert.match(texts.ended, /Usage: super-vorandel \[option\.\.\.\] \[GLUT option\.\.\.\]/);
      await page.close();
      assert.deepEqual(errors, []);
    }
    const { page } = await open('?arg=--help', ['en-US'], { until: ended, stored: 'fr' });
    assert.equal((await said(page)).lang, 'fr');
    assert.match((await said(page)).ended, /La promenade est terminée\./);
    await page.close();
  });
