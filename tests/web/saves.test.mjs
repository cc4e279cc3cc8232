// The browser's save where things go wrong, in Debian's Chromium on a profile of its own:
//   - the browser killed (SIGKILL, its whole process group) a second after a save, then started
//     again on the same profile: the save is there (localStorage alone lost it: the browser writes
//     it to disk lazily; the durable copy in IndexedDB holds it);
//   - hostile values set in localStorage and IndexedDB before the page loads: each start keeps the
//     bad value aside byte for byte, keeps what it can, and plays on.
//
// Run by ./test (ctest "web.saves") after tools/build_web.sh; by hand: node --test tests/web/saves.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { findChromium, serve } from "./site.mjs";

// Chromium on `profile`, in a process group of its own so that a kill takes all of it.
async function startBrowser(profile) {
  const proc = spawn(findChromium(), [
    "--headless=new", "--remote-debugging-port=0", `--user-data-dir=${profile}`, "--disable-gpu", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--no-default-browser-check", ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []), "about:blank",
  ], { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  const ws = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("chromium did not start:\n" + text)), 30000);
    proc.stderr.on("data", (d) => {
      text += d.toString();
      const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    proc.on("exit", () => reject(new Error("chromium ended:\n" + text)));
  });
  const browser = await chromium.connectOverCDP(ws);
  return { proc, browser, context: browser.contexts()[0] };
}

function killBrowser(b) {
  try { process.kill(-b.proc.pid, "SIGKILL"); } catch {}
  return new Promise((resolve) => (b.proc.exitCode !== null || b.proc.signalCode ? resolve() : b.proc.on("exit", resolve)));
}

// The page of the game, ready on the play page, with what it said on the console.
async function openGame(context, base) {
  const page = await context.newPage();
  const said = [];
  page.on("console", (m) => said.push(m.text()));
  page.on("pageerror", (e) => said.push("page error: " + e));
  await page.goto(base, { waitUntil: "commit" });
  await page.waitForFunction(() => window.tdReady && Module.ccall("td_screen", "string", [], []) === "a2", null,
    { timeout: 30000 });
  const quiet = () => page.waitForFunction(() => Module._td_quiet() === 1, null, { timeout: 20000 });
  return {
    page, said, quiet,
    field: (record, name) => page.evaluate(([r, n]) => JSON.parse(Module.ccall("td_field", "string", ["string", "string"], [r, n])), [record, name]),
    async tap(p) {
      await quiet();
      const at = await page.evaluate((p) => Module.ccall("td_where", "string", ["string"], [p]), p);
      assert.notEqual(at, "", `${p} cannot be tapped`);
      const [x, y] = at.split(" ").map(Number);
      const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
      await page.mouse.click((x * w) / 800, (y * h) / 480);
    },
    async until(screen) {
      await page.waitForFunction((l) => Module.ccall("td_screen", "string", [], []) === l, screen, { timeout: 20000 });
    },
  };
}

test("a save survives the browser killed a second after it", { timeout: 180000 }, async () => {
  const { server, base } = await serve();
  const profile = mkdtempSync(path.join(os.tmpdir(), "td-saves-"));
  let b = null;
  try {
    b = await startBrowser(profile);
    let game = await openGame(b.context, base);
    await game.tap("play_btn");
    await game.tap("next_btns");
    await game.until("a6");
    // Three saves, each a key press on the game page, with an object taken before each.
    for (const obj of ["obj1_0", "obj5_0", "obj13_0"]) {
      await game.tap("@zoom/" + obj);
      await game.quiet();
      await game.page.keyboard.press("a");
    }
    const array = await game.field("part", "array");
    assert.deepEqual([...array].sort((a, b) => a - b), [1, 5, 13]);
    await new Promise((r) => setTimeout(r, 1000));
    await killBrowser(b);

    b = await startBrowser(profile);
    game = await openGame(b.context, base);
    await game.tap("play_btn");
    await game.until("a6");  // straight to the game page: a saved game goes on
    assert.deepEqual(await game.field("part", "array"), array, "the game goes on with the three objects in the panel");
    await b.browser.close().catch(() => {});
  } finally {
    if (b) await killBrowser(b);
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
});

// Each case, as the page's own code (its texts are made in the page, so that a NUL or a lone
// surrogate is exactly what is stored): `local` and `durable` are set in localStorage and
// IndexedDB before the page loads; `kept` is which of them must be kept aside byte for byte.
const doc = (seq, score) =>
  `'{"twelvedoors":1,"seq":${seq},"stores":{"tarrowglobe77":{"score":${score},"timeCnt":300,"Parts_Completed":1}}}'`;
const hostile = [
  {
    what: "one number JSON cannot hold costs its field only",
    src: `{ local: '{"twelvedoors":1,"seq":3,"stores":{"tarrowglobe77":{"score":1e400,"timeCnt":300,"Parts_Completed":1}}}', kept: "local" }`,
    expect: { timeCnt: 300, score: 0 },
  },
  {
    what: "a save holding a NUL and a lone surrogate is kept aside exactly",
    src: `{ local: '{"twelvedoors":1,"stores":{"tarrowglobe77":{"score":"' + String.fromCharCode(0, 0xd800, 120, 0xdc00), kept: "local" }`,
    expect: { newGame: true },
  },
  {
    what: "the durable copy is newer than localStorage (the browser was killed)",
    src: `{ local: ${doc(4, 70)}, durable: ${doc(5, 140)} }`,
    expect: { score: 140 },
  },
  {
    what: "localStorage is newer than the durable copy",
    src: `{ local: ${doc(6, 70)}, durable: ${doc(5, 140)} }`,
    expect: { score: 70 },
  },
  {
    what: "a damaged durable copy is kept aside exactly and localStorage is read",
    src: `{ local: ${doc(4, 70)}, durable: '{"twelvedoors":1,"seq":99,"stores":{' + String.fromCharCode(0, 0xd800), kept: "durable" }`,
    expect: { score: 70 },
  },
];

// Sets the case's values, from a page of the game's origin (the database it opens is the page's).
const setUp = async (src) => {
  const c = eval("(" + src + ")");
  localStorage.clear();
  const db = await new Promise((resolve, reject) => {
    const r = indexedDB.open("twelvedoors", 1);
    r.onupgradeneeded = () => r.result.createObjectStore("saves");
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  await new Promise((resolve, reject) => {
    const tx = db.transaction("saves", "readwrite", { durability: "strict" });
    tx.objectStore("saves").clear();
    if (c.durable !== undefined) tx.objectStore("saves").put(c.durable, "twelvedoors.save");
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  db.close();
  if (c.local !== undefined) localStorage.setItem("twelvedoors.save", c.local);
};

// How many copies were kept aside, and whether the one asked for is exactly the value set.
const keptAside = (src) => {
  const c = eval("(" + src + ")");
  const keys = Object.keys(localStorage).filter((k) => k.startsWith("twelvedoors.save.damaged-"));
  return { copies: keys.length, exact: keys.some((k) => localStorage.getItem(k) === c[c.kept]) };
};

test("hostile values in localStorage and IndexedDB", { timeout: 300000 }, async (t) => {
  const { server, base } = await serve();
  const profile = mkdtempSync(path.join(os.tmpdir(), "td-saves-"));
  let b = null;
  try {
    b = await startBrowser(profile);
    for (const c of hostile) {
      await t.test(c.what, async () => {
        const setup = await b.context.newPage();
        await setup.goto(base + "art/pages/", { waitUntil: "commit" }).catch(() => {});
        await setup.evaluate(setUp, c.src);
        await setup.close();

        const game = await openGame(b.context, base);
        if (JSON.parse(JSON.stringify(c.src)).includes("kept:")) {
          const kept = await game.page.evaluate(keptAside, c.src);
          assert.ok(kept.copies >= 1 && kept.exact, `kept aside byte for byte: ${JSON.stringify(kept)}\n${game.said.join("\n")}`);
        }
        if (c.expect.newGame) {
          await game.tap("play_btn");
          await game.tap("next_btns");
          await game.until("a6");
          assert.equal(await game.field("session", "score"), 0);
        } else {
          await game.tap("play_btn");
          await game.until("a6");
          for (const [name, v] of Object.entries(c.expect)) assert.equal(await game.field("session", name), v, name);
        }
        // It plays on and saves; the next start finds a clean save (once the durable write has
        // landed, which a page closed at once may not leave it time for).
        await game.page.keyboard.press("a");
        await game.page.waitForTimeout(1000);
        await game.page.close();
        const next = await openGame(b.context, base);
        const problems = next.said.filter((text) => text.startsWith("twelvedoors:"));
        assert.deepEqual(problems, []);
        await next.page.close();
      });
    }
  } finally {
    if (b) {
      await b.browser.close().catch(() => {});
      await killBrowser(b);
    }
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
});
