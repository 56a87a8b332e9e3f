// Every row of the game's table of keys played on the page: the key pressed on the control that
// has the focus, and where the focus goes and whether a click follows, as the row says; and every
// press of a key the game answers, with each mix of Shift and Ctrl, as the game's TableKey says.
import assert from "node:assert/strict";
import { it } from "node:test";

import { description } from "./description.mjs";
import { clickButton, dismissBox, readStage } from "./stage.mjs";

// Presses the chord (from the description's keyChords): its modifiers held, its key pressed.
async function pressChord(page, chord) {
    const modifiers = [chord.ctrl && "Control", chord.shift && "Shift"].filter(Boolean);
    for (const modifier of modifiers) {
        await page.keyboard.down(modifier);
    }
    await page.keyboard.press(chord.browserKey);
    for (const modifier of modifiers.reverse()) {
        await page.keyboard.up(modifier);
    }
}

// Presses the table's key (a row's name of it), as the first chord that is that key.
export function pressKey(page, key) {
    return pressChord(page, description.keyChords.find((chord) => chord.key === key));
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

    for (const chord of description.keyChords) {
        it(`${chord.name} on ${chord.focused} before any game: ${chord.key ?? "no key"}`,
           async () => {
            const page = await pageIn("idle");
            await page.evaluate((id) => document.getElementById(id).focus(), chord.focused);
            await pressChord(page, chord);
            await settle(page);
            const stage = await readStage(page);
            assert.equal(stage.boxes.length > 0 ? "click" : "none", chord.effect);
            if (stage.boxes.length > 0) {
                await dismissBox(page, "Escape");
            }
            assert.equal(await focused(page), chord.focusAfter);
        });
    }

    it("closes the tabs it played the rows in", async () => {
        for (const page of Object.values(pages)) {
            assert.deepEqual(await errorsOf(page), []);
            await page.close();
        }
    });
}
