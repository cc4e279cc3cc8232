// The game's play scripts (tests/play/*.play) played in the web build, in Debian's Chromium,
// headless: the page runs the headless runner's own commands (compiled into the page) on the
// runner's virtual clock, so `wait` and `settle` mean what they mean headless, while the game
// saves through the browser's store into localStorage, hit-tests the pictures as the page decoded
// them and draws on the page's canvas. A line that does not hold fails the script's test with the
// runner's message; so does, as with --strict, a name the art lacks or a use of a clip that no
// longer exists. A script's screenshots are taken from the canvas into build-web/shots/play/<script>/.
//
// Run by ./test (ctest "web.play") after tools/build_web.sh; by hand: node --test tests/web/play.test.mjs,
// with TD_PLAY=level1,shell_flow to play only those scripts.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { launch, root, runnerSite, serve, site } from "./site.mjs";

const scriptsDir = path.join(root, "tests/play");
// The scripts are the files directly in tests/play, as ctest runs them; the folders below hold
// pieces that run only where they are included.
const all = readdirSync(scriptsDir).filter((f) => f.endsWith(".play")).sort();
const chosen = process.env.TD_PLAY ? process.env.TD_PLAY.split(",").map((n) => n + ".play") : all;
// Every file of tests/play, pieces too, at the path the page's messages name it by.
const files = Object.fromEntries(readdirSync(scriptsDir, { recursive: true })
  .filter((f) => f.endsWith(".play"))
  .map((f) => ["/tests/play/" + f, readFileSync(path.join(scriptsDir, f), "utf8")]));

let server, browser, page;
const problems = [];
before(async () => {
  let base;
  ({ server, base } = await serve(runnerSite));
  browser = await launch();
  // One page plays every script in turn; each run starts from an empty store of its own.
  // A phone's screen of the design area's size: the canvas is 800 × 480, as the headless shots.
  const context = await browser.newContext({ viewport: { width: 800, height: 480 }, isMobile: true, hasTouch: true });
  page = await context.newPage();
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  await page.goto(base);
  await page.waitForFunction(() => window.tdReady, null, { timeout: 90000 });
  await page.evaluate(() => Module.td.settled());
  await page.evaluate((files) => {
    for (const [file, text] of Object.entries(files)) {
      Module.FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
      Module.FS.writeFile(file, text);
    }
  }, files);
});
after(async () => {
  await browser?.close();
  server?.kill();
});

// Starts the script at `file` in the page; "" or why it cannot run.
const start = (file, os = "web") =>
  page.evaluate(({ file, os }) => Module.ccall("td_script_start", "string", ["string", "string"], [file, os]), { file, os });

// Runs the started script to its end: its screenshots written into `shots`, a line that does not
// hold thrown with the runner's message; then how it ended.
async function play(shots) {
  for (;;) {
    // Lines run in the page until one fails, asks for a screenshot or ends the script.
    // After each line, the pictures it brought on screen are decoded before the next line taps
    // or takes a screenshot (a room's pictures come when it is first drawn).
    const r = await page.evaluate(async () => {
      for (;;) {
        const r = JSON.parse(Module.ccall("td_script_step", "string", [], []));
        await Module.td.settled();
        if (r.shot) r.png = document.getElementById("game").toDataURL("image/png");
        if (r.shot || r.failure || r.done) return r;
      }
    });
    if (r.shot && shots) writeFileSync(path.join(shots, r.shot + ".png"), Buffer.from(r.png.split(",")[1], "base64"));
    if (r.failure) throw new Error(r.failure);
    if (r.done) return JSON.parse(await page.evaluate(() => Module.ccall("td_script_finish", "string", [], [])));
  }
}

for (const name of chosen) {
  test(`${name} holds in the page`, { timeout: 240000 }, async () => {
    problems.length = 0;
    // As the runner: the game believes it runs on Android for *_android scripts; else it is the page.
    const started = await start("/tests/play/" + name, name.endsWith("_android.play") ? "android" : "web");
    assert.equal(started, "", started);
    const shots = path.join(site, "shots", "play", name.replace(/\.play$/, ""));
    mkdirSync(shots, { recursive: true });
    const end = await play(shots);
    assert.ok(!end.failed, end.faults);
    if (end.faults) console.log(end.faults);
    assert.deepEqual(problems, []);
    console.log(`${name}: ${end.lines} lines held in the page`);
  });
}

test("a script that does not hold fails with the runner's words", async () => {
  const cases = [
    { what: "a check", script: "wait 3100\nexpect screen a9\n",
      fails: "/tests/fails.play:2: expect screen a9\n    screen shows a2" },
    { what: "a tap on nothing", script: "tap nowhere\n",
      fails: "/tests/fails.play:1: tap nowhere\n    no nowhere on the shell clip (GameClass frame 1)" },
    { what: "a line that is not a command", script: "wait 10\ntap \"open\n", refused: "/tests/fails.play:2: unterminated quote\n" },
  ];
  for (const c of cases) {
    await page.evaluate((text) => Module.FS.writeFile("/tests/fails.play", text), c.script);
    const started = await start("/tests/fails.play");
    if (c.refused) {
      assert.equal(started, c.refused, c.what);
      continue;
    }
    assert.equal(started, "", c.what);
    await assert.rejects(play(null), { message: c.fails }, c.what);
  }
});
