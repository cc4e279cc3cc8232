// The web page's figures, each beside the floor it is read against, measured in this one run, in
// Debian's Chromium, headless, as a phone held sideways (844 × 390, pixel ratio 3):
//
//   node tests/web/bench.mjs            (after tools/build_web.sh; TD_BENCH_RUNS=5 by default)
//
// - the cold first frame (a new browser context: no cache, no save) against an empty page with a
//   2532 × 1170 canvas loaded the same way; a reload's first frame against the empty page's
//   reload; medians of alternating runs;
// - the bytes fetched before the first frame (as sent: compressed);
// - full redraws (with the browser's own drawing: each ends in a one-pixel readback) of every view
//   the walkthrough of both parts (tests/play/walkthrough_part_two.play, played in the runner's
//   build of the page, build-web/runner/) takes a screenshot of, as
//   the view stays once the page's idle work for it is done, against one full-screen drawImage of
//   a bitmap at its own size plus the same readback, measured beside each view in the same page;
//   level 1's long shot and the costliest view are printed;
// - the time to the title on a slow network (400 ms latency, 400 kbit/s, no cache), and how the
//   loading bar moved meanwhile;
// - what the page holds after the scripts have played through all twelve rooms.
//
// It reports; nothing fails on time.
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { launch, root, runnerSite, serve, site } from "./site.mjs";

const runs = Number(process.env.TD_BENCH_RUNS || 5);
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const ms = (v) => `${v.toFixed(v < 10 ? 2 : 0)} ms`;
const ratio = (a, b) => `${(a / b).toFixed(2)}×`;

writeFileSync(path.join(site, "blank.html"),
  "<!doctype html><link rel=icon href='data:,'><canvas id=c width=2532 height=1170></canvas><script>requestAnimationFrame(function () {" +
  "var g = document.getElementById('c').getContext('2d'); g.fillRect(0, 0, 10, 10); g.getImageData(0, 0, 1, 1);" +
  "window.tdFirstFrame = performance.now(); });</script>");

const { server, base } = await serve();
// The views are played by the play-script runner's build of the page; the start is the player's.
const runner = await serve(runnerSite);
const browser = await launch();
const lines = [];
const say = (s) => { lines.push(s); console.log(s); };
try {
  // First frames: game and empty page, alternating, each in a new context; then each reloaded.
  async function firstFrame(url, ready) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url, { waitUntil: "commit" });
    await page.waitForFunction(ready, null, { timeout: 60000 });
    const cold = await page.evaluate(() => window.tdFirstFrame);
    const before = await page.evaluate(() => performance.getEntriesByType("resource")
      .filter((e) => e.startTime < window.tdFirstFrame)
      .concat(performance.getEntriesByType("navigation"))
      .reduce((n, e) => n + e.encodedBodySize, 0));
    if (url.endsWith("/")) await page.evaluate(() => Module.td.settled());
    await page.reload({ waitUntil: "commit" });
    await page.waitForFunction(ready, null, { timeout: 60000 });
    const reload = await page.evaluate(() => window.tdFirstFrame);
    const refetched = await page.evaluate(() => performance.getEntriesByType("resource")
      .filter((e) => e.startTime < window.tdFirstFrame).reduce((n, e) => n + e.transferSize, 0));
    await context.close();
    return { cold, reload, before, refetched };
  }
  const game = [], blank = [];
  for (let i = 0; i < runs; ++i) {
    game.push(await firstFrame(base, () => window.tdReady && window.tdFirstFrame));
    blank.push(await firstFrame(base + "blank.html", () => window.tdFirstFrame));
  }
  const pick = (list, k) => list.map((r) => r[k]);
  const coldGame = median(pick(game, "cold")), coldBlank = median(pick(blank, "cold"));
  const reloadGame = median(pick(game, "reload")), reloadBlank = median(pick(blank, "reload"));
  say(`first frame, cold:   ${ms(coldGame)} (${pick(game, "cold").map((v) => v.toFixed(0)).join(", ")}) | empty page ${ms(coldBlank)} ` +
      `(${pick(blank, "cold").map((v) => v.toFixed(0)).join(", ")}) | ${ratio(coldGame, coldBlank)} | bound 4×`);
  say(`first frame, reload: ${ms(reloadGame)} (${pick(game, "reload").map((v) => v.toFixed(0)).join(", ")}) | empty page ${ms(reloadBlank)} ` +
      `(${pick(blank, "reload").map((v) => v.toFixed(0)).join(", ")}) | ${ratio(reloadGame, reloadBlank)} | bound 3×`);
  say(`fetched before the first frame: ${(median(pick(game, "before")) / 1024).toFixed(0)} KB (compressed) | bound 400 KB; ` +
      `on a reload ${(median(pick(game, "refetched")) / 1024).toFixed(1)} KB over the network`);

  // The slow network (400 ms latency, 400 kbit/s, no cache): the time to the title, against the
  // time the first frame's bytes take at that rate; and how the bar moved meanwhile.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 400, downloadThroughput: 400e3 / 8, uploadThroughput: 400e3 / 8 });
    await context.addInitScript(() => {
      window.tdShares = [];
      const watch = () => {
        const fill = document.getElementById("fill");
        if (fill && fill.dataset.share) window.tdShares.push([performance.now(), parseFloat(fill.dataset.share)]);
        if (!window.tdReady) setTimeout(watch, 50);
      };
      watch();
    });
    await page.goto(base, { waitUntil: "commit" });
    await page.waitForFunction(() => window.tdReady && Module.ccall("td_screen", "string", [], []) === "a2", null, { timeout: 120000, polling: 50 });
    const title = await page.evaluate(() => performance.now());
    const first = await page.evaluate(() => window.tdFirstFrame);
    const shares = await page.evaluate(() => window.tdShares);
    const bytes = median(pick(game, "before"));
    let stall = 0, back = false, moved = shares.length ? shares[0][0] : 0;
    for (let i = 1; i < shares.length; ++i) {
      if (shares[i][1] < shares[i - 1][1]) back = true;
      if (shares[i][1] > shares[i - 1][1] || i === shares.length - 1) { stall = Math.max(stall, shares[i][0] - moved); moved = shares[i][0]; }
    }
    const full = shares.find((v) => v[1] >= 1);
    say(`slow network (400 ms, 400 kbit/s): title at ${(title / 1000).toFixed(1)} s, first frame at ${(first / 1000).toFixed(1)} s | ` +
        `the first frame's ${(bytes / 1024).toFixed(0)} KB take ${(bytes * 8 / 400e3 + 0.4).toFixed(1)} s at that rate | bar: ` +
        `${back ? "went back" : "never back"}, full at ${full ? (full[0] / 1000).toFixed(1) + " s" : "never"}, longest still ${(stall / 1000).toFixed(2)} s`);
    await context.close();
  }

  // Frames: the play scripts' views, each redrawn whole beside the floor.
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(runner.base);
  await page.waitForFunction(() => window.tdReady, null, { timeout: 60000 });
  await page.evaluate(() => Module.td.settled());
  const scriptsDir = path.join(root, "tests/play");
  const files = Object.fromEntries(readdirSync(scriptsDir, { recursive: true }).filter((f) => f.endsWith(".play"))
    .map((f) => ["/tests/play/" + f, readFileSync(path.join(scriptsDir, f), "utf8")]));
  await page.evaluate((files) => {
    for (const [file, text] of Object.entries(files)) {
      Module.FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
      Module.FS.writeFile(file, text);
    }
    // The floor: one full-screen bitmap at its own size drawn 1:1 onto the game's canvas, then
    // the same one-pixel readback.
    const c = document.getElementById("game"), g = c.getContext("2d");
    const b = document.createElement("canvas");
    b.width = c.width; b.height = c.height;
    const bg = b.getContext("2d");
    bg.fillStyle = "#835"; bg.fillRect(0, 0, b.width, b.height); bg.fillStyle = "#fc8"; bg.fillRect(40, 40, b.width / 2, b.height / 2);
    window.tdFloor = (n) => {
      const t = [];
      for (let i = 0; i < n; ++i) {
        const t0 = performance.now();
        g.drawImage(b, 0, 0);
        g.getImageData(0, 0, 1, 1);
        t.push(performance.now() - t0);
      }
      return t;
    };
  }, files);
  const scripts = (process.env.TD_BENCH_SCRIPTS || "walkthrough_part_two").split(",");
  const views = [];
  for (const name of scripts) {
    const started = await page.evaluate((f) => Module.ccall("td_script_start", "string", ["string", "string"], [f, "web"]), `/tests/play/${name}.play`);
    if (started) throw new Error(started);
    for (;;) {
      const r = await page.evaluate(async () => {
        for (;;) {
          const r = JSON.parse(Module.ccall("td_script_step", "string", [], []));
          await Module.td.settled();
          if (r.shot) {
            // The view as it stays: once the page's idle work for it is done (its rasters made
            // and kept as bitmaps, which pictures are opaque read).
            await new Promise((done) => setTimeout(done, 150));
            await new Promise((done) => requestIdleCallback(done, { timeout: 500 }));
            const view = [], floor = [];
            // Alternating, each sample the mean of four (the clock's steps are 0.1 ms here).
            const mean = (t) => t.reduce((a, b) => a + b, 0) / t.length;
            for (let k = 0; k < 5; ++k) { floor.push(mean(window.tdFloor(4))); view.push(mean(Module.td.benchRedraw(4))); }
            r.view = view; r.floor = floor;
          }
          if (r.shot || r.failure || r.done) return r;
        }
      });
      if (r.failure) throw new Error(r.failure);
      if (r.shot) views.push({ name: `${name}/${r.shot}`, ms: median(r.view), floor: median(r.floor) });
      if (r.done) break;
    }
  }
  const level1 = views.find((v) => v.name.endsWith("/l1-long-shot-start")) || views[0];
  const costliest = views.reduce((a, v) => (v.ms / v.floor > a.ms / a.floor ? v : a), views[0]);
  const floorAll = median(views.map((v) => v.floor));
  say(`full redraw, ${level1.name} (level 1's long shot): ${ms(level1.ms)} | drawImage floor ${ms(level1.floor)} | ${ratio(level1.ms, level1.floor)} | bound 3×`);
  say(`full redraw, costliest of ${views.length} views, ${costliest.name}: ${ms(costliest.ms)} | floor ${ms(costliest.floor)} | ` +
      `${ratio(costliest.ms, costliest.floor)} | bound 3×`);
  say(`full redraw, median over the views: ${ms(median(views.map((v) => v.ms)))} | floor ${ms(floorAll)}`);
  const mem = await page.evaluate(() => Module.td.memory());
  // The JS heap after a collection (without one it is read wherever the collector happens to be).
  const cdp = await context.newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const heap = await cdp.send("Runtime.getHeapUsage");
  say(`after all twelve rooms: JS heap ${(heap.usedSize / 1048576).toFixed(1)} MiB after a collection ` +
      `(${(mem.jsHeap / 1048576).toFixed(1)} MiB before), the wasm's memory ${(mem.wasmBytes / 1048576).toFixed(0)} MiB; rasters ${(mem.rasterBytes / 1048576).toFixed(1)} MiB ` +
      `(${mem.rasters}) and the still layers' bitmap ${(mem.flatBytes / 1048576).toFixed(1)} MiB; ${mem.decodedPictures} pictures decoded (${(mem.decodedPictureBytes / 1048576).toFixed(1)} MiB at their own size) ` +
      `in groups ${mem.groups.join(", ")}`);
  await context.close();
  mkdirSync(path.join(site, "bench"), { recursive: true });
  writeFileSync(path.join(site, "bench", "figures.txt"), lines.join("\n") + "\n" +
    views.map((v) => `${v.name}\t${v.ms.toFixed(2)}\t${v.floor.toFixed(2)}`).join("\n") + "\n");
} finally {
  await browser.close();
  server.kill();
  runner.server.kill();
}
