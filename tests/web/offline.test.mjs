// The page installs its service worker on the first visit, and plays on the next with the server
// gone.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { description } from "./description.mjs";
import { clickButton, FullTime, openGame, readStage, waitForStartScreen } from "./stage.mjs";

const shared = pageAndBrowser();

describe("offline play", () => {
    it("reloads and plays from the cache once the server has stopped", async () => {
        const page = await openGame(shared.browser, shared.server.url, { clock: false });
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller) {
                await new Promise((claimed) =>
                    navigator.serviceWorker.addEventListener("controllerchange", claimed));
            }
        });
        await shared.server.close();
        shared.server = null;

        await page.reload();
        await waitForStartScreen(page);
        // The start screen's faces came from the kept font files: both weights loaded.
        const families = [...new Set(description.controls.filter((control) => control.shownAtStart &&
                                                                     control.font)
                                         .map((control) => control.font.face))];
        const fonts = await page.evaluate((names) =>
            [...document.fonts].filter((face) => names.includes(face.family.replaceAll('"', "")))
                .map((face) => `${face.weight} ${face.status}`), families);
        assert.deepEqual(fonts.sort(), ["400 loaded", "700 loaded"]);
        // The background's tile came from the kept files too.
        const tile = await page.$eval("#Image1", async (picture) => {
            await picture.decode();
            return [picture.naturalWidth, picture.naturalHeight];
        });
        assert.deepEqual(tile, [description.tileStep, description.tileStep],
                         "the tile did not load offline");
        await clickButton(page, "Button11");
        assert.equal((await readStage(page)).label3, FullTime);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
