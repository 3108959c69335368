// What the page around the game sees of it (emscripten's --pre-js).
//
// The save folder: /save is kept in IndexedDB. It is read back before the
// game starts (the run waits for it); the game writes its files there as on
// disk, and WebSaves copies the folder back to IndexedDB after each change.
// A browser that refuses IndexedDB (private modes, storage off) leaves the
// folder empty, and the game says so in its log.
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved progress');
  FS.syncfs(true, function (error) {
    if (error) Module.savedProgressError = String((error && error.message) || error);
    removeRunDependency('saved progress');
  });
});

// For tests, bots and tools: window.trackguard
//   stateDump()     the state dump (as --state-out writes it), an object
//   frameStats()    the last frames' interval and work in ms (FrameStats.h)
//   locate(kind, name)  where the UI element (kind "ui") or world entity
//                   ("world", a scene path) of that name shows: {x, y} in
//                   page pixels, or null
//   savesSettled()  a promise, resolved once every copy of the save folder
//                   to IndexedDB has finished
if (typeof window !== 'undefined') {
  window.trackguard = {
    stateDump: function () { return JSON.parse(Module.ccall('tgStateDump', 'string', [], [])); },
    frameStats: function () { return JSON.parse(Module.ccall('tgFrameStats', 'string', [], [])); },
    locate: function (kind, name) {
      var at = JSON.parse(Module.ccall('tgLocate', 'string', ['string', 'string'], [kind, name]));
      if (!at) return null;
      var rect = Module.canvas.getBoundingClientRect();
      return {x: rect.left + at.x * rect.width, y: rect.top + at.y * rect.height};
    },
    savesSettled: function () {
      return new Promise(function (resolve) {
        var saves = Module.saves;
        if (!saves || !saves.running) resolve();
        else saves.waiting.push(resolve);
      });
    },
  };
}
