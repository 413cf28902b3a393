// The page's loading and its end. load.json (written by the build) lists the program's files and
// its pictures; everything is fetched at once behind one progress bar, the pictures as PNG files
// unpacked here back into the program's own BMP files (the browser's inflate, no canvas: nothing
// converts a colour, nothing waits for the GPU), and the program's main runs once they are in its
// file system. When it ends, the page says why and what to do.
'use strict';
(() => {
  const _ = window.vorandelText;
  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const label = document.getElementById('loading-label');
  const ended = document.getElementById('ended');
  // What a test or a curious visitor can read back: each step of the bar, and what failed.
  const load = window.vorandelLoad = { progress: [], failed: [] };
  const GZIP = [0x1f, 0x8b];
  // Every body as it arrived, by address, for the service worker to keep.
  const arrived = new Map();

  let loaded = 0, total = 1;
  function showProgress() {
    const percent = Math.min(100, Math.floor(loaded * 100 / total));
    const last = load.progress[load.progress.length - 1];
    if (last && last.percent === percent) return;
    load.progress.push({ percent, at: performance.now() });
    bar.style.width = percent + '%';
    label.textContent = percent + ' %';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  function keep(response, bytes) {
    const type = response.headers.get('Content-Type');
    const headers = type ? { 'Content-Type': type } : {};
    arrived.set(response.url, new Response(bytes, { headers }));
  }

  // The body of one file, counted into the bar as it arrives; null (and the address noted) when
  // the server has no such file.
  async function fetchBytes(address, name) {
    const url = new URL(address, location.href).href;
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      load.failed.push({ name, url, why: _('could not be reached: %s', error.message || error) });
      return null;
    }
    if (!response.ok) {
      load.failed.push({ name, url,
        why: _('answered %s %s', response.status, response.statusText).trim() });
      return null;
    }
    const chunks = [];
    let length = 0;
    for (const reader = response.body.getReader(); ;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      loaded += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    keep(response, bytes);
    return bytes;
  }

  // The program's files travel gzipped; a host that unpacks them on the way hands over the plain
  // bytes, which are taken as they are.
  async function unpacked(bytes) {
    if (bytes[0] !== GZIP[0] || bytes[1] !== GZIP[1]) return bytes;
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  function fromHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(i * 2, 2), 16);
    return bytes;
  }

  // PNG's filters undone in place, row after row (each row's filter byte first): the bytes each
  // pixel had in the BMP file. One loop a filter: this runs over every byte of every picture.
  function unfilter(rows, stride, height) {
    const bpp = 3;
    for (let y = 0, at = 1; y < height; ++y, at += stride + 1) {
      const filter = rows[at - 1], up = at - stride - 1, end = at + stride;
      if (filter === 1) {
        for (let i = at + bpp; i < end; ++i) rows[i] = rows[i] + rows[i - bpp];
      } else if (filter === 2 && y > 0) {
        for (let i = at, j = up; i < end; ++i, ++j) rows[i] = rows[i] + rows[j];
      } else if (filter === 3) {
        for (let i = at, j = up; i < end; ++i, ++j) {
          const a = i - at >= bpp ? rows[i - bpp] : 0;
          rows[i] = rows[i] + ((a + (y > 0 ? rows[j] : 0)) >> 1);
        }
      } else if (filter === 4) {
        for (let i = at, j = up; i < end; ++i, ++j) {
          const left = i - at >= bpp;
          const a = left ? rows[i - bpp] : 0, b = y > 0 ? rows[j] : 0;
          const c = left && y > 0 ? rows[j - bpp] : 0;
          const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
          rows[i] = rows[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
        }
      }
    }
  }

  // The PNG (8-bit, three channels, not interlaced, as the build writes it: the BMP file's pixels
  // in the file's own order) unpacked by the browser's own inflate and its rows unfiltered here:
  // each row is then the file's, which takes its header and rows padded to 4 bytes.
  async function bmpFile(picture, png) {
    const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
    const data = [];
    let width = 0, height = 0, layout = '';
    for (let at = 8; at + 8 <= png.length;) {
      const length = view.getUint32(at);
      const name = String.fromCharCode(...png.subarray(at + 4, at + 8));
      if (name === 'IHDR') {
        width = view.getUint32(at + 8);
        height = view.getUint32(at + 12);
        layout = png.subarray(at + 16, at + 21).join(',');
      } else if (name === 'IDAT') {
        data.push(png.subarray(at + 8, at + 8 + length));
      }
      at += 12 + length;
    }
    if (layout !== '8,2,0,0,0' || width !== picture.width || height !== picture.height)
      throw new Error(_('is not the %s x %s 8-bit three-channel PNG the page expects',
        picture.width, picture.height));
    const stream = new Blob(data).stream().pipeThrough(new DecompressionStream('deflate'));
    const rows = new Uint8Array(await new Response(stream).arrayBuffer());
    const stride = width * 3;
    unfilter(rows, stride, height);
    const header = fromHex(picture.header);
    const padded = (stride + 3) & ~3;
    const file = new Uint8Array(header.length + padded * height);
    file.set(header);
    for (let y = 0, from = 1; y < height; ++y, from += stride + 1)
      file.set(rows.subarray(from, from + stride), header.length + y * padded);
    return file;
  }

  // The view kept in the address (#view=X,Y,Z,YAW,PITCH) starts the walk there, read and
  // checked by the program as its --view.
  const VIEW_IN_ADDRESS = /^#view=/;
  if (VIEW_IN_ADDRESS.test(location.hash)) {
    const view = location.hash.replace(VIEW_IN_ADDRESS, '');
    let decoded = view;
    try {
      decoded = decodeURIComponent(view);
    } catch (error) {} // a stray % is the program's to refuse, as it stands
    Module.arguments.push('--view', decoded);
  }

  async function loadProgram() {
    performance.mark('vorandel-load-start');
    const listing = await fetch('load.json').then(async (r) => {
      if (!r.ok) return null;
      const bytes = new Uint8Array(await r.arrayBuffer());
      keep(r, bytes);
      return JSON.parse(new TextDecoder().decode(bytes));
    }).catch(() => null);
    if (!listing) return showFailure('load.json', new URL('load.json', location.href).href);
    total = [...listing.program, ...listing.pictures].reduce((sum, file) => sum + file.bytes, 0);
    showProgress();
    // The texts of the language in use (none for English) alongside the program, in before the
    // page says anything; another one chosen later comes when it is chosen.
    const catalogues = new Set(listing.languages || []);
    window.vorandelFetchCatalogue = async (code) => {
      if (!catalogues.has(code)) return null;
      try {
        const response = await fetch(`locale/${code}.mo.gz`);
        if (!response.ok) return null;
        const bytes = new Uint8Array(await response.arrayBuffer());
        keep(response, bytes);
        return (await unpacked(bytes)).buffer;
      } catch (error) {
        return null;
      }
    };
    const texts = window.vorandelStartLanguage();

    const program = listing.program.map((file) =>
      fetchBytes(file.address, file.address).then((bytes) => bytes && unpacked(bytes)));
    // The program compiles while its pictures are still on their way.
    const wasm = program[1].then((bytes) => bytes && WebAssembly.compile(bytes));
    // A picture that cannot be read counts as missing: the program names it.
    const pictures = listing.pictures.map((picture) =>
      fetchBytes(picture.address, 'data/' + picture.name)
        .then((png) => png && bmpFile(picture, png))
        .catch((error) => {
          load.failed.push({ name: 'data/' + picture.name,
            url: new URL(picture.address, location.href).href, why: error.message });
          return null;
        }));
    await texts;
    const [script, , data] = await Promise.all(program);
    const missingProgram = load.failed.find((failure) => !failure.name.startsWith('data/'));
    if (missingProgram) return showFailure(missingProgram.name, missingProgram.url);
    const module = await wasm;

    // The program's script and runtime start while the pictures are still being unpacked; main
    // waits for them. A missing picture is left out: the program names it, and the page says
    // where it was asked for.
    Module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
      return {};
    };
    Module.getPreloadedPackage = () => data.buffer;
    Module.preRun = [() => {
      Module.addRunDependency('pictures');
      Promise.all(pictures).then((files) => {
        Module.FS.createPath('/', 'data', true, true);
        listing.pictures.forEach((picture, i) => {
          if (files[i]) Module.FS.writeFile('/data/' + picture.name, files[i], { canOwn: true });
        });
        performance.mark('vorandel-load-end');
        loaded = total;
        showProgress();
        loading.hidden = true;
        document.body.classList.remove('loading');
        // It fades by itself after five seconds, and gives way at once to the first key (F1's
        // help opens beneath it) or to the touch controls' help button.
        const fadeCaption = () => document.getElementById('caption').classList.add('faded');
        setTimeout(fadeCaption, 5000);
        window.addEventListener('keydown', fadeCaption, { once: true, capture: true });
        for (const type of ['touchend', 'click']) {
          window.addEventListener(type, (event) => {
            if (event.target && event.target.id === 'touch-help') fadeCaption();
          }, { capture: true });
        }
        Module.removeRunDependency('pictures');
        if (!load.failed.length) keepForOffline();
      });
    }];
    const element = document.createElement('script');
    element.textContent = new TextDecoder().decode(script);
    document.body.appendChild(element);
  }

  // The next visit walks without the network: the service worker (web/service-worker.js) keeps
  // the page's files, those fetched here handed over as they arrived so that none travels twice.
  // Browsers give a worker to secure pages only (https, or this machine's own addresses).
  async function keepForOffline() {
    if (!navigator.serviceWorker || !window.caches) return;
    try {
      if (!navigator.serviceWorker.controller) {
        const scope = new URL('.', location.href).href;
        const cache = await caches.open('vorandel ' + scope + ' arrived');
        await Promise.all([...arrived].map(([url, response]) => cache.put(url, response)));
      }
      arrived.clear();
      await navigator.serviceWorker.register('service-worker.js');
    } catch (error) {
      console.warn('This visit is not kept for a visit without the network: ' + error.message);
    }
  }

  // Without the name of one of its own files the program cannot even start.
  function showFailure(name, url) {
    loading.hidden = true;
    const failure = load.failed.find((f) => f.url === url);
    showEnded(1, [_('The page could not fetch %s: %s %s.', name, url,
      failure ? failure.why : _('failed'))]);
  }

  // The program ends by exit(): the runtime unwinds with an ExitStatus, which is no error.
  const isExit = (error) => error && error.name === 'ExitStatus';
  window.addEventListener('error', (event) => {
    if (isExit(event.error)) event.preventDefault();
  });
  // A pointer lock the browser refuses (the page's document not focused, as after Tab took the
  // focus out to the browser's own bar) is no error either: the next click on the picture asks
  // again.
  const isLockRefused = (error) =>
    error instanceof DOMException && /pointer lock/i.test(error.message);
  window.addEventListener('unhandledrejection', (event) => {
    if (isExit(event.reason) || isLockRefused(event.reason)) event.preventDefault();
  });
  // A call into the program from the page (the menu) that ends it.
  window.vorandelCall = (call) => {
    try {
      call();
    } catch (error) {
      if (!isExit(error)) throw error;
    }
  };

  // The address again without the arguments a refusal names (an option and its refused value).
  function addressWithout(refusal) {
    const address = new URL(location.href);
    const words = new Set(refusal.split(/[\s'":]+/));
    const kept = address.searchParams.getAll('arg')
      .filter((arg) => !words.has(arg) && !words.has(arg.split('=')[0]));
    address.searchParams.delete('arg');
    for (const arg of kept) address.searchParams.append('arg', arg);
    if (words.has('--view')) address.hash = '';
    return address.href;
  }

  function paragraph(text, className) {
    const element = document.createElement('p');
    element.textContent = text;
    if (className) element.className = className;
    return element;
  }

  function link(text, href) {
    const element = document.createElement('a');
    element.textContent = text;
    element.href = href;
    const p = document.createElement('p');
    p.appendChild(element);
    return p;
  }

  // What the page shows when the program has ended: a plain end, the output of an option that
  // only prints (--help, --version), or what went wrong and what to do about it.
  function showEnded(status, printed) {
    const said = [];
    const output = printed.join('\n');
    const drew = performance.getEntriesByName('vorandel-frame-1').length > 0;
    // The refusal ends "(see super-vorandel --help)" in every language.
    const refused = status === 2 && printed.find((line) => line.endsWith(' --help)'));
    const missing = load.failed.filter((failure) => failure.name.startsWith('data/'));
    if (status === 0) {
      said.push(paragraph(_('The walk has ended.')));
      if (!drew && output) said.push(paragraph(output, 'output'));
      said.push(paragraph(_('Reload the page to walk again.')));
      said.push(link(_('Walk again'), location.href));
    } else if (refused) {
      said.push(paragraph(_('The walk could not start: the address gives the program an ' +
        'option it refuses (status 2):')));
      said.push(paragraph(output, 'output'));
      said.push(paragraph(_('Usage: ?arg=OPTION&arg=OPTION… — each of the program\'s options ' +
        'as one arg= of the address; ?arg=--help lists them. #view=X,Y,Z,YAW,PITCH at the end ' +
        'starts at a view, as --view does.')));
      said.push(link(_('Start again without it'), addressWithout(refused)));
    } else {
      said.push(paragraph(_('The walk could not go on (status %s):', status)));
      said.push(paragraph(output, 'output'));
      for (const failure of missing)
        said.push(paragraph(_('%s did not arrive: %s %s. Put the file back beside the page on ' +
          'the server (tools/web --dist writes every file the page needs), then start again.',
          failure.name, failure.url, failure.why)));
      if (!missing.length) said.push(paragraph(_('Reload the page to try again.')));
      said.push(link(_('Start again'), location.href));
    }
    ended.replaceChildren(...said);
    ended.style.display = 'flex';
    document.body.dataset.ended = String(status);
    // What to do next is one Enter away.
    ended.querySelector('a').focus();
  }
  window.vorandelShowEnded = showEnded;

  loadProgram();
})();
