// The page's language: the one chosen (interface.language in the local storage, else the
// browser's navigator.languages), the catalogues the build made from po/ (locale/CODE.mo.gz,
// read here: the program asks for its texts through page_translate), and the page's own texts
// in it.
'use strict';
(() => {
  const LANGUAGES = ['en', 'fr', 'de', 'es'];
  const _ = (text) => text;
  // The page's own texts in index.html, as the page is written (English), by element and what of
  // it they fill; a test holds them against index.html.
  const PAGE_TEXTS = [
    ['#canvas', 'aria-label', _('Super Vorandel, a first-person walk through a stone hall. ' +
      'Arrows: walk and turn; A and Q: look up and down; W and X: step aside; G: walk mode; ' +
      'F1: help; F2: settings; Shift+F10: menu; Escape: quit.')],
    ['#caption div', 'text', _('Arrows: walk and turn · A/Q: look up/down · W/X: step aside · ' +
      'G: walk mode · F1: help · click: mouse look · right click: menu · Esc: quit')],
    ['#loading', 'aria-label', _('Loading')],
    ['#loading-label', 'text', _('Loading…')],
    ['#menu', 'aria-label', _('Menu')],
  ];

  // A .mo file's messages: its original and translated tables of (length, offset) pairs, in
  // either byte order, with a context as "CONTEXT\x04TEXT".
  function readCatalogue(buffer) {
    const view = new DataView(buffer);
    const little = view.getUint32(0, true) === 0x950412de;
    const word = (at) => view.getUint32(at, little);
    const decoder = new TextDecoder();
    const text = (table, n) => decoder.decode(new Uint8Array(buffer, word(table + 8 * n + 4),
      word(table + 8 * n)));
    const count = word(8), originals = word(12), translations = word(16);
    const messages = new Map();
    for (let n = 0; n < count; ++n) {
      const original = text(originals, n);
      // The header (the empty text) and the plural forms after a NUL are none of ours.
      if (original) messages.set(original.split('\0')[0], text(translations, n).split('\0')[0]);
    }
    return messages;
  }

  // The first of ours among the browser's languages ("fr-CA" is French), else English.
  function browserLanguage() {
    for (const tag of navigator.languages || [navigator.language || 'en']) {
      const code = tag.toLowerCase().split('-')[0];
      if (LANGUAGES.includes(code)) return code;
    }
    return 'en';
  }

  window.vorandelBrowserLanguage = () => LANGUAGES.indexOf(browserLanguage());

  let chosen = 'en';
  const catalogues = new Map(); // code: its messages, once fetched (null: none to be had)
  const coming = new Map();     // code: the promise of its catalogue, while it is on its way

  function translate(text, context) {
    const messages = catalogues.get(chosen);
    const key = context ? context + '\x04' + text : text;
    return (messages && messages.get(key)) || text;
  }
  // A text in the chosen language, each %s in it replaced by the next value.
  window.vorandelText = (text, ...values) => {
    let n = 0;
    return translate(text).replace(/%s/g, () => String(values[n++]));
  };
  // For the program (page_translate): the translation; null where there is none, undefined
  // while the chosen language's catalogue is still on its way.
  window.vorandelTranslate = (text, context) => {
    if (chosen !== 'en' && !catalogues.has(chosen)) return undefined;
    const translated = translate(text, context);
    return translated === text ? null : translated;
  };

  // Another part of the page (web/touch.js) puts its own text in a place of the page's: kept
  // here, so that a change of language says it too.
  window.vorandelPageText = (selector, what, text) => {
    const at = PAGE_TEXTS.findIndex(([s, w]) => s === selector && w === what);
    if (at >= 0) PAGE_TEXTS[at] = [selector, what, text];
    else PAGE_TEXTS.push([selector, what, text]);
    showPageTexts();
  };

  // The page's texts and its document's language follow the chosen language.
  function showPageTexts() {
    document.documentElement.lang = chosen;
    for (const [selector, what, text] of PAGE_TEXTS) {
      const element = document.querySelector(selector);
      if (!element) continue;
      if (what === 'text') element.textContent = translate(text);
      else element.setAttribute(what, translate(text));
    }
  }

  // A language's catalogue, fetched once by load.js (window.vorandelFetchCatalogue); one that
  // does not arrive leaves the language's texts English.
  function catalogueOf(code) {
    if (code === 'en' || catalogues.has(code)) return Promise.resolve();
    if (!coming.has(code)) {
      const fetched = window.vorandelFetchCatalogue ? window.vorandelFetchCatalogue(code)
                                                     : Promise.resolve(null);
      coming.set(code, fetched.then((bytes) => {
        let messages = null;
        try {
          if (bytes) messages = readCatalogue(bytes);
        } catch (error) {
          console.warn(`No ${code} texts: ${error.message || error}`);
        }
        catalogues.set(code, messages);
        coming.delete(code);
      }));
    }
    return coming.get(code);
  }

  // "auto" or a code: the program's interface.language. The page's texts change once the
  // language's catalogue is in.
  window.vorandelUseLanguage = (word) => {
    const code = LANGUAGES.includes(word) ? word : browserLanguage();
    chosen = code;
    return catalogueOf(code).then(() => {
      if (chosen === code) showPageTexts();
    });
  };
  // Before the program runs: the language the settings stored (web/settings_file.cpp keeps
  // each under its name), else the browser's.
  window.vorandelStartLanguage = () => {
    let stored = null;
    try {
      stored = localStorage.getItem('super-vorandel.interface.language');
    } catch (error) { /* no storage: the browser's language */ }
    return window.vorandelUseLanguage(stored || 'auto');
  };
})();
