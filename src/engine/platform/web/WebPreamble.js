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

// A recording to watch, which the page fetched from its address or was handed from the file
// picker (index.html, Module.qmRecording): written to one fixed scratch file before the game
// starts, which then replays it. What went wrong is said on the page, and the title opens.
Module['preRun'].push(function() {
  var asked = Module['qmRecording'];
  if (!asked) return;
  addRunDependency('quellmoor-recording');
  asked.then(function(text) {
    FS.mkdirTree('/replay');
    FS.writeFile('/replay/recording.txt', text);
    Module.qmReplayReady = true;
  }).catch(function(error) {
    var why = error && error.message ? error.message : String(error);
    console.warn('[WebPlatform] ' + why);
    if (window.qmShowNote) window.qmShowNote(why);
  }).then(function() {
    removeRunDependency('quellmoor-recording');
  });
});
