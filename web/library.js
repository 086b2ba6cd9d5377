// Functions of the page that the game's C++ calls (--js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio code calls these two helpers of emscripten's library without asking for them.
  vantor_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  vantor_keep_sdl_helpers: function () {},

  // A save reached the data folder: copy it to IndexedDB (storage.js).
  vantor_save_storage: function () { Module.vantorSaveStorage(); },

  // The game has drawn its first frame.
  vantor_first_frame: function () {
    if (Module.firstFrameAt === null) Module.firstFrameAt = performance.now();
    if (Module.onGameStarted) Module.onGameStarted();
  },

  // The size the page gives the game, in CSS pixels.
  vantor_page_size: function (w, h) {
    const rect = Module.canvas.getBoundingClientRect();
    HEAP32[w >> 2] = Math.round(rect.width);
    HEAP32[h >> 2] = Math.round(rect.height);
  },
});
