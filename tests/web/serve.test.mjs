// The web build as tools/serve_web.py serves it, without a browser: every file the page's list
// (assets.json) names is there, what the first frame needs stays under 400 KB compressed, files
// named by their content may be cached for good and the rest is revalidated, and nothing outside
// the build is served.
//
// Run by ./test (ctest "web.serve") after tools/build_web.sh; by hand: node --test tests/web/serve.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { runnerSite, serve, site } from "./site.mjs";

const assets = JSON.parse(readFileSync(path.join(site, "assets.json"), "utf8"));
let server, base;
before(async () => { ({ server, base } = await serve()); });
after(() => server?.kill());

const get = (url, headers = {}) => fetch(new URL(url, base), { headers: { "Accept-Encoding": "gzip", ...headers } });

test("every file the page lists is served, and the first frame's under 400 KB compressed", async () => {
  const first = ["", assets.js, assets.wasm, assets.core, assets.groups.shell.url];
  const rest = [...Object.values(assets.groups).map((g) => g.url), ...Object.values(assets.sounds)];
  let firstBytes = 0;
  for (const url of [...first, ...rest]) {
    const r = await get(url);
    assert.equal(r.status, 200, url);
    await r.arrayBuffer();
    const sent = Number(r.headers.get("content-length"));  // as sent: compressed
    assert.ok(sent > 0, url);
    if (first.includes(url)) firstBytes += sent;
  }
  assert.ok(firstBytes <= 400 * 1024, `the first frame waits for ${firstBytes} bytes`);
  // The pictures of every group and the stubs the game checks agree.
  const grouped = Object.values(assets.groups).flatMap((g) => g.pictures).sort();
  assert.deepEqual(grouped, assets.stubs.filter((s) => s.startsWith("pictures/")).sort());
  assert.ok(assets.first.pictures.every((p) => assets.groups.shell.pictures.includes(p)), "the first frame's pictures come with the page");
});

test("the player's page leaves the play-script runner out, the runner's page for the tests has it", () => {
  for (const [dir, runs] of [[site, false], [runnerSite, true]]) {
    const list = JSON.parse(readFileSync(path.join(dir, "assets.json"), "utf8"));
    const js = readFileSync(path.join(dir, list.js), "utf8");
    assert.ok(js.includes("_td_where"), `${dir}: ${list.js} lacks the page's exports`);
    for (const call of ["_td_script_start", "_td_script_step", "_td_script_finish"]) {
      assert.equal(js.includes(call), runs, `${dir}: ${list.js} ${runs ? "lacks" : "has"} ${call}`);
    }
  }
});

test("files named by their content are kept for good, the rest revalidated", async () => {
  const cases = [
    { url: assets.wasm, type: "application/wasm", cache: "public, max-age=31536000, immutable", gzip: true },
    { url: assets.js, type: "text/javascript", cache: "public, max-age=31536000, immutable", gzip: true },
    { url: Object.values(assets.sounds)[0], type: "audio/mpeg", cache: "public, max-age=31536000, immutable", gzip: false },
    { url: "", type: "text/html; charset=utf-8", cache: "no-cache", gzip: true },
    { url: "assets.json", type: "application/json", cache: "no-cache", gzip: true },
  ];
  for (const c of cases) {
    const r = await get(c.url);
    await r.arrayBuffer();
    assert.equal(r.headers.get("content-type"), c.type, c.url);
    assert.equal(r.headers.get("cache-control"), c.cache, c.url);
    assert.equal(r.headers.get("content-encoding") === "gzip", c.gzip, c.url);
    const tag = r.headers.get("etag");
    assert.ok(tag, c.url);
    const again = await get(c.url, { "If-None-Match": tag });
    assert.equal(again.status, 304, `${c.url} unchanged: no body`);
    await again.arrayBuffer();
  }
});

test("nothing outside the build, and no folder listings", async () => {
  for (const url of ["/../README.md", "/%2e%2e/README.md", "/art/", "/sounds/", `/${assets.wasm}.gz`]) {
    const r = await get(url);
    await r.arrayBuffer();
    assert.equal(r.status, 404, url);
  }
});
