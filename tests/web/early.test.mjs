// Before the game's code has arrived: the page already shows the whole start screen, loads the
// code with the page and runs it once that screen is painted, with no touch needed, and keeps the
// player's clicks and keys for the game, which plays them back in order once it runs.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser, StageHeight, StageWidth } from "./browser.mjs";
import { description } from "./description.mjs";
import { useTestClock } from "./fake_clock.mjs";
import {
    dismissBox, EventCeilingMs, FullTime, readStage, Rules, scoreText, waitForBoxCount, waitForGame,
} from "./stage.mjs";

const shared = pageAndBrowser();

// A tab on the page as a first visit, in a context of its own with no service worker to answer
// from its cache, and the names of the files it asked for. `hold` keeps the WebAssembly back
// until `release` is called.
async function openFresh() {
    const context = await shared.browser.createBrowserContext();
    const page = await context.newPage();
    page.on("close", () => context.close());
    page.errors = [];
    page.on("pageerror", (error) => page.errors.push(error.message));
    await page.setViewport({ width: StageWidth, height: StageHeight });
    await useTestClock(page);
    await page.setRequestInterception(true);
    page.requested = [];
    let held = null;
    let arrived = null;
    const heldBack = new Promise((resolve) => { arrived = resolve; });
    page.on("request", (request) => {
        page.requested.push(request.url().split("/").pop());
        if (request.url().endsWith(".wasm")) {
            held = request;
            arrived();
        } else {
            request.continue();
        }
    });
    // The page's load waits for the code, which may be held back.
    await page.goto(shared.server.url, { waitUntil: "domcontentloaded" });
    await page.evaluate(() => document.fonts.ready);
    // The browser focuses the autofocus button as it updates the rendering, before a frame: two
    // frames on, the start screen has been drawn with its focus, however soon the fonts came.
    await page.evaluate(() => new Promise((drawn) =>
        requestAnimationFrame(() => requestAnimationFrame(() => drawn()))));
    page.hold = () => heldBack;
    page.release = async () => {
        await held.continue();
        await waitForGame(page);
    };
    return page;
}

async function openHeld() {
    const page = await openFresh();
    await page.hold();
    return page;
}

const focused = (page) => page.evaluate(() => document.activeElement.id);

describe("before the game's code arrives", () => {
    it("shows the start screen as laid out, the first button focused, loads the code with no " +
       "touch, and registers the service worker once the game runs", async () => {
           const page = await openFresh();
           await page.hold();
           const seen = await page.evaluate(() => {
               const stage = document.getElementById("Form1").getBoundingClientRect();
               const shown = [...document.querySelectorAll("#Form1 > *")]
                                 .filter((element) => !element.hidden);
               return {
                   running: window.Module?.calledRun === true,
                   tiles: getComputedStyle(document.getElementById("Form1")).backgroundImage,
                   controls: shown.map((element) => {
                       const rect = element.getBoundingClientRect();
                       return [element.id, element.textContent, rect.left - stage.left,
                               rect.top - stage.top];
                   }),
               };
       });
           // The game's code is held back, yet the style sheet's tiles show.
           assert.equal(seen.running, false);
           assert.match(seen.tiles, /tile\.jpg/);
           assert.deepEqual(seen.controls, description.controls.filter((c) => c.shownAtStart)
                                .map((c) => [c.name, c.caption, c.bounds.left, c.bounds.top]));
           assert.equal(await focused(page), "Button1");
           const code = /^pintaro\.(js|wasm)$/;
           // Each once: the WebAssembly's early request is the one the code takes.
           assert.deepEqual(page.requested.filter((file) => code.test(file)).sort(),
                            ["pintaro.js", "pintaro.wasm"]);
           const registered = () => page.evaluate(async () =>
               (await navigator.serviceWorker.getRegistration()) !== undefined);
           assert.equal(await registered(), false,
                        "the service worker registered before the game ran");
           await page.release();
           assert.equal(await focused(page), "Button1");
           await page.waitForFunction(() => navigator.serviceWorker.ready,
                                      { timeout: EventCeilingMs });
           assert.deepEqual(page.errors, []);
           await page.close();
       });

    it("plays back keys and clicks in order once the game runs", async () => {
        const page = await openHeld();
        // Tab twice to "Rojo" and answer it: wrong against black. Escape closes that box, then a
        // click on "Negro" answers right, the black still on show.
        await page.keyboard.press("Tab");
        await page.keyboard.press("Tab");
        await page.keyboard.press("Enter");
        await page.keyboard.press("Escape");
        await page.click("#Button1");
        assert.equal(await focused(page), "Button1");
        assert.deepEqual((await readStage(page)).boxes, []);
        await page.release();
        await waitForBoxCount(page, 1);
        const stage = await readStage(page);
        const { rightAnswerPoints: right, wrongAnswerPoints: wrong } = Rules;
        assert.deepEqual(stage.boxes, [Rules.rightVerdict]);
        assert.equal(stage.hiddenLabel2, scoreText(-wrong));
        await dismissBox(page, "Enter");
        assert.equal((await readStage(page)).hiddenLabel2, scoreText(right - wrong));
        assert.equal(await focused(page), "Button1");
        await page.close();
    });

    it("plays back a start and the keys after it, the focus on the window meanwhile", async () => {
        const page = await openHeld();
        await page.click("#Button11");
        await page.keyboard.press("ArrowRight"); // the window has the focus: nothing
        await page.keyboard.press("Tab");
        await page.keyboard.press("ArrowRight");
        await page.release();
        await page.waitForFunction(() => document.getElementById("Button11").hidden);
        const stage = await readStage(page);
        assert.equal(stage.label3, FullTime);
        assert.equal(stage.label2, scoreText(0));
        assert.equal(await focused(page), "Button2");
        await page.close();
    });
});
