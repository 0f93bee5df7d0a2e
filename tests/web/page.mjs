// Drives the game's page in Debian's Chromium (headless, WebGL 2 on SwiftShader) through
// playwright-core: the page server, the browser, the page's questions (web/page.cpp) and taps.
// Used by browser_test.mjs and bench/web_bench.sh.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const here = path.dirname(new URL(import.meta.url).pathname);

export async function startPage(webDir, onPageError = (e) => console.log(`page error: ${e.message}`)) {
  // The page on 127.0.0.1 only, on a free port.
  const server = spawn("python3", [path.join(here, "serve.py"), webDir, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.once("data", (d) => resolve(parseInt(String(d), 10)));
    server.once("exit", (code) => reject(new Error(`the page server ended (${code})`)));
  });
  const url = `http://127.0.0.1:${port}/`;

  function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
      } catch {}
    }
    throw new Error("no chromium on PATH (Debian's package chromium; or set CHROMIUM)");
  }
  const executablePath = findChromium();
  // No GPU here: WebGL 2 runs on SwiftShader, Chromium's software renderer.
  const args = ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--autoplay-policy=no-user-gesture-required"];

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "haulworks-browser-"));
  async function openBrowser(contextOptions, folder = profile, moreArgs = []) {
    const context = await chromium.launchPersistentContext(folder, { executablePath, args: [...args, ...moreArgs],
      headless: true, ...contextOptions });
    const page = context.pages()[0] || (await context.newPage());
    page.on("pageerror", onPageError);
    page.on("console", (m) => { if (/haulworks|error|abort/i.test(m.text())) console.log(`page: ${m.text()}`); });
    return { context, page };
  }

  const call = (page, fn, ...a) =>
    page.evaluate(([fn, a]) => {
      if (!window.hwTimes || !hwTimes.ready) return null;
      const r = Module.ccall(fn, fn === "haulworks_save_int" || fn === "haulworks_frames" ? "number" : "string",
        a.map(() => "string"), a);
      return r;
    }, [fn, a]);

  async function waitFor(page, what, test, seconds) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      const v = await test();
      if (v) return v;
      await page.waitForTimeout(100);
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what}`);
  }

  const scene = (page) => call(page, "haulworks_scene");
  async function reachMenu(page, address) {
    await page.goto(address);
    await waitFor(page, "the main menu", async () => (await scene(page)) === "MainMenu", 120);
    const times = await page.evaluate(() => window.hwTimes);
    return times.mainMenu - times.start;
  }

  // Taps the middle of a widget once it is on screen.
  async function tap(page, name) {
    const rect = await waitFor(page, `the widget ${name}`, async () => {
      const r = await call(page, "haulworks_widget", name);
      return r ? r.split(" ").map(Number) : null;
    }, 30);
    await page.waitForTimeout(300);  // let the menu's own animation settle
    await page.touchscreen.tap(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
    return rect;
  }

  // The page's frames over some seconds, timed by the browser's own frame callback (the game
  // draws in it): "N frames/s, median M ms, worst W ms".
  async function frameTimes(page, seconds) {
    const t = await page.evaluate((seconds) => new Promise((resolve) => {
      const times = [];
      let last = 0;
      const end = performance.now() + seconds * 1000;
      function frame(now) {
        if (last) times.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(frame);
        else resolve(times);
      }
      requestAnimationFrame(frame);
    }), seconds);
    t.sort((a, b) => a - b);
    const median = t[Math.floor(t.length / 2)] || 0;
    return `${(t.length / seconds).toFixed(1)} frames/s, median ${median.toFixed(1)} ms, worst ${(t[t.length - 1] || 0).toFixed(1)} ms`;
  }


  return { url, server, openBrowser, call, waitFor, scene, reachMenu, tap, frameTimes, profile };
}
