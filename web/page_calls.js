// The page's side of every call the program makes into it (web/page_calls.h), linked into the
// program's script with --js-library: a function missing here, or named otherwise, fails the
// link. Besides the page's elements (index.html) these use closeMenu and printed (index.html) and
// vorandelCall (web/load.js). What browsers do to a walk is said on a notice line at the bottom:
// a context taken away and given back, drawing in software, a pointer lock the browser let go of,
// and full screen where the browser has no Fullscreen API (an iPhone): the walk fills the page.
mergeInto(LibraryManager.library, {
  // The notice line and its style, made as the program's script runs; a click on the picture
  // takes a notice back, unless the picture itself is lost.
  $pageNotice: function() {
    return document.getElementById('notice');
  },
  $pageNotice__postset: '(' + function() {
    var style = document.createElement('style');
    style.textContent = '\n' +
      '    #notice { position: fixed; left: 50%; bottom: 24px; transform: translateX(-50%);\n' +
      '              max-width: 80vw; padding: 6px 12px; border-radius: 4px;\n' +
      '              pointer-events: none;\n' +
      '              background: rgba(0, 0, 0, 0.7); text-align: center; opacity: 0;\n' +
      '              transition: opacity 0.6s; }\n' +
      '    #notice.shown { opacity: 1; }\n' +
      '    #software { margin-top: 4px; color: #fc8; }\n' +
      '    html.filled, html.filled body { position: fixed; inset: 0; }\n' +
      '    html.filled #canvas { position: fixed; inset: 0; width: 100vw; height: 100vh;\n' +
      '                          height: 100dvh; }\n' +
      '    html.filled #caption { display: none; }';
    document.head.appendChild(style);
    var notice = document.createElement('div');
    notice.id = 'notice';
    notice.setAttribute('role', 'status');
    document.body.appendChild(notice);
    Module.canvas.addEventListener('mousedown', function() {
      if (document.body.dataset.notice && !document.body.dataset.contextLost) pageUnsay();
    });
  }.toString() + ')();',
  $pageNotice__deps: ['$pageUnsay'],

  // A line at the bottom of the page: for some seconds, or until it is taken back (0).
  $pageSay__deps: ['$pageNotice', '$pageUnsay'],
  $pageSay: function(text, seconds) {
    var notice = pageNotice();
    clearTimeout(notice.timer);
    notice.textContent = text;
    notice.classList.add('shown');
    document.body.dataset.notice = text;
    if (seconds) notice.timer = setTimeout(pageUnsay, seconds * 1000);
  },
  $pageUnsay: function() {
    var notice = document.getElementById('notice');
    clearTimeout(notice.timer);
    notice.classList.remove('shown');
    delete document.body.dataset.notice;
  },

  page_mark: function(name) {
    performance.mark(UTF8ToString(name));
  },

  page_benchFrames: function() {
    var parameters = new URLSearchParams(location.search);
    return parameters.has('bench') ? Number(parameters.get('bench')) : 0;
  },

  page_screenWidth: function() {
    return screen.width;
  },
  page_screenHeight: function() {
    return screen.height;
  },

  page_noWebGl: function() {
    printed.push('This browser gives the page no WebGL 2.');
  },

  page_checkRenderer: function(refused) {
    var renderer = '';
    try {
      var gl = Module.canvas.getContext('webgl2');
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    } catch (error) {}
    var software = /SwiftShader|llvmpipe|softpipe|Software|Basic Render/i.test(renderer);
    if (!refused && !software) return;
    // In the caption, which fades: it never covers the walk for long.
    var line = document.createElement('div');
    line.id = 'software';
    var _ = window.vorandelText || function (text) { return text; };
    line.textContent = _('This browser draws WebGL in software: the walk may be slow.');
    line.title = renderer || 'refused without a major performance caveat';
    document.getElementById('caption').appendChild(line);
    // How it was known: the browser refused a fast context, or the renderer's name says so.
    document.body.dataset.software = refused ? 'refused' : 'renderer';
  },

  page_contextLost__deps: ['$pageSay'],
  page_contextLost: function() {
    document.body.dataset.contextLost = 'true';
    pageSay('The picture is lost: the browser took the graphics away. The walk waits here and ' +
      'goes on when they come back.', 0);
  },
  page_contextRestored__deps: ['$pageUnsay'],
  page_contextRestored: function() {
    delete document.body.dataset.contextLost;
    pageUnsay();
  },

  $pageFullscreenElement: function() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  },

  // Filling the page is all a browser without the Fullscreen API allows: the caption goes, and
  // the canvas takes what the browser's bars leave (100vh reaches under them on an iPhone). A
  // walk launched from the home screen (web/manifest.webmanifest) has the whole screen.
  $pageFill__deps: ['$pageSay'],
  $pageFill: function(why) {
    document.documentElement.classList.add('filled');
    window.dispatchEvent(new Event('resize'));
    pageSay(why + ': the walk fills the page instead. Added to the home screen, it opens on the ' +
      'whole screen.', 6);
  },

  page_fullScreen__deps: ['$pageFill'],
  page_fullScreen: function() {
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request) return pageFill('This browser has no full screen');
    try {
      var asked = request.call(page);
      if (asked && asked.catch)
        asked.catch(function() {
          pageFill('The browser refused full screen (it allows it after a click)');
        });
    } catch (error) {
      pageFill('The browser refused full screen');
    }
  },
  // Full screen, or the page filled where the browser has none: what glutGet reports.
  page_fullScreenOn__deps: ['$pageFullscreenElement'],
  page_fullScreenOn: function() {
    return pageFullscreenElement() !== null ||
      document.documentElement.classList.contains('filled') ? 1 : 0;
  },
  page_leaveFullScreen__deps: ['$pageFullscreenElement'],
  page_leaveFullScreen: function() {
    var page = document.documentElement;
    if (pageFullscreenElement()) {
      var exit = document.exitFullscreen || document.webkitExitFullscreen;
      var left = exit.call(document);
      if (left && left.catch) left.catch(function() {});
    } else if (page.classList.contains('filled')) {
      page.classList.remove('filled');
      window.dispatchEvent(new Event('resize'));
    }
  },

  page_showCursor: function(shown) {
    Module.canvas.style.cursor = shown ? 'auto' : 'none';
  },

  // The browser's own Escape let the pointer go; the program has let it go too.
  page_pointerFreed__deps: ['$pageSay'],
  page_pointerFreed: function() {
    pageSay('Mouse look is off: click the picture to take it again.', 4);
  },

  // The browser's list is read at index 0 and kept for the others of the same reading. A page
  // the browser refuses gamepads (an insecure origin, a frame without the permission) has none.
  $pagePads: { list: [] },
  page_readPad__deps: ['$pagePads'],
  page_readPad: function(index, sticks, buttons) {
    if (index === 0) {
      try {
        pagePads.list = (navigator.getGamepads && navigator.getGamepads()) || [];
      } catch (error) {
        pagePads.list = [];
      }
    }
    var pad = pagePads.list[index];
    if (!pad || !pad.connected || pad.mapping !== 'standard') return 0;
    for (var axis = 0; axis < 4; ++axis)
      HEAPF64[(sticks >> 3) + axis] = Number(pad.axes[axis]) || 0;
    var pressed = 0;
    for (var b = 0; b < Math.min(pad.buttons.length, 17); ++b) {
      var button = pad.buttons[b];
      if (button && (button.pressed || button.value > 0.5)) pressed |= 1 << b;
    }
    HEAPU32[buttons >> 2] = pressed >>> 0;
    return 1;
  },

  page_addMenuEntry: function(label, value) {
    var item = document.createElement('li');
    item.textContent = UTF8ToString(label);
    // Reached with the arrows once the menu is open (index.html), not with Tab.
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.addEventListener('click', function() {
      closeMenu();
      vorandelCall(function() {
        Module._web_glutMenuChoice(value);
      });
    });
    document.getElementById('menu').appendChild(item);
  },
  page_showMenu: function(x, y) {
    var menu = document.getElementById('menu');
    menu.style.left = Math.min(x, innerWidth - menu.offsetWidth - 4) + 'px';
    menu.style.top = y + 'px';
    menu.style.display = 'block';
  },

  page_keepView: function(view) {
    var address = new URL(location.href);
    address.hash = 'view=' + UTF8ToString(view);
    history.replaceState(history.state, '', address.href);
  },

  // PNG's CRC-32 (ISO 3309), over a chunk's type and data.
  $pageCrc32: function(bytes) {
    var crc = -1;
    for (var i = 0; i < bytes.length; ++i) {
      crc ^= bytes[i];
      for (var k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return (crc ^ -1) >>> 0;
  },

  // The browser's PNG with a tEXt chunk of keyword and text (Latin-1, as PNG's text is) put
  // straight after the header, before the pixels, where a reader finds it first.
  $pageWithText__deps: ['$pageCrc32'],
  $pageWithText: function(png, keyword, text) {
    var IHDR_END = 8 + 4 + 4 + 13 + 4; // signature, then the header chunk's length, type, data, CRC
    var data = keyword + '\0' + text;
    var chunk = new Uint8Array(12 + data.length);
    var view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    var typed = 'tEXt' + data;
    for (var i = 0; i < typed.length; ++i) chunk[4 + i] = typed.charCodeAt(i) & 0xff;
    view.setUint32(8 + data.length, pageCrc32(chunk.subarray(4, 8 + data.length)));
    var out = new Uint8Array(png.length + chunk.length);
    out.set(png.subarray(0, IHDR_END));
    out.set(chunk, IHDR_END);
    out.set(png.subarray(IHDR_END), IHDR_END + chunk.length);
    return out;
  },

  // Encoded by the browser and offered as a download where the program writes its screenshot.
  page_offerPicture__deps: ['$pageWithText'],
  page_offerPicture: function(name, width, height, pointer, keyword, view) {
    var path = UTF8ToString(name);
    var key = UTF8ToString(keyword), text = UTF8ToString(view);
    var picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    var context = picture.getContext('2d');
    var image = context.createImageData(width, height);
    var row = width * 4;
    for (var y = 0; y < height; ++y)
      image.data.set(HEAPU8.subarray(pointer + (height - 1 - y) * row,
        pointer + (height - y) * row), y * row);
    context.putImageData(image, 0, 0);
    picture.toBlob(function(blob) {
      blob.arrayBuffer().then(function(bytes) {
        var png = pageWithText(new Uint8Array(bytes), key, text);
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
        link.download = path.split('/').pop();
        link.click();
      });
    }, 'image/png');
  },

  page_readStorage: function(key, index, text, size) {
    try {
      var stored = key ? localStorage.getItem(UTF8ToString(key)) : localStorage.key(index);
      if (stored == null) return -1;
      stringToUTF8(stored, text, size);
      return lengthBytesUTF8(stored);
    } catch (error) {
      return -2;
    }
  },

  page_storeSetting: function(key, value, why, size) {
    try {
      localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    } catch (error) {
      stringToUTF8(String(error.message || error), why, size);
    }
  },

  page_prefersReducedMotion: function() {
    return window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },

  // Long enough to read a line naming a setting and its default.
  page_notice__deps: ['$pageSay'],
  page_notice: function(text) {
    pageSay(UTF8ToString(text), 10);
  },

  page_announce: function(text) {
    var region = document.getElementById('announce');
    var said = UTF8ToString(text);
    // A live region speaks changes only: the same words again differ by a space.
    region.textContent = region.textContent === said ? said + '\u00a0' : said;
  },

  page_browserLanguage: function() {
    return window.vorandelBrowserLanguage ? window.vorandelBrowserLanguage() : 0;
  },

  page_useLanguage: function(code) {
    if (window.vorandelUseLanguage) window.vorandelUseLanguage(UTF8ToString(code));
  },

  page_translate: function(context, text, translated, size) {
    if (!window.vorandelTranslate) return -1;
    var found = window.vorandelTranslate(UTF8ToString(text),
                                         context ? UTF8ToString(context) : null);
    if (found === undefined) return -2;
    if (found === null) return -1;
    stringToUTF8(found, translated, size);
    return lengthBytesUTF8(found);
  },

  page_heldTicks: function() {
    var parameters = new URLSearchParams(location.search);
    return parameters.has('ticks') ? Number(parameters.get('ticks')) : -1;
  },
});
