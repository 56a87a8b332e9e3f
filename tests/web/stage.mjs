// Opens the game in a tab and reads back what the player sees: the stage's controls, the open
// message boxes and the focus.
import { servePage, StageHeight, StageWidth } from "./browser.mjs";
import { description } from "./description.mjs";
import { useTestClock } from "./fake_clock.mjs";

// The colours the square may take, with the caption that names each, in the colour table's order.
export const Colors = description.colors.map(({ name, rgb }) => [name, rgb]);
// The button that carries each colour's name, by index into Colors.
export const ColorButtons = description.controls.filter((control) => control.colorIndex !== null)
                                .sort((a, b) => a.colorIndex - b.colorIndex)
                                .map((control) => control.name);

// The colour button that names the square's colour, and one that does not.
export const rightButton = (stage) => ColorButtons[colorIndex(stage.square)];
export const wrongButton = (stage) => ColorButtons[(colorIndex(stage.square) + 1) % Colors.length];

// The game's texts and figures, as the build exported them from its rules.
export const Rules = description.rules;
export const scoreText = (score) => `${Rules.scorePrefix}${score}${Rules.pointsSuffix}`;
export const finalText = (score) => `${Rules.finalMessagePrefix}${score}${Rules.pointsSuffix}`;
// The seconds label at the start of a game.
export const FullTime = String(Rules.gameSeconds);

// A tab on the game, with the test clock (standing still unless `rate` is given) unless `clock` is
// false, ready once the start screen is complete with its fonts.
export async function openGame(browser, url, { rate = 0, lateBy = 0, clock = true, viewport } = {}) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => {
        if (message.type() === "error") {
            errors.push(message.text());
        }
    });
    page.errors = errors;
    await page.setViewport(viewport ?? { width: StageWidth, height: StageHeight });
    if (clock) {
        await useTestClock(page, { rate, lateBy });
    }
    await page.goto(url);
    await waitForStartScreen(page);
    return page;
}

// The game runs once its runtime has run the game's main, which binds the page: the runtime marks
// its Module as run in the same step, in the shipped page as in the tests' build.
export function gameRuns() {
    return window.Module?.calledRun === true;
}

export function waitForGame(page) {
    return page.waitForFunction(gameRuns, { timeout: EventCeilingMs });
}

// The game's code loads on its own once the start screen is painted.
export async function waitForStartScreen(page) {
    await waitForGame(page);
    await page.evaluate(() => document.fonts.ready);
}

export { servePage };

// What the player sees, read in one go.
export function readStage(page) {
    return page.evaluate(() => {
        const shown = (id) => {
            const element = document.getElementById(id);
            return element !== null && !element.hidden && element.getClientRects().length > 0;
        };
        const boxes = [...document.querySelectorAll("dialog[open]")];
        return {
            label2: shown("Label2") ? document.getElementById("Label2").textContent : null,
            label3: shown("Label3") ? document.getElementById("Label3").textContent : null,
            hiddenLabel2: document.getElementById("Label2").textContent,
            square: shown("Panel1") ? getComputedStyle(document.getElementById("Panel1"))
                                          .backgroundColor : null,
            hiddenSquare: getComputedStyle(document.getElementById("Panel1")).backgroundColor,
            startShown: shown("Button11"),
            boxes: boxes.map((box) => box.querySelector(".text").textContent),
            focus: document.activeElement?.id || document.activeElement?.tagName,
        };
    });
}

// The box on top as the player and a screen reader meet it: its role, its name and text, whether
// it is modal, the focused element's text and the box's centre.
export function readBox(page) {
    return page.evaluate(() => {
        const dialog = [...document.querySelectorAll("dialog[open]")].at(-1);
        const named = (attribute) =>
            document.getElementById(dialog.getAttribute(attribute))?.textContent;
        const rect = dialog.getBoundingClientRect();
        return {
            role: dialog.getAttribute("role"),
            name: named("aria-labelledby"),
            text: named("aria-describedby"),
            modal: dialog.matches(":modal"),
            focus: document.activeElement.textContent,
            centre: [rect.left + rect.width / 2, rect.top + rect.height / 2],
        };
    });
}

// The game's own state, as the tests' build of the page gives it: a read-only view of its session.
export function readSession(page) {
    return page.evaluate(() => Module.sessionState());
}

// Index into Colors of a square colour as the page reports it.
export function colorIndex(rgb) {
    return Colors.findIndex(([, value]) => value === rgb);
}

// How long a test waits for the page to show what it expects: far beyond what any machine needs,
// so that a loaded one only makes the tests slower.
export const EventCeilingMs = 60_000;

export function waitForBoxCount(page, count) {
    return page.waitForFunction((n) => document.querySelectorAll("dialog[open]").length === n,
                                { timeout: EventCeilingMs }, count);
}

// Opens the innermost box's answer by `how`: "click", "Enter" or "Escape"; resolves once the game
// has closed it.
export async function dismissBox(page, how = "click") {
    const count = await page.evaluate(() => document.querySelectorAll("dialog[open]").length);
    if (how === "click") {
        const boxes = await page.$$("dialog[open] button");
        await boxes[boxes.length - 1].click();
    } else {
        await page.keyboard.press(how);
    }
    await waitForBoxCount(page, count - 1);
}

// Clicks a stage button the way a mouse does and waits for the box it opens, if it opens one.
export async function clickButton(page, id) {
    const count = await page.evaluate(() => document.querySelectorAll("dialog[open]").length);
    await page.click(`#${id}`);
    if (id !== "Button11") {
        await waitForBoxCount(page, count + 1);
    } else {
        await page.waitForFunction(() => document.getElementById("Button11").hidden);
    }
}

export const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));
