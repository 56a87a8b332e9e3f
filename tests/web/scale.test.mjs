// The stage on screens other than the window's size: phones held either way in Chromium's mobile
// emulation, where the page's viewport meta applies as on a phone, and desktop windows large and
// small. The whole stage shows, with no scrolling and no zoom, and plays by touch.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { description } from "./description.mjs";
import { dismissBox, openGame, readStage, Rules, scoreText, waitForBoxCount } from "./stage.mjs";

const shared = pageAndBrowser();
const Phones = [[360, 640], [390, 844], [844, 390]];
const phone = (width, height) =>
    ({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
// A thumb's size, in CSS pixels.
const Thumb = 44;

// The arrangement a screen gets: upright on portrait screens narrower than the window.
function arrangement(width, height) {
    const upright = height > width && width < description.clientWidth;
    const [stageWidth, stageHeight] = upright
        ? [description.uprightWidth, description.uprightHeight]
        : [description.clientWidth, description.clientHeight];
    return { upright, stageWidth, stageHeight,
             unit: Math.min(width / stageWidth, height / stageHeight) };
}

// The visible screen, the stage and each shown control, in CSS pixels of the page.
function readScreen(page) {
    return page.evaluate(() => {
        const box = (element) => {
            const rect = element.getBoundingClientRect();
            return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
        };
        const shown = [...document.querySelectorAll("#Form1 > :not(canvas)")]
                          .filter((element) => !element.hidden);
        const { offsetLeft, offsetTop, width, height, scale } = visualViewport;
        return {
            visible: { left: offsetLeft, top: offsetTop, width, height, scale },
            layout: [innerWidth, innerHeight],
            scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
            stage: box(document.getElementById("Form1")),
            controls: Object.fromEntries(shown.map((element) => [element.id, box(element)])),
        };
    });
}

const near = (a, b) => Math.abs(a - b) <= 0.5;

function assertFits(screen, [width, height]) {
    const { visible } = screen;
    assert.deepEqual([visible.width, visible.height, visible.scale], [width, height, 1],
                     "the visible screen is zoomed");
    assert.deepEqual(screen.layout, [width, height], "the layout viewport grew beyond the screen");
    assert.ok(screen.scroll[0] <= width && screen.scroll[1] <= height,
              `the page scrolls to ${screen.scroll} in ${width} × ${height}`);
    for (const [id, rect] of Object.entries({ Form1: screen.stage, ...screen.controls })) {
        assert.ok(rect.left >= visible.left - 0.5 && rect.top >= visible.top - 0.5 &&
                  rect.left + rect.width <= visible.left + visible.width + 0.5 &&
                  rect.top + rect.height <= visible.top + visible.height + 0.5,
                  `${id} at ${JSON.stringify(rect)} leaves ${width} × ${height}`);
    }
}

// Each shown control stands where its arrangement's figures put it, at the stage's scale.
function assertArranged(screen, [width, height]) {
    const { upright, stageWidth, stageHeight, unit } = arrangement(width, height);
    assert.ok(near(screen.stage.width, stageWidth * unit) &&
              near(screen.stage.height, stageHeight * unit),
              `stage ${screen.stage.width} × ${screen.stage.height} in ${width} × ${height}`);
    for (const control of description.controls) {
        const rect = screen.controls[control.name];
        if (!rect) {
            continue;
        }
        const figures = upright ? control.upright : control.bounds;
        const at = [rect.left - screen.stage.left, rect.top - screen.stage.top];
        assert.ok(near(at[0], figures.left * unit) && near(at[1], figures.top * unit),
                  `${control.name} at ${at} in ${width} × ${height}`);
        if (control.kind === "button" || control.kind === "panel") {
            assert.ok(near(rect.width, figures.width * unit) &&
                      near(rect.height, figures.height * unit),
                      `${control.name} is ${rect.width} × ${rect.height}`);
        }
        if (upright && control.kind === "button") {
            assert.ok(rect.width >= Thumb && rect.height >= Thumb,
                      `${control.name} is ${rect.width} × ${rect.height}, under a thumb's size`);
        }
    }
}

async function tap(page, selector) {
    const box = await (await page.$(selector)).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

describe("a phone", () => {
    for (const size of Phones) {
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
