// The page around the game. It sizes the canvas to the phone's screen, tells the game when the
// page is hidden or shown again, reports start-up failures on the page, and installs the offline
// copy of the game (sw.js). Runs before vantor.js, which reads the Module object made here.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const kPortrait = 9 / 16;  // the game is laid out for a portrait screen

  // Portrait: the whole screen. Landscape: the portrait game at full height, centred.
  // SDL reads the canvas's CSS size and gives it pixels at the device's pixel ratio.
  function fit() {
    const w = window.innerWidth, h = window.innerHeight;
    canvas.style.width = (w > h ? Math.round(h * kPortrait) : w) + 'px';
    canvas.style.height = h + 'px';
  }
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);

  // Nothing under the finger scrolls, zooms or selects; the game hears the touch through SDL.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });

  function showMessage(text) {
    message.textContent = text;
    message.style.display = 'flex';
  }

  // Leaving the page pauses and saves at once: a hidden page gets no more frames to do it in.
  function visibility(hidden) {
    if (window.Module && Module.calledRun && Module._vantor_page_visibility) Module._vantor_page_visibility(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => visibility(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => visibility(true));
  window.addEventListener('pageshow', (e) => { if (e.persisted) visibility(document.visibilityState === 'hidden'); });

  window.Module = {
    canvas,
    // The game's standard output and error go to the console: its warnings as warnings, the
    // rest of what it says on standard error as errors.
    print: (text) => console.log(text),
    printErr: (text) => (text.startsWith('warning: ') ? console.warn(text) : console.error(text)),
    // The time the game's first frame was drawn, for the page's own measurements.
    firstFrameAt: null,
    onAbort: (what) => showMessage('Vantor stopped: ' + what),
    setStatus: (text) => { if (text) showMessage(text); },
    monitorRunDependencies: () => {},
    onGameStarted: () => { message.style.display = 'none'; },
    // The runner's state as JSON, for tests that play the page.
    state: () => JSON.parse(Module.UTF8ToString(Module._vantor_state_json())),
  };

  window.addEventListener('error', (e) => showMessage('Vantor stopped: ' + e.message));

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Offline copy not installed: ' + e));
    });
  }
})();
