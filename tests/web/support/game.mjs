// Drives the browser build in headless Chromium as a phone: a 390x844 CSS
// pixel viewport at devicePixelRatio 3 with touch, and real touch events
// (CDP Input.dispatchTouchEvent) at the centres of elements read from the
// page's own layout report (window.survivalTest.layout()). Waits poll the
// page until something is true, with a limit; nothing sleeps a fixed time
// except for holding a finger down, which is counted in the game's frames.
import { spawn } from "node:child_process";
import { mkdirSync, writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

import { decodePng, pictureContent } from "./png.mjs";

export const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const LANDSCAPE = { ...PORTRAIT, width: 844, height: 390, isLandscape: true };

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../..");
export const PAGE_DIR = process.env.SURVIVAL_WEB_PAGE || path.join(root, "build/web");
export const SHOTS_DIR = process.env.SURVIVAL_WEB_SHOTS || path.join(root, "build/web-build/browser-tests");
const SERVER = process.env.SURVIVAL_PROJECT_SERVER || path.join(root, "build/dev/tools/project-server/project-server");
const CHROMIUM = process.env.SURVIVAL_CHROMIUM || "/usr/bin/chromium";

// The demo project server serving the page beside the protocol, on a free
// loopback port, its files in a temporary folder.
export async function startServer(extra = []) {
  const work = mkdtempSync(path.join(tmpdir(), "survival-web-"));
  const child = spawn(SERVER, ["--demo", "--web", PAGE_DIR, "--port", "0", "--quiet",
                               "--db", path.join(work, "server.db"), "--creatives", path.join(work, "creatives"),
                               ...extra], { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the project server did not start:\n" + output)), 60000);
    const read = (chunk) => {
      output += chunk;
      const match = /the game's page is at (http:\/\/[^ \n]+)/.exec(output);
      if (match) { clearTimeout(timer); resolve(match[1].replace(/\/$/, "")); }
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("exit", (code) => { clearTimeout(timer); reject(new Error(`the project server exited (${code}):\n${output}`)); });
  });
  return {
    url,
    output: () => output,
    async stop() {
      child.kill("SIGTERM");
      await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.on("exit", resolve)));
      rmSync(work, { recursive: true, force: true });
    },
  };
}

export async function openBrowser() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // SwiftShader through ANGLE is the software WebGL 2 that headless
    // Chromium offers; --use-gl=swiftshader gives no context at all.
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--disable-dev-shm-usage", "--mute-audio"],
  });
}

export class Game {
  constructor(page, cdp, name) {
    this.page = page;
    this.cdp = cdp;
    this.name = name;
  }

  // A fresh browser context (its own IndexedDB) unless one is given.
  // `beforeLoad(page)` runs before the page is loaded (to stand in for a browser API).
  static async open(browser, url, { viewport = PORTRAIT, name = "game", context = null, beforeLoad = null } = {}) {
    const ctx = context || (await browser.createBrowserContext());
    const page = await ctx.newPage();
    await page.emulate({ viewport, userAgent: await browser.userAgent() });
    const cdp = await page.createCDPSession();
    const game = new Game(page, cdp, name);
    game.context = ctx;
    page.on("pageerror", (error) => { game.pageErrors.push(String(error)); });
    game.pageErrors = [];
    // A link the game opens comes up as a new tab, which hides the game's
    // (and stops its frames): the test notes the address, closes the tab and
    // brings the game back, as a player switching back would.
    game.openedTabs = [];
    ctx.on("targetcreated", async (target) => {
      if (target.type() !== "page" || target.opener() !== page.target()) return;
      game.openedTabs.push(target.url());
      const tab = await target.page().catch(() => null);
      await tab?.close().catch(() => {});
      await page.bringToFront().catch(() => {});
    });
    if (beforeLoad) await beforeLoad(page, ctx);
    await page.goto(url, { waitUntil: "load" });
    await game.waitForLog(/Window: first frame presented/, 60000);
    return game;
  }

  // `what` names the wait in the error; a function is asked only then.
  async waitFor(check, what, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    let last;
    for (;;) {
      last = await check();
      if (last) return last;
      if (Date.now() > end) {
        const said = typeof what === "function" ? what() : what;
        throw new Error(`${this.name}: timed out waiting for ${said}\n${await this.tail()}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  logLines() { return this.page.evaluate(() => window.survivalTest.logLines()); }
  layout() { return this.page.evaluate(() => window.survivalTest.layout()); }
  frames() { return this.page.evaluate(() => window.survivalTest.frames()); }
  objects(type) { return this.page.evaluate((t) => window.survivalTest.objects(t), type); }

  async tail(count = 25) {
    const lines = await this.logLines().catch(() => []);
    return lines.slice(-count).join("\n");
  }

  async waitForLog(pattern, timeoutMs = 20000) {
    return this.waitFor(async () => (await this.logLines()).find((line) => pattern.test(line)),
                        `a log line matching ${pattern}`, timeoutMs);
  }

  // An element of the layout by its object path, once a tap at its centre
  // would reach it.
  async waitForElement(objectPath, timeoutMs = 20000) {
    return this.waitFor(async () => {
      const element = (await this.layout()).find((e) => e.Path === objectPath);
      return element && element.Tappable !== false ? element : null;
    }, `'${objectPath}' on screen and tappable`, timeoutMs);
  }

  // Waits for the element while closing any full-screen ad that comes over
  // it (a house interstitial or the local network's test ad), as a player
  // would: its close button appears within a few seconds.
  async tapThroughAds(objectPath, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const layout = await this.layout();
      const target = layout.find((e) => e.Path === objectPath && e.Tappable !== false);
      // The target is reachable only when no ad catches the tap over it.
      if (target) return this.tap(objectPath);
      const close = layout.find((e) => /(^|\/)Close$/.test(e.Path) && e.Button && e.Tappable);
      if (close) {
        await this.tap(close.Path);
        continue;
      }
      if (Date.now() > end) throw new Error(`${this.name}: '${objectPath}' never came\n${await this.tail()}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  async touch(type, x, y) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }

  static centre(element) {
    const [left, top, right, bottom] = element.Rect;
    return { x: (left + right) / 2, y: (top + bottom) / 2 };
  }

  // A finger down and up at the element's centre, a few frames apart, as a
  // person's tap lasts.
  async tap(objectPath, timeoutMs = 20000) {
    const element = await this.waitForElement(objectPath, timeoutMs);
    const { x, y } = Game.centre(element);
    await this.touch("touchStart", x, y);
    await this.waitFrames(2);
    await this.touch("touchEnd", x, y);
    await this.waitFrames(2);
    return element;
  }

  // Software WebGL on a busy machine can draw a 1170x2532 frame in a second
  // or more, so the limit grows with the count.
  async waitFrames(count) {
    const start = await this.frames();
    await this.waitFor(async () => (await this.frames()) >= start + count, `${count} frames`,
                       20000 + 3000 * count);
  }

  // Holds a finger on the element, moved by (dx, dy) CSS pixels, for `frames` frames.
  async hold(objectPath, dx, dy, frames) {
    const element = await this.waitForElement(objectPath);
    const { x, y } = Game.centre(element);
    await this.touch("touchStart", x, y);
    await this.waitFrames(1);
    for (let step = 1; step <= 5; step++) await this.touch("touchMove", x + (dx * step) / 5, y + (dy * step) / 5);
    await this.waitFrames(frames);
    await this.touch("touchEnd", x + dx, y + dy);
    await this.waitFrames(2);
  }

  // A finger put down at (x, y) CSS pixels, moved by (dx, dy) over a few
  // frames and lifted: a look swipe where no control is.
  async drag(x, y, dx, dy) {
    await this.touch("touchStart", x, y);
    await this.waitFrames(1);
    for (let step = 1; step <= 5; step++) {
      await this.touch("touchMove", x + (dx * step) / 5, y + (dy * step) / 5);
      await this.waitFrames(1);
    }
    await this.touch("touchEnd", x + dx, y + dy);
    await this.waitFrames(2);
  }

  // A screenshot into the build folder, checked to show a drawn screen.
  async screenshot(step) {
    mkdirSync(SHOTS_DIR, { recursive: true });
    const file = path.join(SHOTS_DIR, `${this.name}-${step}.png`);
    const png = await this.page.screenshot({ type: "png" });
    writeFileSync(file, png);
    const picture = decodePng(Buffer.from(png));
    return { file, picture, content: pictureContent(picture) };
  }

  async close() {
    await this.context.close();
  }
}
