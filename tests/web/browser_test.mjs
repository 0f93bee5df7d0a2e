// The browser version in a real browser: Debian's Chromium, headless, driven by playwright-core.
//   node browser_test.mjs WEB_DIR OUT_DIR
// 1. 1280x720 with a mouse: the page reaches the main menu, the canvas fills the window.
// 2. 844x390, a phone on its side (touch, device pixel ratio 2): the menu, a level started by
//    taps on the widgets, the bot plays it to the win (?autoplay), then the page is reloaded and
//    the browser restarted, and the unlock counter and the coins must still be there.
// Prints the budgets: compressed download size (at most 8 MB, checked), the time to the first
// main-menu frame and the frame rates seen (printed only: timings are for trend).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { startPage } from "./page.mjs";

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) throw new Error("usage: browser_test.mjs WEB_DIR OUT_DIR");
fs.mkdirSync(outDir, { recursive: true });
let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) passes++;
  else failures++;
  return ok;
}

// The download: what a browser fetches, compressed as a server would send it.
const files = ["index.html", "haulworks.js", "haulworks.wasm", "haulworks.data"];
let compressed = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(webDir, f));
  const z = zlib.gzipSync(bytes, { level: 9 }).length;
  compressed += z;
  console.log(`budget: ${f} ${(bytes.length / 1e6).toFixed(2)} MB, ${(z / 1e6).toFixed(2)} MB compressed`);
}
check(compressed <= 8e6, `download ${(compressed / 1e6).toFixed(2)} MB compressed (at most 8 MB)`);

const { url, server, openBrowser, call, waitFor, scene, reachMenu, tap, frameTimes, profile } = await startPage(webDir,
  (e) => check(false, `no error in the page: ${e.message}`));
try {
  // 1. A computer's window.
  {
    const own = fs.mkdtempSync(path.join(os.tmpdir(), "haulworks-browser-"));
    const { context, page } = await openBrowser({ viewport: { width: 1280, height: 720 } }, own);
    const ms = await reachMenu(page, url);
    const times = await page.evaluate(() => window.hwTimes);
    console.log(`budget: first frame ${((times.firstFrame - times.start) / 1000).toFixed(2)} s after the page began, ` +
      `first main-menu frame ${(ms / 1000).toFixed(2)} s (target 5 s; the start-up scene itself shows for about 5 s)`);
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
    });
    check(size.cw === 1280 && size.ch === 720 && size.w === 1280 && size.h === 720,
      `the canvas fills the 1280x720 window (${size.cw}x${size.ch} CSS, ${size.w}x${size.h} pixels)`);
    check(!!(await call(page, "haulworks_widget", "PlayBtn")), "the main menu shows its play button");
    console.log(`budget: main menu at 1280x720 (SwiftShader): ${await frameTimes(page, 3)}`);
    await page.screenshot({ path: path.join(outDir, "web_menu.png") });
    await context.close();
    fs.rmSync(own, { recursive: true, force: true, maxRetries: 10 });
  }

  // 2. A phone on its side: touch, device pixel ratio 2.
  const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
  let unlocked = 0, coins = 0;
  {
    const { context, page } = await openBrowser(phone);
    await reachMenu(page, url + "?autoplay&seed=1&weather=clear");
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
    });
    check(size.cw === 844 && size.ch === 390 && size.w === 1688 && size.h === 780,
      `the canvas fills the 844x390 view at twice its pixels (${size.cw}x${size.ch} CSS, ${size.w}x${size.h})`);
    const before = await call(page, "haulworks_save_int", "LevelUnlockedForklift");
    const coinsBefore = await call(page, "haulworks_save_int", "Score");
    for (const w of ["PlayBtn", "Play", "Mode1Btn", "LoadLevel0"]) await tap(page, w);
    await waitFor(page, "the level", async () => (await scene(page)) === "TaxiGamePlay", 120);
    check(true, "taps on the menu started the first level");
    await page.waitForTimeout(25000);
    const quality = ["Low", "Medium", "High"][await call(page, "haulworks_save_int", "QualityIndex")];
    console.log(`budget: first level at ${quality}, 1688x780 (SwiftShader): ${await frameTimes(page, 5)}`);
    await page.screenshot({ path: path.join(outDir, "web_level.png") });
    const end = await waitFor(page, "the bot's run to end", async () => await call(page, "haulworks_autoplay"), 900);
    check(end.startsWith("won"), `the bot played the level: ${end}`);
    // The coins are paid on the way home from the complete panel.
    await tap(page, "/Canvas/GameCompletePanel/HomeBtn");
    await waitFor(page, "the main menu again", async () => (await scene(page)) === "MainMenu", 120);
    unlocked = await call(page, "haulworks_save_int", "LevelUnlockedForklift");
    coins = await call(page, "haulworks_save_int", "Score");
    check(unlocked > before && coins > coinsBefore,
      `the win opened a level and paid (unlock counter ${before} -> ${unlocked}, coins ${coinsBefore} -> ${coins})`);
    await waitFor(page, "the saves to reach the browser's storage",
      () => page.evaluate(() => hwSaves.synced > 0 && !hwSaves.pending()), 30);
    await reachMenu(page, url);  // a reload
    check(await call(page, "haulworks_save_int", "LevelUnlockedForklift") === unlocked &&
      await call(page, "haulworks_save_int", "Score") === coins, "a reload kept the unlock counter and the coins");
    await context.close();
  }
  {
    // The browser closed and started again on the same profile.
    const { context, page } = await openBrowser(phone);
    await reachMenu(page, url);
    const u = await call(page, "haulworks_save_int", "LevelUnlockedForklift");
    const c = await call(page, "haulworks_save_int", "Score");
    check(u === unlocked && c === coins, `a browser restart kept them (unlock counter ${u}, coins ${c})`);
    await context.close();
  }
  {
    // A browser without WebGL 2: the page says what to do instead of loading the game.
    const own = fs.mkdtempSync(path.join(os.tmpdir(), "haulworks-browser-"));
    const { context, page } = await openBrowser({ viewport: { width: 844, height: 390 } }, own, ["--disable-webgl2"]);
    await page.goto(url);
    await page.waitForTimeout(1000);
    const text = await page.evaluate(() => document.getElementById("status").textContent);
    const loaded = await page.evaluate(() => !!document.querySelector('script[src="haulworks.js"]'));
    check(/needs WebGL 2/.test(text) && !loaded, `without WebGL 2 the page says so: "${text.slice(0, 60)}..."`);
    await context.close();
    fs.rmSync(own, { recursive: true, force: true, maxRetries: 10 });
  }
} catch (e) {
  check(false, String(e && e.stack || e));
} finally {
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
