// The browser build beside the project server that serves its page: the
// start-up sync over the browser's fetch, the cross-promotion ads on the
// main menu and a tap that opens the promoted game's link; the menu's house
// video, played by the page's <video> element into the game's texture; and with the server unreachable, the menu still
// comes.
import { describe, test } from "node:test";
import assert from "node:assert/strict";

import { Game, PORTRAIT } from "./support/game.mjs";
import { changedShare } from "./support/png.mjs";
import { useServerAndBrowser } from "./support/setup.mjs";

const shared = useServerAndBrowser();

describe("the browser build and the project server", () => {
  test("beside the demo server: the sync runs and the cross-promotion ads show and open their link", async () => {
    const game = await Game.open(shared.browser, shared.server.url + "/", { viewport: PORTRAIT, name: "crosspromo" });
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

  test("beside the demo server: the menu's house video plays, its pictures move, and it goes with its view", async () => {
    const game = await Game.open(shared.browser, shared.server.url + "/", { viewport: PORTRAIT, name: "video-ad" });
    try {
      await game.tap("AlertPanel/Panel/Window/Buttons/1", 30000);
      // The creative is downloaded and its MP4 headers read before the view can show it.
      await game.waitForLog(/TamberAds \[VIDEO\] : Displayed/, 60000);
      const refused = (await game.logLines()).filter((l) => /creative was refused|cannot be played/.test(l));
      assert.deepEqual(refused, [], "no video creative refused by the browser build's header check");
      await game.waitFor(async () => {
        const videos = await game.page.evaluate(() => window.survivalTest.videos());
        return videos.length === 1 && videos[0].uploads >= 2 ? videos : null;
      }, "the page video uploading pictures", 30000);
      const [first] = await game.page.evaluate(() => window.survivalTest.videos());
      assert.equal(first.error, 0, "the browser plays the creative");
      const before = await game.screenshot("video-ad-1");
      await game.waitFrames(10);
      const [later] = await game.page.evaluate(() => window.survivalTest.videos());
      const after = await game.screenshot("video-ad-2");
      assert.ok(later.uploads > first.uploads, `new pictures reached the texture (${first.uploads} then ${later.uploads})`);
      assert.notEqual(later.time, first.time, "the video's time moved");
      // Where the view's picture is, the pixels change (a square sliding over the sky).
      const layout = await game.layout();
      const area = (e) => (e.Rect[2] - e.Rect[0]) * (e.Rect[3] - e.Rect[1]);
      const view = layout.filter((e) => /(^|\/)VideoAd/.test(e.Path)).sort((a, b) => area(b) - area(a))[0];
      assert.ok(view, "the video view is in the layout: " + layout.map((e) => e.Path).join(", "));
      const rect = view.Rect.map((v) => v * PORTRAIT.deviceScaleFactor);
      const moved = changedShare(before, after, rect);
      assert.ok(moved > 0.002, `the picture changed between the two screenshots (${moved})`);
      // Leaving the menu closes the view, and the page video goes with it.
      await game.tapThroughAds("Menu/Play");
      await game.waitFor(async () => (await game.page.evaluate(() => window.survivalTest.videos())).length === 0,
                         "the page video released once its view closed", 30000);
      assert.deepEqual(game.pageErrors, [], "no script errors on the page");
    } finally {
      await game.close();
    }
  });

  test("the server unreachable: the game says so and the menu still comes", async () => {
    const nowhere = "http://127.0.0.1:9";
    const query = `?server=${nowhere}&probe=${nowhere}/probe&eea-lookup=${nowhere}`;
    const game = await Game.open(shared.browser, shared.server.url + "/" + query, { viewport: PORTRAIT, name: "offline" });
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
