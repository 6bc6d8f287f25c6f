// The page's half of the browser platform (WebPage.cpp calls these). Everything here touches
// the browser: the canvas, Web Audio, IndexedDB through the file system, the clipboard and new
// tabs. Kept small; the rules stay in C++.
mergeInto(LibraryManager.library, {
  $QmWeb: {
    canvas: null,
    context: null,
    picture: null,
    pictureContext: null,
    pixels: null,
    audio: null,
    audioUntil: 0,
    syncing: false,
    syncAgain: false,
    syncWarned: false,
    stats: null,
    box: null,
    getCanvas: function() {
      if (!QmWeb.canvas) QmWeb.canvas = document.getElementById('canvas');
      return QmWeb.canvas;
    },
  },

  qm_web_has_canvas__deps: ['$QmWeb'],
  qm_web_has_canvas: function() {
    // What the page shows of the game's pace (and the browser test reads).
    QmWeb.stats = window.qmStats = {frames: 0, totalMs: 0, worstMs: 0, firstFrameMs: null, firstPicture: null};
    window.qmPicture = function() { return QmWeb.picture ? QmWeb.picture.toDataURL('image/png') : null; };
    window.qmAudioState = function() { return QmWeb.audio ? QmWeb.audio.state : 'none'; };
    // Where the game's picture sits on the canvas, in canvas pixels, and its own size.
    window.qmPictureBox = function() { return QmWeb.box; };
    return QmWeb.getCanvas() ? 1 : 0;
  },

  // The canvas's pixels follow its size on the page times the screen's pixel density, so one
  // picture pixel covers whole screen pixels and stays sharp.
  qm_web_canvas_size__deps: ['$QmWeb'],
  qm_web_canvas_size: function(widthOut, heightOut) {
    var canvas = QmWeb.getCanvas();
    var rect = canvas.getBoundingClientRect();
    var density = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(rect.width * density));
    var h = Math.max(1, Math.round(rect.height * density));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    HEAP32[widthOut >> 2] = w;
    HEAP32[heightOut >> 2] = h;
  },

  qm_web_present__deps: ['$QmWeb'],
  qm_web_present: function(rgba, width, height, x, y, boxWidth, boxHeight) {
    if (!QmWeb.picture || QmWeb.picture.width !== width || QmWeb.picture.height !== height) {
      QmWeb.picture = document.createElement('canvas');
      QmWeb.picture.width = width;
      QmWeb.picture.height = height;
      QmWeb.pictureContext = QmWeb.picture.getContext('2d');
      QmWeb.pixels = QmWeb.pictureContext.createImageData(width, height);
    }
    QmWeb.pixels.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    QmWeb.pictureContext.putImageData(QmWeb.pixels, 0, 0);
    var canvas = QmWeb.getCanvas();
    if (!QmWeb.context) QmWeb.context = canvas.getContext('2d', {alpha: false});
    var c = QmWeb.context;
    c.imageSmoothingEnabled = false;
    c.fillStyle = '#000';
    c.fillRect(0, 0, canvas.width, canvas.height);
    c.drawImage(QmWeb.picture, x, y, boxWidth, boxHeight);
    QmWeb.box = {x: x, y: y, width: boxWidth, height: boxHeight, pictureWidth: width, pictureHeight: height};
    if (QmWeb.stats && QmWeb.stats.firstFrameMs === null) {
      QmWeb.stats.firstFrameMs = performance.now();
      QmWeb.stats.firstPicture = QmWeb.picture.toDataURL('image/png');
    }
  },

  // Offers a file of the page's memory as a download (a screenshot to the player's downloads).
  qm_web_download_file: function(path, name, type) {
    try {
      var bytes = FS.readFile(UTF8ToString(path));
      var address = URL.createObjectURL(new Blob([bytes], {type: UTF8ToString(type)}));
      var link = document.createElement('a');
      link.href = address;
      link.download = UTF8ToString(name);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(address); }, 10000);
      return 1;
    } catch (e) {
      console.warn('[WebPlatform] ' + e);
      return 0;
    }
  },

  // A buzz: the phone's motor (the Vibration API knows no strength) and the rumble of every
  // gamepad that has one. Browsers without either ignore it.
  qm_web_vibrate: function(strength, milliseconds) {
    try {
      if (navigator.vibrate) navigator.vibrate(milliseconds);
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (var i = 0; i < pads.length; i++) {
        var motor = pads[i] && pads[i].vibrationActuator;
        if (motor && motor.playEffect) {
          motor.playEffect('dual-rumble', {duration: milliseconds, strongMagnitude: strength, weakMagnitude: strength})
            .catch(function() {});
        }
      }
    } catch (e) {
      // A browser that refuses a buzz (no user gesture yet) plays on without it.
    }
  },

  // Canvas pixels per CSS pixel, as qm_web_canvas_size measures the canvas.
  qm_web_pixels_per_point: function() {
    return window.devicePixelRatio || 1;
  },

  // A touch screen, whatever its maker: the on-screen controls follow the capability.
  qm_web_touch_device: function() {
    return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0;
  },

  // Browsers start sound only from a tap or a key; the handlers call this from there.
  qm_web_audio_unlock__deps: ['$QmWeb'],
  qm_web_audio_unlock: function() {
    if (!QmWeb.audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        QmWeb.audio = new Context({sampleRate: 48000});
      } catch (e) {
        try { QmWeb.audio = new Context(); } catch (e2) { return; }
      }
    }
    if (QmWeb.audio.state !== 'running') QmWeb.audio.resume();
  },

  qm_web_audio_running__deps: ['$QmWeb'],
  qm_web_audio_running: function() {
    return QmWeb.audio && QmWeb.audio.state === 'running' ? 1 : 0;
  },

  qm_web_audio_queued__deps: ['$QmWeb'],
  qm_web_audio_queued: function(rate) {
    var a = QmWeb.audio;
    return Math.max(0, Math.round((QmWeb.audioUntil - a.currentTime) * rate));
  },

  // Each block of sound becomes a buffer played right after the one before; when the queue ran
  // dry the next block starts a moment ahead, so it is heard whole.
  qm_web_audio_queue__deps: ['$QmWeb'],
  qm_web_audio_queue: function(stereo, frames, rate) {
    var a = QmWeb.audio;
    var buffer = a.createBuffer(2, frames, rate);
    var left = buffer.getChannelData(0);
    var right = buffer.getChannelData(1);
    var base = stereo >> 2;
    for (var i = 0; i < frames; i++) {
      left[i] = HEAPF32[base + 2 * i];
      right[i] = HEAPF32[base + 2 * i + 1];
    }
    var source = a.createBufferSource();
    source.buffer = buffer;
    source.connect(a.destination);
    var now = a.currentTime;
    if (QmWeb.audioUntil < now + 0.005) QmWeb.audioUntil = now + 0.02;
    source.start(QmWeb.audioUntil);
    QmWeb.audioUntil += frames / rate;
  },

  // Copies the save folder to IndexedDB. One copy runs at a time, in one transaction, so the
  // browser holds either the last whole copy or the new one; a change during a copy is copied
  // right after it.
  qm_web_flush_saves__deps: ['$QmWeb', '$FS'],
  qm_web_flush_saves: function() {
    if (typeof IDBFS === 'undefined' || !Module.qmSavesMounted) return;
    if (QmWeb.syncing) {
      QmWeb.syncAgain = true;
      return;
    }
    QmWeb.syncing = true;
    FS.syncfs(false, function(error) {
      QmWeb.syncing = false;
      if (error && !QmWeb.syncWarned) {
        QmWeb.syncWarned = true;
        console.warn('[WebPlatform] Could not keep the saved game in the browser\'s storage (' + error +
                     '); it lasts only while this page is open.');
      }
      if (QmWeb.syncAgain) {
        QmWeb.syncAgain = false;
        _qm_web_flush_saves();
      }
    });
  },

  // A request of the game (the leaderboard service): fetch, then the answer back to the game by
  // its number. A failed or timed-out request answers with status 0 and the reason.
  qm_web_http_request__deps: ['malloc', 'free'],
  qm_web_http_request: function(id, method, url, body, timeout) {
    var options = {method: UTF8ToString(method), headers: {'Content-Type': 'application/json'}};
    if (options.method !== 'GET') options.body = UTF8ToString(body);
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    if (controller) {
      options.signal = controller.signal;
      setTimeout(function() { controller.abort(); }, timeout);
    }
    var answer = function(status, text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      _qm_web_http_done(id, status, pointer);
      _free(pointer);
    };
    fetch(UTF8ToString(url), options).then(function(reply) {
      return reply.text().then(function(text) { answer(reply.status, text); });
    }).catch(function(error) { answer(0, 'no answer (' + error + ')'); });
  },

  qm_web_fullscreen: function() {
    return document.fullscreenElement ? 1 : 0;
  },

  // Full screen needs a tap or a key; asked for at any other moment, it waits for the next one.
  qm_web_set_fullscreen: function(on) {
    if (!on) {
      Module.qmWantFullscreen = false;
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen();
      return;
    }
    if (document.fullscreenElement) return;
    var element = document.documentElement;
    if (!element.requestFullscreen) return;
    element.requestFullscreen().catch(function() { Module.qmWantFullscreen = true; });
  },

  qm_web_copy_text: function(text) {
    var value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(value).catch(function(e) {
        console.warn('[WebPlatform:SetClipboardText] The browser refused the copy: ' + e);
      });
      return 1;
    }
    var area = document.createElement('textarea');
    area.value = value;
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
    document.body.removeChild(area);
    return copied ? 1 : 0;
  },

  // A new tab that cannot reach back into the game's page; null when the browser blocked it.
  qm_web_open_page: function(address) {
    var opened = window.open(UTF8ToString(address), '_blank');
    if (!opened) return 0;
    opened.opener = null;
    return 1;
  },

  // Frame times for the page (and the browser test): count, total, worst, first frame.
  qm_web_frame_done__deps: ['$QmWeb'],
  qm_web_frame_done: function(ms) {
    var s = QmWeb.stats;
    if (!s) return;
    s.frames++;
    s.totalMs += ms;
    if (ms > s.worstMs) s.worstMs = ms;
  },

  // Whether the page left a recording at the scratch file for the game to replay (WebPreamble.js).
  qm_web_replay_waiting: function() {
    return Module.qmReplayReady ? 1 : 0;
  },

  // The replay the page played has been left: the page opens without it (index.html), which
  // starts the title afresh. 0 when the page played no recording.
  qm_web_leave_replay: function() {
    if (!Module.qmReplayReady || !window.qmLeaveReplay) return 0;
    window.qmLeaveReplay();
    return 1;
  },

  // The browser's own prompt for a line of text (a touch screen's keyboard comes up with it): the
  // answer in the program's memory for the caller to free, or null when it was cancelled.
  qm_web_prompt__deps: ['malloc'],
  qm_web_prompt: function(question, current) {
    var answer = window.prompt(UTF8ToString(question), UTF8ToString(current));
    if (answer === null) return 0;
    var size = lengthBytesUTF8(answer) + 1;
    var out = _malloc(size);
    stringToUTF8(answer, out, size);
    return out;
  },

  // The scene the game shows now, for the page to show or hide its own controls (index.html).
  qm_web_scene: function(name) {
    if (window.qmSceneShown) window.qmSceneShown(UTF8ToString(name));
  },

  // A recording the game's own Replays list or Watch chose: the page keeps it and starts afresh
  // to play it, as it does a picked file (index.html). 0 when the page cannot.
  qm_web_watch_recording: function(text) {
    if (!window.qmWatchRecording) return 0;
    return window.qmWatchRecording(UTF8ToString(text)) ? 1 : 0;
  },

  // A line on the page, for what is said outside the game's picture (index.html's note).
  qm_web_note: function(text) {
    var line = UTF8ToString(text).trim();
    console.warn('[WebPlatform] ' + line);
    if (window.qmShowNote) window.qmShowNote(line);
  },

  // Whether one of the page's own controls (not the game's canvas) has the keyboard's focus.
  qm_web_page_control_focused: function() {
    var active = document.activeElement;
    return active && active.closest && active.closest('#controls') ? 1 : 0;
  },

  qm_web_focus_canvas__deps: ['$QmWeb'],
  qm_web_focus_canvas: function() {
    var canvas = QmWeb.getCanvas();
    if (canvas) canvas.focus();
  },

  qm_web_query: function() {
    var text = window.location.search || '';
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },
});
