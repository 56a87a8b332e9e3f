// Answers before any game, and play from the keyboard: every row of the game's table of keys played
// on the page, and a box answered from the keyboard alone.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { description } from "./description.mjs";
import {
    clickButton, colorIndex, ColorButtons, dismissBox, openGame, readStage, Rules, scoreText,
    waitForBoxCount,
} from "./stage.mjs";

const shared = pageAndBrowser();
const { rightAnswerPoints: right, wrongAnswerPoints: wrong } = Rules;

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

// Puppeteer's names for the keys the rows name.
const Keys = {
    "Tab": ["Tab"], "Shift+Tab": ["Shift", "Tab"], "Left": ["ArrowLeft"], "Up": ["ArrowUp"],
    "Right": ["ArrowRight"], "Down": ["ArrowDown"], "Space": [" "], "Enter": ["Enter"],
    "Shift+Enter": ["Shift", "Enter"], "Ctrl+Enter": ["Control", "Enter"],
};

async function press(page, name) {
    const [first, second] = Keys[name];
    if (second === undefined) {
        await page.keyboard.press(first);
        return;
    }
    await page.keyboard.down(first);
    await page.keyboard.press(second);
    await page.keyboard.up(first);
}

// Lets the page run any task the last key left behind.
function settle(page) {
    return page.evaluate(() => new Promise((done) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done();
        channel.port2.postMessage(0);
    }));
}

const playing = async (page) => !(await readStage(page)).startShown;

describe("the keyboard", () => {
    // One tab per phase, opened again after a row that started a game.
    const pages = {};
    async function pageIn(phase) {
        if (pages[phase] && (await playing(pages[phase])) === (phase === "playing")) {
            return pages[phase];
        }
        await pages[phase]?.close();
        pages[phase] = await openGame(shared.browser, shared.server.url);
        if (phase === "playing") {
            await clickButton(pages[phase], "Button11");
        }
        return pages[phase];
    }

    for (const row of description.keyboardRows) {
        const { phase, focused: from, key, focusAfter, effect } = row;
        it(`${phase}, ${key} on ${from}: the focus on ${focusAfter}, ${effect}`, async () => {
            const page = await pageIn(phase);
            await page.$eval(`#${from}`, (element) => element.focus());
            assert.equal(await focused(page), from);
            await press(page, key);
            await settle(page);
            const stage = await readStage(page);
            const clicked = stage.boxes.length > 0 || (await playing(page)) !== (phase === "playing");
            assert.equal(clicked ? "click" : "none", effect);
            if (stage.boxes.length > 0) {
                // A colour button's verdict: the box hands the focus back when it closes.
                await dismissBox(page, "Escape");
            }
            assert.equal(await focused(page), focusAfter);
        });
    }

    it("closes the tabs it played the rows in", async () => {
        for (const page of Object.values(pages)) {
            assert.deepEqual(page.errors, []);
            await page.close();
        }
    });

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
