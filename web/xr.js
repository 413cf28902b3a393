// The page's side of the headset (the page_xr calls of web/page_calls.h), linked into the
// program's script with --js-library: the Enter VR button, shown only where the browser offers
// an immersive session, the session on the page's own WebGL 2 context, and each of its frames
// handed to the program (web/xr.cpp) as the head's pose, each eye's box, projection and place,
// and the controllers' sticks, buttons and rays. Escape, the headset's own exit, a lost context
// and the program's end all end the session; the page then draws as before.
mergeInto(LibraryManager.library, {
  // One session at most. frame: the program's buffer the frames are written into (web/xr.cpp's
  // layout, in floats); near, far: its depth range.
  $pageXr: { session: null, space: null, frame: 0, near: 0.1, far: 100, button: null,
    ending: false },

  // What a frame hands over, in floats: the head's pose (16), then MAX_VIEWS views, each its box
  // (4), projection (16), place (16) and its inverse (16), then the left and the right
  // controller, each present (1), stick x and y (2), seven buttons' values (7), whether its ray
  // was found (1) and the ray's pose (16). web/xr.cpp reads the same layout.
  $pageXrLayout: { views: 16, viewFloats: 52, maxViews: 2, hands: 120, handFloats: 27 },

  $pageXrStart__deps: ['$pageXr', '$pageXrFrame'],
  $pageXrStart: function() {
    var xr = pageXr;
    if (xr.session || !navigator.xr) return;
    var seated = Module._web_xrSeated();
    var gl = Module.canvas.getContext('webgl2');
    navigator.xr.requestSession('immersive-vr', { optionalFeatures: ['local-floor'] })
      .then(function(session) {
        xr.session = session;
        session.addEventListener('end', function() {
          xr.session = null;
          xr.space = null;
          document.body.removeAttribute('data-vr');
          // A walk that has ended hears nothing more.
          if (!xr.ending) Module._web_xrEnded();
        });
        return gl.makeXRCompatible().then(function() {
          var layer = new XRWebGLLayer(session, gl, {
            framebufferScaleFactor: Module._web_xrRenderScale(),
            antialias: Module._web_xrAntialias() !== 0,
          });
          session.updateRenderState({ baseLayer: layer, depthNear: xr.near, depthFar: xr.far });
          // Standing: the floor's own space; seated, or where the headset has none, the space
          // of the head's first place, the eye set at the walker's height.
          var local = function() {
            return session.requestReferenceSpace('local').then(function(space) {
              return { space: space, floor: false };
            });
          };
          return seated ? local() : session.requestReferenceSpace('local-floor')
            .then(function(space) { return { space: space, floor: true }; }, local);
        }).then(function(chosen) {
          xr.space = chosen.space;
          document.body.dataset.vr = chosen.floor ? 'local-floor' : 'local';
          Module._web_xrStarted(chosen.floor ? 1 : 0);
          session.requestAnimationFrame(pageXrFrame);
        });
      })
      .catch(function(error) {
        if (xr.session) xr.session.end().catch(function() {});
        console.warn('The headset could not start: ' + (error.message || error));
      });
  },

  $pageXrFrame__deps: ['$pageXr', '$pageXrLayout'],
  $pageXrFrame: function(time, frame) {
    var xr = pageXr, at = pageXrLayout;
    if (!xr.session || xr.ending || frame.session !== xr.session) return;
    xr.session.requestAnimationFrame(pageXrFrame);
    var pose = frame.getViewerPose(xr.space);
    var layer = xr.session.renderState.baseLayer;
    if (!pose || !layer) return;
    var f = HEAPF32, base = xr.frame >> 2;
    f.set(pose.transform.matrix, base);
    var views = Math.min(pose.views.length, at.maxViews);
    for (var v = 0; v < views; ++v) {
      var view = pose.views[v], box = layer.getViewport(view);
      var o = base + at.views + v * at.viewFloats;
      f[o] = box.x, f[o + 1] = box.y, f[o + 2] = box.width, f[o + 3] = box.height;
      f.set(view.projectionMatrix, o + 4);
      f.set(view.transform.matrix, o + 20);
      f.set(view.transform.inverse.matrix, o + 36);
    }
    for (var h = 0; h < 2; ++h) f.fill(0, base + at.hands + h * at.handFloats,
      base + at.hands + (h + 1) * at.handFloats);
    for (var source of xr.session.inputSources) {
      var hand = source.handedness === 'left' ? 0 : source.handedness === 'right' ? 1 : -1;
      var pad = source.gamepad;
      if (hand < 0 || !pad || pad.mapping !== 'xr-standard') continue;
      var o = base + at.hands + hand * at.handFloats;
      f[o] = 1;
      f[o + 1] = Number(pad.axes[2]) || 0, f[o + 2] = Number(pad.axes[3]) || 0;
      for (var b = 0; b < 7; ++b) {
        var button = pad.buttons[b];
        f[o + 3 + b] = button ? (button.pressed ? Math.max(button.value, 1) : button.value) : 0;
      }
      var ray = source.targetRaySpace && frame.getPose(source.targetRaySpace, xr.space);
      if (ray) f[o + 10] = 1, f.set(ray.transform.matrix, o + 11);
    }
    // A headset draws into its own framebuffer; an emulator into the canvas (null).
    var gl = Module.canvas.getContext('webgl2');
    gl.bindFramebuffer(gl.FRAMEBUFFER, layer.framebuffer);
    vorandelCall(function() {
      Module._web_xrFrame(views, layer.framebufferWidth, layer.framebufferHeight);
    });
    if (layer.framebuffer) gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  },

  page_xrOffer__deps: ['$pageXr', '$pageXrStart'],
  page_xrOffer: function(frame, near, far) {
    var xr = pageXr;
    xr.frame = frame, xr.near = near, xr.far = far;
    if (!navigator.xr || !navigator.xr.isSessionSupported) return;
    navigator.xr.isSessionSupported('immersive-vr').then(function(supported) {
      if (!supported || xr.button) return;
      var style = document.createElement('style');
      style.textContent = '#enter-vr { position: fixed; right: 12px; bottom: 12px; ' +
        'padding: 8px 14px; font: inherit; color: #000; background: #fc6; border: 0; ' +
        'border-radius: 4px; } body[data-vr] #enter-vr { display: none; }';
      document.head.appendChild(style);
      var button = xr.button = document.createElement('button');
      button.id = 'enter-vr';
      button.type = 'button';
      button.textContent = 'Enter VR';
      button.addEventListener('click', pageXrStart);
      document.querySelector('main').appendChild(button);
      // The walk's end (the menu's "Quitter", a quit key) ends the session with it: the page
      // marks the end on its body.
      new MutationObserver(function() {
        if (document.body.dataset.ended === undefined || !xr.session) return;
        xr.ending = true;
        xr.session.end().catch(function() {});
      }).observe(document.body, { attributes: true, attributeFilter: ['data-ended'] });
      // Escape leaves the headset, not the walk.
      window.addEventListener('keydown', function(event) {
        if (event.key !== 'Escape' || !xr.session) return;
        event.stopImmediatePropagation();
        event.preventDefault();
        xr.session.end().catch(function() {});
      }, true);
    }, function() {});
  },

  page_xrEnd__deps: ['$pageXr'],
  page_xrEnd: function(walkEnds) {
    if (!pageXr.session) return;
    pageXr.ending = walkEnds !== 0;
    pageXr.session.end().catch(function() {});
  },
});
