// Answers before any game, and play from the keyboard: the focus at start, a keyboard start that
// leaves the focus on the page, the arrow keys.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import {
    clickButton, colorIndex, ColorButtons, dismissBox, openGame, readStage, scoreText, sleep,
    waitForBoxCount,
} from "./stage.mjs";

const shared = pageAndBrowser();

const focused = (page) => page.evaluate(() => document.activeElement.id);

async function pressAndRead(page, key) {
    await page.keyboard.press(key);
    return readStage(page);
}

describe("before any game", () => {
    it("judges against black, then against each hidden colour picked", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        // The first button has the focus, and Space answers with it.
        assert.equal(await focused(page), "Button1");
        let stage = await pressAndRead(page, " ");
        await waitForBoxCount(page, 1);
        stage = await readStage(page);
        assert.deepEqual(stage.boxes, ["Juste !"]);
        await dismissBox(page, "Enter");
        stage = await readStage(page);
        assert.equal(stage.hiddenLabel2, scoreText(100));
        assert.equal(stage.label2, null);
        const hidden = colorIndex(stage.hiddenSquare);
        assert.ok(hidden > 0, `the colour picked after black is ${stage.hiddenSquare}`);

        // Black is no longer the answer: the hidden square's colour is.
        await clickButton(page, "Button1");
        assert.deepEqual((await readStage(page)).boxes, ["Faux !"]);
        await dismissBox(page, "Escape");
        await clickButton(page, ColorButtons[hidden]);
        assert.deepEqual((await readStage(page)).boxes, ["Juste !"]);
        await dismissBox(page, "click");
        stage = await readStage(page);
        assert.equal(stage.hiddenLabel2, scoreText(150));
        assert.equal(stage.startShown, true);

        // The next start sets the score back and never shows the colour last picked.
        const last = stage.hiddenSquare;
        await clickButton(page, "Button11");
        stage = await readStage(page);
        assert.equal(stage.label2, scoreText(0));
        assert.notEqual(stage.square, last);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});

describe("the keyboard", () => {
    it("leaves the focus on the page after a keyboard start, where keys do nothing until Tab",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           await page.focus("#Button11");
           await page.keyboard.press("Enter");
           await page.waitForFunction(() => document.getElementById("Button11").hidden);
           assert.equal(await focused(page), "Form1");
           for (const key of [" ", "Enter", "ArrowDown", "ArrowUp", "Escape"]) {
               const stage = await pressAndRead(page, key);
               assert.deepEqual(stage.boxes, [], `${key} opened a box`);
               assert.equal(await focused(page), "Form1", `${key} moved the focus`);
           }
           await sleep(100);
           assert.deepEqual((await readStage(page)).boxes, []);
           await page.keyboard.press("Tab");
           assert.equal(await focused(page), "Button1");
           assert.equal((await readStage(page)).label2, scoreText(0));
           await page.close();
       });

    it("walks the square and the shown buttons with the arrows, in tab order", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        // Idle: the square is hidden, the start button shown.
        await page.focus("#Button10");
        const idle = [];
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.press("ArrowDown");
            idle.push(await focused(page));
        }
        assert.deepEqual(idle, ["Button11", "Button12", "Button1"]);
        await page.keyboard.press("ArrowUp");
        assert.equal(await focused(page), "Button12");

        // Playing: the square takes its turn and the hidden start button is passed over.
        await clickButton(page, "Button11");
        await page.focus("#Button10");
        const playing = [];
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.press("ArrowRight");
            playing.push(await focused(page));
        }
        assert.deepEqual(playing, ["Button12", "Panel1", "Button1"]);
        // The square is no tab stop: Tab from it goes on to the first button, Space answers nothing.
        await page.keyboard.press("ArrowLeft");
        assert.equal(await focused(page), "Panel1");
        assert.deepEqual((await pressAndRead(page, " ")).boxes, []);
        await page.keyboard.press("Tab");
        assert.equal(await focused(page), "Button1");
        await page.close();
    });

    it("answers and closes the box from the keyboard alone", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        await page.keyboard.press("Tab"); // Button2, "Blanco": wrong before any game
        await page.keyboard.press("Enter");
        await waitForBoxCount(page, 1);
        assert.deepEqual((await readStage(page)).boxes, ["Faux !"]);
        // Tab leaves the box only for the browser's own controls, never for the buttons behind.
        await page.keyboard.press("Tab");
        assert.doesNotMatch(await focused(page), /^Button/);
        await dismissBox(page, "Enter");
        assert.equal(await focused(page), "Button2");
        assert.equal((await readStage(page)).hiddenLabel2, scoreText(-50));
        await page.close();
    });
});
