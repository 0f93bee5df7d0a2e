// The browser version's frame times in the first level of the first mode, at 1280x720 in
// headless Chromium (WebGL 2 on SwiftShader), the bot driving: node bench/web_frame.mjs WEB_DIR [SECONDS]
import fs from "node:fs";
import { startPage } from "../tests/web/page.mjs";

const [webDir, seconds = "10"] = process.argv.slice(2);
const { url, server, openBrowser, call, waitFor, scene, reachMenu, tap, frameTimes, profile } = await startPage(webDir);
try {
  const { context, page } = await openBrowser({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  await reachMenu(page, url + "?autoplay&seed=1&weather=clear");
  for (const w of ["PlayBtn", "Play", "Mode1Btn", "LoadLevel0"]) await tap(page, w);
  await waitFor(page, "the level", async () => (await scene(page)) === "TaxiGamePlay", 120);
  await page.waitForTimeout(15000);  // the start panels, then the bot on its way
  const quality = ["Low", "Medium", "High"][await call(page, "haulworks_save_int", "QualityIndex")];
  console.log(`browser (SwiftShader), first level at ${quality}, 1280x720: ${await frameTimes(page, Number(seconds))}`);
  await context.close();
} finally {
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
}
