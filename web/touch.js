// Touch controls, linked into the program's script ahead of it (--pre-js): a stick under the left
// thumb walks and turns, a drag anywhere else looks around, and buttons give walk mode (G), help
// (F1), the page's menu and full screen. Every touch is followed by its identifier, so both thumbs
// work at once.
//
// They show when the primary pointer is coarse (a phone, a tablet), or at the first touch on any
// other device: a laptop with a touch screen keeps the mouse's page until it is touched, and a
// page without touch never shows them nor changes in any way.
//
// The menu and full screen are the page's own calls into which the program's calls land too
// (_page_showMenu, _page_fullScreen...: web/page_calls.js, in this same script).
(() => {
  const STICK_RADIUS = 56;   // CSS pixels from the centre to full deflection
  const STICK_SIDE = 0.45;   // a thumb landing on this share of the width, from the left, walks
  const STATE_WALK = 1, STATE_HELP = 2, STATE_TOUR = 4; // web_touchState's bits (web/touch.cpp)
  // Texts marked for the translations (N_), said in the page's language where they are shown.
  const N_ = (text) => text;
  const _ = (text) => (window.vorandelText ? window.vorandelText(text) : text);
  const CAPTION = N_('Left thumb: walk and turn · drag: look around · ' +
    'buttons: walk mode, help, menu, full screen');
  // What assistive technology hears of the canvas once the controls show.
  const LABEL = N_('Super Vorandel, a first-person walk through a stone hall. Left thumb on ' +
    'the picture: walk and turn; drag: look around; the buttons: walk mode, help, menu, ' +
    'full screen.');
  const STYLE = `
    #touch { position: fixed; inset: 0; pointer-events: none; user-select: none;
             -webkit-user-select: none; font: 13px/1 sans-serif; }
    #touch-stick { position: absolute; width: ${2 * STICK_RADIUS}px; height: ${2 * STICK_RADIUS}px;
                   margin: -${STICK_RADIUS}px 0 0 -${STICK_RADIUS}px; border-radius: 50%;
                   border: 2px solid rgba(255, 255, 255, 0.45); background: rgba(0, 0, 0, 0.25);
                   box-sizing: border-box; opacity: 0.5; }
    #touch-stick.held { opacity: 1; }
    #touch-knob { position: absolute; left: 50%; top: 50%; width: 48px; height: 48px;
                  margin: -24px 0 0 -24px; border-radius: 50%;
                  background: rgba(255, 255, 255, 0.5); }
    #touch-buttons { position: absolute; right: 10px; top: 10px; display: flex;
                     flex-direction: column; gap: 10px; }
    #touch-buttons button { pointer-events: auto; touch-action: none; width: 64px; height: 48px;
                            border: 2px solid rgba(255, 255, 255, 0.45); border-radius: 10px;
                            background: rgba(0, 0, 0, 0.45); color: #eee; font: inherit;
                            padding: 0; }
    #touch-buttons button[aria-pressed="true"] { background: rgba(90, 110, 200, 0.75); }
    #canvas.touch { touch-action: none; }
    /* The caption wraps clear of the buttons' column (10 + 64 + 2 x 2 wide at the right), with
       a gap of 12: its own 12 at the left and 2 x 10 of padding are taken off too. */
    #caption.beside-buttons { max-width: calc(100vw - 12px - 20px - 90px); }
    body[data-ended] #touch { display: none; }`;

  let shown = false;
  let stick, knob;
  const buttons = {};
  const held = new Map(); // touch identifier: { stick: true } or { x, y } of a look drag
  let stickTouch = null;
  let stickX = 0, stickY = 0;

  const running = () => Module.calledRun && document.body.dataset.ended === undefined;

  function restStick() {
    // At rest the stick waits at the bottom left, where a left thumb lands.
    stickX = STICK_RADIUS + 24;
    stickY = innerHeight - STICK_RADIUS - 24;
    stick.style.left = stickX + 'px';
    stick.style.top = stickY + 'px';
    knob.style.transform = '';
    stick.classList.remove('held');
  }

  // The buttons light while what they switch is on, whoever switched it.
  function followState() {
    if (running()) {
      const state = Module._web_touchState();
      buttons.walk.setAttribute('aria-pressed', String((state & STATE_WALK) !== 0));
      buttons.help.setAttribute('aria-pressed', String((state & STATE_HELP) !== 0));
      buttons.tour.setAttribute('aria-pressed', String((state & STATE_TOUR) !== 0));
    }
    requestAnimationFrame(followState);
  }

  const ACTIONS = {
    // The program's commands, by their place in web_touchButton's list (web/touch.cpp).
    walk: () => running() && Module._web_touchButton(0),
    help: () => running() && Module._web_touchButton(1),
    place: () => running() && Module._web_touchButton(3),
    tour: () => running() && Module._web_touchButton(4),
    menu: (button, fromKeyboard) => {
      if (!running()) return; // the program fills the menu as it starts
      // Beside the buttons, to their left: its width is known once it shows.
      const place = button.getBoundingClientRect();
      _page_showMenu(0, place.top);
      const menu = document.getElementById('menu');
      menu.style.left = Math.max(4, place.left - menu.offsetWidth - 8) + 'px';
      // Pressed from the keyboard: the arrows go on from its first entry.
      if (fromKeyboard) menu.firstElementChild.focus();
    },
    // Through the program's one owner of full screen once it runs; the page's own before.
    full: () => (running() ? Module._web_touchButton(2)
                           : _page_fullScreenOn() ? _page_leaveFullScreen() : _page_fullScreen()),
  };
  // Each button: its name, its text and what it is called aloud (its text first, as seen).
  const BUTTONS = [['walk', N_('Walk'), N_('Walk mode')], ['help', N_('Help'), N_('Help')],
    ['place', N_('Place'), N_('Next place')], ['tour', N_('Tour'), N_('Guided tour')],
    ['menu', N_('Menu'), N_('Menu')], ['full', N_('Full'), N_('Full screen')]];

  function addButton([name, label, said]) {
    const button = document.createElement('button');
    button.id = 'touch-' + name;
    button.textContent = _(label);
    if (_(said) !== _(label)) button.setAttribute('aria-label', _(said));
    if (name === 'walk' || name === 'help' || name === 'tour') {
      button.setAttribute('aria-pressed', 'false');
    }
    // A touch does the button's work on its end (which lets the page go full screen); without
    // the start's default there is no mouse click after it. A mouse still clicks.
    button.addEventListener('touchstart', (event) => event.preventDefault(), { passive: false });
    button.addEventListener('touchend', (event) => {
      event.preventDefault();
      const touch = event.changedTouches[0];
      if (document.elementFromPoint(touch.clientX, touch.clientY) === button) ACTIONS[name](button);
    }, { passive: false });
    // A click the keyboard made (Enter or Space) counts no presses of a mouse button.
    button.addEventListener('click', (event) => ACTIONS[name](button, event.detail === 0));
    buttons[name] = button;
    return button;
  }

  function show() {
    if (shown) return;
    shown = true;
    const style = document.createElement('style');
    style.textContent = STYLE;
    document.head.appendChild(style);
    const layer = document.createElement('div');
    layer.id = 'touch';
    stick = document.createElement('div');
    stick.id = 'touch-stick';
    // A picture under the thumb: what it does is said by the canvas's label.
    stick.setAttribute('aria-hidden', 'true');
    knob = document.createElement('div');
    knob.id = 'touch-knob';
    stick.appendChild(knob);
    const column = document.createElement('div');
    column.id = 'touch-buttons';
    BUTTONS.forEach((b) => column.appendChild(addButton(b)));
    layer.append(stick, column);
    // Inside the page's main part, after what is there: above the caption, below nothing.
    (document.querySelector('main') || document.body).appendChild(layer);
    Module.canvas.classList.add('touch');
    // Through the page's texts (web/text.js), which say them again in another language.
    window.vorandelPageText('#canvas', 'aria-label', LABEL);
    window.vorandelPageText('#caption div', 'text', CAPTION);
    // (forEach: Emscripten's minifier of this script loses a destructuring for...of.)
    BUTTONS.forEach(([name, label, said]) => {
      window.vorandelPageText('#touch-' + name, 'text', label);
      if (said !== label) window.vorandelPageText('#touch-' + name, 'aria-label', said);
    });
    document.getElementById('caption').classList.add('beside-buttons');
    restStick();
    addEventListener('resize', () => stickTouch === null && restStick());
    requestAnimationFrame(followState);
  }

  function moveStick(touch) {
    let dx = touch.clientX - stickX, dy = touch.clientY - stickY;
    const length = Math.hypot(dx, dy);
    if (length > STICK_RADIUS) dx *= STICK_RADIUS / length, dy *= STICK_RADIUS / length;
    knob.style.transform = `translate(${dx}px, ${dy}px)`;
    // The page's y grows downwards; the stick's forward is up.
    if (running()) Module._web_touchStick(dx / STICK_RADIUS, -dy / STICK_RADIUS);
  }

  function onStart(event) {
    show();
    event.preventDefault(); // no mouse events made up from the touch, no scrolling or zoom
    document.getElementById('menu').style.display = 'none';
    for (const touch of event.changedTouches) {
      if (stickTouch === null && touch.clientX < innerWidth * STICK_SIDE) {
        stickTouch = touch.identifier;
        held.set(touch.identifier, { stick: true });
        stickX = touch.clientX;
        stickY = touch.clientY;
        stick.style.left = stickX + 'px';
        stick.style.top = stickY + 'px';
        stick.classList.add('held');
        knob.style.transform = '';
      } else {
        held.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
      }
    }
  }

  function onMove(event) {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      const hold = held.get(touch.identifier);
      if (!hold) continue;
      if (hold.stick) {
        moveStick(touch);
        continue;
      }
      // Turned as the locked mouse turns, by CSS pixels: at 3 device pixels to one, a drag in
      // device pixels would look around three times as fast as the same move of a mouse.
      const dx = touch.clientX - hold.x, dy = touch.clientY - hold.y;
      hold.x = touch.clientX;
      hold.y = touch.clientY;
      if ((dx || dy) && running()) Module._web_touchLook(dx, dy);
    }
  }

  function onEnd(event) {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      const hold = held.get(touch.identifier);
      held.delete(touch.identifier);
      if (!hold || !hold.stick) continue;
      stickTouch = null;
      if (running()) Module._web_touchStick(0, 0);
      restStick();
    }
  }

  if (matchMedia('(pointer: coarse)').matches) show();
  const canvas = Module.canvas;
  canvas.addEventListener('touchstart', onStart, { passive: false });
  canvas.addEventListener('touchmove', onMove, { passive: false });
  canvas.addEventListener('touchend', onEnd, { passive: false });
  canvas.addEventListener('touchcancel', onEnd, { passive: false });
})();
