// A game in a tab sent to the background still lasts its seconds: the seconds its frozen timers
// missed are counted, in order, as soon as the tab comes back to the front, before any timer
// fires.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { advance } from "./fake_clock.mjs";
import {
    clickButton, EventCeilingMs, finalText, openGame, readStage, Rules, waitForBoxCount,
} from "./stage.mjs";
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
           const left = Rules.gameSeconds;
           assert.equal((await readStage(page)).label3, String(left - 10));
           await page.bringToFront();
           await page.waitForFunction((text) =>
               document.getElementById("Label3").textContent === text, { timeout: EventCeilingMs },
               String(left - 40));

           await advance(page, (left - 40) * 1000 - 500);
           await waitForBoxCount(page, 1);
           const { seconds, boxOpened, start } = await page.evaluate(() => window.countdown);
           assert.deepEqual(seconds.map(([text]) => text),
                            Array.from({ length: left + 1 }, (_, i) => String(left - i)));
           assert.equal(boxOpened - start, left * 1000);
           assert.deepEqual((await readStage(page)).boxes, [finalText(0)]);
           await other.close();
           await page.close();
       });
});
