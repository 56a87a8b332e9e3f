// The stage in viewports other than its own size: scaled whole, its shape kept, played by touch.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser, StageHeight, StageWidth } from "./browser.mjs";
import { dismissBox, openGame, readStage, waitForBoxCount } from "./stage.mjs";

const shared = pageAndBrowser();

function stageRect(page) {
    return page.evaluate(() => {
        const rect = document.getElementById("Form1").getBoundingClientRect();
        return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
                 viewport: [innerWidth, innerHeight] };
    });
}

// The whole stage shows, at its own shape, as large as the viewport allows, in its middle.
function assertFitted(rect) {
    const [width, height] = rect.viewport;
    const scale = Math.min(width / StageWidth, height / StageHeight);
    const near = (a, b) => Math.abs(a - b) <= 1;
    assert.ok(near(rect.width, StageWidth * scale) && near(rect.height, StageHeight * scale),
              `stage ${rect.width} × ${rect.height} in ${width} × ${height}`);
    assert.ok(near(rect.left, (width - rect.width) / 2) && near(rect.top, (height - rect.height) / 2),
              `stage at ${rect.left}, ${rect.top}`);
}

async function tap(page, selector) {
    const box = await (await page.$(selector)).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

describe("the scaled stage", () => {
    it("fits a phone held sideways and plays by touch", async () => {
        const page = await openGame(shared.browser, shared.server.url, {
            viewport: { width: 740, height: 360, deviceScaleFactor: 2, isMobile: true,
                        hasTouch: true },
        });
        assertFitted(await stageRect(page));

        await tap(page, "#Button11");
        await page.waitForFunction(() => document.getElementById("Button11").hidden);
        assert.equal((await readStage(page)).label3, "100");
        await tap(page, "#Button1");
        await waitForBoxCount(page, 1);
        await tap(page, "dialog[open] button");
        await waitForBoxCount(page, 0);
        // The first colour of the first game is never black, so "Negro" was wrong.
        assert.equal((await readStage(page)).label2, "Score : -50 Pts");
        await page.close();
    });

    it("fills a 4K screen and follows the window's size", async () => {
        const page = await openGame(shared.browser, shared.server.url, {
            viewport: { width: 3840, height: 2160 },
        });
        assertFitted(await stageRect(page));
        await page.setViewport({ width: 1000, height: 1200 });
        await page.waitForFunction(
            () => Math.abs(document.getElementById("Form1").getBoundingClientRect().width - 1000) < 1);
        assertFitted(await stageRect(page));
        // A click lands on the control drawn under the pointer, at any scale.
        await page.click("#Button2");
        await waitForBoxCount(page, 1);
        await dismissBox(page, "click");
        await page.close();
    });
});
