// A seeded random player on the page: clicks, taps of keys, seconds passing and boxes answered at
// random moments, with what the page shows held after every move against the game's own state,
// read from the page's session.
// PINTARO_SOAK_MOVES sets the number of moves (300 by default), PINTARO_SOAK_SEED the seed (a fixed
// one by default, so that every run plays the same moves; give others to explore).
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { description } from "./description.mjs";
import { advance } from "./fake_clock.mjs";
import { openGame, readSession } from "./stage.mjs";

const Moves = Number(process.env.PINTARO_SOAK_MOVES ?? 300);
const Seed = Number(process.env.PINTARO_SOAK_SEED ?? 20_261_216);
const Names = description.controls.map((control) => control.name);
const Buttons = description.controls.filter((control) => control.kind === "button")
                    .map((control) => control.name);
const Keys = ["Tab", "Shift+Tab", " ", "Enter", "Escape", "ArrowUp", "ArrowDown", "ArrowLeft",
              "ArrowRight"];

// A small, well-mixed generator: the same seed replays the same moves.
function generator(seed) {
    let state = seed >>> 0;
    return (bound) => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return (((t ^ (t >>> 14)) >>> 0) % bound);
    };
}

// What the page shows, in the terms of the game's state: each control's visibility and text, the
// square's colour once the game has given it one, the open boxes and, with none open, the focus.
function readPage(page) {
    return page.evaluate((names, windowFocus) => {
        const byId = (id) => document.getElementById(id);
        const boxes = [...document.querySelectorAll("dialog[open]")];
        const focused = document.activeElement;
        // The window holds the focus when nothing on the stage does.
        const focusName = names.includes(focused?.id) ? focused.id : windowFocus;
        return {
            shown: Object.fromEntries(names.map((name) => [name, !byId(name).hidden])),
            texts: Object.fromEntries(names.map((name) => [name, byId(name).textContent])),
            squareColor: byId("Panel1").style.backgroundColor || null,
            boxes: boxes.map((box) => ({
                icon: box.classList.contains("error") ? "error" : "none",
                text: box.querySelector(".text").textContent,
            })),
            focus: boxes.length > 0 ? null : focusName,
            focusInTopBox: boxes.length > 0 && boxes.at(-1).contains(focused),
        };
    }, Names, description.windowFocus);
}

const shared = pageAndBrowser();

// One move of the player, drawn from `random`: a click on a shown button of the stage or on the
// box's OK, a key, or time passing. Returns what it did.
async function playOneMove(page, random) {
    const choice = random(10);
    if (choice < 4) {
        const oks = await page.$$("dialog[open] button");
        if (oks.length > 0 && random(2) === 0) {
            await oks[oks.length - 1].click();
            return "click OK";
        }
        const id = Buttons[random(Buttons.length)];
        const button = await page.$(`#${id}`);
        if (await button.evaluate((element) => !element.hidden)) {
            const box = await button.boundingBox();
            await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        }
        return `click ${id}`;
    }
    if (choice < 7) {
        const key = Keys[random(Keys.length)];
        if (key === "Shift+Tab") {
            await page.keyboard.down("Shift");
            await page.keyboard.press("Tab");
            await page.keyboard.up("Shift");
        } else {
            await page.keyboard.press(key);
        }
        return `key ${key}`;
    }
    const step = [250, 1000, 3000, 20_000][random(4)];
    await advance(page, step);
    return `wait ${step} ms`;
}

// Lets the page run any task the last move left behind.
function settle(page) {
    return page.evaluate(() => new Promise((done) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done();
        channel.port2.postMessage(0);
    }));
}

describe("a random player", () => {
    it(`finds the page showing the game's own state over ${Moves} moves (seed ${Seed})`,
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           const random = generator(Seed);
           const history = [];
           for (let move = 0; move < Moves; ++move) {
               history.push(await playOneMove(page, random));
               await settle(page);
               const context = `after move ${move} (${history.slice(-8).join(", ")}), seed ${Seed}`;
               const [shows, game] = [await readPage(page), await readSession(page)];
               assert.deepEqual(shows.shown, game.shown, `shown controls ${context}`);
               assert.deepEqual(shows.texts, game.texts, `texts ${context}`);
               assert.deepEqual(shows.boxes, game.boxes, `boxes ${context}`);
               if (shows.squareColor !== null || shows.shown.Panel1) {
                   assert.equal(shows.squareColor, game.squareColor, `square ${context}`);
               }
               if (shows.boxes.length > 0) {
                   assert.ok(shows.focusInTopBox, `focus outside the top box ${context}`);
               } else {
                   assert.equal(shows.focus, game.focused, `focus ${context}`);
               }
           }
           assert.deepEqual(page.errors, []);
           await page.close();
       });
});
