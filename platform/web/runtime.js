// The page's side of the game (a --pre-js of game.js): drawing on the 2D canvas, the pictures,
// the font and the sounds decoded from the art the wasm carries, the pointer, the page's
// lifecycle and network, and the wake-ups of the loop. web_main.cpp calls these as Module.td.*.
Module.td = (function () {
  "use strict";
  var canvas = null, ctx = null, sx = 1, sy = 1;
  var images = {};      // picture file -> decoded HTMLImageElement
  var rasters = new Map(), rasterBytes = 0, RASTER_BUDGET = 160 << 20;
  var masks = new Map();
  var audio = null, buffers = {}, playing = [];
  var pending = null, pendingKind = null;
  var pointerId = null;
  var halo = null;
  var wakeLock = null, wantAwake = false;
  var firstFrame = null;
  var FONT = "TDSans";

  function rgba(c, alpha) {
    return "rgba(" + ((c >>> 24) & 255) + "," + ((c >>> 16) & 255) + "," + ((c >>> 8) & 255) + "," +
      (((c & 255) / 255) * alpha) + ")";
  }
  function device(m) { return [m[0] * sx, m[1] * sy, m[2] * sx, m[3] * sy, m[4] * sx, m[5] * sy]; }
  // Raster sizes come in steps of at most 1/8, so a picture seen at nearly the same size again
  // reuses its raster (as the desktop's textures do).
  function bucket(p) {
    if (p <= 16) return 16;
    var s = 16;
    while (s * 2 <= p) s *= 2;
    var step = s / 8;
    return Math.ceil(p / step) * step;
  }
  function raster(file, w, h) {
    var key = file + "|" + w + "x" + h;
    var r = rasters.get(key);
    if (r) { rasters.delete(key); rasters.set(key, r); return r; }
    var img = images[file];
    if (!img) return null;
    r = document.createElement("canvas");
    r.width = w; r.height = h;
    r.getContext("2d").drawImage(img, 0, 0, w, h);
    rasters.set(key, r);
    rasterBytes += w * h * 4;
    for (var it = rasters.keys(); rasterBytes > RASTER_BUDGET && rasters.size > 1;) {
      var old = it.next().value, o = rasters.get(old);
      rasterBytes -= o.width * o.height * 4;
      rasters.delete(old);
    }
    return r;
  }
  // Draws with the current transform; with a halo on, only the halo: the leaf is drawn far off
  // the canvas and its shadow, which the transform does not move, falls where the leaf would be.
  function paint(m, fn) {
    var d = device(m);
    if (!halo) { ctx.setTransform(d[0], d[1], d[2], d[3], d[4], d[5]); fn(); return; }
    var off = 100000;
    ctx.save();
    ctx.setTransform(d[0], d[1], d[2], d[3], d[4] + off, d[5]);
    ctx.shadowOffsetX = -off;
    ctx.shadowOffsetY = 0;
    ctx.shadowBlur = halo.blur * (sx + sy) / 2;
    ctx.shadowColor = rgba(halo.color, 1);
    for (var i = 0; i < halo.times; ++i) fn();
    ctx.restore();
  }

  var td = {
    images: images,
    setCanvas: function (c) { canvas = c; ctx = c.getContext("2d", { alpha: false }); td.fit(); },
    // The canvas fills the viewport at the device's pixel ratio; the design area stretches over it.
    fit: function () {
      var dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(canvas.clientWidth * dpr)), h = Math.max(1, Math.round(canvas.clientHeight * dpr));
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
      sx = w / 800; sy = h / 480;
    },
    beginFrame: function () {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = "#000";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.imageSmoothingQuality = "high";
    },
    endFrame: function () {
      if (firstFrame === null) {
        firstFrame = performance.now();
        window.tdFirstFrame = firstFrame;
        if (td.onFirstFrame) td.onFirstFrame();
      }
      window.tdFrames = (window.tdFrames || 0) + 1;
    },
    picture: function (file, bx, by, bw, bh, m, alpha) {
      var d = device(m);
      var ex = Math.hypot(d[0], d[1]) * bw, ey = Math.hypot(d[2], d[3]) * bh;
      if (ex < 0.01 || ey < 0.01) return;
      var r = raster(file, Math.min(bucket(Math.ceil(ex)), 4096), Math.min(bucket(Math.ceil(ey)), 4096));
      if (!r) return;
      ctx.globalAlpha = alpha;
      paint(m, function () { ctx.drawImage(r, bx, by, bw, bh); });
    },
    text: function (text, size, color, align, bold, bx, by, bw, bh, m, alpha) {
      var lines = text.split("\n"), lh = size * 1.164, ascent = size * 0.928, gutter = 2;
      var y = by + (bh - lines.length * lh) / 2 + ascent;
      var x = align === 1 ? bx + bw / 2 : align === 2 ? bx + bw - gutter : bx + gutter;
      ctx.globalAlpha = 1;
      paint(m, function () {
        ctx.font = (bold ? "bold " : "") + size + "px " + FONT;
        ctx.textAlign = align === 1 ? "center" : align === 2 ? "right" : "left";
        ctx.textBaseline = "alphabetic";
        ctx.fillStyle = rgba(color, alpha);
        for (var i = 0; i < lines.length; ++i) ctx.fillText(lines[i], x, y + i * lh);
      });
    },
    shape: function (ellipse, fill, stroke, sw, radius, bx, by, bw, bh, m, alpha) {
      ctx.globalAlpha = 1;
      paint(m, function () {
        ctx.beginPath();
        if (ellipse) {
          ctx.ellipse(bx + bw / 2, by + bh / 2, bw / 2, bh / 2, 0, 0, 2 * Math.PI);
        } else {
          var r = Math.max(0, Math.min(radius, bw / 2, bh / 2));
          ctx.moveTo(bx + r, by);
          ctx.arcTo(bx + bw, by, bx + bw, by + bh, r);
          ctx.arcTo(bx + bw, by + bh, bx, by + bh, r);
          ctx.arcTo(bx, by + bh, bx, by, r);
          ctx.arcTo(bx, by, bx + bw, by, r);
          ctx.closePath();
        }
        if (fill & 255) { ctx.fillStyle = rgba(fill, alpha); ctx.fill(); }
        if (sw > 0 && (stroke & 255)) { ctx.lineWidth = sw; ctx.strokeStyle = rgba(stroke, alpha); ctx.stroke(); }
      });
    },
    halo: function (on, color, blur, strength) {
      halo = on ? { color: color, blur: blur, times: Math.max(1, Math.min(4, Math.round(strength))) } : null;
    },
    pushClip: function (bx, by, bw, bh, m) {
      var d = device(m);
      ctx.save();
      ctx.setTransform(d[0], d[1], d[2], d[3], d[4], d[5]);
      ctx.beginPath();
      ctx.rect(bx, by, bw, bh);
      ctx.clip();
    },
    popClip: function () { ctx.restore(); },
    opaqueAt: function (file, w, h, x, y) {
      var key = file + "|" + w + "x" + h, mask = masks.get(key);
      if (mask === undefined) {
        mask = null;
        var img = images[file];
        if (img) {
          var c = document.createElement("canvas");
          c.width = w; c.height = h;
          var g = c.getContext("2d", { willReadFrequently: true });
          g.drawImage(img, 0, 0, w, h);
          var px = g.getImageData(0, 0, w, h).data;
          mask = new Uint8Array(w * h);
          for (var i = 0; i < w * h; ++i) mask[i] = px[i * 4 + 3] * 10 > 255 ? 1 : 0;
        }
        masks.set(key, mask);
      }
      return mask ? mask[y * w + x] : 1;  // a picture that cannot be read counts as its box
    },

    // Sounds: decoded buffers by file, played through one AudioContext.
    audioContext: function () {
      if (!audio) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (AC) audio = new AC();
      }
      return audio;
    },
    addSound: function (file, buffer) { buffers[file] = buffer; },
    playSound: function (file, loop) {
      var a = td.audioContext(), b = buffers[file];
      if (!a || !b) return;
      var s = a.createBufferSource();
      s.buffer = b;
      s.loop = !!loop;
      s.connect(a.destination);
      s.onended = function () { var i = playing.indexOf(s); if (i >= 0) playing.splice(i, 1); };
      playing.push(s);
      s.start();
    },
    stopSounds: function () {
      var all = playing;
      playing = [];
      all.forEach(function (s) { try { s.stop(); } catch (e) {} });
    },
    openTab: function (url) {
      var link = new URL(url, document.baseURI);
      if (link.protocol !== "http:" && link.protocol !== "https:") return 0;
      // A tab opened with "noopener" gives no handle back, so a blocked pop-up would go unseen:
      // an empty tab is opened, cut off from this page, then sent to the address.
      var tab = window.open("", "_blank");
      if (!tab) return 0;
      tab.opener = null;
      tab.location.href = link.href;
      return 1;
    },
    keepAwake: function (on) {
      wantAwake = on;
      if (!navigator.wakeLock) return;
      if (on && !wakeLock && document.visibilityState === "visible") {
        navigator.wakeLock.request("screen").then(function (l) {
          wakeLock = l;
          l.addEventListener("release", function () { wakeLock = null; });
        }, function () {});
      } else if (!on && wakeLock) {
        wakeLock.release();
        wakeLock = null;
      }
    },
    ended: function () { if (td.onEnded) td.onEnded(); },

    // The loop's next wake: ms < 0 is the next animation frame.
    schedule: function (ms) {
      if (pending !== null) { if (pendingKind === "raf") cancelAnimationFrame(pending); else clearTimeout(pending); }
      var run = function () { pending = null; Module._td_frame(); };
      if (ms < 0) { pendingKind = "raf"; pending = requestAnimationFrame(run); }
      else { pendingKind = "timer"; pending = setTimeout(run, ms); }
    },

    // Input and the page's events, wired once the game has started.
    listen: function () {
      function design(e) {
        var r = canvas.getBoundingClientRect();
        return [(e.clientX - r.left) * 800 / r.width, (e.clientY - r.top) * 480 / r.height];
      }
      // One pointer at a time: a second finger is ignored until the first is lifted.
      canvas.addEventListener("pointerdown", function (e) {
        e.preventDefault();
        if (pointerId !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
        pointerId = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        var a = td.audioContext();
        if (a && a.state !== "running") a.resume();
        var p = design(e);
        Module._td_pointer(0, p[0], p[1]);
      });
      canvas.addEventListener("pointermove", function (e) {
        if (e.pointerId !== pointerId) return;
        var p = design(e);
        Module._td_pointer(1, p[0], p[1]);
      });
      function lift(e, cancelled) {
        if (e.pointerId !== pointerId) return;
        pointerId = null;
        var p = cancelled ? [-1000, -1000] : design(e);  // a cancelled touch taps nothing
        Module._td_pointer(2, p[0], p[1]);
      }
      canvas.addEventListener("pointerup", function (e) { lift(e, false); });
      canvas.addEventListener("pointercancel", function (e) { lift(e, true); });
      // No scroll, zoom, selection or menu on the game; a touch is never also a mouse click.
      ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick", "contextmenu"].forEach(function (t) {
        document.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
      });
      window.addEventListener("keydown", function (e) {
        if (e.repeat || e.ctrlKey || e.metaKey || e.altKey || /^(F\d+|Shift|Control|Alt|Meta|Tab)$/.test(e.key)) return;
        e.preventDefault();
        var name = e.key === "Escape" || e.key === "BrowserBack" || e.key === "GoBack" ? "Back" : e.key;
        Module.ccall("td_key", null, ["string"], [name]);
      });
      function visible() {
        var on = document.visibilityState === "visible";
        if (audio) { if (on) audio.resume(); else audio.suspend(); }
        Module._td_active(on ? 1 : 0);
        if (on && wantAwake) td.keepAwake(true);
      }
      document.addEventListener("visibilitychange", visible);
      window.addEventListener("pagehide", function () { Module._td_active(0); });
      window.addEventListener("pageshow", function (e) { if (e.persisted) visible(); });
      window.addEventListener("online", function () { Module._td_network_changed(); });
      window.addEventListener("offline", function () { Module._td_network_changed(); });
      function resized() { td.fit(); Module._td_resized(); }
      window.addEventListener("resize", resized);
      if (window.visualViewport) window.visualViewport.addEventListener("resize", resized);
    },
  };
  return td;
})();

// The save's durable copy. localStorage is written at once, but the browser may hold that write in
// memory for seconds, and a browser killed meanwhile (phones kill background browsers) loses it.
// So each save is also written to IndexedDB, in one transaction with strict durability (done only
// once it is on the disk); the copies are read before the game starts (savesLoaded) and the game
// reads the newer of the two (web_store.cpp).
(function (td) {
  "use strict";
  var NAME = "twelvedoors", STORE = "saves";
  var copies = {}, db = null;
  function warn(what, e) { console.warn("twelvedoors: the save's copy in IndexedDB " + what + (e ? ": " + e : "")); }
  function openDb() {
    return new Promise(function (resolve) {
      try {
        var r = indexedDB.open(NAME, 1);
        r.onupgradeneeded = function () { r.result.createObjectStore(STORE); };
        r.onsuccess = function () { resolve(r.result); };
        r.onerror = function () { warn("cannot be opened", r.error); resolve(null); };
        r.onblocked = function () { resolve(null); };
      } catch (e) { warn("cannot be opened", e); resolve(null); }
    });
  }
  function readAll(d) {
    return new Promise(function (resolve) {
      try {
        var req = d.transaction(STORE, "readonly").objectStore(STORE).openCursor();
        req.onsuccess = function () {
          var c = req.result;
          if (!c) { resolve(); return; }
          // Anything but a text is not one of our copies; as a text it is kept aside like one.
          if (typeof c.key === "string") {
            var v = c.value;
            try { copies[c.key] = typeof v === "string" ? v : String(JSON.stringify(v)); } catch (e) { copies[c.key] = String(v); }
          }
          c.continue();
        };
        req.onerror = function () { warn("cannot be read", req.error); resolve(); };
      } catch (e) { warn("cannot be read", e); resolve(); }
    });
  }
  td.savesLoaded = (typeof indexedDB === "undefined" ? Promise.resolve(null) : openDb()).then(function (d) {
    db = d;
    return d ? readAll(d) : null;
  });
  td.durableGet = function (key) { return Object.prototype.hasOwnProperty.call(copies, key) ? copies[key] : null; };
  function put(key, fn) {
    if (!db) return;
    try {
      var tx = db.transaction(STORE, "readwrite", { durability: "strict" });
      fn(tx.objectStore(STORE));
      tx.onerror = tx.onabort = function () { warn("could not be written", tx.error); };
    } catch (e) { warn("could not be written", e); }
  }
  td.durableSet = function (key, text) {
    copies[key] = text;
    put(key, function (s) { s.put(text, key); });
  };
  td.durableRemove = function (key) {
    delete copies[key];
    put(key, function (s) { s.delete(key); });
  };
})(Module.td);
