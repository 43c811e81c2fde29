// Keeps the game's files so the page starts again without a network. Each build has its own cache (the
// build id below is filled in when the page is built); the remote configuration is asked for first and
// the kept copy used only when the network fails.
"use strict";
var CACHE = "glomper-@BUILD_ID@";
var FILES = ["./", "index.html", "glomper.js", "glomper.wasm", "glomper.data", "remote_config.json"];

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
                    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(k) { return k.startsWith("glomper-") && k !== CACHE; })
                           .map(function(k) { return caches.delete(k); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener("fetch", function(event) {
  var url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  if (url.pathname.endsWith("/remote_config.json")) {
    event.respondWith(fetch(event.request).then(function(response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function(cache) { cache.put("remote_config.json", copy); });
      }
      return response;
    }).catch(function() { return caches.match("remote_config.json"); }));
    return;
  }
  // Address parameters (scene=, replay=) pick what runs, not which file is loaded.
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then(function(kept) {
    return kept || fetch(event.request);
  }));
});
