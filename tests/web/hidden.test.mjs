// A game in a tab sent to the background still lasts 100 seconds: the seconds a frozen or hidden
// tab missed are counted, in order, as soon as it runs again.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { clickButton, finalText, openGame, readStage, sleep, waitForBoxCount } from "./stage.mjs";

// Time runs this many times faster in the page: a game takes 5 s.
const Rate = 20;

const shared = pageAndBrowser();

// Notes every text the seconds label takes and when the first box opens, on the page's clock.
function watchCountdown(page) {
    return page.evaluate(() => {
        window.countdown = { seconds: [], boxOpened: null };
        new MutationObserver((records) => {
            for (const record of records) {
                for (const node of record.addedNodes) {
                    window.countdown.seconds.push([node.textContent, testClock.now()]);
                }
            }
        }).observe(document.getElementById("Label3"), { childList: true });
        new MutationObserver(() => {
            if (window.countdown.boxOpened === null && document.querySelector("dialog[open]")) {
                window.countdown.boxOpened = testClock.now();
            }
        }).observe(document.body, { childList: true, subtree: true, attributes: true });
    });
}

describe("a tab in the background", () => {
    it("keeps the game at 100 seconds, the missed seconds counted in order", async () => {
        const page = await openGame(shared.browser, shared.server.url, { rate: Rate });
        await watchCountdown(page);
        await clickButton(page, "Button11");

        // Behind another tab, then frozen as a browser does to a tab long in the background.
        const other = await shared.browser.newPage();
        await other.bringToFront();
        assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
        const session = await page.createCDPSession();
        await session.send("Page.setWebLifecycleState", { state: "frozen" });
        await sleep(1_500);
        const before = await readStage(page);
        await session.send("Page.setWebLifecycleState", { state: "active" });
        await sleep(500);
        await page.bringToFront();
        // Thirty seconds and more went by while frozen: they count at once on waking.
        const woken = await readStage(page);
        assert.ok(Number(woken.label3) <= Number(before.label3) - 30,
                  `${before.label3} before the freeze, ${woken.label3} after`);

        await waitForBoxCount(page, 1);
        const { seconds, boxOpened } = await page.evaluate(() => window.countdown);
        assert.deepEqual(seconds.map(([text]) => text),
                         Array.from({ length: 101 }, (_, i) => String(100 - i)));
        // Had the frozen stretch not counted, the game would have lasted 130 s and more; a few
        // seconds of slack leave room for a busy machine's late timers (at 20 times speed).
        const length = boxOpened - seconds[0][1];
        assert.ok(length >= 100_000 && length < 103_000, `the game lasted ${length} ms`);
        assert.deepEqual((await readStage(page)).boxes, [finalText(0)]);
        await other.close();
        await page.close();
    });
});
