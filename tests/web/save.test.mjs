// The save file in the browser: a page killed in the middle of copying a save
// to IndexedDB comes back with the old save or the new one, never a torn one,
// and its digest holds; and a save the desktop build wrote is read by the
// browser build as its own (the same SHA-256 digest of the same record).
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { Game, PORTRAIT } from "./support/game.mjs";
import { useServerAndBrowser } from "./support/setup.mjs";

const shared = useServerAndBrowser();
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, "../..");
const DESKTOP_GAME = process.env.SURVIVAL_DESKTOP_GAME || path.join(root, "build/dev/game/survival");
const SAVE = "/data/SavedGame.json";
const TAMPERED = /Save file modification detected|is not a save record/;

function readSave(game) {
  return game.page.evaluate((file) => {
    const FS = window.Module.FS;
    return FS.analyzePath(file).exists ? new TextDecoder().decode(FS.readFile(file)) : null;
  }, SAVE);
}

async function everyWriteDurable(game) {
  await game.waitFor(async () => {
    const [written, durable] = await game.page.evaluate(
      () => [window.survivalTest.writes(), window.survivalTest.durableWrites()]);
    return written > 0 && durable === written;
  }, "every write durable in IndexedDB");
}

// First start answered, at the main menu, everything copied to IndexedDB.
async function toTheMenu(game) {
  await game.tap("AlertPanel/Panel/Window/Buttons/1", 30000);
  await game.waitForElement("Menu/Settings", 30000);
  await everyWriteDurable(game);
}

// The same browser context (its IndexedDB) opened again in a new page.
async function reopen(game, name) {
  const again = await Game.open(shared.browser, shared.server.url + "/", { viewport: PORTRAIT, name, context: game.context });
  await again.waitFor(async () => (await again.logLines()).find((l) => /Game save file successfully (loaded|created)/.test(l)),
                      "the save file read at start", 30000);
  return again;
}

describe("the save file in the browser", () => {
  test("killed in the middle of a save: after a reload the save is the old or the new one and its digest holds", async () => {
    const game = await Game.open(shared.browser, shared.server.url + "/", { viewport: PORTRAIT, name: "kill-mid-save" });
    let reopened;
    try {
      await toTheMenu(game);
      const old = JSON.parse(await readSave(game));

      // The page freezes for good inside the copy to IndexedDB, once the new
      // save has been handed to the transaction and before it can commit: a
      // tab killed mid-save. The new file's text is reported first.
      const frozen = new Promise((resolve) => game.page.on("console", (message) => {
        const match = /^test: frozen mid-save (.*)$/s.exec(message.text());
        if (match) resolve(JSON.parse(match[1]));
      }));
      await game.page.evaluate((file) => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
          const request = put.call(this, value, key);
          if (String(key) === file) {
            console.log("test: frozen mid-save " + JSON.stringify(new TextDecoder().decode(window.Module.FS.readFile(file))));
            for (;;) {}
          }
          return request;
        };
      }, SAVE);
      // A new music level, saved from the settings panel.
      await game.tap("Menu/Settings");
      const slider = await game.waitForElement("PFK_GameSettings/Settings Panel/Music");
      const [left, top, right, bottom] = slider.Rect;
      await game.touch("touchStart", left + (right - left) * 0.05, (top + bottom) / 2);
      await game.waitFrames(2);
      await game.touch("touchEnd", left + (right - left) * 0.05, (top + bottom) / 2);
      // Saved: the page freezes a frame or two after the finger lifts, so
      // nothing waits on the page after that.
      const save = Game.centre(await game.waitForElement("PFK_GameSettings/Settings Panel/Save"));
      await game.touch("touchStart", save.x, save.y);
      await game.waitFrames(2);
      await game.touch("touchEnd", save.x, save.y);
      const newer = JSON.parse(await frozen);
      assert.notEqual(newer.MusicVolume, old.MusicVolume, "the new save differs from the old one");

      // The tab is closed from the browser's side: its renderer is hung.
      const session = await shared.browser.target().createCDPSession();
      await session.send("Target.closeTarget", { targetId: game.page.target()._targetId });
      await session.detach();

      reopened = await reopen(game, "kill-mid-save-reloaded");
      const lines = await reopened.logLines();
      assert.ok(lines.some((l) => /Game save file successfully loaded from/.test(l)), lines.join("\n"));
      assert.ok(!lines.some((l) => TAMPERED.test(l)), "the digest holds:\n" + lines.join("\n"));
      const after = JSON.parse(await readSave(reopened));
      assert.ok([old.MusicVolume, newer.MusicVolume].includes(after.MusicVolume),
                `the save is the old (${old.MusicVolume}) or the new one (${newer.MusicVolume}), not ${after.MusicVolume}`);
      console.log(`kill mid-save: the reload found the ${after.MusicVolume === old.MusicVolume ? "old" : "new"} save`);
    } finally {
      await reopened?.page.close().catch(() => {});
      await game.close().catch(() => {});
    }
  });

  test("a save written by the desktop build is read by the browser build with the same digest", async () => {
    const data = mkdtempSync(path.join(tmpdir(), "survival-desktop-save-"));
    let game;
    let reopened;
    try {
      execFileSync(DESKTOP_GAME, ["--headless", "--scene", "SplashScreen", "--data-dir", data,
                                  "--scenario", path.join(here, "fixtures/DesktopSave.scenario")], { stdio: "pipe" });
      const desktop = readFileSync(path.join(data, "SavedGame.json"), "utf8");
      assert.equal(JSON.parse(desktop).MusicVolume, -20);

      game = await Game.open(shared.browser, shared.server.url + "/", { viewport: PORTRAIT, name: "desktop-save" });
      await toTheMenu(game);
      // The desktop's file in place of the browser's, copied to IndexedDB.
      await game.page.evaluate((file, text) => new Promise((resolve, reject) => {
        const FS = window.Module.FS;
        FS.writeFile(file, text);
        FS.syncfs(false, (err) => (err ? reject(new Error(String(err))) : resolve()));
      }), SAVE, desktop);
      await game.page.close();

      reopened = await reopen(game, "desktop-save-reloaded");
      const lines = await reopened.logLines();
      assert.ok(lines.some((l) => /Game save file successfully loaded from/.test(l)), lines.join("\n"));
      assert.ok(!lines.some((l) => TAMPERED.test(l)), "the desktop's digest holds in the browser:\n" + lines.join("\n"));
      // The browser saves the record again at start: the same record gives
      // the same digest, byte for byte the desktop's file.
      const browser = await readSave(reopened);
      assert.equal(JSON.parse(browser).hashOfSaveData, JSON.parse(desktop).hashOfSaveData);
      assert.equal(browser, desktop);
    } finally {
      await reopened?.page.close().catch(() => {});
      await game?.close().catch(() => {});
      rmSync(data, { recursive: true, force: true });
    }
  });
});
