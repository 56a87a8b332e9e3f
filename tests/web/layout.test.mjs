// The stage as the player first sees it: where each control stands, what it says, in which font
// and colour, in which order the page creates them and the keyboard walks them.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { clickButton, Colors, openGame } from "./stage.mjs";

const Instructions =
    "Clique le plus vite sur le bouton correspondant à la couleur du carré au centre !";

// Left, top, width and height on the stage; labels size themselves to their text, so only their
// corner is fixed. Fonts by the family the page asks for, and the font file the browser really
// drew with: Comic Neue stands in for Comic Sans MS, Liberation Sans for Arial.
const Controls = [
    { id: "Label1", rect: [32, 8], text: Instructions, font: ["Comic Sans MS", 15, 700],
      drawn: "ComicNeue-Bold", color: "rgb(0, 0, 0)" },
    { id: "Label2", rect: [40, 64], text: "Score : 0 Pts", font: ["Comic Sans MS", 15, 700],
      drawn: "ComicNeue-Bold", color: "rgb(0, 0, 0)" },
    { id: "Label3", rect: [464, 64], text: "100", font: ["Arial", 20, 700],
      drawn: /^(Arial-BoldMT|LiberationSans-Bold)$/, color: "rgb(255, 0, 0)" },
    { id: "Panel1", rect: [232, 144, 150, 150], text: "" },
    ...Colors.slice(0, 10).map(([name], i) => ({
        id: `Button${i + 1}`, rect: [568, 40 + 40 * i, 85, 35], text: name,
        font: ["Comic Sans MS", 19, 400], drawn: "ComicNeue-Regular", color: "rgb(0, 0, 0)",
    })),
    { id: "Button11", rect: [248, 216, 169, 57], text: "Commencer !",
      font: ["Comic Sans MS", 21, 400], drawn: "ComicNeue-Regular", color: "rgb(0, 0, 0)" },
    { id: "Button12", rect: [568, 440, 85, 35], text: "Verde", font: ["Comic Sans MS", 19, 400],
      drawn: "ComicNeue-Regular", color: "rgb(0, 0, 0)" },
];

const shared = pageAndBrowser();

// Where a control stands and how it is written, relative to the stage.
function measure(page, id) {
    return page.evaluate((id) => {
        const stage = document.getElementById("Form1").getBoundingClientRect();
        const element = document.getElementById(id);
        const rect = element.getBoundingClientRect();
        const style = getComputedStyle(element);
        return {
            rect: [rect.left - stage.left, rect.top - stage.top, rect.width, rect.height],
            text: element.textContent,
            family: style.fontFamily.split(",")[0].trim().replace(/"/g, ""),
            size: parseFloat(style.fontSize),
            weight: Number(style.fontWeight),
            color: style.color,
        };
    }, id);
}

// The font file the browser drew a control's text with, not the one the style asked for.
async function drawnFont(page, id) {
    const session = await page.createCDPSession();
    await session.send("DOM.enable");
    await session.send("CSS.enable");
    const { root } = await session.send("DOM.getDocument");
    const { nodeId } = await session.send("DOM.querySelector",
                                          { nodeId: root.nodeId, selector: `#${id}` });
    const { fonts } = await session.send("CSS.getPlatformFontsForNode", { nodeId });
    await session.detach();
    return fonts.map((font) => font.postScriptName);
}

describe("the stage", () => {
    it("places, captions and colours every control as laid out, in the fonts drawn", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        // The score, the seconds and the square show once a game is on.
        await clickButton(page, "Button11");
        for (const control of Controls) {
            if (control.id === "Button11") {
                continue; // hidden during play: measured below, on the idle page
            }
            await check(page, control);
        }
        await page.close();

        const idle = await openGame(shared.browser, shared.server.url);
        await check(idle, Controls.find((control) => control.id === "Button11"));
        await idle.close();
    });

    async function check(page, control) {
        const seen = await measure(page, control.id);
        assert.deepEqual(seen.rect.slice(0, control.rect.length), control.rect,
                         `${control.id} stands at ${seen.rect}`);
        assert.equal(seen.text, control.text);
        if (control.font) {
            assert.deepEqual([seen.family, seen.size, seen.weight], control.font, control.id);
            assert.equal(seen.color, control.color, control.id);
            const drawn = await drawnFont(page, control.id);
            assert.equal(drawn.length, 1, `${control.id} drawn in ${drawn}`);
            if (control.drawn instanceof RegExp) {
                assert.match(drawn[0], control.drawn, control.id);
            } else {
                assert.equal(drawn[0], control.drawn, control.id);
            }
        }
    }

    it("shows the square with a 5-pixel raised edge around its colour", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        await clickButton(page, "Button11");
        const edge = await page.$eval("#Panel1", (square) => {
            const style = getComputedStyle(square);
            return ["Top", "Right", "Bottom", "Left"].map(
                (side) => [style[`border${side}Width`], style[`border${side}Color`]]);
        });
        assert.deepEqual(edge, [["5px", "rgb(255, 255, 255)"], ["5px", "rgb(160, 160, 160)"],
                                ["5px", "rgb(160, 160, 160)"], ["5px", "rgb(255, 255, 255)"]]);
        await page.close();
    });

    it("creates the controls in the window's order and tabs through the buttons in it",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           const order = await page.$$eval("#Form1 > *", (children) => children.map((c) => c.id));
           const buttons = Controls.filter((c) => c.id.startsWith("Button")).map((c) => c.id);
           assert.deepEqual(order, ["Background", "Label1", "Image1", "Label2", "Label3",
                                    "Panel1", ...buttons]);
           // The picture that holds the tile never shows; it takes the tile's size.
           const image = await page.$eval("#Image1", (canvas) =>
               [canvas.hidden, canvas.width, canvas.height, canvas.style.left, canvas.style.top]);
           assert.deepEqual(image, [true, 100, 100, "112px", "216px"]);

           assert.equal(await page.evaluate(() => document.activeElement.id), "Button1");
           const walked = [];
           for (let i = 0; i < buttons.length - 1; ++i) {
               await page.keyboard.press("Tab");
               walked.push(await page.evaluate(() => document.activeElement.id));
           }
           assert.deepEqual(walked, buttons.slice(1));
           await page.keyboard.down("Shift");
           await page.keyboard.press("Tab");
           await page.keyboard.up("Shift");
           assert.equal(await page.evaluate(() => document.activeElement.id), "Button11");
           await page.close();
       });

    it("is a French page titled Pintaro, with its icons and manifest", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        const shell = await page.evaluate(async () => {
            const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href))
                                 .json();
            return {
                title: document.title,
                lang: document.documentElement.lang,
                favicon: document.querySelector("link[rel=icon]").getAttribute("href"),
                name: manifest.name,
                icons: manifest.icons.map((icon) => icon.sizes),
            };
        });
        assert.deepEqual(shell, { title: "Pintaro", lang: "fr", favicon: "favicon.ico",
                                  name: "Pintaro", icons: ["192x192", "512x512"] });
        for (const [file, size] of [["pintaro-192.png", 192], ["pintaro-512.png", 512]]) {
            const natural = await page.evaluate(async (src) => {
                const image = new Image();
                image.src = src;
                await image.decode();
                return [image.naturalWidth, image.naturalHeight];
            }, file);
            assert.deepEqual(natural, [size, size], file);
        }
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
