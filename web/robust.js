// What browsers do to a walk, and what the page says about it: a WebGL context taken away and
// given back, drawing in software, a pointer lock the browser let go of, and full screen where
// the browser has no Fullscreen API (an iPhone): the walk then fills the page instead.
(function () {
  const style = document.createElement('style');
  style.textContent = `
    #notice { position: fixed; left: 50%; bottom: 24px; transform: translateX(-50%);
              max-width: 80vw; padding: 6px 12px; border-radius: 4px; pointer-events: none;
              background: rgba(0, 0, 0, 0.7); text-align: center; opacity: 0;
              transition: opacity 0.6s; }
    #notice.shown { opacity: 1; }
    #software { margin-top: 4px; color: #fc8; }
    html.filled, html.filled body { position: fixed; inset: 0; }
    html.filled #canvas { position: fixed; inset: 0; width: 100vw; height: 100vh;
                          height: 100dvh; }
    html.filled #caption { display: none; }`;
  document.head.appendChild(style);

  const notice = document.createElement('div');
  notice.id = 'notice';
  notice.setAttribute('role', 'status');
  document.body.appendChild(notice);
  let noticeTimer = 0;

  // A line at the bottom of the page: for some seconds, or until it is taken back (0).
  function say(text, seconds) {
    clearTimeout(noticeTimer);
    notice.textContent = text;
    notice.classList.add('shown');
    document.body.dataset.notice = text;
    if (seconds) noticeTimer = setTimeout(unsay, seconds * 1000);
  }
  function unsay() {
    clearTimeout(noticeTimer);
    notice.classList.remove('shown');
    delete document.body.dataset.notice;
  }

  Module.vorandelContextLost = () => {
    document.body.dataset.contextLost = 'true';
    say('The picture is lost: the browser took the graphics away. The walk waits here and ' +
      'goes on when they come back.', 0);
  };
  Module.vorandelContextRestored = () => {
    delete document.body.dataset.contextLost;
    unsay();
  };

  // refused: the browser would give no context without a major performance caveat.
  Module.vorandelCheckRenderer = (refused) => {
    let renderer = '';
    try {
      const gl = Module.canvas.getContext('webgl2');
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    } catch (error) {}
    const software = /SwiftShader|llvmpipe|softpipe|Software|Basic Render/i.test(renderer);
    if (!refused && !software) return;
    // In the caption, which fades: it never covers the walk for long.
    const line = document.createElement('div');
    line.id = 'software';
    line.textContent = 'This browser draws WebGL in software: the walk may be slow.';
    line.title = renderer || 'refused without a major performance caveat';
    document.getElementById('caption').appendChild(line);
    // How it was known: the browser refused a fast context, or the renderer's name says so.
    document.body.dataset.software = refused ? 'refused' : 'renderer';
  };

  // The browser's own Escape let the pointer go; the program has let it go too.
  Module.vorandelPointerFreed = () => say('Mouse look is off: click the picture to take it again.', 4);
  Module.canvas.addEventListener('mousedown', () => {
    if (document.body.dataset.notice && !document.body.dataset.contextLost) unsay();
  });

  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  // Filling the page is all a browser without the Fullscreen API allows: the caption goes, and
  // the canvas takes what the browser's bars leave (100vh reaches under them on an iPhone). A
  // walk launched from the home screen (web/manifest.webmanifest) has the whole screen.
  function fillPage(why) {
    document.documentElement.classList.add('filled');
    window.dispatchEvent(new Event('resize'));
    say(why + ': the walk fills the page instead. Added to the home screen, it opens on the ' +
      'whole screen.', 6);
  }

  Module.vorandelFullScreen = () => {
    const page = document.documentElement;
    const request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request) return fillPage('This browser has no full screen');
    try {
      const asked = request.call(page);
      if (asked && asked.catch)
        asked.catch(() => fillPage('The browser refused full screen (it allows it after a click)'));
    } catch (error) {
      fillPage('The browser refused full screen');
    }
  };
  // Full screen, or the page filled where the browser has none: what glutGet reports.
  Module.vorandelFullScreenOn = () =>
    fullscreenElement() !== null || document.documentElement.classList.contains('filled');
  Module.vorandelLeaveFullScreen = () => {
    const page = document.documentElement;
    if (fullscreenElement()) {
      const exit = document.exitFullscreen || document.webkitExitFullscreen;
      const left = exit.call(document);
      if (left && left.catch) left.catch(() => {});
    } else if (page.classList.contains('filled')) {
      page.classList.remove('filled');
      window.dispatchEvent(new Event('resize'));
    }
  };
  Module.vorandelFullScreenToggle = () => {
    if (Module.vorandelFullScreenOn())
      Module.vorandelLeaveFullScreen();
    else
      Module.vorandelFullScreen();
  };
})();
