// The page's side of the phone version: canvas size and safe area, touches and the mouse, the page
// being hidden, the WebGL context being lost, localStorage and Web Audio (the glyphs are in
// glyph_library.js). page.h declares each function with its contract.

mergeInto(LibraryManager.library, {
  $Quorvane: {
    canvas: null,
    lock: 0,           // 0 portrait, 1 landscape
    screen: [0, 0, 0, 0, 0, 0],
    ratio: 1,
    // Pointers: the mouse is 0 while its button is held, each finger the smallest free id from 1.
    fingers: null,       // touch identifier -> {id, x, y}; the maps are made at the start, since
                         // this object reaches the page as text
    mouseDown: false,
    mouseAt: [0, 0],
    lastTouch: -1e9,     // time of the last touch event, to drop the mouse events made up from it
    audio: null,
    audioPaused: false,
    clips: null,
    voices: null,
    oneShots: [],
    nextClip: 1,
    nextVoice: 1,

    layout: function() {
      var canvas = Quorvane.canvas;
      var width = window.innerWidth, height = window.innerHeight;
      // Letterbox when the window has the other shape than the lock and the browser will not turn.
      var boxW = width, boxH = height;
      var portraitWindow = height >= width;
      if (Quorvane.lock === 0 && !portraitWindow) boxW = Math.min(width, Math.round(height * 9 / 16));
      if (Quorvane.lock === 1 && portraitWindow) boxH = Math.min(height, Math.round(width * 9 / 16));
      var boxX = Math.floor((width - boxW) / 2), boxY = Math.floor((height - boxH) / 2);
      canvas.style.left = boxX + 'px';
      canvas.style.top = boxY + 'px';
      canvas.style.width = boxW + 'px';
      canvas.style.height = boxH + 'px';
      var ratio = window.devicePixelRatio || 1;
      var pixelW = Math.max(1, Math.round(boxW * ratio)), pixelH = Math.max(1, Math.round(boxH * ratio));
      if (canvas.width !== pixelW) canvas.width = pixelW;
      if (canvas.height !== pixelH) canvas.height = pixelH;

      // The safe area of the window, cut to the canvas box, in canvas pixels from the bottom-left.
      var style = getComputedStyle(document.getElementById('safe-area'));
      var inset = function(side) { return parseFloat(style['padding' + side]) || 0; };
      var left = Math.max(inset('Left'), boxX), right = Math.min(width - inset('Right'), boxX + boxW);
      var top = Math.max(inset('Top'), boxY), bottom = Math.min(height - inset('Bottom'), boxY + boxH);
      var scaleX = pixelW / boxW, scaleY = pixelH / boxH;
      Quorvane.screen = [pixelW, pixelH, Math.round((left - boxX) * scaleX), Math.round((boxY + boxH - bottom) * scaleY),
                         Math.round(Math.max(0, right - left) * scaleX), Math.round(Math.max(0, bottom - top) * scaleY)];
      Quorvane.ratio = ratio;
    },

    toCanvas: function(clientX, clientY) {
      var rect = Quorvane.canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? Quorvane.canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? Quorvane.canvas.height / rect.height : 1;
      return [(clientX - rect.left) * sx, Quorvane.canvas.height - (clientY - rect.top) * sy];
    },

    cancelAll: function() {
      if (Quorvane.mouseDown) _quorvane_on_pointer(3, 0, Quorvane.mouseAt[0], Quorvane.mouseAt[1]);
      Quorvane.mouseDown = false;
      Quorvane.fingers.forEach(function(finger) { _quorvane_on_pointer(3, finger.id, finger.x, finger.y); });
      Quorvane.fingers.clear();
    },

    onTouch: function(event) {
      event.preventDefault();  // no scrolling, zooming, or mouse events made up from the touch
      Quorvane.lastTouch = performance.now();
      var fingers = Quorvane.fingers;
      for (var i = 0; i < event.changedTouches.length; i++) {
        var touch = event.changedTouches[i];
        var at = Quorvane.toCanvas(touch.clientX, touch.clientY);
        var finger = fingers.get(touch.identifier);
        if (event.type === 'touchstart') {
          if (finger) continue;
          var id = 1;
          var taken = function(f) { return f.id === id; };
          while (Array.from(fingers.values()).some(taken)) id++;
          fingers.set(touch.identifier, {id: id, x: at[0], y: at[1]});
          _quorvane_on_pointer(0, id, at[0], at[1]);
        } else if (finger) {
          finger.x = at[0];
          finger.y = at[1];
          var phase = event.type === 'touchmove' ? 1 : event.type === 'touchend' ? 2 : 3;
          _quorvane_on_pointer(phase, finger.id, at[0], at[1]);
          if (phase !== 1) fingers.delete(touch.identifier);
        }
      }
      if (event.type === 'touchend') Quorvane.wakeAudio();
    },

    onMouse: function(event) {
      if (performance.now() - Quorvane.lastTouch < 1000) return;
      if (event.button !== 0 && event.type !== 'mousemove') return;
      var at = Quorvane.toCanvas(event.clientX, event.clientY);
      if (event.type === 'mousedown') {
        if (event.target !== Quorvane.canvas || Quorvane.mouseDown) return;
        event.preventDefault();
        Quorvane.mouseDown = true;
        Quorvane.mouseAt = at;
        _quorvane_on_pointer(0, 0, at[0], at[1]);
      } else if (Quorvane.mouseDown) {
        Quorvane.mouseAt = at;
        var up = event.type === 'mouseup';
        if (up) Quorvane.mouseDown = false;
        _quorvane_on_pointer(up ? 2 : 1, 0, at[0], at[1]);
        if (up) Quorvane.wakeAudio();
      }
    },

    // Browsers let sound start only from a gesture; a phone call or another app may also stop it.
    wakeAudio: function() {
      var audio = Quorvane.audio;
      if (!audio || Quorvane.audioPaused || audio.state === 'running' || audio.state === 'closed') return;
      audio.resume().catch(function() {});
    },
  },

  quorvane_page_start__deps: ['$Quorvane'],
  quorvane_page_start: function() {
    var canvas = Module['canvas'];
    Quorvane.canvas = canvas;
    Quorvane.fingers = new Map();
    Quorvane.clips = new Map();
    Quorvane.voices = new Map();
    Quorvane.layout();
    var relayout = function() { Quorvane.layout(); };
    window.addEventListener('resize', relayout);
    window.addEventListener('orientationchange', relayout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);

    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
      canvas.addEventListener(type, Quorvane.onTouch, {passive: false});
    });
    canvas.addEventListener('mousedown', Quorvane.onMouse);
    window.addEventListener('mousemove', Quorvane.onMouse);
    window.addEventListener('mouseup', Quorvane.onMouse);
    window.addEventListener('keydown', function() { Quorvane.wakeAudio(); });
    window.addEventListener('blur', function() { Quorvane.cancelAll(); });

    var hidden = false;
    var report = function(nowHidden) {
      if (nowHidden === hidden) return;
      hidden = nowHidden;
      if (hidden) Quorvane.cancelAll();
      _quorvane_on_visibility(hidden ? 1 : 0);
    };
    document.addEventListener('visibilitychange', function() { report(document.visibilityState === 'hidden'); });
    window.addEventListener('pagehide', function() { report(true); });
    window.addEventListener('pageshow', function() { report(document.visibilityState === 'hidden'); });

    canvas.addEventListener('webglcontextlost', function(event) {
      event.preventDefault();  // without it the context is never restored
      _quorvane_on_context(0);
    });
    canvas.addEventListener('webglcontextrestored', function() { _quorvane_on_context(1); });
  },

  quorvane_page_screen__deps: ['$Quorvane'],
  quorvane_page_screen: function(out) {
    for (var i = 0; i < 6; i++) HEAP32[(out >> 2) + i] = Quorvane.screen[i];
    return Quorvane.ratio;
  },

  quorvane_page_lock__deps: ['$Quorvane'],
  quorvane_page_lock: function(orientation) {
    if (Quorvane.lock === orientation) return;
    Quorvane.lock = orientation;
    // Browsers turn only a page shown full screen; elsewhere the refusal is expected.
    if (screen.orientation && screen.orientation.lock && document.fullscreenElement) {
      screen.orientation.lock(orientation === 0 ? 'portrait' : 'landscape').catch(function() {});
    }
    Quorvane.layout();
  },

  quorvane_page_language__deps: ['$QuorvaneGlyphs'],
  quorvane_page_language: function(out, capacity) {
    stringToUTF8(QuorvaneGlyphs.phoneLanguage(), out, capacity);
  },

  quorvane_page_ready: function() {
    var message = document.getElementById('message');
    if (message) message.style.display = 'none';
  },

  quorvane_page_fail: function(message) {
    var element = document.getElementById('message');
    if (element) {
      element.textContent = UTF8ToString(message);
      element.style.display = 'flex';
    }
  },

  quorvane_page_log: function(line, length) { console.log(UTF8ToString(line, length)); },

  quorvane_page_packaged__deps: ['malloc'],
  quorvane_page_packaged: function(path, length, outLength) {
    var files = Module['packaged'];
    var bytes = files ? files.get(UTF8ToString(path, length)) : undefined;
    if (!bytes) return 0;
    var memory = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, memory);
    HEAP32[outLength >> 2] = bytes.length;
    return memory;
  },

  // localStorage: reading it may throw where the browser blocks it; writing throws when it is full.

  quorvane_storage_read__deps: ['malloc'],
  quorvane_storage_read: function(key, outLength, outStatus) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (error) {
      HEAP32[outStatus >> 2] = 2;
      return 0;
    }
    if (text === null) {
      HEAP32[outStatus >> 2] = 1;
      return 0;
    }
    var size = lengthBytesUTF8(text);
    var memory = _malloc(size + 1);
    stringToUTF8(text, memory, size + 1);
    HEAP32[outLength >> 2] = size;
    HEAP32[outStatus >> 2] = 0;
    return memory;
  },

  quorvane_storage_write: function(key, text, length) {
    var storage;
    try {
      storage = window.localStorage;
      if (!storage) return 2;
    } catch (error) {
      return 2;
    }
    try {
      storage.setItem(UTF8ToString(key), UTF8ToString(text, length));
      return 0;
    } catch (error) {
      return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 3 : 2;
    }
  },

  quorvane_storage_set_aside: function(key, outNumber) {
    try {
      var storage = window.localStorage;
      var name = UTF8ToString(key);
      var text = storage.getItem(name);
      if (text === null) return 1;
      var n = 1;
      while (storage.getItem(name + '.bad-' + n) !== null) n++;
      storage.setItem(name + '.bad-' + n, text);
      storage.removeItem(name);
      HEAP32[outNumber >> 2] = n;
      return 0;
    } catch (error) {
      return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 3 : 2;
    }
  },

  // Web Audio: each voice is a buffer source through its own gain node.

  quorvane_audio_open__deps: ['$Quorvane'],
  quorvane_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      Quorvane.audio = new Context();
    } catch (error) {
      return 0;
    }
    // After a phone call or another app's sound, the context stops by itself; it comes back with
    // the next gesture, or at once where the browser allows it.
    Quorvane.audio.onstatechange = function() {
      if (!Quorvane.audioPaused && Quorvane.audio.state !== 'running' && !document.hidden) Quorvane.wakeAudio();
    };
    return 1;
  },

  quorvane_audio_clip__deps: ['$Quorvane'],
  quorvane_audio_clip: function(samples, count, sampleRate) {
    var audio = Quorvane.audio;
    if (!audio || count <= 0) return 0;
    var buffer;
    try {
      buffer = audio.createBuffer(1, count, sampleRate);
    } catch (error) {
      return 0;
    }
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    var clip = Quorvane.nextClip++;
    Quorvane.clips.set(clip, buffer);
    return clip;
  },

  quorvane_audio_destroy_clip__deps: ['$Quorvane', 'quorvane_audio_stop'],
  quorvane_audio_destroy_clip: function(clip) {
    var buffer = Quorvane.clips.get(clip);
    if (!buffer) return;
    Quorvane.clips.delete(clip);
    Quorvane.voices.forEach(function(voice, handle) {
      if (voice.source.buffer === buffer) _quorvane_audio_stop(handle);
    });
    Quorvane.oneShots = Quorvane.oneShots.filter(function(shot) {
      if (shot.source.buffer !== buffer) return true;
      shot.source.stop();
      return false;
    });
  },

  quorvane_audio_play__deps: ['$Quorvane'],
  quorvane_audio_play: function(clip, volume) {
    var audio = Quorvane.audio, buffer = Quorvane.clips.get(clip);
    if (!audio || !buffer) return;
    if (Quorvane.oneShots.length >= 32) Quorvane.oneShots.shift().source.stop();  // the oldest goes
    var source = audio.createBufferSource();
    var gain = audio.createGain();
    source.buffer = buffer;
    gain.gain.value = volume;
    source.connect(gain).connect(audio.destination);
    var shot = {source: source};
    source.onended = function() {
      gain.disconnect();
      var at = Quorvane.oneShots.indexOf(shot);
      if (at >= 0) Quorvane.oneShots.splice(at, 1);
    };
    Quorvane.oneShots.push(shot);
    source.start();
  },

  quorvane_audio_loops__deps: ['$Quorvane'],
  quorvane_audio_loops: function(clips, volumes, count, outVoices) {
    var audio = Quorvane.audio;
    // One start time for all of them puts them on the same sample.
    var when = audio ? audio.currentTime + 0.05 : 0;
    for (var i = 0; i < count; i++) {
      var buffer = audio ? Quorvane.clips.get(HEAP32[(clips >> 2) + i]) : undefined;
      if (!buffer) {
        HEAP32[(outVoices >> 2) + i] = 0;
        continue;
      }
      var source = audio.createBufferSource();
      var gain = audio.createGain();
      source.buffer = buffer;
      source.loop = true;
      gain.gain.value = HEAPF32[(volumes >> 2) + i];
      source.connect(gain).connect(audio.destination);
      source.start(when);
      var voice = Quorvane.nextVoice++;
      Quorvane.voices.set(voice, {source: source, gain: gain});
      HEAP32[(outVoices >> 2) + i] = voice;
    }
  },

  quorvane_audio_volume__deps: ['$Quorvane'],
  quorvane_audio_volume: function(voice, volume) {
    var found = Quorvane.voices.get(voice);
    if (found) found.gain.gain.value = volume;
  },

  quorvane_audio_stop__deps: ['$Quorvane'],
  quorvane_audio_stop: function(voice) {
    var found = Quorvane.voices.get(voice);
    if (!found) return;
    Quorvane.voices.delete(voice);
    found.source.stop();
    found.source.disconnect();
    found.gain.disconnect();
  },

  quorvane_audio_pause__deps: ['$Quorvane'],
  quorvane_audio_pause: function(paused) {
    Quorvane.audioPaused = paused !== 0;
    var audio = Quorvane.audio;
    if (!audio || audio.state === 'closed') return;
    (Quorvane.audioPaused ? audio.suspend() : audio.resume()).catch(function() {});
  },
});
