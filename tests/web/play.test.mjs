// Whole games on the page: the verdict before the score, the countdown against the clock, ticks
// while a box is open, and a game that ends under an open verdict.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser, StageHeight, StageWidth } from "./browser.mjs";
import { description } from "./description.mjs";
import { advance } from "./fake_clock.mjs";
import {
    clickButton, colorIndex, dismissBox, finalText, FullTime, openGame, readBox, readStage,
    rightButton, Rules, scoreText, waitForBoxCount, wrongButton,
} from "./stage.mjs";

const shared = pageAndBrowser();

async function startGame(page) {
    await clickButton(page, "Button11");
    return readStage(page);
}

const { gameSeconds, rightAnswerPoints: right, wrongAnswerPoints: wrong } = Rules;
const seconds = (count) => count * 1000;

describe("a whole game", () => {
    it("gives the verdict before the score, and ends after the game's seconds with the final score",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           let stage = await startGame(page);
           assert.equal(stage.label2, scoreText(0));
           assert.equal(stage.label3, FullTime);
           assert.equal(stage.startShown, false);
           assert.notEqual(colorIndex(stage.square), -1, `square ${stage.square} not a game colour`);

           const first = stage.square;
           await clickButton(page, rightButton(stage));
           stage = await readStage(page);
           assert.deepEqual(stage.boxes, [Rules.rightVerdict]);
           assert.equal(stage.label2, scoreText(0), "the score changed before the verdict closed");
           await dismissBox(page, "click");
           stage = await readStage(page);
           assert.equal(stage.label2, scoreText(right));
           assert.notEqual(stage.square, first, "a right answer keeps the colour");

           const kept = stage.square;
           await clickButton(page, wrongButton(stage));
           stage = await readStage(page);
           assert.deepEqual(stage.boxes, [Rules.wrongVerdict]);
           assert.equal(stage.label2, scoreText(right));
           await dismissBox(page, "click");
           stage = await readStage(page);
           assert.equal(stage.label2, scoreText(right - wrong));
           assert.equal(stage.square, kept, "a wrong answer changes the colour");

           await advance(page, seconds(gameSeconds - 1));
           assert.equal((await readStage(page)).label3, "1");
           await advance(page, 1_000);
           await waitForBoxCount(page, 1);
           stage = await readStage(page);
           assert.deepEqual(stage.boxes, [finalText(right - wrong)]);
           // Still the playing layout while the final box is open.
           assert.equal(stage.label3, "0");
           assert.notEqual(stage.square, null);
           const lines = await page.evaluate(
               () => document.querySelector("dialog[open] .text").innerText.split("\n"));
           assert.deepEqual(lines, finalText(right - wrong).split("\n"));

           await dismissBox(page, "click");
           stage = await readStage(page);
           assert.equal(stage.startShown, true);
           assert.equal(stage.square, null);
           assert.equal(stage.label2, null);
           assert.equal(stage.label3, null);
           // No tick left over to count down a finished game.
           await advance(page, 5_000);
           assert.deepEqual((await readStage(page)).boxes, []);
           assert.deepEqual(page.errors, []);
           await page.close();
       });

    it("counts each second from the start, whatever the messages shown meanwhile", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        await startGame(page);
        await advance(page, 999);
        assert.equal((await readStage(page)).label3, FullTime);
        await advance(page, 1);
        assert.equal((await readStage(page)).label3, String(gameSeconds - 1));

        const stage = await readStage(page);
        await clickButton(page, wrongButton(stage));
        // The countdown goes on under the open box.
        for (const left of [2, 3, 4].map((passed) => gameSeconds - passed)) {
            await advance(page, 1_000);
            assert.equal((await readStage(page)).label3, String(left));
        }
        assert.deepEqual((await readStage(page)).boxes, [Rules.wrongVerdict]);
        await dismissBox(page, "Escape");
        await advance(page, seconds(gameSeconds - 4));
        await waitForBoxCount(page, 1);
        assert.deepEqual((await readStage(page)).boxes, [finalText(-wrong)]);
        await page.close();
    });

    it("ends under an open verdict: the final box on top, then the idle page, then the score",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           let stage = await startGame(page);
           await advance(page, seconds(gameSeconds - 2));
           await clickButton(page, rightButton(stage));
           await advance(page, 2_000);
           await waitForBoxCount(page, 2);
           stage = await readStage(page);
           assert.deepEqual(stage.boxes, [Rules.rightVerdict, finalText(0)]);

           // The page behind the boxes takes no click.
           await page.mouse.click(610, 57);
           assert.equal((await readStage(page)).boxes.length, 2);

           await dismissBox(page, "Enter");
           stage = await readStage(page);
           assert.deepEqual(stage.boxes, [Rules.rightVerdict]);
           assert.equal(stage.startShown, true);
           assert.equal(stage.square, null);
           assert.equal(stage.hiddenLabel2, scoreText(0));

           await dismissBox(page, "click");
           stage = await readStage(page);
           assert.equal(stage.startShown, true);
           assert.equal(stage.label2, null);
           assert.equal(stage.hiddenLabel2, scoreText(right));
           assert.deepEqual(page.errors, []);
           await page.close();
       });
});

describe("the message box", () => {
    it("is an alert dialog captioned with the title that Enter, Escape and a click each close",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           for (const how of ["Enter", "Escape", "click"]) {
               await clickButton(page, "Button2");
               const box = await readBox(page);
               assert.equal(box.role, "alertdialog");
               assert.equal(box.name, description.applicationTitle);
               assert.equal(box.text, Rules.wrongVerdict);
               assert.equal(box.modal, true);
               assert.equal(box.focus, "OK");
               assert.ok(Math.abs(box.centre[0] - StageWidth / 2) <= 1 &&
                         Math.abs(box.centre[1] - StageHeight / 2) <= 1,
                         `box centred at ${box.centre}`);
               await dismissBox(page, how);
               assert.deepEqual((await readStage(page)).boxes, [], `${how} left a box open`);
           }
           const tree = await page.accessibility.snapshot();
           assert.equal(JSON.stringify(tree).includes("alertdialog"), false);
           await page.close();
       });

    it("reads as an alert to assistive technology", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        await clickButton(page, "Button1");
        const dialog = await page.$("dialog[open]");
        const node = await page.accessibility.snapshot({ root: dialog });
        assert.equal(node.role, "alertdialog");
        assert.equal(node.name, description.applicationTitle);
        await page.close();
    });
});
