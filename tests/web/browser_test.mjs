// The game's page in headless Chromium, served from 127.0.0.1 by a server of the test's own that
// can be stopped (tools/web_test.sh plays the same scripts on the desktop build first):
//   1. tests/e2e/web_visit.script in the page; every screenshot the game takes there must match
//      the desktop's of the same script, up to font rasterisation; Chromium's own pictures of
//      the menu, the selection and the classroom are kept beside them to be looked at;
//   2. a second load plays web_return.script, whose checks fail unless the classroom kept in
//      IndexedDB came back as it was left;
//   3. a third load plays the classroom on the browser's clock for the figures: the frame cost
//      (performance.now() around each frame), the time to the first frame;
//   4. the page is installable: its manifest is valid, its icons are there at their sizes, its
//      service worker is active with the whole build cached, and loads after the first come
//      from the device;
//   5. with the server stopped, web_return.script plays again;
//   6. the server comes back with a second build: it replaces the first, whose cache is gone;
//   7. a failing download shows its message, and its retry, with the server answering again,
//      starts the game; the bar showed the download;
//   8. a 2560x1600 tablet (1280x800 at 2 pixels a point, touch): the browser's gestures are
//      kept from the game, the first touch asks for full screen, the wake lock and lasting
//      storage, and held upright it shows the turn-the-tablet picture.
// Usage: node browser_test.mjs PAGE_DIR SECOND_BUILD_DIR NATIVE_SHOTS OUT_DIR
// (CHALKBOARD_NODE_MODULES: where tests/web/package.json was installed)
import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const require = createRequire(path.join(process.env.CHALKBOARD_NODE_MODULES, "/"));
const puppeteer = require("puppeteer-core");
const { PNG } = require("pngjs");

const [pageDir, secondDir, nativeDir, outDir] = process.argv.slice(2);
const chromium = process.env.CHALKBOARD_CHROMIUM || "/usr/bin/chromium";
const scriptFlags = "seed=1&fixed-dt=0.0166667&network=off&screenshots=/shots";
// Font rasterisation and rounding may move a few edges, and the classroom's clock shows the
// time of day: a pixel counts as different when a channel is off by more than this, and a
// picture passes with at most this share of them (0-0.3 % when measured).
const channelTolerance = 40;
const differingShare = 0.01;
const loadTimeoutMs = 240000;

// Serves one page folder at a time on one port (the page's origin, whose service worker and
// storage the loads share); files named in `failing` answer 503; `requests` lists what was asked.
class PageServer {
  constructor() { this.port = 0; this.failing = new Set(); this.requests = []; }
  static types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                   ".png": "image/png", ".webmanifest": "application/manifest+json" };
  async start(dir) {
    this.dir = path.resolve(dir);
    this.server = http.createServer((request, response) => this.answer(request, response));
    await new Promise((resolve) => this.server.listen(this.port, "127.0.0.1", resolve));
    this.port = this.server.address().port;
    this.url = `http://127.0.0.1:${this.port}/`;
  }
  async stop() {
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
  }
  answer(request, response) {
    const name = decodeURIComponent(new URL(request.url, this.url).pathname).slice(1) || "index.html";
    this.requests.push(name);
    const file = path.join(this.dir, name);
    const found = file.startsWith(this.dir + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile();
    if (this.failing.has(name) || !found) {
      response.writeHead(this.failing.has(name) ? 503 : 404);
      response.end();
      return;
    }
    const stat = fs.statSync(file);
    response.writeHead(200, { "Content-Type": PageServer.types[path.extname(name)] || "application/octet-stream",
                              "Content-Length": stat.size, "Last-Modified": stat.mtime.toUTCString() });
    fs.createReadStream(file).pipe(response);
  }
}
const server = new PageServer();
await server.start(pageDir);
const url = server.url;
const builds = [pageDir, secondDir].map((dir) =>
  /const build = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(dir, "service_worker.js"), "utf8"))[1]);

let failures = 0;
function fail(message) {
  console.error("FAIL: " + message);
  failures++;
}

function comparePictures(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return { differing: 1, mean: 255, size: `${a.width}x${a.height} against ${b.width}x${b.height}` };
  let differing = 0, sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > channelTolerance) differing++;
  }
  const pixels = a.width * a.height;
  return { differing: differing / pixels, mean: sum / (pixels * 3) };
}

// Plays `query` in a new tab until the game ends; Chromium's screenshots are taken as the game
// takes the ones named in `capture`. Returns the page's record of the run.
async function play(browser, query, capture = [], inspect = null) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  page.on("pageerror", (e) => fail(`${query}: the page threw ${e.message}`));
  await page.goto(url + "?" + query);
  const taken = new Set();
  const started = Date.now();
  for (;;) {
    const state = await page.evaluate(() => {
      const run = window.chalkboard;
      let shots = [];
      try { shots = Module.FS.readdir("/shots").filter((f) => f.endsWith(".png")); } catch (e) {}
      return { exit: run.exitStatus, saved: run.saved, aborted: run.aborted, shots };
    });
    for (const shot of state.shots) {
      const name = shot.replace(/\.png$/, "");
      if (capture.includes(name) && !taken.has(name)) {
        taken.add(name);
        await page.screenshot({ path: path.join(outDir, `chromium-${name}.png`) });
      }
    }
    if (state.exit !== null && state.saved) break;
    if (state.aborted) {
      fail(`${query}: the game aborted: ${state.aborted}`);
      break;
    }
    if (Date.now() - started > loadTimeoutMs) {
      fail(`${query}: the game did not end within ${loadTimeoutMs / 1000} s`);
      break;
    }
    await new Promise((r) => setTimeout(r, 40));
  }
  const run = await page.evaluate(() => {
    const run = window.chalkboard;
    const shots = {};
    try {
      for (const f of Module.FS.readdir("/shots")) {
        if (!f.endsWith(".png")) continue;
        const bytes = Module.FS.readFile("/shots/" + f);
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        shots[f] = btoa(text);
      }
    } catch (e) {}
    return { exit: run.exitStatus, log: run.log, frames: run.frames, firstFrameMs: run.firstFrameMs,
             build: run.build, shots };
  });
  if (inspect) await inspect(page, run);
  await page.close();
  return run;
}

function checkRun(name, run) {
  if (run.exit !== 0) fail(`${name}: the game ended with status ${run.exit}:\n  ${run.log.join("\n  ")}`);
}

function compareShots(name, run) {
  for (const [file, base64] of Object.entries(run.shots)) {
    const web = PNG.sync.read(Buffer.from(base64, "base64"));
    fs.writeFileSync(path.join(outDir, "web-" + file), Buffer.from(base64, "base64"));
    const nativeFile = path.join(nativeDir, file);
    if (!fs.existsSync(nativeFile)) {
      fail(`${name}: the desktop build took no ${file}`);
      continue;
    }
    const result = comparePictures(web, PNG.sync.read(fs.readFileSync(nativeFile)));
    const line = `${file}: ${(result.differing * 100).toFixed(2)} % of pixels differ, mean difference ${result.mean.toFixed(2)}`;
    console.log("  " + line + (result.size ? ` (sizes ${result.size})` : ""));
    if (result.differing > differingShare) fail(`${name}: ${line}, more than ${differingShare * 100} %`);
  }
}

// Waits until `fn`, run in the page, answers something; null, having failed, after `ms`.
async function waitIn(page, what, fn, arg = null, ms = 120000) {
  const started = Date.now();
  for (;;) {
    let value = null;
    try { value = await page.evaluate(fn, arg); } catch (e) { /* the page is loading again */ }
    if (value) return value;
    if (Date.now() - started > ms) {
      fail(`${what}: not within ${ms / 1000} s`);
      return null;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The page's files, as the server has them (what the worker must keep).
function pageFiles(dir) {
  return fs.readdirSync(dir, { recursive: true }).filter((f) => fs.statSync(path.join(dir, f)).isFile())
    .filter((f) => f !== "service_worker.js").sort();
}

// The page is an app: the worker active with the first build whole in its cache, the manifest
// valid and installable, its icons there at the sizes it says.
async function checkInstalled(page) {
  const worker = await waitIn(page, "the service worker active", async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || registration.active.state !== "activated") {
      window.chalkboard.workerState = registration ? JSON.stringify({ installing: !!registration.installing,
        waiting: !!registration.waiting, active: registration.active && registration.active.state }) : "none";
      return null;
    }
    const caches_ = {};
    for (const key of await caches.keys())
      caches_[key] = (await (await caches.open(key)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    return { caches: caches_, controlled: !!navigator.serviceWorker.controller };
  });
  if (!worker) {
    const state = await page.evaluate(async () => ({ registration: window.chalkboard.workerState,
      caches: await caches.keys(), storage: await navigator.storage.estimate() }));
    fail(`the service worker: ${JSON.stringify(state)}`);
    return;
  }
  const expected = "chalkboard-" + builds[0];
  if (Object.keys(worker.caches).join() !== expected)
    fail(`the worker's caches are ${Object.keys(worker.caches).join(", ")}, not ${expected} alone`);
  const missing = pageFiles(pageDir).filter((f) => !(worker.caches[expected] || []).includes(f));
  if (missing.length) fail(`the worker's cache lacks ${missing.join(", ")}`);
  if (!worker.controlled) fail("the worker does not control the page that installed it");
  console.log(`  the worker is active; ${expected} holds ${(worker.caches[expected] || []).join(", ")}`);

  const session = await page.createCDPSession();
  const manifest = await session.send("Page.getAppManifest");
  for (const e of manifest.errors) fail(`the manifest: ${e.message}`);
  const m = JSON.parse(manifest.data || "{}");
  const wanted = [["name", (v) => v === "Chalkboard"], ["display", (v) => ["fullscreen", "standalone"].includes(v)],
                  ["orientation", (v) => v === "landscape"], ["theme_color", (v) => /^#[0-9a-f]{6}$/.test(v)],
                  ["background_color", (v) => /^#[0-9a-f]{6}$/.test(v)], ["start_url", (v) => typeof v === "string"]];
  for (const [field, ok] of wanted) if (!ok(m[field])) fail(`the manifest's ${field} is ${JSON.stringify(m[field])}`);
  for (const size of [192, 512]) {
    const icon = (m.icons || []).find((i) => i.sizes === `${size}x${size}`);
    if (!icon) { fail(`the manifest has no ${size}x${size} icon`); continue; }
    const png = PNG.sync.read(fs.readFileSync(path.join(pageDir, icon.src)));
    if (png.width !== size || png.height !== size) fail(`${icon.src} is ${png.width}x${png.height}, not ${size}x${size}`);
  }
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  for (const e of installabilityErrors) fail(`not installable: ${e.errorId} ${JSON.stringify(e.errorArguments)}`);
  console.log(`  the manifest is valid and the page installable (display ${m.display}, ${m.orientation})`);
  await session.detach();
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((s, v) => s + v, 0) / Math.max(1, sorted.length);
  return { frames: sorted.length, meanMs: +mean.toFixed(2), medianMs: +at(0.5).toFixed(2),
           p95Ms: +at(0.95).toFixed(2), maxMs: +(sorted[sorted.length - 1] || 0).toFixed(2) };
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "chalkboard-chromium-"));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--window-size=1280,720"],
});
try {
  console.log("web_visit.script in the page:");
  const visit = await play(browser, `script=web_visit.script&${scriptFlags}`,
                           ["menu", "selection", "classroom"], checkInstalled);
  checkRun("web_visit.script", visit);
  compareShots("web_visit.script", visit);
  for (const name of ["menu", "selection", "classroom"]) {
    const file = path.join(outDir, `chromium-${name}.png`);
    if (!fs.existsSync(file)) { fail(`no Chromium screenshot of the ${name}`); continue; }
    const result = comparePictures(PNG.sync.read(fs.readFileSync(file)),
                                   PNG.sync.read(fs.readFileSync(path.join(nativeDir, name + ".png"))));
    console.log(`  Chromium's ${name}: ${(result.differing * 100).toFixed(2)} % of pixels differ from the desktop's (the page runs on meanwhile)`);
  }

  console.log("web_return.script in a second load:");
  const askedBefore = server.requests.length;
  const back = await play(browser, `script=web_return.script&${scriptFlags}`);
  checkRun("web_return.script", back);
  compareShots("web_return.script", back);
  // (Chromium may also ask the server for the page itself while its worker starts, and then
  // shows the worker's answer.)
  const fromServer = server.requests.slice(askedBefore).filter((f) => /^chalkboard\./.test(f));
  if (fromServer.length) fail(`the second load asked the server for ${fromServer.join(", ")}, not the device`);

  console.log("the classroom on the browser's clock:");
  const timed = await play(browser, "scene=3. Classroom Scene&frames=600&network=off");
  checkRun("classroom frames", timed);
  const figures = {
    classroomFrameCost: summary(timed.frames.slice(60)),
    firstFrameMs: { menuFreshProfile: Math.round(visit.firstFrameMs), classroom: Math.round(timed.firstFrameMs) },
  };

  console.log("web_return.script with the server stopped:");
  await server.stop();
  const offline = await play(browser, `script=web_return.script&${scriptFlags}`);
  checkRun("web_return.script offline", offline);
  compareShots("web_return.script offline", offline);
  figures.firstFrameMs.menuFromTheDevice = Math.round(back.firstFrameMs);
  figures.firstFrameMs.menuOffline = Math.round(offline.firstFrameMs);

  console.log("a second build on the server:");
  await server.start(secondDir);
  const updating = await browser.newPage();
  await updating.goto(url + "?network=off");
  const replaced = await waitIn(updating, "the second build replacing the first", async (want) => {
    const keys = await caches.keys();
    return keys.length === 1 && keys[0] === want ? keys : null;
  }, "chalkboard-" + builds[1]);
  await updating.close();
  const second = await play(browser, "frames=30&network=off");
  checkRun("the second build", second);
  if (second.build !== builds[1]) fail(`the page after the second build is build ${second.build}, not ${builds[1]}`);
  else if (replaced) console.log(`  build ${builds[1]} replaced ${builds[0]}, whose cache is gone`);

  console.log("a download that fails, then its retry:");
  const context = await browser.createBrowserContext();
  const failing = await context.newPage();
  await failing.setViewport({ width: 1280, height: 720 });
  server.failing.add("chalkboard.data");
  await failing.goto(url + "?network=off");
  const failed = await waitIn(failing, "the download's failure shown", () =>
    getComputedStyle(document.getElementById("retry")).display !== "none" && window.chalkboard.loadFailed);
  await failing.screenshot({ path: path.join(outDir, "chromium-download-failed.png") });
  server.failing.clear();
  if (failed) {
    console.log(`  shown: ${failed}`);
    await failing.click("#retry");
    const progress = await waitIn(failing, "the game started again by the retry", () =>
      window.chalkboard.firstFrameMs !== null && window.chalkboard.progress);
    if (progress && !(progress.some((p) => p > 0 && p < 90) && progress[progress.length - 1] === 100))
      fail(`the bar showed ${progress.join(" ")} %, not the download's way to the first frame`);
    else if (progress) console.log(`  the retry started the game; the bar went ${progress.join(" ")} %`);
  }
  await context.close();

  console.log("a 2560x1600 tablet held by a child:");
  // As a browser that was asked: the page may keep the screen on and its storage.
  const browserSession = await browser.target().createCDPSession();
  await browserSession.send("Browser.grantPermissions",
                            { origin: url.replace(/\/$/, ""), permissions: ["wakeLockScreen", "durableStorage"] });
  const tablet = await browser.newPage();
  const landscape = { width: 1280, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  await tablet.setViewport(landscape);
  await tablet.goto(url + "?network=off");
  await waitIn(tablet, "the tablet's first frame", () => window.chalkboard.firstFrameMs !== null);
  const kept = await tablet.evaluate(() => {
    const body = getComputedStyle(document.body);
    const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    return { "touch-action": body.touchAction, "overscroll-behavior": body.overscrollBehaviorY,
             "user-select": body.userSelect || body.webkitUserSelect,
             "long-press menu": document.getElementById("canvas").dispatchEvent(menu) ? "shown" : "none",
             "zoom": /user-scalable=no/.test(document.querySelector("meta[name=viewport]").content) ? "none" : "allowed",
             "turn picture in landscape": getComputedStyle(document.getElementById("turn")).display };
  });
  for (const [what, value] of Object.entries(kept)) if (value !== "none") fail(`on the tablet, ${what} is ${value}`);
  await tablet.touchscreen.tap(640, 400);
  const touched = await waitIn(tablet, "the first touch's requests answered", () => {
    const run = window.chalkboard;
    return run.storagePersisted !== null && run.wakeLock !== null &&
      { fullscreen: !!document.fullscreenElement, wakeLock: run.wakeLock, persisted: run.storagePersisted };
  });
  if (touched && !touched.fullscreen) fail("the first touch did not bring full screen");
  if (touched && touched.wakeLock !== "held") fail(`the screen wake lock is ${touched.wakeLock}`);
  if (touched && touched.persisted !== true) fail("the browser was not asked to keep the saved progress");
  if (touched) console.log(`  first touch: full screen, wake lock ${touched.wakeLock}, storage kept: ${touched.persisted}`);
  await tablet.setViewport({ ...landscape, width: 800, height: 1280 });
  const upright = await tablet.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  if (upright !== "flex") fail(`held upright, the turn-the-tablet picture is ${upright}`);
  await tablet.screenshot({ path: path.join(outDir, "chromium-tablet-upright.png") });
  await tablet.close();

  console.log(JSON.stringify(figures, null, 1));
  fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 1) + "\n");
} finally {
  await browser.close();
  if (server.server.listening) await server.stop();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failures === 0 ? "browser test: passed" : `browser test: ${failures} failures`);
process.exit(failures === 0 ? 0 : 1);
