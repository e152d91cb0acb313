// The browser build beside the project server that serves its page: the
// start-up sync over the browser's fetch, the cross-promotion ads on the
// main menu and a tap that opens the promoted game's link; and with the
// server unreachable, the menu still comes.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";

import { Game, PORTRAIT, openBrowser, startServer } from "./support/game.mjs";

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await openBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

describe("the browser build and the project server", () => {
  test("beside the demo server: the sync runs and the cross-promotion ads show and open their link", async () => {
    const game = await Game.open(browser, server.url + "/", { viewport: PORTRAIT, name: "crosspromo" });
    try {
      await game.waitForLog(/AdRelayKit: Mediation data fetched from server !/, 30000);
      await game.waitForLog(/AdRelayKit: Initializing Crosspromo!/, 30000);
      await game.tap("AlertPanel/Panel/Window/Buttons/1", 30000);
      await game.waitForElement("Menu/Play", 30000);
      const icon = await game.waitForElement("IconAd/Tile", 30000);
      assert.ok(icon.Rect[2] - icon.Rect[0] > 20, "the icon ad has a size on screen");
      const shot = await game.screenshot("menu-with-ads");
      assert.ok(shot.content.colours >= 8, `the menu with its ads is drawn (${shot.file})`);
      await game.tap("IconAd/Tile");
      await game.waitForLog(/Opening link https:\/\//);
      await game.waitForLog(/Links: (opened in a new browser tab|handed to the browser)/);
      await game.waitFor(async () => game.openedTabs.length > 0, "the store page in a new tab");
      assert.match(game.openedTabs[0], /^https:\/\/store\.example\//);
      await game.waitForLog(/TamberAds \[ICON\] : Clicked/);
      // The HTTP log names hosts and paths only, never a form field.
      const lines = await game.logLines();
      assert.ok(lines.some((l) => /HTTP POST .*\/pfk\/fetchproject\.php: 200/.test(l)), lines.join("\n"));
      assert.ok(!lines.some((l) => /Signature=/.test(l)), "no form field in the log");
    } finally {
      await game.close();
    }
  });

  test("the server unreachable: the game says so and the menu still comes", async () => {
    const nowhere = "http://127.0.0.1:9";
    const query = `?server=${nowhere}&probe=${nowhere}/probe&eea-lookup=${nowhere}`;
    const game = await Game.open(browser, server.url + "/" + query, { viewport: PORTRAIT, name: "offline" });
    try {
      await game.waitForLog(/Could not connect to server/, 40000);
      await game.tap("AlertPanel/Panel/Window/Buttons/1", 30000);
      await game.waitForElement("Menu/Play", 30000);
      const shot = await game.screenshot("menu-offline");
      assert.ok(shot.content.colours >= 8, `the menu is drawn (${shot.file})`);
    } finally {
      await game.close();
    }
  });
});
