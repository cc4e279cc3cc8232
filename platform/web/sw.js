// The page's service worker: it keeps the files of one build of the page in a cache of their own,
// so that a second visit starts from the cache, even on a slow network or none. The build writes
// in the list of files and a version made from their contents (tools/build_web.sh); a new build
// is a new cache, and the old one is dropped once the new one is complete.
//
// The page itself (index.html) is asked of the network first, so that a new build is found at
// once; only when the network fails does the cached page answer. Every other file of the list is
// named by its contents or belongs to this version, and is answered from the cache.
"use strict";
var VERSION = "@VERSION@";
var FILES = @FILES@;
var CACHE = "twelvedoors-" + VERSION;

self.addEventListener("install", function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (e) {
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("twelvedoors-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (e) {
  var req = e.request;
  if (req.method !== "GET") return;
  var url = new URL(req.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var page = req.mode === "navigate" || url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html";
  if (page) {
    e.respondWith(fetch(req).then(function (r) {
      if (r.ok) {
        var copy = r.clone();
        caches.open(CACHE).then(function (c) { c.put("index.html", copy); });
      }
      return r;
    }).catch(function () {
      return caches.open(CACHE).then(function (c) { return c.match("index.html"); }).then(function (r) {
        return r || Response.error();
      });
    }));
    return;
  }
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(req, { ignoreSearch: false }).then(function (hit) { return hit || fetch(req); });
  }));
});
