// Runs inside the game's module before it starts: the command line from the page's address, the player's
// folder in IndexedDB, and the remote configuration served beside the page.
//
// Address parameters (all optional): scene=NAME, replay=NAME (a solution in the data's replays/ folder),
// frames=N, headless, fixed-step, dump (the final state goes to the page with the outcome).
Module["arguments"] = Module["arguments"] || (function() {
  var args = [];
  var query = new URLSearchParams(typeof location !== "undefined" ? location.search : "");
  var plain = /^[A-Za-z0-9_-]{1,64}$/;  // names only: nothing from the address becomes a path
  if (query.has("scene") && plain.test(query.get("scene"))) args.push("--scene", query.get("scene"));
  if (query.has("replay") && plain.test(query.get("replay")))
    args.push("--replay", "/data/replays/" + query.get("replay") + ".replay");
  if (query.has("frames") && /^[0-9]{1,9}$/.test(query.get("frames"))) args.push("--frames", query.get("frames"));
  if (query.has("headless")) args.push("--headless");
  if (query.has("fixed-step")) args.push("--fixed-step");
  args.push("--remote-config", "/served/remote_config.json");
  return args;
})();

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  // The player's folder. A store that cannot be opened (private browsing, blocked storage) leaves an
  // empty folder: the game starts with defaults and saves last until the tab closes.
  FS.mkdir("/persist");
  FS.mount(IDBFS, {}, "/persist");
  Module["addRunDependency"]("glomper-saves");
  FS.syncfs(true, function(err) {
    if (err) console.warn("saves: the browser's store could not be read (" + err + "); starting with defaults");
    Module["removeRunDependency"]("glomper-saves");
  });

  // Copies to IndexedDB run one at a time; a change during a copy is copied right after it.
  var busy = false, again = false, waiting = [];
  function persist() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function(err) {
      busy = false;
      if (err) console.error("saves: writing to the browser's store failed: " + err);
      if (again) { again = false; persist(); return; }
      var done = waiting; waiting = [];
      done.forEach(function(f) { f(); });
    });
  }
  Module["glomperPersist"] = persist;
  Module["whenSaved"] = function(f) { if (busy) waiting.push(f); else f(); };
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function() { if (document.hidden) persist(); });
    addEventListener("pagehide", persist);
  }

  // The remote configuration: remote_config.json beside the page, if there is one.
  FS.mkdir("/served");
  Module["addRunDependency"]("glomper-remote-config");
  fetch("remote_config.json", {cache: "no-cache"}).then(function(r) {
    return r.ok ? r.text() : null;
  }).then(function(text) {
    if (text !== null) FS.writeFile("/served/remote_config.json", text);
  }).catch(function(e) {
    console.info("remote configuration: none served (" + e + ")");
  }).then(function() {
    Module["removeRunDependency"]("glomper-remote-config");
  });
});
