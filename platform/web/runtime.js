// The page's side of the game (a --pre-js of game.js): the art the game starts with, the pictures
// by group as they are needed, drawing on the 2D canvas, the sounds, the pointer, the page's
// lifecycle and network, and the wake-ups of the loop. web_main.cpp calls these as Module.td.*.
//
// Pictures. The SVG pictures come in groups (the shell's screens, the game page, each room: see
// tools/pack_web.py). A group is fetched when one of its pictures is first drawn or hit-tested,
// that picture is decoded at once and the rest of the group, then the group that comes after it,
// in the background. Only a few rooms stay decoded: the room groups drawn longest ago are dropped.
// A decoded picture is rasterised at the device-pixel size it is shown at and drawn 1:1 on whole
// pixels; while its size changes from frame to frame (a tween scaling it) a raster of a nearby
// size is stretched instead, and the exact one is drawn once the motion stops.
//
// Frames. The game's drawing calls are taken down as a list; at the end of the frame the list is
// compared with the last one, and only the pixels of what changed are drawn again, clipped to
// those rectangles. What an opaque picture covers whole (the room behind a close-up) is not
// drawn. The layers a view's frames share from the bottom up are composed into one bitmap and
// copied from it (flat). A frame whose pictures are still being decoded waits for them (the
// canvas keeps the last frame meanwhile), at most kWaitMs.
Module.td = (function () {
  "use strict";
  var A = Module.tdAssets || { groups: {}, sounds: {}, stubs: [], next: {}, first: { pictures: [] } };
  var kWaitMs = 1500, kRoomsKept = 4;
  var canvas = null, ctx = null, sx = 1, sy = 1, W = 1, H = 1;
  // Where the design area lies on the canvas, in device pixels: within the screen's safe area,
  // stretched over it, or (the device's "Keep proportions") scaled uniformly and centred. Around
  // it the bands, filled from the design area's own edges.
  var AX = 0, AY = 0, AW = 1, AH = 1, proportions = false, banded = false;
  var PREFERENCES = "twelvedoors.preferences";
  try {
    var stored = JSON.parse(localStorage.getItem(PREFERENCES) || "{}");
    proportions = !!(stored && stored.keepProportions === true);
  } catch (err) { proportions = false; }  // a missing or unreadable preference: off
  var FONT = "TDSans";
  var audio = null, buffers = {}, soundLoads = {}, playing = [], stopCount = 0, early = [];
  var pending = null, pendingKind = null;
  var pointerId = null;
  var wakeLock = null, wantAwake = false;
  var firstFrame = null, firstShown = function () {};
  function warn(text) { console.warn("twelvedoors: " + text); }

  // --- pictures --------------------------------------------------------------------------------
  var groupOf = {};
  Object.keys(A.groups).forEach(function (g) { A.groups[g].pictures.forEach(function (p) { groupOf[p] = g; }); });
  var texts = {};     // group -> promise of {file: SVG text}
  var images = {};    // file -> decoded HTMLImageElement
  var decoding = {};  // file -> promise
  var broken = {};    // file -> true: cannot be decoded (said once)
  var ahead = {};     // group -> its pictures are queued for decoding
  var groupUsed = {}; // group -> number of the frame that last drew it
  var queue = [], queued = 0, busy = 0, waiters = [], decodes = {};

  function groupTexts(g) {
    if (!texts[g]) {
      texts[g] = (g === "shell" && Module.tdShell ? Module.tdShell : fetch(A.groups[g].url).then(function (r) {
        if (!r.ok) throw new Error(A.groups[g].url + ": " + r.status);
        return r.json();
      }));
    }
    return texts[g];
  }
  // Decodes one picture: a promise that settles when it is drawable (or known broken).
  function decode(file) {
    if (images[file] || broken[file]) return Promise.resolve();
    if (decoding[file]) return decoding[file];
    var g = groupOf[file];
    if (!g) {
      broken[file] = true;
      warn("no group holds " + file);
      return Promise.resolve();
    }
    busy++;
    decodes[file] = (decodes[file] || 0) + 1;
    var p = groupTexts(g).then(function (all) {
      if (typeof all[file] !== "string") throw new Error("missing from its group");
      var url = URL.createObjectURL(new Blob([all[file]], { type: "image/svg+xml" }));
      var img = new Image();
      img.src = url;
      return img.decode().then(function () {
        if (decoding[file] === p) { img.tdUrl = url; images[file] = img; } else URL.revokeObjectURL(url);
      }, function (e) { URL.revokeObjectURL(url); throw e; });
    }).catch(function (e) {
      if (decoding[file] !== p) return;
      broken[file] = true;
      warn("cannot decode " + file + ": " + (e && e.message || e));
    }).then(function () {
      if (decoding[file] === p) delete decoding[file];
      busy--;
      pictureArrived();
    });
    decoding[file] = p;
    return p;
  }
  // The group's other pictures, and then the next group's, decoded in the background.
  function decodeAhead(g) {
    if (!A.groups[g] || ahead[g]) return;
    ahead[g] = true;
    A.groups[g].pictures.forEach(function (f) { if (!images[f]) queue.push(f); });
    (A.next[g] || []).forEach(function (n) {
      if (!A.groups[n] || ahead[n]) return;
      ahead[n] = true;
      A.groups[n].pictures.forEach(function (f) { if (!images[f]) queue.push(f); });
    });
    pump();
  }
  function pump() {
    while (queued < 4 && queue.length) {
      var f = queue.shift();
      if (images[f] || broken[f] || decoding[f] || !ahead[groupOf[f]]) continue;
      queued++;
      decode(f).then(function () { queued--; idle(pump); });
    }
    settle();
  }
  var idle = window.requestIdleCallback ? function (fn) { requestIdleCallback(fn, { timeout: 200 }); }
                                        : function (fn) { setTimeout(fn, 0); };
  // Wants a picture now: decoded first, its group after it.
  function want(file) {
    if (groupOf[file]) groupUsed[groupOf[file]] = frameNo + 1;
    if (images[file]) return true;
    if (!broken[file]) {
      decode(file);
      if (groupOf[file]) decodeAhead(groupOf[file]);
    }
    return false;
  }
  function isRoom(g) { return /^(level|inwind)\d/.test(g); }
  // Drops the decoded pictures and rasters of the rooms used longest ago (drawn or hit-tested),
  // beyond kRoomsKept (never one this frame or the last used, nor one decoded ahead for them).
  function keepBounded(drawn) {
    var keep = {}, rooms = [];
    Object.keys(groupUsed).forEach(function (g) { if (groupUsed[g] >= frameNo - 1) drawn[g] = true; });
    Object.keys(drawn).forEach(function (g) { keep[g] = true; (A.next[g] || []).forEach(function (n) { keep[n] = true; }); });
    Object.keys(A.groups).forEach(function (g) {
      if (!isRoom(g)) return;
      if (ahead[g] || A.groups[g].pictures.some(function (f) { return images[f] || decoding[f]; })) rooms.push(g);
    });
    if (rooms.length <= kRoomsKept) return;
    rooms.sort(function (a, b) { return (groupUsed[a] || 0) - (groupUsed[b] || 0); });
    for (var i = 0; i < rooms.length && rooms.length - i > kRoomsKept; ++i)
      if (!keep[rooms[i]]) drop(rooms[i]);
  }
  function drop(g) {
    ahead[g] = false;
    delete texts[g];
    A.groups[g].pictures.forEach(function (f) {
      if (images[f]) { URL.revokeObjectURL(images[f].tdUrl); delete images[f]; }
      delete decoding[f];
      masks.forEach(function (v, k) { if (k.startsWith(f + "|")) masks.delete(k); });
      rasters.forEach(function (v, k) { if (k.startsWith(f + "|")) forget(k); });
    });
  }
  function settle() {
    if (busy || queue.length || waiting) return;
    var all = waiters;
    waiters = [];
    all.forEach(function (fn) { fn(); });
  }

  // Rasters of decoded pictures by file and pixel size, least recently used dropped beyond the
  // budget (six screens' worth).
  var rasters = new Map(), rasterBytes = 0, opaque = {};
  function budget() { return Math.max(32 << 20, 6 * W * H * 4); }
  function forget(key) {
    var r = rasters.get(key);
    rasterBytes -= r.width * r.height * 4;
    if (r.close) r.close(); else r.width = r.height = 0;
    rasters.delete(key);
  }
  function raster(file, w, h) {
    var key = file + "|" + w + "x" + h, r = rasters.get(key);
    if (r) { rasters.delete(key); rasters.set(key, r); return r; }
    var img = images[file];
    if (!img) return null;
    r = document.createElement("canvas");
    r.width = w; r.height = h;
    // An opaque picture's raster has no alpha: it is copied, not blended.
    var solid = w * h * 8 >= W * H && isOpaque(file, w, h);
    r.getContext("2d", { alpha: !solid }).drawImage(img, 0, 0, w, h);
    keep(key, r);
    return r;
  }
  function keep(key, r) {
    rasters.set(key, r);
    rasterBytes += r.width * r.height * 4;
    // Kept as an ImageBitmap once the browser has made one (when the page is idle: making it is a
    // copy): its fastest source to draw from.
    if (window.createImageBitmap) idle(function () {
      if (rasters.get(key) !== r) return;
      createImageBitmap(r).then(function (b) {
        if (rasters.get(key) !== r) { b.close(); return; }
        rasters.set(key, b);
        r.width = r.height = 0;
      }, function () {});
    });
    for (var it = rasters.keys(); rasterBytes > budget() && rasters.size > 1;) forget(it.next().value);
  }
  // Whether a picture has no transparent pixel (read once, at a quarter of the size it is
  // shown at, and only for pictures large enough to cover much).
  function isOpaque(file, w, h) {
    if (opaque[file] !== undefined) return opaque[file];
    if (!images[file]) return false;
    // Read when the page is idle: until then it counts as not opaque.
    opaque[file] = false;
    idle(function () { delete opaque[file]; readOpacity(file, w, h); });
    return false;
  }
  function readOpacity(file, w, h) {
    var img = images[file];
    if (!img) return false;
    var c = document.createElement("canvas");
    c.width = Math.max(1, Math.round(w / 4)); c.height = Math.max(1, Math.round(h / 4));
    var g = c.getContext("2d", { willReadFrequently: true });
    g.drawImage(img, 0, 0, c.width, c.height);
    var px = g.getImageData(0, 0, c.width, c.height).data, all = true;
    for (var i = 3; i < px.length; i += 4) if (px[i] !== 255) { all = false; break; }
    opaque[file] = all;
    return all;
  }
  // Raster sizes of a moving picture come in steps of at most 1/8.
  function bucket(p) {
    if (p <= 16) return 16;
    var s = 16;
    while (s * 2 <= p) s *= 2;
    var step = s / 8;
    return Math.min(4096, Math.ceil(p / step) * step);
  }

  // Hit-test masks: the alpha of a picture drawn at its box size, above 10%.
  var masks = new Map();

  // --- frames ----------------------------------------------------------------------------------
  function rgba(c, alpha) {
    return "rgba(" + ((c >>> 24) & 255) + "," + ((c >>> 16) & 255) + "," + ((c >>> 8) & 255) + "," +
      (((c & 255) / 255) * alpha) + ")";
  }
  function device(m) { return [m[0] * sx, m[1] * sy, m[2] * sx, m[3] * sy, m[4] * sx + AX, m[5] * sy + AY]; }
  // The device-pixel box [x0, y0, x1, y1] of the rectangle (bx, by, bw, bh) under d, grown by `grow`.
  function bounds(d, bx, by, bw, bh, grow) {
    var xs = [], ys = [];
    [[bx, by], [bx + bw, by], [bx, by + bh], [bx + bw, by + bh]].forEach(function (p) {
      xs.push(d[0] * p[0] + d[2] * p[1] + d[4]);
      ys.push(d[1] * p[0] + d[3] * p[1] + d[5]);
    });
    return [Math.floor(Math.min.apply(null, xs) - grow), Math.floor(Math.min.apply(null, ys) - grow),
            Math.ceil(Math.max.apply(null, xs) + grow), Math.ceil(Math.max.apply(null, ys) + grow)];
  }
  function meet(a, b) {
    return [Math.max(a[0], b[0]), Math.max(a[1], b[1]), Math.min(a[2], b[2]), Math.min(a[3], b[3])];
  }
  function empty(r) { return r[2] <= r[0] || r[3] <= r[1]; }
  // The screen's safe area (env(safe-area-inset-*)) as insets in CSS pixels: left, top, right,
  // bottom; a notch or rounded corners of a phone held sideways cut into its sides.
  var insetProbe = null;
  function safeInsets() {
    if (!insetProbe) {
      insetProbe = document.createElement("div");
      insetProbe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
        "left:env(safe-area-inset-left,0px);top:env(safe-area-inset-top,0px);" +
        "right:env(safe-area-inset-right,0px);bottom:env(safe-area-inset-bottom,0px)";
      document.body.appendChild(insetProbe);
    }
    var r = insetProbe.getBoundingClientRect();
    return [r.left, r.top, Math.max(0, window.innerWidth - r.right), Math.max(0, window.innerHeight - r.bottom)];
  }
  // On the first touch, where the browser allows it: the whole screen, held sideways. A browser
  // that refuses either is left as it is.
  var askedForScreen = false;
  function askForTheWholeScreen() {
    if (askedForScreen) return;
    askedForScreen = true;
    var root = document.documentElement;
    var standalone = window.matchMedia && window.matchMedia("(display-mode: fullscreen)").matches;
    if (standalone || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
    }).catch(function () {});
  }
  function overlaps(a, b) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }
  function inside(a, b) { return a[0] >= b[0] && a[1] >= b[1] && a[2] <= b[2] && a[3] <= b[3]; }

  var recordStart = 0, ops = null, last = null, waiting = null, waitSince = 0, frameNo = 0;
  var clipStack = [], halo = null, full = true, refine = false, readback = false, profile = null;
  var sizes = {};  // file#n -> {size, frame, moving}: the raster size the file's nth draw last had
  var seen = {};   // file -> its draws in the frame being taken down
  var measure = null, widths = new Map();
  function textWidth(font, line) {
    var key = font + "|" + line, w = widths.get(key);
    if (w === undefined) {
      if (!measure) measure = document.createElement("canvas").getContext("2d");
      measure.font = font;
      w = measure.measureText(line).width;
      if (widths.size > 2000) widths.clear();
      widths.set(key, w);
    }
    return w;
  }
  function clipKey() { return clipStack.length ? clipStack[clipStack.length - 1].key : ""; }
  function clipBox() { return clipStack.length ? clipStack[clipStack.length - 1].box : [0, 0, W, H]; }
  function haloKey() { return halo ? "h" + halo.color + "," + halo.blur + "," + halo.times : ""; }
  function haloGrow() { return halo ? 3 * halo.blur * (sx + sy) / 2 + 2 : 1; }
  function record(op) {
    op.clip = clipKey();
    op.key += "|" + op.clip + "|" + haloKey();
    op.halo = halo;
    if (halo) op.whole = op.b.slice();  // before its clip: a halo's raster holds all of it
    op.b = meet(op.b, clipBox());
    if (!ops || empty(op.b)) return false;  // off the canvas (a parked clip) or clipped away
    ops.push(op);
    return true;
  }

  // Whether a picture is moving: its size this frame against the last frame it was shown in. By
  // the picture's place among the frame's draws of the same file: one picture shown twice at two
  // sizes (in the room and in the panel) is not moving. Still layers being composed are not shown
  // this frame: they leave the record be (a still layer drawn from the composed bitmap is noted).
  function sizeOf(op) {
    var rw = op.axis ? op.w : Math.max(1, Math.round(op.ex)), rh = op.axis ? op.h : Math.max(1, Math.round(op.ey));
    var id = op.file + "#" + op.occ, s = sizes[id], size = op.axis ? rw + "x" + rh : op.turn;
    if (!s || s.frame !== frameNo) {
      var now = { size: size, frame: frameNo, moving: !!s && s.size !== size && frameNo - s.frame <= 2 &&
                  !rasters.has(op.file + "|" + size) };
      s = composing ? now : (sizes[id] = now);
    }
    return s;
  }
  function drawPicture(op) {
    var d = op.d, r;
    // A raster at the size the picture is shown at: its pixel box unrotated, its extents turned.
    var rw = op.axis ? op.w : Math.max(1, Math.round(op.ex)), rh = op.axis ? op.h : Math.max(1, Math.round(op.ey));
    var s = sizeOf(op);
    if (!op.axis && !s.moving && !op.halo) {
      // Turned and at rest: rasterised as it is shown, turned, and copied 1:1.
      r = turned(op);
      if (r) {
        paint([1, 0, 0, 1, 0, 0], op.alpha, null, function () { ctx.drawImage(r, op.tx, op.ty); });
        return;
      }
    }
    if (s.moving) {
      r = raster(op.file, bucket(rw), bucket(rh));
      refine = true;
    } else {
      r = raster(op.file, rw, rh);
    }
    if (!r) return;
    if (op.axis) {
      paint([1, 0, 0, 1, 0, 0], op.alpha, op.halo, function () {
        if (r.width === op.w && r.height === op.h) ctx.drawImage(r, op.x, op.y);
        else ctx.drawImage(r, op.x, op.y, op.w, op.h);
      });
    } else {
      // Turned at about its own size: plain bilinear filtering is enough (and far cheaper).
      ctx.imageSmoothingQuality = "low";
      paint(d, op.alpha, op.halo, function () { ctx.drawImage(r, op.bx, op.by, op.bw, op.bh); });
      ctx.imageSmoothingQuality = "high";
    }
  }
  // A turned picture rasterised under its own transform into its pixel box (op.tx, op.ty).
  function turned(op) {
    var r = rasters.get(op.turn);
    if (r) { rasters.delete(op.turn); rasters.set(op.turn, r); return r; }
    var img = images[op.file], b = op.tb;
    if (!img) return null;
    var w = b[2] - b[0], h = b[3] - b[1];
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return null;
    r = document.createElement("canvas");
    r.width = w; r.height = h;
    var g = r.getContext("2d"), d = op.d;
    g.setTransform(d[0], d[1], d[2], d[3], d[4] - b[0], d[5] - b[1]);
    g.drawImage(img, op.bx, op.by, op.bw, op.bh);
    keep(op.turn, r);
    return r;
  }
  // Draws under d; with a halo, only the halo: the leaf is drawn far off the canvas and its
  // shadow, which the transform does not move, falls where the leaf would be.
  var ox = 0, oy = 0;  // where the canvas being drawn lies on the page's (a halo's raster)
  function paint(d, alpha, h, fn) {
    ctx.globalAlpha = alpha;
    if (!h) { ctx.setTransform(d[0], d[1], d[2], d[3], d[4] - ox, d[5] - oy); fn(); return; }
    var off = 100000;
    ctx.save();
    ctx.setTransform(d[0], d[1], d[2], d[3], d[4] + off - ox, d[5] - oy);
    ctx.shadowOffsetX = -off;
    ctx.shadowOffsetY = 0;
    ctx.shadowBlur = h.blur * (sx + sy) / 2;
    ctx.shadowColor = rgba(h.color, 1);
    for (var i = 0; i < h.times; ++i) fn();
    ctx.restore();
  }
  // A halo (a blurred shadow: costly) seen in two frames running is drawn once into a raster of
  // its own and copied from then on.
  var halos = {};
  function run(op) {
    if (op.halo && op.whole && !empty(op.whole)) {
      var hk = "h|" + op.key, hr = rasters.get(hk);
      if (!hr && halos[op.key] !== undefined && halos[op.key] >= frameNo - 1 && halos[op.key] !== frameNo) {
        var b = op.whole, w = b[2] - b[0], h = b[3] - b[1];
        if (w <= 4096 && h <= 4096) {
          hr = document.createElement("canvas");
          hr.width = w; hr.height = h;
          var page = ctx;
          ctx = hr.getContext("2d");
          ox = b[0]; oy = b[1];
          ctx.imageSmoothingQuality = "high";
          try { runLeaf(op); } finally { ctx = page; ox = oy = 0; }
          keep(hk, hr);
        }
      }
      halos[op.key] = frameNo;
      if (hr) {
        rasters.delete(hk); rasters.set(hk, hr);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.drawImage(hr, op.whole[0], op.whole[1]);
        return;
      }
    }
    runLeaf(op);
  }
  function runLeaf(op) {
    if (op.kind === 0) return drawPicture(op);
    if (op.kind === 1) {
      paint(op.d, 1, op.halo, function () {
        ctx.font = op.font;
        ctx.textAlign = op.align === 1 ? "center" : op.align === 2 ? "right" : "left";
        ctx.textBaseline = "alphabetic";
        ctx.fillStyle = op.color;
        for (var i = 0; i < op.lines.length; ++i) ctx.fillText(op.lines[i], op.x, op.y + i * op.lh);
      });
      return;
    }
    paint(op.d, 1, op.halo, function () {
      var bx = op.bx, by = op.by, bw = op.bw, bh = op.bh;
      ctx.beginPath();
      if (op.ellipse) {
        ctx.ellipse(bx + bw / 2, by + bh / 2, bw / 2, bh / 2, 0, 0, 2 * Math.PI);
      } else {
        var rr = Math.max(0, Math.min(op.radius, bw / 2, bh / 2));
        ctx.moveTo(bx + rr, by);
        ctx.arcTo(bx + bw, by, bx + bw, by + bh, rr);
        ctx.arcTo(bx + bw, by + bh, bx, by + bh, rr);
        ctx.arcTo(bx, by + bh, bx, by, rr);
        ctx.arcTo(bx, by, bx + bw, by, rr);
        ctx.closePath();
      }
      if (op.fill) { ctx.fillStyle = op.fill; ctx.fill(); }
      if (op.stroke) { ctx.lineWidth = op.sw; ctx.strokeStyle = op.stroke; ctx.stroke(); }
    });
  }
  // Draws the list inside `region` (device pixels; the whole canvas when null), over black, or
  // from its op `from` on over the still layers composed beneath it (flat).
  function paintList(list, region, from) {
    var r = meet(region || [0, 0, W, H], [AX, AY, AX + AW, AY + AH]);
    if (empty(r)) return;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (region || banded) { ctx.beginPath(); ctx.rect(r[0], r[1], r[2] - r[0], r[3] - r[1]); ctx.clip(); }
    ctx.globalAlpha = 1;
    if (from) {
      ctx.drawImage(flatCanvas, r[0], r[1], r[2] - r[0], r[3] - r[1], r[0], r[1], r[2] - r[0], r[3] - r[1]);
      for (var k = 0; k < from; ++k) if (list[k].kind === 0 && !list[k].covered && overlaps(list[k].b, r)) sizeOf(list[k]);
    } else if (!covers.some(function (c) { return inside(r, c); })) {  // black under what no opaque picture covers
      ctx.fillStyle = "#000";
      ctx.fillRect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
    }
    ctx.imageSmoothingQuality = "high";
    var depth = 0;
    for (var i = from || 0; i < list.length; ++i) {
      var op = list[i];
      if (op.kind === 3) {
        ctx.save();
        ctx.beginPath();
        if (op.px) {  // unrotated: on whole pixels, which the browser clips to without antialiasing
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.rect(op.px[0], op.px[1], op.px[2] - op.px[0], op.px[3] - op.px[1]);
        } else {
          ctx.setTransform(op.d[0], op.d[1], op.d[2], op.d[3], op.d[4], op.d[5]);
          ctx.rect(op.bx, op.by, op.bw, op.bh);
        }
        ctx.clip();
        depth++;
      } else if (op.kind === 4) {
        if (depth > 0) { ctx.restore(); depth--; }
      } else if (!op.covered && overlaps(op.b, r)) {
        if (!profile) { run(op); continue; }
        var t0 = performance.now();
        run(op);
        var k = ["picture", "text", "shape"][op.kind] + (op.halo ? " halo" : "") + (op.kind === 0 && !op.axis ? " turned" : "");
        profile[k] = profile[k] || { n: 0, ms: 0 };
        profile[k].n++;
        profile[k].ms += performance.now() - t0;
        if (op.kind === 0 && op.axis) {
          profile.screens = (profile.screens || 0) + op.w * op.h / (W * H);
        }
      }
    }
    while (depth-- > 0) ctx.restore();
    ctx.restore();
  }
  // Still layers. The ops a view's frames share from the bottom up are composed into one bitmap
  // of the canvas's size: the first flat.n ops of flat.list, at no open clip. A frame that begins
  // with them draws them with one copy and only what lies above from op flat.n on. They are
  // composed from the list (never copied from the canvas) once the view stays, when the page is
  // idle, or when two frames running have changed only above the same op (a tween over a still
  // room).
  var flat = null, flatCanvas = null, lastShared = 0, unflat = 0, composing = false, stale = false, refineTimer = null;
  // How many ops from the bottom two lists share, ending at no open clip.
  function shared(a, b, most) {
    var n = Math.min(a.length, b.length, most === undefined ? Infinity : most), depth = 0, at = 0;
    for (var i = 0; i < n && a[i].key === b[i].key; ++i) {
      if (a[i].kind === 3) depth++;
      else if (a[i].kind === 4) depth--;
      if (depth === 0) at = i + 1;
    }
    return at;
  }
  function flatFor(list) {
    if (!flat || !flatCanvas || flatCanvas.width !== W || flatCanvas.height !== H) return 0;
    return flat.list === list || shared(flat.list, list, flat.n) === flat.n ? flat.n : 0;
  }
  function flatTarget() {
    if (!flatCanvas || flatCanvas.width !== W || flatCanvas.height !== H) {
      flatCanvas = document.createElement("canvas");
      flatCanvas.width = W; flatCanvas.height = H;
    }
    return flatCanvas.getContext("2d", { alpha: false });
  }
  // The first n ops of the list composed (what a later op covers among them is drawn all the same);
  // false, and nothing kept, when one of them moves (drawn from a raster of a nearby size).
  function compose(list, n) {
    var page = ctx, below = list.slice(0, n), moving = refine;
    cover(below);
    refine = false;
    ctx = flatTarget();
    composing = true;
    try { paintList(below, null, 0); } finally { ctx = page; composing = false; }
    cover(list);
    flat = refine ? null : { list: list, n: n };
    refine = refine || moving;
    return !!flat;
  }
  // The view as it stays, composed whole when the page is idle (from its list, not from the
  // canvas, which a frame drawn in part may have left inexact).
  function flattenWhenIdle(list) {
    idle(function () {
      if (last !== list || waiting || !ready(list) || flatFor(list) === list.length) return;
      compose(list, list.length);
    });
  }

  // Marks what a later opaque picture covers whole (drawn on whole pixels, outside any clip).
  var covers = [];  // the last frame's opaque rectangles
  function cover(list) {
    covers = [];
    for (var i = list.length - 1; i >= 0; --i) {
      var op = list[i];
      if (op.kind > 2) continue;
      op.covered = covers.some(function (c) { return inside(op.b, c); });
      if (!op.covered && op.kind === 0 && op.axis && op.alpha >= 1 && !op.halo && !op.clip &&
          op.w * op.h * 8 >= W * H && isOpaque(op.file, op.w, op.h))
        covers.push([op.x, op.y, op.x + op.w, op.y + op.h]);
    }
  }
  // What changed between two lists, as a few rectangles; null when it is best drawn whole.
  function damage(before, now) {
    var byKey = new Map(), taken = new Uint8Array(before.length), lastAt = -1, rects = [];
    before.forEach(function (op, i) {
      if (op.kind > 2) return;
      var l = byKey.get(op.key);
      if (l) l.push(i); else byKey.set(op.key, [i]);
    });
    now.forEach(function (op) {
      if (op.kind > 2) return;
      var l = byKey.get(op.key), at = -1;
      if (l) for (var k = 0; k < l.length; ++k) if (l[k] > lastAt && !taken[l[k]]) { at = l[k]; break; }
      if (at >= 0) { taken[at] = 1; lastAt = at; } else rects.push(op.b.slice());
    });
    before.forEach(function (op, i) { if (op.kind <= 2 && !taken[i]) rects.push(op.b.slice()); });
    for (var merged = true; merged;) {
      merged = false;
      for (var i = 0; i < rects.length && !merged; ++i)
        for (var j = i + 1; j < rects.length; ++j)
          if (overlaps(rects[i], rects[j])) {
            var a = rects[i], b = rects[j];
            rects[i] = [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
            rects.splice(j, 1);
            merged = true;
            break;
          }
    }
    var area = 0;
    rects = rects.map(function (r) { return meet(r, [0, 0, W, H]); }).filter(function (r) { return !empty(r); });
    rects.forEach(function (r) { area += (r[2] - r[0]) * (r[3] - r[1]); });
    return rects.length > 8 || area * 2 > W * H ? null : rects;
  }
  // Whether a redrawn rectangle reaches the design area's outermost device pixels, which the bands
  // are drawn from.
  function touchesEdge(r) {
    var k = bandSource();
    return r[0] < AX + k || r[2] > AX + AW - k || r[1] < AY + k || r[3] > AY + AH - k;
  }
  function bandSource() { return Math.max(1, Math.round(2 * Math.min(sx, sy))); }  // two design units
  // The bands beside (and above or below) the design area: its outermost two design units of each
  // side drawn out over the band, so that the room, the panel and the top bar go on in their own
  // colours without a control repeated where it cannot be tapped, under a shade that darkens
  // towards the screen's edge.
  function paintBands() {
    var k = bandSource(), right = AX + AW, bottom = AY + AH;
    var bands = [
      // [source x, y, w, h], [band x, y, w, h], the shade's direction (from the screen's edge)
      [[AX, AY, k, AH], [0, AY, AX, AH], [AX, 0, 0, 0]],
      [[right - k, AY, k, AH], [right, AY, W - right, AH], [right, 0, W, 0]],
      [[AX, AY, AW, k], [0, 0, W, AY], [0, AY, 0, 0]],
      [[AX, bottom - k, AW, k], [0, bottom, W, H - bottom], [0, bottom, 0, H]],
    ];
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.imageSmoothingEnabled = true;
    bands.forEach(function (b) {
      var from = b[0], to = b[1], g = b[2];
      if (to[2] <= 0 || to[3] <= 0) return;
      // Above and below, the corners take the top and bottom rows drawn out too.
      var sxFrom = from[0], swFrom = from[2];
      if (to[2] === W && AX > 0) { sxFrom = AX; swFrom = AW; }
      ctx.drawImage(canvas, sxFrom, from[1], swFrom, from[3], to[0], to[1], to[2], to[3]);
      var shade = ctx.createLinearGradient(g[0], g[1], g[2], g[3]);
      shade.addColorStop(0, "rgba(12, 8, 20, 0.16)");
      shade.addColorStop(1, "rgba(12, 8, 20, 0.47)");
      ctx.fillStyle = shade;
      ctx.fillRect(to[0], to[1], to[2], to[3]);
    });
    ctx.restore();
  }
  // Draws a frame taken down: whole, or what changed since the last one drawn.
  function show(list) {
    if (profile) profile.recorded = (profile.recorded || 0) + performance.now() - recordStart;
    frameNo++;
    if (frameNo % 1000 === 0) halos = {};
    refine = false;
    var drawn = {};
    list.forEach(function (op) { if (op.kind === 0) drawn[op.group] = true; });
    Object.keys(drawn).forEach(function (g) { groupUsed[g] = frameNo; });
    cover(list);
    var rects = full || !last ? null : damage(last, list);
    var from = flatFor(list), still = last ? shared(last, list) : 0;
    if (still > from && still === lastShared && still !== unflat && ready(list)) {
      if (compose(list, still)) from = still;
      else unflat = still;  // not again for the same layers
    }
    lastShared = still;
    if (rects === null) paintList(list, null, from);
    else rects.forEach(function (r) { paintList(list, r, from); });
    if (banded && (rects === null || rects.some(touchesEdge))) paintBands();
    full = false;
    last = list;
    if (readback) {
      var t0 = performance.now();
      ctx.getImageData(0, 0, 1, 1);
      if (profile) { profile.readback = profile.readback || { n: 0, ms: 0 }; profile.readback.n++; profile.readback.ms += performance.now() - t0; }
    }
    if (firstFrame === null) {
      firstFrame = performance.now();
      window.tdFirstFrame = firstFrame;
      firstShown();
      setTimeout(afterFirstFrame, 0);
    }
    window.tdFrames = (window.tdFrames || 0) + 1;
    keepBounded(drawn);
    // A picture drawn from a raster of a nearby size while it moved: the canvas is drawn whole
    // again, exact, once nothing has moved for a moment (a frame that changed nothing leaves the
    // canvas as it was, so it stays inexact until then).
    if (refine) stale = true;
    else if (rects === null) stale = false;
    clearTimeout(refineTimer);
    if (stale) refineTimer = setTimeout(function () {
      if (!waiting && last) { full = true; flat = null; show(last); }
    }, 150);
    else flattenWhenIdle(list);
  }
  function ready(list) {
    return list.every(function (op) { return op.kind !== 0 || images[op.file] || broken[op.file]; });
  }
  // A picture was decoded: the frame waiting for it is drawn once it has them all.
  function pictureArrived() {
    if (waiting && ready(waiting)) {
      var list = waiting;
      waiting = null;
      show(list);
    }
    settle();
  }

  // --- the art the game starts with ------------------------------------------------------------
  // The core pack: a 4-byte little-endian header length, a JSON header of [path, size], the bytes.
  var core = (Module.tdCore || Promise.reject(new Error("no art"))).then(function (buf) {
    var view = new DataView(buf), n = view.getUint32(0, true);
    var header = JSON.parse(new TextDecoder().decode(new Uint8Array(buf, 4, n))), at = 4 + n, files = {};
    header.files.forEach(function (f) { files[f[0]] = new Uint8Array(buf, at, f[1]); at += f[1]; });
    return files;
  });
  var fonts = core.then(function (files) {
    var index = JSON.parse(new TextDecoder().decode(files["art.json"]));
    return Promise.all([[index.font, "normal"], [index.boldFont, "bold"]].map(function (f) {
      if (!f[0] || !files[f[0]]) return null;
      var bytes = files[f[0]];
      var face = new FontFace(FONT, bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), { weight: f[1] });
      return face.load().then(function (l) { document.fonts.add(l); }, function () { warn("cannot load " + f[0]); });
    }));
  });
  // The loading screen's pictures, each decoded and rasterised at the size it is shown at while
  // the wasm compiles.
  var firstPictures = (Module.tdShell || Promise.resolve()).then(function () {
    var boxes = A.first.boxes || {};
    if (Module.tdCanvas) { canvas = Module.tdCanvas; td.fit(); }
    return Promise.all(A.first.pictures.map(function (f) {
      return decode(f).then(function () {
        if (Module.tdCanvas && boxes[f])
          raster(f, Math.max(1, Math.round(boxes[f][0] * sx)), Math.max(1, Math.round(boxes[f][1] * sy)));
      });
    }));
  });
  // The art in the wasm's file system: what the game reads, and the pictures, sounds and pages as
  // empty files (the page fetches them apart; the game only checks they are there). The rooms'
  // pictures are written when the game first reads their manifests (td.writeRoomStubs).
  var folders = {}, roomStubs = [];
  function file(path, bytes) {
    var full = "/art/" + path, folder = full.substring(0, full.lastIndexOf("/"));
    if (!folders[folder]) { FS.mkdirTree(folder); folders[folder] = true; }
    if (bytes) FS.writeFile(full, bytes);
    else FS.close(FS.open(full, "w"));
  }
  function writeArt(files) {
    var shell = {};
    A.groups.shell.pictures.forEach(function (p) { shell[p] = true; });
    A.stubs.forEach(function (path) {
      if (groupOf[path] && !shell[path]) roomStubs.push(path); else file(path, null);
    });
    Object.keys(files).forEach(function (path) { file(path, files[path]); });
  }
  // After the first frame: the rooms' manifests, one at a time while the page is idle, the sounds
  // (the effects first, the music last) and the pictures the next screens show.
  function afterFirstFrame() {
    (function readArt() { if (Module._td_read_art()) idle(readArt); })();
    var music = Object.keys(A.sounds).filter(function (p) { return /music/.test(p); });
    var effects = Object.keys(A.sounds).filter(function (p) { return music.indexOf(p) < 0; });
    idle(function () {
      var calls = early;
      early = [];
      calls.forEach(function (fn) { fn(); });
      decodeAhead("shell");
      // The music, the largest file, once the pictures of the screens ahead are in; last, the
      // service worker, which keeps every file of this build for the next visit.
      Promise.all(effects.map(loadSound)).then(td.settled).then(function () {
        return Promise.all(music.map(loadSound));
      }).then(keepForTheNextVisit);
    });
  }

  // The service worker (sw.js, written by the build) caches this build's files, so that the next
  // visit starts from the cache, even on a slow network or none. Only over http(s): a page opened
  // from a file has no worker.
  function keepForTheNextVisit() {
    if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register("sw.js").catch(function (e) { warn("no service worker: " + (e && e.message || e)); });
  }

  // --- sounds ----------------------------------------------------------------------------------
  function loadSound(path) {
    var a = td.audioContext();
    if (!a || !A.sounds[path]) return Promise.resolve();
    if (!soundLoads[path]) {
      soundLoads[path] = fetch(A.sounds[path], { priority: "low" }).then(function (r) {
        if (!r.ok) throw new Error(A.sounds[path] + ": " + r.status);
        return r.arrayBuffer();
      }).then(function (b) {
        return new Promise(function (ok, no) { a.decodeAudioData(b, ok, no); });
      }).then(function (buffer) { buffers[path] = buffer; }, function (e) { warn("cannot decode " + path + ": " + (e && e.message || e)); });
    }
    return soundLoads[path];
  }
  function startSound(file, loop) {
    var a = td.audioContext(), s = a.createBufferSource();
    s.buffer = buffers[file];
    s.loop = !!loop;
    s.connect(a.destination);
    s.onended = function () { var i = playing.indexOf(s); if (i >= 0) playing.splice(i, 1); };
    playing.push(s);
    s.start();
  }

  var td = {
    boot: function (c) {
      canvas = c;
      ctx = c.getContext("2d", { alpha: false });
      td.fit();
      // Marks for the benchmark's account of the start (tests/web/bench.mjs).
      performance.mark("td-runtime");
      core.then(function () { performance.mark("td-core"); });
      firstPictures.then(function () { performance.mark("td-pictures"); });
      fonts.then(function () { performance.mark("td-fonts"); });
      td.savesLoaded.then(function () { performance.mark("td-saves"); });
      // The game starts while the loading screen's pictures still decode: its first frame waits
      // for them (endFrame), and the boot is done once that frame is shown.
      var shown = new Promise(function (ok) { firstShown = ok; });
      return core.then(function (files) {
        writeArt(files);
        performance.mark("td-written");
        return Promise.all([fonts, td.savesLoaded]);  // the save's durable copy is read first
      }).then(function () {
        performance.mark("td-start");
        if (!Module._td_start()) throw new Error("its art is damaged (see the console)");
        performance.mark("td-started");
        td.listen();
        return shown;
      });
    },
    // The canvas fills the viewport at the device's pixel ratio. The design area lies within the
    // screen's safe area (clear of a notch and the rounded corners): stretched over it, or with its
    // proportions kept, centred in it; the rest of the canvas is the bands.
    fit: function () {
      var dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(canvas.clientWidth * dpr)), h = Math.max(1, Math.round(canvas.clientHeight * dpr));
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; full = true; }
      W = w; H = h;
      var inset = safeInsets(), L = Math.round(inset[0] * dpr), T = Math.round(inset[1] * dpr);
      var sw = Math.max(1, w - L - Math.round(inset[2] * dpr)), sh = Math.max(1, h - T - Math.round(inset[3] * dpr));
      var ax = L, ay = T, aw = sw, ah = sh;
      if (proportions) {
        var s = Math.min(sw / 800, sh / 480);
        aw = Math.max(1, Math.min(sw, Math.round(800 * s)));
        ah = Math.max(1, Math.min(sh, Math.round(480 * s)));
        ax = L + Math.floor((sw - aw) / 2);
        ay = T + Math.floor((sh - ah) / 2);
      }
      if (ax !== AX || ay !== AY || aw !== AW || ah !== AH) { full = true; flat = null; }
      AX = ax; AY = ay; AW = aw; AH = ah;
      banded = AX > 0 || AY > 0 || AW < W || AH < H;
      sx = AW / 800; sy = AH / 480;
    },
    // The device's "Keep proportions", kept in the browser under a key of its own.
    keepsProportions: function () { return proportions; },
    keepProportions: function (on) {
      proportions = !!on;
      try { localStorage.setItem(PREFERENCES, JSON.stringify({ keepProportions: proportions })); } catch (err) {}
      td.fit();
      full = true;
    },
    // Where the design area lies, in CSS pixels of the page (for tests).
    designArea: function () {
      var dpr = window.devicePixelRatio || 1;
      return { x: AX / dpr, y: AY / dpr, width: AW / dpr, height: AH / dpr };
    },
    beginFrame: function () { ops = []; clipStack = []; halo = null; seen = {}; recordStart = performance.now(); },
    endFrame: function () {
      var list = ops;
      ops = null;
      if (!list) return;
      if (readback || ready(list)) { waiting = null; show(list); return; }
      if (!waiting) waitSince = performance.now();
      waiting = list;
      setTimeout(function () {
        if (waiting === list && performance.now() - waitSince >= kWaitMs) { waiting = null; show(list); settle(); }
      }, kWaitMs + 10);
    },
    picture: function (file, bx, by, bw, bh, m, alpha) {
      var d = device(m);
      var ex = Math.hypot(d[0], d[1]) * bw, ey = Math.hypot(d[2], d[3]) * bh;
      if (ex < 0.01 || ey < 0.01) return;
      var op = { kind: 0, file: file, group: groupOf[file], d: d, bx: bx, by: by, bw: bw, bh: bh, ex: ex, ey: ey, alpha: alpha,
                 axis: Math.abs(d[1]) < 1e-9 && Math.abs(d[2]) < 1e-9 && d[0] > 0 && d[3] > 0 };
      if (op.axis) {
        var x0 = d[0] * bx + d[4], y0 = d[3] * by + d[5];
        // The raster's size follows from the scale alone (so it can be made before it is drawn).
        op.x = Math.round(x0); op.y = Math.round(y0);
        op.w = Math.max(1, Math.round(d[0] * bw)); op.h = Math.max(1, Math.round(d[3] * bh));
        op.b = [op.x, op.y, op.x + op.w, op.y + op.h];
        if (halo) op.b = bounds(d, bx, by, bw, bh, haloGrow());
        op.key = "p" + file + "|" + op.x + "," + op.y + "," + op.w + "," + op.h + "," + alpha;
      } else {
        op.b = bounds(d, bx, by, bw, bh, haloGrow());
        op.key = "p" + file + "|" + d.join(",") + "," + bx + "," + by + "," + bw + "," + bh + "," + alpha;
        op.tb = bounds(d, bx, by, bw, bh, 1);
        op.tx = op.tb[0]; op.ty = op.tb[1];
        op.turn = file + "|t" + d.map(function (v) { return v.toFixed(3); }).join(",") + "," + bx + "," + by + "," + bw + "," + bh;
      }
      if (!record(op)) return;
      op.occ = seen[file] = (seen[file] || 0) + 1;
      want(file);
    },
    text: function (text, size, color, align, bold, bx, by, bw, bh, m, alpha) {
      var lines = text.split("\n"), lh = size * 1.164, ascent = size * 0.928, gutter = 2;
      var y = by + (bh - lines.length * lh) / 2 + ascent;
      var x = align === 1 ? bx + bw / 2 : align === 2 ? bx + bw - gutter : bx + gutter;
      var font = (bold ? "bold " : "") + size + "px " + FONT, wide = 0;
      lines.forEach(function (l) { wide = Math.max(wide, textWidth(font, l)); });
      var left = align === 1 ? x - wide / 2 : align === 2 ? x - wide : x;
      var top = Math.min(by, y - size * 1.2), bottom = Math.max(by + bh, y + (lines.length - 1) * lh + size * 0.4);
      var lo = Math.min(bx, left) - 2, hi = Math.max(bx + bw, left + wide) + 2;
      var d = device(m), c = rgba(color, alpha);
      record({ kind: 1, d: d, font: font, align: align, color: c, lines: lines, x: x, y: y, lh: lh,
               b: bounds(d, lo, top, hi - lo, bottom - top, haloGrow()),
               key: "t" + text + "|" + font + "," + align + "," + c + "," + d.join(",") + "," + bx + "," + by + "," + bw + "," + bh });
    },
    shape: function (ellipse, fill, stroke, sw, radius, bx, by, bw, bh, m, alpha) {
      var d = device(m);
      var op = { kind: 2, d: d, ellipse: ellipse, radius: radius, bx: bx, by: by, bw: bw, bh: bh, sw: sw,
                 fill: fill & 255 ? rgba(fill, alpha) : "", stroke: sw > 0 && (stroke & 255) ? rgba(stroke, alpha) : "" };
      op.b = bounds(d, bx - sw, by - sw, bw + 2 * sw, bh + 2 * sw, haloGrow());
      op.key = "s" + [ellipse, op.fill, op.stroke, sw, radius, bx, by, bw, bh].join(",") + "," + d.join(",");
      record(op);
    },
    halo: function (on, color, blur, strength) {
      halo = on ? { color: color, blur: blur, times: Math.max(1, Math.min(4, Math.round(strength))) } : null;
    },
    pushClip: function (bx, by, bw, bh, m) {
      var d = device(m), key = clipKey() + "/" + d.join(",") + "," + bx + "," + by + "," + bw + "," + bh;
      var px = null;
      if (Math.abs(d[1]) < 1e-9 && Math.abs(d[2]) < 1e-9 && d[0] > 0 && d[3] > 0) {
        px = [Math.round(d[0] * bx + d[4]), Math.round(d[3] * by + d[5]), Math.round(d[0] * (bx + bw) + d[4]),
              Math.round(d[3] * (by + bh) + d[5])];
      }
      if (ops) ops.push({ kind: 3, key: key, d: d, bx: bx, by: by, bw: bw, bh: bh, px: px });
      clipStack.push({ key: key, box: meet(clipBox(), bounds(d, bx, by, bw, bh, 1)) });
    },
    popClip: function () {
      if (ops) ops.push({ kind: 4, key: "/" });
      clipStack.pop();
    },
    opaqueAt: function (file, w, h, x, y) {
      var key = file + "|" + w + "x" + h, mask = masks.get(key);
      if (mask === undefined) {
        var img = images[file];
        if (!img) {
          want(file);
          return 1;  // not decoded yet (or broken): its box
        }
        var c = document.createElement("canvas");
        c.width = w; c.height = h;
        var g = c.getContext("2d", { willReadFrequently: true });
        g.drawImage(img, 0, 0, w, h);
        var px = g.getImageData(0, 0, w, h).data;
        mask = new Uint8Array(w * h);
        for (var i = 0; i < w * h; ++i) mask[i] = px[i * 4 + 3] * 10 > 255 ? 1 : 0;
        masks.set(key, mask);
      }
      return mask[y * w + x];
    },

    writeRoomStubs: function () {
      var all = roomStubs;
      roomStubs = [];
      all.forEach(function (path) { file(path, null); });
    },

    // For the tests: resolves once no picture is being fetched or decoded and no frame waits.
    settled: function () { return new Promise(function (ok) { waiters.push(ok); pump(); }); },
    // For the benchmarks: the next frames are drawn whole, each ending in a one-pixel readback so
    // that the browser's own drawing counts; then what the page holds decoded.
    benchRedraw: function (n) {
      var times = [];
      readback = true;
      for (var i = 0; i < n; ++i) {
        full = true;
        var t0 = performance.now();
        Module._td_redraw();
        times.push(performance.now() - t0);
      }
      readback = false;
      return times;
    },
    // Where a full redraw's time goes: the drawing calls by kind, over n redraws (the browser's
    // own drawing is counted at the readback, not here).
    benchProfile: function (n) {
      profile = {};
      var times = td.benchRedraw(n), p = profile;
      profile = null;
      p.frames = times;
      return p;
    },
    memory: function () {
      var pictureBytes = 0, decoded = 0;
      Object.keys(images).forEach(function (f) { decoded++; pictureBytes += images[f].naturalWidth * images[f].naturalHeight * 4; });
      var again = Object.keys(decodes).filter(function (f) { return decodes[f] > 1; }).length;
      return { decodedAgain: again, decodes: Object.keys(decodes).reduce(function (n, f) { return n + decodes[f]; }, 0), rasterBytes: rasterBytes, rasters: rasters.size, flatBytes: flatCanvas ? flatCanvas.width * flatCanvas.height * 4 : 0, wasmBytes: HEAPU8.length, decodedPictures: decoded, decodedPictureBytes: pictureBytes,
               groups: Object.keys(A.groups).filter(function (g) { return A.groups[g].pictures.some(function (f) { return images[f]; }); }),
               jsHeap: performance.memory ? performance.memory.usedJSHeapSize : null };
    },

    // Sounds: decoded buffers by file, played through one AudioContext. A sound asked for before
    // it has arrived: the music starts once it has (unless all sound stopped meanwhile); an
    // effect is skipped.
    audioContext: function () {
      if (!audio) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (AC) audio = new AC();
      }
      return audio;
    },
    playSound: function (file, loop) {
      if (firstFrame === null) {  // the sounds come after the first frame (an AudioContext is slow to make)
        var before = stopCount;
        early.push(function () { if (before === stopCount) td.playSound(file, loop); });
        return;
      }
      if (!td.audioContext()) return;
      if (buffers[file]) return startSound(file, loop);
      var stops = stopCount;
      loadSound(file).then(function () { if (loop && stops === stopCount && buffers[file]) startSound(file, loop); });
    },
    stopSounds: function () {
      var all = playing;
      playing = [];
      stopCount++;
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
      // A point of the page in the design area. A press in a band reaches nothing; a move or a
      // release there (a finger dragged off the side) is held at the design area's edge.
      function design(e, press) {
        var r = canvas.getBoundingClientRect();
        var px = (e.clientX - r.left) * W / r.width, py = (e.clientY - r.top) * H / r.height;
        var x = (px - AX) * 800 / AW, y = (py - AY) * 480 / AH;
        if (x >= 0 && y >= 0 && x < 800 && y < 480) return [x, y];
        if (press) return [-100000, -100000];
        return [Math.min(Math.max(x, 0), 799.5), Math.min(Math.max(y, 0), 479.5)];
      }
      // One pointer at a time: a second finger is ignored until the first is lifted.
      canvas.addEventListener("pointerdown", function (e) {
        e.preventDefault();
        if (pointerId !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
        pointerId = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        var a = td.audioContext();
        if (a && a.state !== "running") a.resume();
        if (e.pointerType === "touch") askForTheWholeScreen();
        var p = design(e, true);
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
  var STORE = "saves";
  var copies = {}, db = null;
  function warn(what, e) { console.warn("twelvedoors: the save's copy in IndexedDB " + what + (e ? ": " + e : "")); }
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
  // The database is opened by the page at once (shell.html), so that it is read while the wasm
  // compiles.
  if (!Module.tdSavesDb) warn("was not opened by the page");
  td.savesLoaded = (Module.tdSavesDb || Promise.resolve(null)).then(function (d) {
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
