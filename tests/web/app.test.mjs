// The page as an app on a phone: "Keep proportions" from the options (a round button stays round,
// the bands take no taps, a room's object is still taken where it lies, the choice outlives a
// reload), other screens' sizes (a monitor's 1280 × 800, a phone held upright), and the service
// worker: offline, a reload starts from its cache. Screenshots go to build-web/shots/app/.
//
// Run by ./test (ctest "web.app") after tools/build_web.sh; by hand: node --test tests/web/app.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { launch, serve, site } from "./site.mjs";

const shots = path.join(site, "shots", "app");

// What the tests ask of a page of the game.
function driver(page) {
  const where = (p) => page.evaluate((p) => Module.ccall("td_where", "string", ["string"], [p]), p);
  const screen = () => page.evaluate(() => Module.ccall("td_screen", "string", [], []));
  const untilScreen = (label) =>
    page.waitForFunction((l) => window.tdReady && Module.ccall("td_screen", "string", [], []) === l, label, { timeout: 30000 });
  const untilQuiet = () => page.waitForFunction(() => Module._td_quiet() === 1, null, { timeout: 20000 });
  // A point of the design area on the page, through where the page lays the design area.
  const onPage = async (x, y) => {
    const a = await page.evaluate(() => Module.td.designArea());
    return [a.x + (x * a.width) / 800, a.y + (y * a.height) / 480];
  };
  // A finger on the clip at `p`, where the game's own hit test reaches it.
  const tap = async (p) => {
    await untilQuiet();
    const at = await where(p);
    assert.notEqual(at, "", `${p} cannot be tapped`);
    const [x, y] = at.split(" ").map(Number);
    const [px, py] = await onPage(x, y);
    await page.touchscreen.tap(px, py);
  };
  const shot = (name) => page.screenshot({ path: path.join(shots, name + ".png") });
  return { where, screen, untilScreen, untilQuiet, onPage, tap, shot };
}

// The extent, in device pixels, of the red lacquer of the round close button (a disc about 42
// units across inside its brass ring) around a point where it takes taps, near its centre.
async function closeButtonSize(page, d) {
  const [x, y] = (await d.where("MENU_PAL/CLS_BTN")).split(" ").map(Number);
  return page.evaluate(([x, y]) => {
    const c = document.getElementById("game"), a = Module.td.designArea(), dpr = window.devicePixelRatio;
    const cx = Math.round((a.x + (x * a.width) / 800) * dpr), cy = Math.round((a.y + (y * a.height) / 480) * dpr);
    const reach = Math.round(32 * Math.max(a.width / 800, a.height / 480) * dpr);
    const box = c.getContext("2d").getImageData(cx - reach, cy - reach, 2 * reach, 2 * reach).data;
    let x0 = Infinity, x1 = -1, y0 = Infinity, y1 = -1;
    for (let j = 0; j < 2 * reach; ++j)
      for (let i = 0; i < 2 * reach; ++i) {
        const k = 4 * (j * 2 * reach + i), r = box[k], g = box[k + 1], b = box[k + 2];
        if (r > 120 && r > 2 * g && r > 2 * b) {  // the lacquer, not the dimmed wallpaper
          x0 = Math.min(x0, i); x1 = Math.max(x1, i); y0 = Math.min(y0, j); y1 = Math.max(y1, j); }
      }
    return { width: x1 - x0 + 1, height: y1 - y0 + 1 };
  }, [x, y]);
}

test("keeping proportions on a phone: round stays round, the bands take no taps, the choice outlives a reload",
  { timeout: 240000 }, async () => {
    mkdirSync(shots, { recursive: true });
    const { server, base } = await serve();
    const browser = await launch();
    try {
      const context = await browser.newContext({
        viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      });
      const page = await context.newPage();
      const problems = [];
      page.on("pageerror", (e) => problems.push(String(e)));
      const d = driver(page);
      await page.goto(base);
      await d.untilScreen("a2");
      await d.tap("play_btn");
      await d.untilScreen("a3");
      await d.tap("next_btns");
      await d.untilScreen("a6");

      // Off, as at first: the design area stretched over the phone, the button an oval.
      await d.tap("mute_btn");
      await d.untilQuiet();
      const stretched = await closeButtonSize(page, d);
      await d.shot("01-options-stretched");
      assert.ok(stretched.width > 1.2 * stretched.height, `stretched: ${JSON.stringify(stretched)}`);

      await d.tap("MENU_PAL/ratio_snd");
      await d.untilQuiet();
      const kept = await closeButtonSize(page, d);
      await d.shot("02-options-kept");
      assert.ok(Math.abs(kept.width - kept.height) <= 3, `kept: ${JSON.stringify(kept)}`);
      assert.ok(kept.height > 60, `kept: ${JSON.stringify(kept)}: the disc is found whole`);
      await d.tap("MENU_PAL/CLS_BTN");
      await d.untilQuiet();
      await d.shot("03-level1-kept");

      // A tap in the right band, beside the exit control, reaches nothing; one on an object of the
      // room takes it.
      const area = await page.evaluate(() => Module.td.designArea());
      assert.ok(area.x > 40, `bands beside the design area: ${JSON.stringify(area)}`);
      await page.touchscreen.tap(844 - 4, 20);
      await page.touchscreen.tap(4, 20);
      await d.untilQuiet();
      assert.equal(await d.screen(), "a6", "a tap in a band did nothing");
      await d.tap("@zoom/obj1_0");
      await d.untilQuiet();
      assert.equal(await d.where("@zoom/obj1_0"), "", "the object left the room");
      assert.notEqual(await d.where("@level/pannals/content/md1"), "", "the object is in the panel");
      await d.shot("04-object-taken-kept");

      // A reload: the choice is the device's and holds.
      await page.reload();
      await d.untilScreen("a2");
      assert.equal(await page.evaluate(() => Module.td.keepsProportions()), true);
      await d.tap("play_btn");
      await d.untilScreen("a6");
      await d.tap("mute_btn");
      await d.untilQuiet();
      const again = await closeButtonSize(page, d);
      assert.ok(Math.abs(again.width - again.height) <= 3, `after a reload: ${JSON.stringify(again)}`);
      await d.shot("05-after-reload");
      assert.deepEqual(problems, []);
    } finally {
      await browser.close();
      server.kill();
    }
  });

test("a monitor's screen and a phone held upright are legible", { timeout: 120000 }, async () => {
  mkdirSync(shots, { recursive: true });
  const { server, base } = await serve();
  const browser = await launch();
  try {
    const wide = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await wide.addInitScript(() => localStorage.setItem("twelvedoors.preferences", '{"keepProportions": true}'));
    const page = await wide.newPage();
    const d = driver(page);
    await page.goto(base, { waitUntil: "commit" });
    // The page's own loading screen, before the game draws, lies where the game's design area will.
    const cover = await (await page.waitForFunction(() => {
      const a = document.getElementById("area");
      if (!a || !a.style.transform) return null;
      const r = a.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    })).jsonValue();
    await d.untilScreen("a2");
    await page.evaluate(() => Module.td.settled());
    const area = await page.evaluate(() => Module.td.designArea());
    // 16:10 kept: the full width, bands above and below.
    assert.deepEqual([area.x, Math.round(area.width), Math.round(area.height)], [0, 1280, 768]);
    assert.deepEqual([cover.x, cover.y, cover.width, cover.height].map(Math.round),
                     [area.x, area.y, area.width, area.height].map(Math.round), "the loading screen keeps proportions");
    await d.shot("06-monitor-1280x800");

    const upright = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const phone = await upright.newPage();
    await phone.goto(base);
    await phone.waitForFunction(() => window.tdReady, null, { timeout: 60000 });
    const turn = await phone.evaluate(() => {
      const el = document.getElementById("turn"), s = getComputedStyle(el), r = el.getBoundingClientRect();
      return { display: s.display, size: parseFloat(getComputedStyle(el.firstElementChild || el).fontSize), width: r.width };
    });
    assert.equal(turn.display, "flex", "held upright, the page asks to turn the phone");
    assert.ok(turn.size >= 16, `the message's text is ${turn.size} px`);
    await phone.screenshot({ path: path.join(shots, "07-phone-upright.png") });
  } finally {
    await browser.close();
    server.kill();
  }
});

test("offline, a reload starts from the service worker's cache", { timeout: 180000 }, async () => {
  mkdirSync(shots, { recursive: true });
  const { server, base } = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 800, height: 480 }, hasTouch: true });
    const page = await context.newPage();
    const d = driver(page);
    await page.goto(base);
    await d.untilScreen("a2");
    // The worker is installed once the page has all it needs, with every file of the build.
    await page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active) return false;
      const names = (await caches.keys()).filter((n) => n.startsWith("twelvedoors-"));
      return names.length === 1;
    }, null, { timeout: 90000, polling: 500 });
    const manifest = await (await page.request.get(base + "manifest.webmanifest")).json();
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ["192x192", "512x512"]);

    await context.setOffline(true);
    const fromNetwork = [], fromCache = [];
    page.on("response", (r) => (r.fromServiceWorker() ? fromCache : fromNetwork).push(r.url()));
    await page.reload();
    await d.untilScreen("a2");
    assert.ok(fromCache.some((u) => /game\.[0-9a-f]{12}\.wasm$/.test(u)), "the wasm came from the cache");
    assert.ok(fromCache.some((u) => /core\.[0-9a-f]{12}\.pack$/.test(u)), "the art came from the cache");
    assert.deepEqual(fromNetwork.filter((u) => u.startsWith(base)), [], "nothing of the page's own from the network");
    // The game page asks for a network, as ever: the notice shows.
    await d.tap("play_btn");
    await d.untilScreen("a3");
    await d.tap("next_btns");
    await d.untilScreen("a6");
    await d.untilQuiet();
    assert.notEqual(await d.where("INT_PAL/INT_OK"), "", "the no-network notice shows");
    await d.shot("08-offline-notice");
  } finally {
    await browser.close();
    server.kill();
  }
});
