// The browser build in headless Chromium: the page reaches the main menu, a level's solution played in
// the page wins with all its stars and matches its recorded hash, the progress saved in the page survives
// a reload, a level draws a picture, a hidden tab pauses it, the sound device opens, the page starts again
// offline, and a corrupt save is set aside for defaults.
//
//   node tests/web/browser_test.mjs SITE_DIR NODE_MODULES_DIR [--replays all|NAME,...] [--bench DESKTOP_GLOMPER]
//
// Chromium is the one on PATH (or $CHROMIUM). Screenshots go to build/web/test/.
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [site, modules, ...rest] = process.argv.slice(2);
if (!site || !modules) {
  console.error("usage: browser_test.mjs SITE_DIR NODE_MODULES_DIR [--replays all|NAME,...] [--bench GLOMPER]");
  process.exit(2);
}
const option = (name) => { const i = rest.indexOf(name); return i >= 0 ? rest[i + 1] : undefined; };
const repoRoot = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const outDir = path.join(repoRoot, "build/web/test");
fs.mkdirSync(outDir, { recursive: true });
const { chromium } = createRequire(path.join(path.resolve(modules), "index.js"))("playwright-core");

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium)");
}

function startServer() {
  const server = spawn(process.execPath, [path.join(repoRoot, "tools/web/serve.mjs"), site, "0"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ server, base: m[0] });
    });
    server.on("exit", (code) => reject(new Error(`server exited (${code})`)));
  });
}

let passed = 0, failed = 0;
async function check(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    ++passed;
    console.log(`ok      ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAILED  ${name}: ${e.message}`);
  }
}
function expect(cond, what) { if (!cond) throw new Error(what); }

// Loads the page with these address parameters; for a run with an end, waits for its outcome.
async function run(page, query, { waitScene, timeout = 120000 } = {}) {
  await page.goto(base + (query ? "?" + query : ""));
  if (waitScene) {
    await page.waitForFunction((s) => document.documentElement.dataset.scene === s, waitScene, { timeout });
    return null;
  }
  await page.waitForFunction(() => document.documentElement.dataset.saved === "1" ||
                                   document.documentElement.dataset.failed, null, { timeout });
  const failedText = await page.evaluate(() => document.documentElement.dataset.failed);
  if (failedText && !(await page.evaluate(() => document.documentElement.dataset.saved))) throw new Error(failedText);
  return JSON.parse(await page.textContent("#outcome"));
}

// Share of the most common colour and the number of distinct colours (quantised) in a PNG screenshot.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width, c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4) {
      const k = (d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4;
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    return { colours: counts.size, top: Math.max(...counts.values()) / (d.length / 4) };
  }, png.toString("base64"));
}

const { server, base } = await startServer();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "glomper-chromium-"));
const root = typeof process.getuid === "function" && process.getuid() === 0;
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  headless: true,
  // Chromium's sandbox cannot run as root; users are not root and keep it.
  chromiumSandbox: !root,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic"],
  viewport: { width: 1136, height: 640 },
});
const page = context.pages()[0] || await context.newPage();
const errors = [], logs = [];
page.on("pageerror", (e) => errors.push(String(e)));
page.on("console", (m) => {
  if (m.type() === "error") errors.push(m.text());
  logs.push(m.text());
});

try {
  await check("the page reaches the main menu", async () => {
    await run(page, "", { waitScene: "Main", timeout: 90000 });
    await page.waitForTimeout(1500);  // let the menu's transition finish before the picture is taken
    await page.screenshot({ path: path.join(outDir, "menu.png") });
  });

  await check("a fresh player has no progress", async () => {
    const o = await run(page, "scene=Select&frames=10");
    expect(o.status === 0, `status ${o.status}`);
    expect(!("BREAKED_LEVEL_KEY" in o.state.prefs), "progress before any level was won");
  });

  const replayArg = option("--replays");
  const replays = !replayArg ? ["Level2"]
    : replayArg === "all" ? fs.readdirSync(path.join(repoRoot, "assets/replays")).filter((f) => f.endsWith(".replay"))
                              .map((f) => f.replace(/\.replay$/, "")).sort()
    : replayArg.split(",");
  // Level 2's solution must match its recorded final state exactly. Across all of them, the float sine,
  // cosine, arc tangent and arc sine of the browser's C library (musl) differ from the desktop's (glibc) in
  // the last bit for about 1% of inputs, so some solutions end in another final state: those are listed,
  // and each level's solution must still win it with all its stars.
  const mismatched = [];
  for (const name of replays) {
    const winner = /^Level([1-9]|1[0-9])$/.test(name);
    await check(`the ${name} solution plays out in the page${winner ? " and wins with all stars" : ""}`, async () => {
      const o = await run(page, `replay=${name}`, { timeout: 300000 });
      if (o.hash !== o.recordedHash) mismatched.push(name);
      expect(o.status === 0 || (replayArg && o.status === 3), `status ${o.status}: final state ${o.hash}, recorded ${o.recordedHash}`);
      if (winner) {
        expect(o.state.game.gameState === "GAMECOMPLETE", `game state ${o.state.game.gameState}`);
        expect(o.state.game.NumberStar === 3, `${o.state.game.NumberStar} stars`);
      }
    });
  }
  if (replayArg) console.log(`final state as recorded on the desktop: ${replays.length - mismatched.length} of ${replays.length}; ` +
                             `differs in: ${mismatched.join(" ") || "none"}`);
  // The replays that differ report it in the page's log; that is the expected line, not a fault.
  for (let i = errors.length - 1; i >= 0; --i) if (replayArg && errors[i].includes("replay mismatch")) errors.splice(i, 1);

  await check("the progress saved in the page survives a reload", async () => {
    // Level 2's solution above saved the win; this is a new page load of the same site.
    const o = await run(page, "scene=Select&frames=10");
    const won = o.state.prefs.BREAKED_LEVEL_KEY;
    expect(won && won.int >= 2, `highest level won: ${JSON.stringify(won)}`);
  });

  await check("a level draws a picture", async () => {
    await run(page, "scene=Level2", { waitScene: "Level2", timeout: 90000 });
    await page.waitForTimeout(2500);
    const png = await page.screenshot({ path: path.join(outDir, "level2.png") });
    const s = await pictureStats(page, png);
    expect(s.colours >= 24 && s.top < 0.8, `only ${s.colours} colours, the commonest covering ${(100 * s.top).toFixed(0)}%`);
  });

  await check("a hidden tab pauses the level", async () => {
    // A long exact run, so that the tab is hidden while it plays: an exact run steps as fast as the page
    // allows, and on a quiet machine 100,000 frames of level 2 were over before the tab was hidden.
    const done = run(page, "scene=Level2&frames=1000000", { timeout: 300000 });
    await page.waitForFunction(() => document.documentElement.dataset.scene === "Level2");
    // Past the level's start (a pause asked for during its opening transition waits for the transition).
    await page.waitForTimeout(1500);
    // What the browser does when the tab goes to the background.
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    const o = await done;
    expect(o.state.game.gameState === "PAUSE", `game state ${o.state.game.gameState}`);
  });

  await check("a key bound in the settings drives its control in the page", async () => {
    // The player's stored binding puts "back" on P as well (by the desktop's key name): P pauses the level.
    await page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile("/persist/prefs.json", JSON.stringify({
        format: "glomper-prefs", version: 1, entries: { KEY_BINDINGS: { string: JSON.stringify({ back: ["P"] }) } } }));
      Module.glomperPersist();
      Module.whenSaved(done);
    }));
    const done = run(page, "scene=Level2&frames=1000000", { timeout: 300000 });
    await page.waitForFunction(() => document.documentElement.dataset.scene === "Level2");
    await page.waitForTimeout(1500);
    await page.keyboard.down("KeyP");
    await page.waitForTimeout(200);
    await page.keyboard.up("KeyP");
    const o = await done;
    expect(o.state.game.gameState === "PAUSE", `game state ${o.state.game.gameState}`);
  });

  await check("the page's sound starts through OpenAL", async () => {
    expect(logs.some((l) => l.includes("audio: openal backend")), "no OpenAL backend in the page's log");
  });

  await check("the music ships as Ogg Vorbis and loads", async () => {
    const files = await page.evaluate(() => Module.FS.readdir("/data/Audio"));
    for (const name of ["background_game", "background_game2", "background_menu", "background_menu2"]) {
      expect(files.includes(name + ".ogg"), `no ${name}.ogg in the package`);
      expect(!files.includes(name + ".wav"), `${name}.wav is still in the package`);
    }
    const bad = logs.filter((l) => l.includes("audio: cannot"));
    expect(bad.length === 0, bad.slice(0, 3).join(" | "));
  });

  await check("the page starts again offline", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    try {
      const o = await run(page, "scene=Main&frames=30");
      expect(o.status === 0, `status ${o.status}`);
    } finally {
      await context.setOffline(false);
    }
  });

  await check("a corrupt save is set aside and the game starts with defaults", async () => {
    await page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile("/persist/prefs.json", "{\"entries\": [not json");
      Module.glomperPersist();
      Module.whenSaved(done);
    }));
    const o = await run(page, "scene=Select&frames=10");
    // The set-aside file is logged as an error: expected here.
    for (let i = errors.length - 1; i >= 0; --i) if (errors[i].includes("is unreadable")) errors.splice(i, 1);
    expect(o.status === 0 && !("BREAKED_LEVEL_KEY" in o.state.prefs), `prefs ${JSON.stringify(o.state.prefs)}`);
    const files = await page.evaluate(() => Module.FS.readdir("/persist"));
    expect(files.some((f) => f.startsWith("prefs.json.corrupt-")), `saves folder: ${files.join(" ")}`);
  });

  const desktop = option("--bench");
  if (desktop) {
    // Level 2's solution headless in both: the mean frame (update, physics, late update) of each.
    const web = [], native = [];
    for (let i = 0; i < 5; ++i) {
      web.push((await run(page, "replay=Level2&headless")).frameMicros);
      const home = fs.mkdtempSync(path.join(os.tmpdir(), "glomper-bench-"));
      const log = execFileSync(desktop, ["--headless", "--replay", path.join(repoRoot, "assets/replays/Level2.replay"),
                                         "--data-dir", home, "--log", path.join(home, "log")],
                               { encoding: "utf8", stdio: ["ignore", "ignore", "pipe"] });
      void log;
      const text = fs.readFileSync(path.join(home, "log"), "utf8");
      native.push(Number(/\(([\d.]+) us a frame\)/.exec(text)[1]));
      fs.rmSync(home, { recursive: true, force: true });
    }
    const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
    console.log(`bench: level 2 frame, browser ${median(web).toFixed(2)} us, desktop ${median(native).toFixed(2)} us, ` +
                `ratio ${(median(web) / median(native)).toFixed(2)} (medians of 5; browser ${web.map((v) => v.toFixed(2)).join(" ")}; desktop ${native.map((v) => v.toFixed(2)).join(" ")})`);
  }

  await check("no errors in the page", async () => {
    expect(errors.length === 0, errors.slice(0, 5).join(" | "));
  });
} finally {
  await context.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
