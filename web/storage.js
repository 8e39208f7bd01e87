// Built into harbour.js ahead of the game. Saved progress lives in the page's IndexedDB: its
// folder is read back before the game starts, and copied out again whenever the game has
// saved a change (several requests while one copy runs become one more copy).
Module['arguments'] = Module['arguments'] || ['--data-dir', '/persist'];
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('harbour: saved progress could not be read back', err);
    removeRunDependency('saved-progress');
  });
});
(function () {
  var copying = false, again = false;
  Module['storageCopies'] = 0;
  Module['saveStorage'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('harbour: saved progress could not be stored', err);
      else Module['storageCopies']++;
      if (again) {
        again = false;
        Module['saveStorage']();
      }
    });
  };
})();
