// The web build in Debian's Chromium, headless, as a phone held sideways (844 × 390 CSS pixels,
// touch, device pixel ratio 3): loading, the play page and the instructions by touch, an object
// of level 1 taken, a close-up opened and closed, and a reload that continues the game with the
// object in the panel. Screenshots of every step go to build-web/shots/. The first load is on a
// slow network (400 ms, 400 kbit/s): the bar only moves forward, and the time to the title is
// printed, with a reload's first frame and the frame time of level 1's long shot (figures only:
// nothing here depends on how fast the machine is; tests/web/bench.mjs sets them against floors).
//
// Run by ./test (ctest "web.phone") after tools/build_web.sh; by hand: node --test tests/web/
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { launch, serve, site } from "./site.mjs";

const shots = path.join(site, "shots");

test("the game plays by touch on a phone and a reload continues it", { timeout: 240000 }, async () => {
  mkdirSync(shots, { recursive: true });
  writeFileSync(path.join(site, "blank.html"),
    "<!doctype html><link rel=icon href='data:,'><canvas id=c width=2532 height=1170></canvas><script>requestAnimationFrame(function () {" +
    "var g = document.getElementById('c').getContext('2d'); g.fillRect(0, 0, 10, 10);" +
    "window.tdFirstFrame = performance.now(); });</script>");
  const { server, base } = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    page.on("console", (m) => { if ((m.type() === "error" && !m.text().startsWith("Failed to load resource")) || m.text().startsWith("twelvedoors:")) problems.push(m.text()); });
    page.on("response", (r) => { if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`); });
    // The page's own mouse events must never come from a touch; animation frames are counted.
    await context.addInitScript(() => {
      window.tdRaf = 0;
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (fn) => { window.tdRaf++; return raf(fn); };
      window.tdMouse = 0;
      for (const t of ["mousedown", "mouseup", "click"]) window.addEventListener(t, () => window.tdMouse++, true);
    });

    const shot = (name) => page.screenshot({ path: path.join(shots, name + ".png") });
    const screen = () => page.evaluate(() => Module.ccall("td_screen", "string", [], []));
    const where = (p) => page.evaluate((p) => Module.ccall("td_where", "string", ["string"], [p]), p);
    const untilScreen = (label) =>
      page.waitForFunction((l) => window.tdReady && Module.ccall("td_screen", "string", [], []) === l, label, { timeout: 20000 });
    const untilQuiet = () => page.waitForFunction(() => Module._td_quiet() === 1, null, { timeout: 20000 });
    // A finger on the clip at `p`, where the game's own hit test reaches it.
    async function tap(p) {
      await untilQuiet();
      const at = await where(p);
      assert.notEqual(at, "", `${p} cannot be tapped`);
      const [x, y] = at.split(" ").map(Number);
      const size = page.viewportSize();
      await page.touchscreen.tap((x * size.width) / 800, (y * size.height) / 480);
    }

    // The first load on a slow phone network (400 ms latency, 400 kbit/s), so that the progress
    // bar is seen: it fills as the first frame's files arrive, and never goes back.
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 400, downloadThroughput: (400e3 / 8), uploadThroughput: (400e3 / 8),
    });
    await context.addInitScript(() => {
      window.tdShares = [];
      const watch = () => {
        const fill = document.getElementById("fill");
        if (fill && fill.dataset.share) window.tdShares.push(parseFloat(fill.dataset.share));
        if (!window.tdReady) setTimeout(watch, 50);
      };
      watch();
    });
    await page.goto(base, { waitUntil: "commit" });
    await page.waitForFunction(() => document.getElementById("fill")?.dataset.share > 0.2, null, { timeout: 60000 });
    await shot("01-progress");
    // The screen at the moment the game is ready (read in the same poll: on a loaded machine the
    // loading screen's few seconds can be over before a later call asks).
    const firstScreen = await (await page.waitForFunction(
      () => window.tdReady && Module.ccall("td_screen", "string", [], []), null, { timeout: 90000 })).jsonValue();
    const shares = await page.evaluate(() => window.tdShares);
    assert.ok(shares.every((v, i) => i === 0 || v >= shares[i - 1]), "the bar never goes back");
    await page.waitForFunction(() => Module.ccall("td_screen", "string", [], []) === "a2", null, { timeout: 60000 });
    const slowTitleMs = await page.evaluate(() => performance.now());
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const canvas = await page.evaluate(() => [document.getElementById("game").width, document.getElementById("game").height]);
    assert.deepEqual(canvas, [844 * 3, 390 * 3], "the canvas is sharp at the device's pixel ratio");
    assert.equal(firstScreen, "a1", "the game starts on the loading screen");
    await shot("02-loading-screen");

    await untilScreen("a2");
    await page.evaluate(() => Module.td.settled());
    await shot("03-play-page");
    await tap("play_btn");
    await untilScreen("a3");
    await shot("04-instructions");
    await tap("next_btns");
    await untilScreen("a6");
    await untilQuiet();
    await shot("05-level1");

    // Standing still in the room: no animation frame is asked for, and at most one frame is drawn
    // per step of a timeline (24 a second) and the clock's second.
    const still = await page.evaluate(() => new Promise((done) => {
      const raf = window.tdRaf, frames = window.tdFrames;
      setTimeout(() => done({ raf: window.tdRaf - raf, frames: window.tdFrames - frames }), 2000);
    }));
    assert.equal(still.raf, 0, "no animation frames while nothing moves");
    assert.ok(still.frames <= 2 * 24 + 2, `${still.frames} frames drawn in 2 s of standing still`);

    // The frame time of the level's long shot, drawn whole at the device's size (with the
    // browser's own drawing: each frame ends in a one-pixel readback), the median of 24.
    await page.evaluate(() => Module.td.settled());
    const frameMs = await page.evaluate(() => {
      const t = Module.td.benchRedraw(24).sort((a, b) => a - b);
      return t[t.length >> 1];
    });

    await tap("@zoom/obj1_0");
    await untilQuiet();
    assert.equal(await where("@zoom/obj1_0"), "", "the object left the room");
    assert.notEqual(await where("@level/pannals/content/md1"), "", "the object is in the panel");
    await shot("06-object-taken");

    await tap("@zoom/m1");
    await untilQuiet();
    assert.notEqual(await where("@level/DownBtn"), "", "the close-up is open");
    await shot("07-close-up");
    await tap("@level/DownBtn");
    await untilQuiet();
    assert.equal(await where("@level/DownBtn"), "", "the close-up closed");
    assert.notEqual(await where("@zoom/m1"), "", "back on the long shot");
    await shot("08-close-up-closed");
    assert.equal(await page.evaluate(() => window.tdMouse), 0, "no touch arrived as a mouse event");

    // A reload: the save made as the page went leaves the game where it was.
    await page.reload({ waitUntil: "commit" });
    await page.waitForFunction(() => window.tdReady, null, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.tdFirstFrame);
    // What the page downloaded, compressed as the server sent it.
    const reloadBytes = await page.evaluate(() =>
      [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
        .reduce((n, e) => n + e.transferSize, 0));
    await untilScreen("a2");
    await tap("play_btn");
    await untilScreen("a6");
    await untilQuiet();
    assert.equal(await where("@zoom/obj1_0"), "", "the object is still taken");
    assert.notEqual(await where("@level/pannals/content/md1"), "", "and in the panel");
    await shot("09-after-reload");

    await page.goto(base + "blank.html");
    await page.waitForFunction(() => window.tdFirstFrame);
    const blankFirstFrame = await page.evaluate(() => window.tdFirstFrame);
    assert.deepEqual(problems, []);

    console.log(`web figures (one run; tests/web/bench.mjs measures them against their floors): on the slow ` +
      `network the title came at ${(slowTitleMs / 1000).toFixed(1)} s; a reload fetched ${(reloadBytes / 1024).toFixed(0)} KB ` +
      `and drew its first frame at ${firstFrame.toFixed(0)} ms (an empty page with a canvas: ${blankFirstFrame.toFixed(0)} ms); ` +
      `level 1's long shot: ${frameMs.toFixed(2)} ms per full redraw at 2532 × 1170`);
  } finally {
    await browser.close();
    server.kill();
  }
});
