// The browser's own services where it has them, else the local ones, each
// logged as such: the main menu's share button through navigator.share (a
// stand-in here, since desktop Chromium has none) and without it; and the
// reminder the first start schedules, also handed to the browser's
// notifications when they are granted.
import { describe, test } from "node:test";
import assert from "node:assert/strict";

import { Game, PORTRAIT } from "./support/game.mjs";
import { useServerAndBrowser } from "./support/setup.mjs";

const shared = useServerAndBrowser();

async function toTheMenu(game, answer) {
  await game.tap(`AlertPanel/Panel/Window/Buttons/${answer}`, 30000);
  await game.waitForElement("Menu/Share", 30000);
}

describe("the browser's services", () => {
  test("share: navigator.share where the browser has it, the local share service where it has not", async () => {
    // A browser with a share sheet: the player shares.
    const withSheet = await Game.open(shared.browser, shared.server.url + "/", {
      viewport: PORTRAIT, name: "share-sheet",
      beforeLoad: (page) => page.evaluateOnNewDocument(() => {
        window.__shared = [];
        navigator.share = (data) => { window.__shared.push(data); return Promise.resolve(); };
      }),
    });
    try {
      await toTheMenu(withSheet, 1);
      await withSheet.tap("Menu/Share");
      await withSheet.waitForLog(/Share: handed to the browser's share sheet \(navigator\.share\)/);
      const [data] = await withSheet.page.evaluate(() => window.__shared);
      assert.ok(data && data.text.length > 0, "the share text reached the browser");
      // A link only when it is a web address: the shipped settings hold a
      // placeholder text there until a record with the store's address comes.
      assert.ok(!("url" in data) || /^https?:\/\//.test(data.url), `no placeholder as the link (${data.url})`);
      // The browser said it was shared: the game thanks the player.
      await withSheet.waitForLog(/Share Successfull/);
    } finally {
      await withSheet.close();
    }

    const without = await Game.open(shared.browser, shared.server.url + "/", {
      viewport: PORTRAIT, name: "share-local",
      beforeLoad: (page) => page.evaluateOnNewDocument(() => { delete Navigator.prototype.share; delete navigator.share; }),
    });
    try {
      await toTheMenu(without, 1);
      await without.tap("Menu/Share");
      await without.waitForLog(/Share: the browser has no share sheet \(navigator\.share\); kept by the local share service/);
      assert.ok(!(await without.logLines()).some((l) => /Share Successfull/.test(l)), "nothing reported as shared");
    } finally {
      await without.close();
    }
  });

  test("reminders: kept in the local file, and shown by the browser's notifications when they are granted", async () => {
    const cases = [
      { name: "granted", grant: true, logged: /Reminders: '[^']+' kept in the local reminder file and shown by the browser's notifications/ },
      { name: "not-granted", grant: false, logged: /Reminders: '[^']+' kept in the local reminder file \(the browser's notifications are not granted\)/ },
    ];
    for (const c of cases) {
      const game = await Game.open(shared.browser, shared.server.url + "/", {
        viewport: PORTRAIT, name: `reminders-${c.name}`,
        beforeLoad: async (page, context) => {
          if (c.grant) await context.overridePermissions(shared.server.url, ["notifications"]);
        },
      });
      try {
        // The first start's question answered yes.
        await toTheMenu(game, 0);
        await game.waitForLog(/Reminders: the player said yes; asking the browser too/);
        await game.waitForLog(c.logged, 30000);
      } finally {
        await game.close();
      }
    }
  });
});

// A browser that will not make a WebGL 2 context gets a readable page, not a
// black one: whether it refuses every one or only the game's.
describe("without WebGL 2", () => {
  const cases = [
    ["every WebGL 2 context is refused", () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === "webgl2" ? null : original.call(this, type, ...rest);
      };
    }],
    // As a browser that makes a plain context but not one with the game's attributes.
    ["the game's own context is refused", () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === "webgl2" && this.id === "canvas" ? null : original.call(this, type, ...rest);
      };
    }],
  ];
  for (const [what, standIn] of cases) {
    test(`${what}: the page says so`, async () => {
      const context = await shared.browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.emulate({ viewport: PORTRAIT, userAgent: await shared.browser.userAgent() });
        await page.evaluateOnNewDocument(standIn);
        await page.goto(shared.server.url + "/", { waitUntil: "load" });
        await page.waitForFunction(() => !document.getElementById("error").hidden, { timeout: 30000 });
        const shown = await page.evaluate(() => ({
          text: document.getElementById("error").textContent,
          loading: !document.getElementById("loading").hidden,
          error: window.survivalTest.error,
        }));
        assert.match(shown.text, /^This browser cannot show the game\.It needs WebGL 2/);
        assert.equal(shown.loading, false, "the loading bar is gone");
        assert.equal(shown.error, "no WebGL 2");
      } finally {
        await context.close();
      }
    });
  }
});
