// The countdown against the page's clock: a stall in mid-game or across the end, and timeouts that
// always fire late, never make a game longer than its seconds nor skip a second.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { watchCountdown } from "./countdown.mjs";
import { advance, stall } from "./fake_clock.mjs";
import {
    clickButton, dismissBox, finalText, openGame, readStage, Rules, waitForBoxCount,
} from "./stage.mjs";

const shared = pageAndBrowser();
const GameSeconds = Rules.gameSeconds;
const secondsFrom = (first, last) =>
    Array.from({ length: first - last + 1 }, (_, i) => String(first - i));

async function startWatched(options) {
    const page = await openGame(shared.browser, shared.server.url, options);
    await watchCountdown(page);
    await clickButton(page, "Button11");
    return page;
}

const watched = (page) => page.evaluate(() => window.countdown);

describe("the countdown", () => {
    it("shows the game's seconds less the real ones after a stall in mid-game, each second counted",
       async () => {
           // Played, then stalled, in whole seconds: the stall ends well before the game does.
           const played = Math.floor(GameSeconds * 0.4);
           const stalled = Math.floor(GameSeconds * 0.3);
           const page = await startWatched();
           await advance(page, played * 1000);
           assert.equal((await readStage(page)).label3, String(GameSeconds - played));
           await stall(page, stalled * 1000);
           const left = GameSeconds - played - stalled;
           assert.equal((await readStage(page)).label3, String(left));
           assert.deepEqual((await watched(page)).seconds.map(([text]) => text),
                            secondsFrom(GameSeconds, left));
           assert.deepEqual((await readStage(page)).boxes, []);
           await page.close();
       });

    it("shows the final box once after a stall across the end", async () => {
        const page = await startWatched();
        await advance(page, (GameSeconds - 10) * 1000);
        await stall(page, 30_000);
        await waitForBoxCount(page, 1);
        let stage = await readStage(page);
        assert.deepEqual(stage.boxes, [finalText(0)]);
        assert.equal(stage.label3, "0");
        await advance(page, 5_000);
        assert.equal((await watched(page)).boxesOpened, 1);
        assert.deepEqual((await watched(page)).seconds.map(([text]) => text), secondsFrom(GameSeconds, 0));

        await dismissBox(page, "click");
        await advance(page, 5_000);
        stage = await readStage(page);
        assert.deepEqual(stage.boxes, []);
        assert.equal(stage.startShown, true);
        await page.close();
    });

    it("does not drift over a whole game when every timeout fires late", async () => {
        const lateBy = 40;
        const page = await startWatched({ lateBy });
        await advance(page, (GameSeconds + 1) * 1000);
        await waitForBoxCount(page, 1);
        const { seconds, start, boxOpened } = await watched(page);
        // Each second shows when its timeout fires: its due time from the start, plus the delay.
        assert.deepEqual(seconds.map(([text, time]) => [text, time - start]),
                         secondsFrom(GameSeconds, 0).map((text, i) =>
                             [text, i === 0 ? 0 : i * 1000 + lateBy]));
        assert.equal(boxOpened - start, GameSeconds * 1000 + lateBy);
        await page.close();
    });
});
