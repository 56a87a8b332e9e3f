// A game in a tab sent to the background still lasts 100 seconds: the seconds its frozen timers
// missed are counted, in order, as soon as the tab comes back to the front, before any timer
// fires.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { advance } from "./fake_clock.mjs";
import { clickButton, finalText, openGame, readStage, waitForBoxCount } from "./stage.mjs";
import { watchCountdown } from "./countdown.mjs";

const shared = pageAndBrowser();

describe("a tab in the background", () => {
    it("counts the seconds missed behind another tab as soon as it is in front again",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           await watchCountdown(page);
           await clickButton(page, "Button11");
           await advance(page, 10_000);

           const other = await shared.browser.newPage();
           await other.bringToFront();
           assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
           // Thirty seconds and a half pass with the tab's timers frozen: no timeout fires.
           await page.evaluate(() => testClock.skip(30_500));
           assert.equal((await readStage(page)).label3, "90");
           await page.bringToFront();
           await page.waitForFunction(() => document.getElementById("Label3").textContent === "60",
                                      { timeout: 5000 });

           await advance(page, 59_500);
           await waitForBoxCount(page, 1);
           const { seconds, boxOpened, start } = await page.evaluate(() => window.countdown);
           assert.deepEqual(seconds.map(([text]) => text),
                            Array.from({ length: 101 }, (_, i) => String(100 - i)));
           assert.equal(boxOpened - start, 100_000);
           assert.deepEqual((await readStage(page)).boxes, [finalText(0)]);
           await other.close();
           await page.close();
       });
});
