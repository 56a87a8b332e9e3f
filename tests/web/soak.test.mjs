// A seeded random player on the page: clicks, taps of keys, seconds passing and boxes answered at
// random moments, with what the page shows checked against the rules after every move.
// PINTARO_SOAK_MOVES sets the number of moves (300 by default), PINTARO_SOAK_SEED the seed (a fixed
// one by default, so that every run plays the same moves; give others to explore).
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { description } from "./description.mjs";
import { advance } from "./fake_clock.mjs";
import { colorIndex, Colors, finalText, openGame, readStage, scoreText } from "./stage.mjs";

const Moves = Number(process.env.PINTARO_SOAK_MOVES ?? 300);
const Seed = Number(process.env.PINTARO_SOAK_SEED ?? 20_261_216);
// Each button of the stage with the colour name it answers, none for the start button.
const Buttons = description.controls.filter((control) => control.kind === "button").map(
    (control) => [control.name, control.colorIndex === null ? null : Colors[control.colorIndex][0]]);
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

// What the rules say the page must show, kept from the moves alone.
class Rules {
    score = 0;
    scoreShown = ""; // the score label's text: empty until the first ShowScore
    color = 0; // black until the first colour is picked
    startedAt = null; // the page clock at the last start
    playing = false;
    boxes = []; // open boxes, innermost last: { text, after }
    pendingPick = false;

    click(caption, now) {
        if (caption === null) {
            this.score = 0;
            this.scoreShown = scoreText(0);
            this.startedAt = now;
            this.playing = true;
            this.pendingPick = true;
            return;
        }
        const right = caption === Colors[this.color][0];
        this.boxes.push({ text: right ? "Juste !" : "Faux !", right });
    }

    // The seconds left at `now`, or null before any game.
    secondsLeft(now) {
        if (this.startedAt === null) {
            return null;
        }
        return Math.max(0, 100 - Math.floor((now - this.startedAt) / 1000));
    }

    tickTo(now) {
        if (this.playing && this.secondsLeft(now) === 0) {
            this.playing = false;
            this.boxes.push({ text: finalText(this.score), final: true });
        }
    }

    dismiss() {
        const box = this.boxes.pop();
        if (box.final) {
            return;
        }
        this.score += box.right ? 100 : -50;
        this.scoreShown = scoreText(this.score);
        this.pendingPick = box.right;
    }
}

const shared = pageAndBrowser();

// Lets the game's loop take everything the last move queued.
function settle(page) {
    return page.evaluate(() => new Promise((done) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done();
        channel.port2.postMessage(0);
    }));
}

describe("a random player", () => {
    it(`keeps the page to the rules over ${Moves} moves (seed ${Seed})`, async () => {
        const page = await openGame(shared.browser, shared.server.url);
        const random = generator(Seed);
        const rules = new Rules();
        const history = [];
        let now = await page.evaluate(() => testClock.now());

        for (let move = 0; move < Moves; ++move) {
            const before = await readStage(page);
            const choice = random(10);
            let action;
            if (choice < 4) {
                // A click on a button drawn on the stage, or on the box's OK.
                if (before.boxes.length > 0 && random(2) === 0) {
                    action = "click OK";
                    const oks = await page.$$("dialog[open] button");
                    await oks[oks.length - 1].click();
                    rules.dismiss();
                } else {
                    const [id, caption] = Buttons[random(Buttons.length)];
                    const shown = await page.$eval(`#${id}`, (button) => !button.hidden);
                    action = `click ${id}`;
                    const box = await (await page.$(`#${id}`)).boundingBox();
                    if (!shown) {
                        continue;
                    }
                    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
                    if (before.boxes.length === 0) {
                        rules.click(caption, now);
                    }
                }
            } else if (choice < 7) {
                const key = Keys[random(Keys.length)];
                action = `key ${key}`;
                const focus = before.focus;
                if (key === "Shift+Tab") {
                    await page.keyboard.down("Shift");
                    await page.keyboard.press("Tab");
                    await page.keyboard.up("Shift");
                } else {
                    await page.keyboard.press(key);
                }
                const button = Buttons.find(([id]) => id === focus);
                const onOk = /^BoxOk/.test(focus);
                if ((key === " " || key === "Enter") && button && before.boxes.length === 0) {
                    rules.click(button[1], now);
                } else if (before.boxes.length > 0 &&
                           ((key === " " && onOk) || key === "Enter" || key === "Escape")) {
                    rules.dismiss();
                }
            } else {
                const step = [250, 1000, 3000, 20_000][random(4)];
                action = `wait ${step} ms`;
                await advance(page, step);
                now += step;
                rules.tickTo(now);
            }
            await settle(page);
            history.push(action);

            const after = await readStage(page);
            const context = `after move ${move} (${history.slice(-8).join(", ")}), seed ${Seed}`;
            if (rules.pendingPick) {
                const picked = colorIndex(after.hiddenSquare);
                assert.notEqual(picked, -1, `square ${after.hiddenSquare} ${context}`);
                assert.notEqual(picked, rules.color, `colour picked twice ${context}`);
                rules.color = picked;
                rules.pendingPick = false;
            } else if (rules.startedAt !== null) {
                assert.equal(colorIndex(after.hiddenSquare), rules.color,
                             `the square changed ${context}`);
            }
            assert.deepEqual(after.boxes, rules.boxes.map((box) => box.text), `boxes ${context}`);
            assert.equal(after.hiddenLabel2, rules.scoreShown, `score label ${context}`);
            const left = rules.secondsLeft(now);
            const ending = rules.boxes.some((box) => box.final);
            if (rules.playing || ending) {
                assert.equal(after.startShown, false, `start button ${context}`);
                assert.equal(after.label3, String(left), `seconds ${context}`);
                assert.equal(after.label2, rules.scoreShown, `score ${context}`);
                assert.notEqual(after.square, null, `square hidden ${context}`);
            } else {
                assert.equal(after.startShown, true, `start button hidden ${context}`);
                assert.deepEqual([after.label2, after.label3, after.square], [null, null, null],
                                 `game controls shown ${context}`);
            }
            if (after.boxes.length > 0) {
                assert.doesNotMatch(after.focus ?? "", /^(Button|Panel)/, `focus ${context}`);
            }
        }
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
