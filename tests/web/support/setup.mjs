// The set-up every browser test file shares: one demo project server serving
// the page and one headless Chromium for the whole file, both stopped after
// it. Call at the top level of a test file; the returned object is filled in
// before the first test runs.
import { after, before } from "node:test";

import { openBrowser, startServer } from "./game.mjs";

export function useServerAndBrowser(serverArgs = []) {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer(serverArgs);
    shared.browser = await openBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.stop();
  });
  return shared;
}
