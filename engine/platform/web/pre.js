// The engine's side of the page, run before the game's code: the save folder on the browser's
// storage (IndexedDB), read in before main starts and written back after committed saves, when
// the tab is hidden and when the page goes away.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('netkick-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('netkick: the saved game could not be read from the browser storage: ' + err);
    removeRunDependency('netkick-saves');
  });
});

(function () {
  var busy = false, again = false;
  Module.netkickSavesWritten = 0;
  // One write-back at a time; saves committed meanwhile go with the next one.
  Module.netkickSyncSaves = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('netkick: the game could not be saved to the browser storage: ' + err);
      else Module.netkickSavesWritten++;
      if (again) { again = false; Module.netkickSyncSaves(); }
    });
  };
  // A saved whole number, or `fallback` when the key is absent (for the page and its tests).
  Module.netkickSavedInt = function (key, fallback) {
    return Module.ccall('netkick_web_saved_int', 'number', ['string', 'number'], [key, fallback]);
  };
  Module.netkickSyncBusy = function () { return busy || again; };
  // The scene in play, and where the named button is for a finger: {x, y} in the page's
  // pixels, or null while it is not shown and pressable (the tests tap buttons by name).
  Module.netkickScene = function () { return Module.ccall('netkick_web_scene', 'string', [], []); };
  Module.netkickButtonAt = function (name) {
    var r = Module.ccall('netkick_web_button_rect', 'string', ['string'], [name]);
    if (!r) return null;
    var s = JSON.parse(r), c = Module.canvas.getBoundingClientRect();
    return { x: c.left + c.width * (s[0] + s[2]) / 2, y: c.top + c.height * (s[1] + s[3]) / 2 };
  };
  function started() { return Module.netkickStarted === true; }
  document.addEventListener('visibilitychange', function () {
    if (!started()) return;
    var hidden = document.visibilityState === 'hidden';
    Module._netkick_web_visibility(hidden ? 1 : 0);
    if (hidden) Module.netkickSyncSaves();
  });
  window.addEventListener('pagehide', function () { if (started()) Module.netkickSyncSaves(); });
  // Browsers suspend sound when the tab is hidden, and iOS until a touch: resume on the next one.
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (t) { window.addEventListener(t, resumeSound, true); });
  // The back gesture is the device's back key: one history entry stands in front of the game.
  Module.netkickTrapBack = function () {
    history.pushState({ netkick: true }, '');
    window.addEventListener('popstate', function () {
      if (!started()) return;
      Module._netkick_web_back();
      history.pushState({ netkick: true }, '');
    });
  };
})();
