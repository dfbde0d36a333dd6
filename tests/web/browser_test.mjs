// The game's page in headless Chromium (tools/web_test.sh serves it on 127.0.0.1 and plays the
// same scripts on the desktop build first):
//   1. tests/e2e/web_visit.script in the page; every screenshot the game takes there must match
//      the desktop's of the same script, up to font rasterisation; Chromium's own pictures of
//      the menu, the selection and the classroom are kept beside them to be looked at;
//   2. a second load plays web_return.script, whose checks fail unless the classroom kept in
//      IndexedDB came back as it was left;
//   3. a third load plays the classroom on the browser's clock for the figures: the frame cost
//      (performance.now() around each frame), the time to the first frame.
// Usage: node browser_test.mjs URL NATIVE_SHOTS OUT_DIR   (CHALKBOARD_NODE_MODULES: where
// tests/web/package.json was installed)
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const require = createRequire(path.join(process.env.CHALKBOARD_NODE_MODULES, "/"));
const puppeteer = require("puppeteer-core");
const { PNG } = require("pngjs");

const [url, nativeDir, outDir] = process.argv.slice(2);
const chromium = process.env.CHALKBOARD_CHROMIUM || "/usr/bin/chromium";
const scriptFlags = "seed=1&fixed-dt=0.0166667&network=off&screenshots=/shots";
// Font rasterisation and rounding may move a few edges, and the classroom's clock shows the
// time of day: a pixel counts as different when a channel is off by more than this, and a
// picture passes with at most this share of them (0-0.3 % when measured).
const channelTolerance = 40;
const differingShare = 0.01;
const loadTimeoutMs = 240000;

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
async function play(browser, query, capture = []) {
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
    return { exit: run.exitStatus, log: run.log, frames: run.frames, firstFrameMs: run.firstFrameMs, shots };
  });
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
                           ["menu", "selection", "classroom"]);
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
  const back = await play(browser, `script=web_return.script&${scriptFlags}`);
  checkRun("web_return.script", back);
  compareShots("web_return.script", back);

  console.log("the classroom on the browser's clock:");
  const timed = await play(browser, "scene=3. Classroom Scene&frames=600&network=off");
  checkRun("classroom frames", timed);
  const figures = {
    classroomFrameCost: summary(timed.frames.slice(60)),
    firstFrameMs: { menuFreshProfile: Math.round(visit.firstFrameMs), classroom: Math.round(timed.firstFrameMs) },
  };
  console.log(JSON.stringify(figures, null, 1));
  fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 1) + "\n");
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failures === 0 ? "browser test: passed" : `browser test: ${failures} failures`);
process.exit(failures === 0 ? 0 : 1);
