// Runs inside vantor.js before the game starts: the data folder lives in the browser's
// IndexedDB. It is loaded before main() and written back after each change the profile store makes (PrefStore::written).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = '/home/web_user/.local/share/vantor';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('vantor-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Vantor: the saved game could not be read from browser storage: ' + err);
    removeRunDependency('vantor-storage');
  });
});

// One write-back at a time; a save made meanwhile is written by one more pass after it.
Module.vantorStorage = { writing: false, again: false, writes: 0, lastError: null };
Module.vantorSaveStorage = function () {
  const s = Module.vantorStorage;
  if (s.writing) { s.again = true; return; }
  s.writing = true;
  FS.syncfs(false, function (err) {
    s.writing = false;
    s.writes++;
    s.lastError = err ? String(err) : null;
    if (err) console.warn('Vantor: the game could not be saved to browser storage: ' + err);
    if (s.again) { s.again = false; Module.vantorSaveStorage(); }
  });
};
