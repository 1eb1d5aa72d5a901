// The page side of the browser backend: the canvas, pictures, label text, WebAudio, the data
// folder's IndexedDB copy and the page's facts. The C++ side calls these; the page's own script
// (index.html) only loads the game and shows its progress.
mergeInto(LibraryManager.library, {
  $NR__postset: 'NR.init();',
  $NR: {
    canvas: null,
    ctx: null,          // the context being drawn on: the page's canvas or an off-screen one
    pictures: null,     // texture id -> canvas holding its pixels
    offscreen: null,
    textCanvas: null,
    textCtx: null,
    audio: null,        // the AudioContext, made on the first touch
    unlocked: false,
    buffers: null,      // clip id -> AudioBuffer, or null while decoding
    voices: null,       // voice id -> {clip, volume, loop, source, gain, offset, started, paused}
    syncing: false,
    syncAgain: false,
    init: function () {
      // (Made here: the library's object is written out as text, which keeps no Map.)
      NR.pictures = new Map();
      NR.buffers = new Map();
      NR.voices = new Map();
      NR.canvas = Module['canvas'] || document.getElementById('canvas');
      NR.textCanvas = document.createElement('canvas');
      NR.textCtx = NR.textCanvas.getContext('2d', {willReadFrequently: true});
      // Sound may only start from a touch, a click or a key: the first one starts it.
      var unlock = function () {
        NR.unlockAudio();
        if (NR.unlocked) {
          ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (t) {
            document.removeEventListener(t, unlock, true);
          });
        }
      };
      ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (t) {
        document.addEventListener(t, unlock, true);
      });
      Module['nrSyncs'] = 0;
    },
    unlockAudio: function () {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      if (!NR.audio) NR.audio = new Ctx();
      var resumed = NR.audio.resume ? NR.audio.resume() : null;
      var started = function () {
        if (NR.unlocked || NR.audio.state !== 'running') return;
        NR.unlocked = true;
        // What began before the first touch: loops start now, one-shots are over.
        NR.voices.forEach(function (v, id) {
          if (!v.loop) NR.voices.delete(id);
          else if (!v.paused) NR.startVoice(v, 0);
        });
      };
      if (resumed && resumed.then) resumed.then(started); else started();
    },
    startVoice: function (v, offset) {
      var buffer = NR.buffers.get(v.clip);
      if (!NR.unlocked || !buffer) return;  // starts once sound is allowed and the clip decoded
      var source = NR.audio.createBufferSource();
      source.buffer = buffer;
      source.loop = v.loop;
      var gain = NR.audio.createGain();
      gain.gain.value = v.volume;
      source.connect(gain);
      gain.connect(NR.audio.destination);
      v.offset = offset % buffer.duration;
      source.start(0, v.offset);
      v.started = NR.audio.currentTime;
      v.source = source;
      v.gain = gain;
    },
    stopVoice: function (v) {
      if (v.source) {
        try { v.source.stop(); } catch (e) {}
        v.source.disconnect();
        v.gain.disconnect();
      }
      v.source = null;
    },
    picture: function (id, w, h, ptr) {
      var c = NR.pictures.get(id);
      if (!c) {
        c = document.createElement('canvas');
        NR.pictures.set(id, c);
      }
      c.width = w;
      c.height = h;
      var data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + w * h * 4)), w, h);
      c.getContext('2d').putImageData(data, 0, 0);
    },
  },

  nr_canvas_size__deps: ['$NR'],
  nr_canvas_size: function (wPtr, hPtr) {
    var c = NR.canvas;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * ratio));
    var h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
    }
    HEAP32[wPtr >> 2] = w;
    HEAP32[hPtr >> 2] = h;
  },

  // The canvas's pointer events and the page's life, posted to the game as nr_web_event
  // (kinds in WebBackend.cpp). Only the primary pointer plays, as one finger does on a phone.
  nr_input_listen__deps: ['$NR'],
  nr_input_listen: function () {
    var c = NR.canvas;
    var post = function (kind, e) {
      var r = c.getBoundingClientRect();
      var x = (e.clientX - r.left) * c.width / Math.max(1, r.width);
      var y = (e.clientY - r.top) * c.height / Math.max(1, r.height);
      _nr_web_event(kind, x, y);
    };
    var down = false;
    c.addEventListener('pointerdown', function (e) {
      if (!e.isPrimary || e.button !== 0) return;
      down = true;
      try { c.setPointerCapture(e.pointerId); } catch (err) {}
      post(e.pointerType === 'mouse' ? 1 : 4, e);
      e.preventDefault();
    });
    c.addEventListener('pointermove', function (e) {
      if (!e.isPrimary) return;
      if (e.pointerType === 'mouse') post(2, e);
      else if (down) post(5, e);
    });
    c.addEventListener('pointerup', function (e) {
      if (!e.isPrimary || !down) return;
      down = false;
      post(e.pointerType === 'mouse' ? 3 : 6, e);
      e.preventDefault();
    });
    c.addEventListener('pointercancel', function (e) {
      if (!e.isPrimary || !down) return;
      down = false;
      _nr_web_event(7, 0, 0);
    });
    c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    document.addEventListener('visibilitychange', function () {
      _nr_web_event(document.visibilityState === 'hidden' ? 8 : 9, 0, 0);
    });
    window.addEventListener('pagehide', function () { _nr_web_event(8, 0, 0); });
    window.addEventListener('pageshow', function () { _nr_web_event(9, 0, 0); });
    window.addEventListener('resize', function () { _nr_web_event(10, 0, 0); });
    if (window.ResizeObserver) new ResizeObserver(function () { _nr_web_event(10, 0, 0); }).observe(c);
  },

  nr_first_picture__deps: ['$NR'],
  nr_first_picture: function () {
    if (Module['onFirstPicture']) Module['onFirstPicture']();
  },

  nr_picture_upload__deps: ['$NR'],
  nr_picture_upload: function (id, w, h, ptr) { NR.picture(id, w, h, ptr); },

  nr_picture_free__deps: ['$NR'],
  nr_picture_free: function (id) { NR.pictures.delete(id); },

  // Starts drawing on the page's canvas (0) or on an off-screen one of W x H (1), black.
  nr_draw_begin__deps: ['$NR'],
  nr_draw_begin: function (target, w, h) {
    var c = NR.canvas;
    if (target === 1) {
      if (!NR.offscreen) NR.offscreen = document.createElement('canvas');
      c = NR.offscreen;
      if (c.width !== w) c.width = w;
      if (c.height !== h) c.height = h;
    }
    var ctx = c.getContext('2d', {alpha: false, willReadFrequently: target === 1});
    NR.ctx = ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, c.width, c.height);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.save();
  },

  nr_draw_clip__deps: ['$NR'],
  nr_draw_clip: function (x, y, w, h) {
    var ctx = NR.ctx;
    ctx.restore();
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  nr_draw_picture__deps: ['$NR'],
  nr_draw_picture: function (id, sx, sy, sw, sh, a, b, c, d, e, f, alpha) {
    var p = NR.pictures.get(id);
    if (!p) return;
    var ctx = NR.ctx;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.globalAlpha = alpha;
    ctx.drawImage(p, sx, sy, sw, sh, 0, 0, sw, sh);
  },

  nr_draw_fill__deps: ['$NR'],
  nr_draw_fill: function (a, b, c, d, e, f, w, h, red, green, blue, alpha) {
    var ctx = NR.ctx;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.globalAlpha = 1;
    ctx.fillStyle = 'rgba(' + red + ',' + green + ',' + blue + ',' + alpha + ')';
    ctx.fillRect(0, 0, w, h);
  },

  nr_draw_end__deps: ['$NR'],
  nr_draw_end: function () {
    NR.ctx.restore();
    NR.ctx.restore();
  },

  // The off-screen canvas's pixels into PTR (W x H RGBA).
  nr_draw_read__deps: ['$NR'],
  nr_draw_read: function (ptr, w, h) {
    var data = NR.offscreen.getContext('2d').getImageData(0, 0, w, h).data;
    HEAPU8.set(data, ptr);
  },

  // Label text, in bold: the font for LANGUAGE (0 Japanese, 1 Chinese, 2 English) at PX pixels,
  // its ascent and descent into METRICS (two floats).
  nr_text_font__deps: ['$NR'],
  nr_text_font: function (language, px, metrics) {
    var cjk = language === 1
      ? '"Noto Sans CJK SC", "Noto Sans SC", "PingFang SC", "Microsoft YaHei", sans-serif'
      : '"Noto Sans CJK JP", "Noto Sans JP", "Hiragino Sans", "Hiragino Kaku Gothic ProN", "Yu Gothic", "Meiryo", sans-serif';
    var ctx = NR.textCtx;
    ctx.font = 'bold ' + px + 'px ' + (language === 2 ? '"NR Comfortaa", ' : '') + cjk;
    var m = ctx.measureText('国Mg');
    var ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
    if (!(ascent > 0)) { ascent = px * 1.16; descent = px * 0.288; }
    HEAPF32[metrics >> 2] = ascent;
    HEAPF32[(metrics >> 2) + 1] = descent;
  },

  nr_text_width__deps: ['$NR'],
  nr_text_width: function (ptr, len) {
    return NR.textCtx.measureText(UTF8ToString(ptr, len)).width;
  },

  // A W x H picture of white text: nr_text_line for each line, then nr_text_end copies it out.
  nr_text_begin__deps: ['$NR'],
  nr_text_begin: function (w, h, outline) {
    var c = NR.textCanvas, font = NR.textCtx.font;
    c.width = w;
    c.height = h;
    var ctx = NR.textCtx;
    ctx.font = font;  // a new size resets the context
    ctx.clearRect(0, 0, w, h);
    ctx.fillStyle = '#fff';
    ctx.strokeStyle = '#fff';
    ctx.lineJoin = 'round';
    ctx.lineWidth = 2 * outline;  // glyphs grown by OUTLINE on every side
    ctx.textBaseline = 'alphabetic';
    NR.textOutline = outline;
  },

  nr_text_line__deps: ['$NR'],
  nr_text_line: function (ptr, len, x, baseline) {
    var text = UTF8ToString(ptr, len);
    NR.textCtx.fillText(text, x, baseline);
    if (NR.textOutline > 0) NR.textCtx.strokeText(text, x, baseline);
  },

  nr_text_end__deps: ['$NR'],
  nr_text_end: function (ptr, w, h) {
    HEAPU8.set(NR.textCtx.getImageData(0, 0, w, h).data, ptr);
  },

  // Sound. Clips are decoded by the browser from their file's bytes.
  nr_audio_clip__deps: ['$NR'],
  nr_audio_clip: function (id, ptr, len) {
    if (!NR.audio) {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      NR.audio = new Ctx();  // suspended until the first touch; decoding works already
    }
    NR.buffers.set(id, null);
    var bytes = HEAPU8.slice(ptr, ptr + len).buffer;
    var done = function (buffer) {
      NR.buffers.set(id, buffer);
      NR.voices.forEach(function (v) { if (v.clip === id && !v.source && !v.paused) NR.startVoice(v, 0); });
    };
    var failed = function () { console.error('Audio: the browser cannot decode clip ' + id); };
    var p = NR.audio.decodeAudioData(bytes, done, failed);
    if (p && p.catch) p.catch(failed);
  },

  nr_audio_start__deps: ['$NR'],
  nr_audio_start: function (voice, clip, volume, loop) {
    var v = {clip: clip, volume: volume, loop: !!loop, source: null, gain: null, offset: 0, started: 0, paused: false};
    NR.voices.set(voice, v);
    NR.startVoice(v, 0);
  },

  nr_audio_stop__deps: ['$NR'],
  nr_audio_stop: function (voice) {
    var v = NR.voices.get(voice);
    if (!v) return;
    NR.stopVoice(v);
    NR.voices.delete(voice);
  },

  nr_audio_pause__deps: ['$NR'],
  nr_audio_pause: function (voice, paused) {
    var v = NR.voices.get(voice);
    if (!v || v.paused === !!paused) return;
    v.paused = !!paused;
    if (paused) {
      if (v.source) v.offset += NR.audio.currentTime - v.started;
      NR.stopVoice(v);
    } else {
      NR.startVoice(v, v.offset);
    }
  },

  nr_audio_volume__deps: ['$NR'],
  nr_audio_volume: function (voice, volume) {
    var v = NR.voices.get(voice);
    if (!v) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.value = volume;
  },

  // The whole page's sound, held while the page is hidden.
  nr_audio_suspend__deps: ['$NR'],
  nr_audio_suspend: function (suspended) {
    if (!NR.audio || !NR.unlocked) return;
    if (suspended) NR.audio.suspend(); else NR.audio.resume();
  },

  nr_language: function () {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return allocateUTF8(tag);
  },

  nr_online: function () { return navigator.onLine === false ? 0 : 1; },

  nr_holds_data_lock: function () { return Module['nrDataLock'] === false ? 0 : 1; },

  nr_persist_files__deps: ['$NR'],
  nr_persist_files: function () {
    Module['nrSyncPending'] = true;
    if (NR.syncing) { NR.syncAgain = true; return; }
    NR.syncing = true;
    FS.syncfs(false, function (error) {
      NR.syncing = false;
      if (error) console.error('Storage: the data folder could not be saved to IndexedDB: ' + error);
      else Module['nrSyncs']++;
      if (NR.syncAgain) { NR.syncAgain = false; _nr_persist_files(); }
      else Module['nrSyncPending'] = false;
    });
  },

  nr_open_tab: function (ptr) {
    window.open(UTF8ToString(ptr), '_blank', 'noopener');
  },

  nr_now: function () { return performance.now() / 1000; },

  nr_stopped: function (code) {
    if (Module['onStopped']) Module['onStopped'](code);
  },
});
