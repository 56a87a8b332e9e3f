// The stage on screens other than the window's size: phones held either way in Chromium's mobile
// emulation, where the page's viewport meta applies as on a phone, and desktop windows large and
// small. The whole stage shows, with no scrolling and no zoom, and plays by touch.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { assertArranged, assertFits, Handhelds, phone, readScreen, tap } from "./screens.mjs";
import { dismissBox, openGame, readStage, Rules, scoreText, waitForBoxCount } from "./stage.mjs";

const shared = pageAndBrowser();

describe("a phone or a tablet", () => {
    for (const size of Handhelds) {
        it(`shows every control inside its ${size.join(" × ")} screen, before and during a game,` +
           " and plays by touch", async () => {
            const page = await openGame(shared.browser, shared.server.url,
                                        { viewport: phone(...size) });
            let screen = await readScreen(page);
            assertFits(screen, size);
            assertArranged(screen, size);

            await tap(page, "#Button11");
            await page.waitForFunction(() => document.getElementById("Button11").hidden);
            screen = await readScreen(page);
            assert.ok(screen.controls.Panel1 && screen.controls.Label2 && screen.controls.Label3);
            assertFits(screen, size);
            assertArranged(screen, size);

            // The first colour of a game is never black, so "Negro" is wrong.
            await tap(page, "#Button1");
            await waitForBoxCount(page, 1);
            assertFits(await readScreen(page), size);
            await tap(page, "dialog[open] button");
            await waitForBoxCount(page, 0);
            assert.equal((await readStage(page)).label2, scoreText(-Rules.wrongAnswerPoints));
            assert.deepEqual(page.errors, []);
            await page.close();
        });
    }

    it("fits the stage again when turned, either way", async () => {
        const page = await openGame(shared.browser, shared.server.url,
                                    { viewport: phone(360, 640) });
        for (const size of [[640, 360], [360, 640]]) {
            await page.setViewport(phone(...size));
            await page.waitForFunction((width) => innerWidth === width, {}, size[0]);
            const screen = await readScreen(page);
            assertFits(screen, size);
            assertArranged(screen, size);
        }
        await page.close();
    });
});

describe("a desktop window", () => {
    it("fills a 4K screen with the window's arrangement and follows the window's size",
       async () => {
           const page = await openGame(shared.browser, shared.server.url,
                                       { viewport: { width: 3840, height: 2160 } });
           assertArranged(await readScreen(page), [3840, 2160]);
           for (const size of [[1000, 1200], [500, 300]]) {
               await page.setViewport({ width: size[0], height: size[1] });
               await page.waitForFunction((width) => innerWidth === width, {}, size[0]);
               const screen = await readScreen(page);
               assertFits(screen, size);
               assertArranged(screen, size);
           }
           // A click lands on the control drawn under the pointer, at any scale.
           await page.click("#Button2");
           await waitForBoxCount(page, 1);
           await dismissBox(page, "click");
           await page.close();
       });
});
