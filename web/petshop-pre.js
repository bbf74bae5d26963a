// Joined to the front of petshop.js by the linker (--pre-js). Keeps the game's data folder on
// the browser's IndexedDB: read back before the game starts, written back after every save the
// game makes and whenever the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var DATA = '/data';
  var state = { running: false, again: false, syncs: 0, error: null, restored: false };
  Module.petshopStorage = state;

  FS.mkdir(DATA);
  FS.mount(IDBFS, {}, DATA);

  // One copy at a time: a save that lands while one runs asks for one more afterwards.
  Module.petshopSync = function () {
    // Writing back deletes what the folder lacks: never after a failed read.
    if (!state.restored) return;
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    FS.syncfs(false, function (error) {
      state.running = false;
      state.syncs++;
      state.error = error ? String(error) : null;
      if (error) console.error('Pet Store: the save could not be stored in the browser: ' + error);
      if (state.again) {
        state.again = false;
        Module.petshopSync();
      }
    });
  };

  // The game writes a save to a temporary file and renames it over the last one (settings too);
  // either way the file's last step inside the data folder is a rename or a close after writing.
  var inData = function (path) { return typeof path === 'string' && path.indexOf(DATA + '/') === 0; };
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    if (inData(to)) Module.petshopSync();
    return result;
  };
  var close = FS.close;
  FS.close = function (stream) {
    var written = stream && inData(stream.path) && (stream.flags & 3) !== 0;
    var result = close.apply(this, arguments);
    if (written) Module.petshopSync();
    return result;
  };

  addRunDependency('petshop-storage');
  FS.syncfs(true, function (error) {
    state.restored = !error;
    if (error) console.error('Pet Store: the stored save could not be read: ' + error);
    removeRunDependency('petshop-storage');
  });
});
