// The browser build's numbers for scripts/bench-web.sh: the first presented
// frame after navigation (a fresh browser, then warm: the same browser
// navigating again, its cache holding the files), and the frame rate of level
// 1 at 390x844 CSS pixels x devicePixelRatio 3 with the shares of each frame
// the engine and the drawing take. Prints one "name value" line per number.
import { Game, PORTRAIT, openBrowser, startServer } from "./support/game.mjs";

const seconds = Number(process.env.FPS_SECONDS || 10);
const runs = Number(process.env.RUNS || 5);
const server = await startServer();
const browser = await openBrowser();
try {
  const context = await browser.createBrowserContext();
  const firstFrames = [];
  const steps = [];
  for (let run = 0; run <= runs; run++) {
    const game = await Game.open(browser, server.url + "/?scene=MainMenu", { name: "bench", context });
    const ms = await game.page.evaluate(() => window.survivalTest.firstFrameMs());
    // Where the time went: the page's own marks and the browser's downloads.
    const startup = await game.page.evaluate(() => {
      const marks = window.survivalTest.startupMarks();
      for (const entry of performance.getEntriesByType("resource")) {
        const name = entry.name.split("/").pop().split("?")[0];
        if (/^survival\.(wasm|data|js)$/.test(name)) {
          marks[`${name}-fetch-start`] = entry.fetchStart;
          marks[`${name}-fetched`] = entry.responseEnd;
          marks[`${name}-bytes`] = entry.transferSize;
        }
      }
      return marks;
    });
    if (run === 0) console.log(`browser-first-frame-cold-ms ${ms.toFixed(1)}`);
    else {
      firstFrames.push(ms);
      steps.push(startup);
    }
    await game.page.close();
  }
  firstFrames.sort((a, b) => a - b);
  console.log(`browser-first-frame-warm-ms ${firstFrames[Math.floor(firstFrames.length / 2)].toFixed(1)}`);
  // Each mark's median over the warm runs, in the order they came.
  const names = Object.keys(steps[0]).filter((name) => steps.every((s) => name in s));
  const median = (name) => steps.map((s) => s[name]).sort((a, b) => a - b)[Math.floor(steps.length / 2)];
  const times = names.filter((name) => !name.endsWith("-bytes"));
  for (const name of times.sort((a, b) => median(a) - median(b)))
    console.log(`browser-warm-ms-${name} ${median(name).toFixed(1)}`);
  // 0 bytes over the wire: the file came from the browser's cache.
  for (const name of names.filter((name) => name.endsWith("-bytes")))
    console.log(`browser-warm-${name} ${median(name)}`);

  const game = await Game.open(browser, server.url + "/?scene=GamePlay&level=1", { viewport: PORTRAIT, name: "bench" });
  await game.waitForElement("HUD/LevelBrief/Start", 60000);
  await game.tap("HUD/LevelBrief/Start");
  await game.waitFrames(30);
  await game.page.evaluate(() => Module.ccall("survival_frame_stats", "string", [], []));
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000)); // the measured span
  const [frames, fps, engine, drawing] =
    (await game.page.evaluate(() => Module.ccall("survival_frame_stats", "string", [], []))).split(" ").map(Number);
  if (frames < 10) throw new Error(`only ${frames} frames in ${seconds} s: nothing was measured`);
  console.log(`browser-level1-frames ${frames}`);
  console.log(`browser-level1-fps ${fps.toFixed(1)}`);
  console.log(`browser-level1-engine-share ${(engine * 100).toFixed(1)}`);
  console.log(`browser-level1-drawing-share ${(drawing * 100).toFixed(1)}`);
  await game.close();
} finally {
  await browser.close();
  await server.stop();
}
