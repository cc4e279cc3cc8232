// What the browser tests share: the built page served from 127.0.0.1 and Debian's Chromium, headless.
import { spawn, execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.TD_WEB_DIR || path.join(root, "build-web");
// The same page built with the play-script runner (td_script_*), for the tests that play scripts.
export const runnerSite = path.join(site, "runner");

export function findChromium() {
  if (process.env.TD_CHROMIUM) return process.env.TD_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on the PATH (set TD_CHROMIUM)");
}

// tools/serve_web.py on a free port, serving `dir`: { server, base }.
export function serve(dir = site) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "tools/serve_web.py"), "--dir", dir, "--port", "0"], {
      env: { ...process.env, TD_SERVE_QUIET: "1" },
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.stdout.once("data", (d) => resolve({ server, base: d.toString().trim() }));
  });
}

export function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
}
