// Answers before any game, and play from the keyboard: every row of the game's table of keys played
// on the page, and a box answered from the keyboard alone.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { focused, itPlaysEveryRow } from "./keyboard_table.mjs";
import {
    clickButton, colorIndex, ColorButtons, dismissBox, openGame, readStage, Rules, scoreText,
    waitForBoxCount,
} from "./stage.mjs";

const shared = pageAndBrowser();
const { rightAnswerPoints: right, wrongAnswerPoints: wrong } = Rules;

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
        assert.deepEqual(stage.boxes, [Rules.rightVerdict]);
        await dismissBox(page, "Enter");
        stage = await readStage(page);
        assert.equal(stage.hiddenLabel2, scoreText(right));
        assert.equal(stage.label2, null);
        const hidden = colorIndex(stage.hiddenSquare);
        assert.ok(hidden > 0, `the colour picked after black is ${stage.hiddenSquare}`);

        // Black is no longer the answer: the hidden square's colour is.
        await clickButton(page, "Button1");
        assert.deepEqual((await readStage(page)).boxes, [Rules.wrongVerdict]);
        await dismissBox(page, "Escape");
        await clickButton(page, ColorButtons[hidden]);
        assert.deepEqual((await readStage(page)).boxes, [Rules.rightVerdict]);
        await dismissBox(page, "click");
        stage = await readStage(page);
        assert.equal(stage.hiddenLabel2, scoreText(2 * right - wrong));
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
    itPlaysEveryRow(() => openGame(shared.browser, shared.server.url), (page) => page.errors);

    it("answers and closes the box from the keyboard alone", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        await page.keyboard.press("Tab"); // Button2, "Blanco": wrong before any game
        await page.keyboard.press("Enter");
        await waitForBoxCount(page, 1);
        assert.deepEqual((await readStage(page)).boxes, [Rules.wrongVerdict]);
        // Tab leaves the box only for the browser's own controls, never for the buttons behind.
        await page.keyboard.press("Tab");
        assert.doesNotMatch(await focused(page), /^Button/);
        await dismissBox(page, "Enter");
        assert.equal(await focused(page), "Button2");
        assert.equal((await readStage(page)).hiddenLabel2, scoreText(-wrong));
        await page.close();
    });
});
