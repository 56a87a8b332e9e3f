// Every row of the game's table of keys played on the page: the key pressed on the control that
// has the focus, and where the focus goes and whether a click follows, as the row says.
import assert from "node:assert/strict";
import { it } from "node:test";

import { description } from "./description.mjs";
import { clickButton, dismissBox, readStage } from "./stage.mjs";

// Puppeteer's names for the keys the rows name.
const Keys = {
    "Tab": ["Tab"], "Shift+Tab": ["Shift", "Tab"], "Left": ["ArrowLeft"], "Up": ["ArrowUp"],
    "Right": ["ArrowRight"], "Down": ["ArrowDown"], "Space": [" "], "Enter": ["Enter"],
    "Shift+Enter": ["Shift", "Enter"], "Ctrl+Enter": ["Control", "Enter"],
};

export async function pressKey(page, name) {
    const [first, second] = Keys[name];
    if (second === undefined) {
        await page.keyboard.press(first);
        return;
    }
    await page.keyboard.down(first);
    await page.keyboard.press(second);
    await page.keyboard.up(first);
}

export const focused = (page) => page.evaluate(() => document.activeElement.id);

// Lets the page run any task the last key left behind.
function settle(page) {
    return page.evaluate(() => new Promise((done) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done();
        channel.port2.postMessage(0);
    }));
}

const playing = async (page) => !(await readStage(page)).startShown;

// One test per row, on tabs that `openGame()` opens: one per phase, opened again after a row that
// started a game; then a test that closes them, none having met an error (`errorsOf(page)`).
export function itPlaysEveryRow(openGame, errorsOf) {
    const pages = {};
    async function pageIn(phase) {
        if (pages[phase] && (await playing(pages[phase])) === (phase === "playing")) {
            return pages[phase];
        }
        await pages[phase]?.close();
        pages[phase] = await openGame();
        if (phase === "playing") {
            await clickButton(pages[phase], "Button11");
        }
        return pages[phase];
    }

    for (const { phase, focused: from, key, focusAfter, effect } of description.keyboardRows) {
        it(`${phase}, ${key} on ${from}: the focus on ${focusAfter}, ${effect}`, async () => {
            const page = await pageIn(phase);
            await page.evaluate((id) => document.getElementById(id).focus(), from);
            assert.equal(await focused(page), from);
            await pressKey(page, key);
            await settle(page);
            const stage = await readStage(page);
            const started = (await playing(page)) !== (phase === "playing");
            const clicked = stage.boxes.length > 0 || started;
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
            assert.deepEqual(await errorsOf(page), []);
            await page.close();
        }
    });
}
