// Runs before the game starts: the page's saves and settings folder is mirrored from
// IndexedDB, so a run saved in an earlier visit resumes. The game waits for the copy. Where the
// browser has no IndexedDB (some private windows), the game still runs and says it cannot keep
// anything beyond the page.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/quellmoor');
  try {
    FS.mount(IDBFS, {}, '/quellmoor');
  } catch (e) {
    console.warn('[WebPlatform] No browser storage for saved games (' + e + '); they last only while this page is open.');
    return;
  }
  addRunDependency('quellmoor-saves');
  FS.syncfs(true, function(error) {
    if (error) {
      console.warn('[WebPlatform] Could not read the saved games from the browser\'s storage (' + error +
                   '); starting without them.');
    } else {
      Module.qmSavesMounted = true;
    }
    removeRunDependency('quellmoor-saves');
  });
});
