// The page's scenarios in the engine PINTARO_ENGINE names (chromium, firefox or webkit): a game
// played, the keyboard's table, the boxes, a game that ends under a box, the layout, offline play,
// and phones and tablets held either way.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import { join } from "node:path";
import { after, describe, it } from "node:test";

import { profilesDir, StageHeight, StageWidth } from "./browser.mjs";
import { controlNamed, description } from "./description.mjs";
import { launchEngine, readErrors, serveTestPage } from "./engine.mjs";
import { advance } from "./fake_clock.mjs";
import { itPlaysEveryRow } from "./keyboard_table.mjs";
import { assertArranged, assertFits, Handhelds, readScreen, tap } from "./screens.mjs";
import {
    clickButton, colorIndex, dismissBox, finalText, FullTime, readBox, readSession, readStage,
    rightButton, Rules, scoreText, waitForBoxCount, waitForStartScreen, wrongButton,
} from "./stage.mjs";

const engine = await launchEngine();
const server = await serveTestPage();
after(async () => {
    await engine.close();
    await server.close();
});

const screensDir = join(profilesDir, "screens");
const { gameSeconds, rightAnswerPoints: right, wrongAnswerPoints: wrong } = Rules;

// A tab on the game, the test clock standing still, ready once the start screen is complete.
async function openGame(viewport, url = server.url) {
    const tab = await engine.newTab(viewport);
    await tab.goto(url);
    await waitForStartScreen(tab);
    return tab;
}

async function assertNoErrors(tab) {
    assert.deepEqual(await readErrors(tab), [], "the page met errors");
}

describe(`a game in ${engine.name}`, () => {
    it("starts, judges a right and a wrong answer, and scores each once its verdict closes",
       async () => {
           const tab = await openGame();
           await clickButton(tab, "Button11");
           let stage = await readStage(tab);
           assert.deepEqual([stage.label2, stage.label3, stage.startShown],
                            [scoreText(0), FullTime, false]);
           assert.notEqual(colorIndex(stage.square), -1, `${stage.square} is no game colour`);

           const first = stage.square;
           await clickButton(tab, rightButton(stage));
           stage = await readStage(tab);
           assert.deepEqual(stage.boxes, [Rules.rightVerdict]);
           assert.equal(stage.label2, scoreText(0), "the score changed before the verdict closed");
           await dismissBox(tab, "click");
           stage = await readStage(tab);
           assert.equal(stage.label2, scoreText(right));
           assert.notEqual(stage.square, first, "a right answer keeps the colour");

           const kept = stage.square;
           await clickButton(tab, wrongButton(stage));
           assert.deepEqual((await readStage(tab)).boxes, [Rules.wrongVerdict]);
           await dismissBox(tab, "Enter");
           stage = await readStage(tab);
           assert.equal(stage.label2, scoreText(right - wrong));
           assert.equal(stage.square, kept, "a wrong answer changes the colour");
           await assertNoErrors(tab);
           await tab.close();
       });

    it("ends under an open verdict: the final box on top, then the start screen, then the score",
       async () => {
           const tab = await openGame();
           await clickButton(tab, "Button11");
           const stage = await readStage(tab);
           await advance(tab, (gameSeconds - 2) * 1000);
           await clickButton(tab, rightButton(stage));
           await advance(tab, 2_000);
           await waitForBoxCount(tab, 2);
           assert.deepEqual((await readStage(tab)).boxes, [Rules.rightVerdict, finalText(0)]);

           // The stage behind the boxes takes no click.
           const { left, top, width, height } = controlNamed("Button1").bounds;
           await tab.mouse.click(left + width / 2, top + height / 2);
           assert.equal((await readStage(tab)).boxes.length, 2, "a click went through the boxes");

           await dismissBox(tab, "Enter");
           let after = await readStage(tab);
           assert.deepEqual([after.boxes, after.startShown, after.square, after.hiddenLabel2],
                            [[Rules.rightVerdict], true, null, scoreText(0)]);
           await dismissBox(tab, "click");
           after = await readStage(tab);
           assert.deepEqual([after.boxes, after.startShown, after.label2, after.hiddenLabel2],
                            [[], true, null, scoreText(right)]);
           await assertNoErrors(tab);
           await tab.close();
       });
});

describe(`the message box in ${engine.name}`, () => {
    it("opens centred as a modal alert on OK, and a click, Enter and Escape each close it",
       async () => {
           const tab = await openGame();
           await mkdir(screensDir, { recursive: true });
           await tab.screenshot({ path: join(screensDir, `${engine.name}-start.png`) });
           for (const how of ["click", "Enter", "Escape"]) {
               // Black is the answer before any game: "Blanco" is wrong.
               await clickButton(tab, "Button2");
               const box = await readBox(tab);
               if (how === "click") {
                   await tab.screenshot({ path: join(screensDir, `${engine.name}-verdict.png`) });
               }
               const { centre, ...shown } = box;
               assert.deepEqual(shown, { role: "alertdialog", name: description.applicationTitle,
                                         text: Rules.wrongVerdict, modal: true, focus: "OK" });
               assert.ok(Math.abs(centre[0] - StageWidth / 2) <= 1 &&
                         Math.abs(centre[1] - StageHeight / 2) <= 1,
                         `box centred at ${centre}, not at the stage's middle`);
               await dismissBox(tab, how);
               assert.deepEqual((await readStage(tab)).boxes, [], `${how} left a box open`);
           }
           assert.equal((await readStage(tab)).hiddenLabel2, scoreText(-3 * wrong));
           await assertNoErrors(tab);
           await tab.close();
       });
});

describe(`the keyboard in ${engine.name}`, () => {
    itPlaysEveryRow(() => openGame(), readErrors);
});

function assertScreen(screen, size) {
    assertFits(screen, size);
    assertArranged(screen, size, { step: engine.layoutStep });
}

// The texts the rules give the labels at the start of a game.
const TextsInPlay = { Label2: scoreText(0), Label3: FullTime };

// The page shows the controls the game shows, each where the description puts it at the stage's
// scale, with its caption.
async function assertLaidOut(tab, size) {
    const screen = await readScreen(tab);
    const { shown } = await readSession(tab);
    assert.deepEqual(Object.keys(screen.controls).sort(),
                     Object.keys(shown).filter((name) => shown[name]).sort(),
                     "the page shows other controls than the game");
    assertScreen(screen, size);
    const texts = await tab.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll("#Form1 > *")].map((e) => [e.id, e.textContent])));
    for (const name of Object.keys(screen.controls)) {
        assert.equal(texts[name], TextsInPlay[name] ?? controlNamed(name).caption, name);
    }
}

describe(`the stage's layout in ${engine.name}`, () => {
    for (const scale of [1, 2]) {
        const size = [StageWidth * scale, StageHeight * scale];
        it(`places and captions every control as described, at ${scale} × the window's size`,
           async () => {
               const tab = await openGame({ width: size[0], height: size[1] });
               await assertLaidOut(tab, size);
               await clickButton(tab, "Button11");
               await assertLaidOut(tab, size);
               await tab.close();
           });
    }
});

describe(`offline play in ${engine.name}`, () => {
    it("installs the service worker on the first visit, then plays with the server gone",
       async () => {
           const ownServer = await serveTestPage();
           const tab = await openGame(undefined, ownServer.url);
           await tab.evaluate(async () => {
               await navigator.serviceWorker.ready;
               if (!navigator.serviceWorker.controller) {
                   await new Promise((claimed) =>
                       navigator.serviceWorker.addEventListener("controllerchange", claimed));
               }
           });
           await ownServer.close();

           await tab.reload();
           await waitForStartScreen(tab);
           await clickButton(tab, "Button11");
           assert.equal((await readStage(tab)).label3, FullTime);
           await assertNoErrors(tab);
           await tab.close();
       });
});

// Shows the stage on a screen of `size`, starts a game and answers, by touch on a phone.
async function playOnScreen(size, mobile) {
    const tab = await openGame({ width: size[0], height: size[1], mobile });
    const press = (selector) => (mobile ? tap(tab, selector) : tab.click(selector));
    assertScreen(await readScreen(tab), size);
    await press("#Button11");
    await tab.waitForFunction(() => document.getElementById("Button11").hidden);
    const screen = await readScreen(tab);
    assert.ok(screen.controls.Panel1 && screen.controls.Label2 && screen.controls.Label3,
              `a game shows ${Object.keys(screen.controls)}`);
    assertScreen(screen, size);
    // The first colour of a game is never black, so "Negro" is wrong.
    await press("#Button1");
    await waitForBoxCount(tab, 1);
    assertFits(await readScreen(tab), size);
    await press("dialog[open] button");
    await waitForBoxCount(tab, 0);
    assert.equal((await readStage(tab)).label2, scoreText(-wrong));
    await assertNoErrors(tab);
    await tab.close();
}

describe(`phones and tablets in ${engine.name}`, () => {
    const { smallest } = engine;
    for (const size of Handhelds) {
        const held = size[1] > size[0] ? "upright" : "sideways";
        const tooSmall = (size[0] < smallest.width &&
                          `${engine.name}'s window shows no page narrower than its toolbar, ` +
                          `${smallest.width} px`) ||
                         (size[1] < smallest.height &&
                          `${engine.name}'s window shows no page lower than ${smallest.height} px`);
        it(`a ${size.join(" × ")} window (${held}) shows the whole stage and plays`,
           { skip: tooSmall }, () => playOnScreen(size, false));
        it(`a ${size.join(" × ")} screen (${held}) with a phone's viewport plays by touch`,
           { skip: !engine.phones && `${engine.name} emulates no phone (viewport meta, touch)` },
           () => playOnScreen(size, true));
    }
});
