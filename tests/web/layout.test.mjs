// The stage as the player first sees it, against the window's description: where each control
// stands, what it says, in which font and colour, in which order the page creates them and the
// keyboard walks them.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pageAndBrowser } from "./browser.mjs";
import { controlNamed, description, sourceDigest } from "./description.mjs";
import { clickButton, FullTime, openGame, readSession, scoreText } from "./stage.mjs";

// The font file the browser draws each designed face with: Comic Neue stands in for Comic Sans MS,
// Liberation Sans for Arial.
const DrawnFaces = {
    "Comic Sans MS": { 400: /^ComicNeue-Regular$/, 700: /^ComicNeue-Bold$/ },
    "Arial": { 700: /^(Arial-BoldMT|LiberationSans-Bold)$/ },
};
// The texts the rules give the labels at the start of a game.
const TextsInPlay = { Label2: scoreText(0), Label3: FullTime };

const shared = pageAndBrowser();

// Where a control stands and how it is written, relative to the stage.
function measure(page, id) {
    return page.evaluate((id) => {
        const stage = document.getElementById("Form1").getBoundingClientRect();
        const element = document.getElementById(id);
        const rect = element.getBoundingClientRect();
        const style = getComputedStyle(element);
        return {
            rect: { left: rect.left - stage.left, top: rect.top - stage.top, width: rect.width,
                    height: rect.height },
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

// Labels size themselves to their text: only their corner is fixed.
function expectedRect(control) {
    const { left, top, width, height } = control.bounds;
    return control.kind === "label" ? { left, top } : { left, top, width, height };
}

async function check(page, control) {
    const seen = await measure(page, control.name);
    const expected = expectedRect(control);
    assert.deepEqual(Object.fromEntries(Object.keys(expected).map((key) => [key, seen.rect[key]])),
                     expected, control.name);
    assert.equal(seen.text, TextsInPlay[control.name] ?? control.caption, control.name);
    if (!control.font) {
        return;
    }
    const { face, pixelSize, bold } = control.font;
    const weight = bold ? 700 : 400;
    assert.deepEqual([seen.family, seen.size, seen.weight], [face, pixelSize, weight], control.name);
    // Buttons write in the system's button text colour, black on this page.
    assert.equal(seen.color, control.textColor ?? "rgb(0, 0, 0)", control.name);
    const drawn = await drawnFont(page, control.name);
    assert.equal(drawn.length, 1, `${control.name} drawn in ${drawn}`);
    assert.match(drawn[0], DrawnFaces[face][weight], control.name);
}

describe("the stage", () => {
    it("is built from a description written from today's sources", () => {
        assert.equal(description.sourceDigest, sourceDigest(),
                     "form1.json is older than game/: rebuild the page (scripts/build.sh web)");
    });

    it("places, captions and colours every control as described, in the fonts drawn", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        // Before a game: the start button; during one, the score, the seconds and the square.
        await check(page, controlNamed("Button11"));
        await clickButton(page, "Button11");
        for (const control of description.controls) {
            if (control.kind !== "picture" && control.name !== "Button11") {
                await check(page, control);
            }
        }
        await page.close();
    });

    it("shows the square with its raised edge around its colour", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        await clickButton(page, "Button11");
        const square = controlNamed("Panel1").bounds;
        const png = await page.screenshot({
            encoding: "base64",
            clip: { x: square.left, y: square.top, width: square.width, height: square.height },
        });
        const { squareColor } = await readSession(page);
        // Every pixel of the square as the game's bevel fills it, band after band, then the face.
        const mismatches = await page.evaluate(async (png, bevel, faceColor) => {
            const image = new Image();
            image.src = `data:image/png;base64,${png}`;
            await image.decode();
            const shown = new OffscreenCanvas(image.width, image.height).getContext("2d");
            shown.drawImage(image, 0, 0);
            const expected = new OffscreenCanvas(image.width, image.height).getContext("2d");
            const style = getComputedStyle(document.getElementById("Panel1"));
            // The page's shades, from the square's layers (the top one first, the band filled
            // last): every band must show its shade's colour, as the first band of it does.
            const layers = style.backgroundImage.match(/rgba?\([^)]*\)/g)
                               .filter((_, i) => i % 2 === 0);
            const shades = {};
            bevel.bands.forEach(({ shade }, i) => {
                shades[shade] ??= layers[bevel.bands.length - 1 - i];
            });
            if (shades.light === shades.shadow) {
                return [`light and shadow are both ${shades.light}`];
            }
            const fill = ({ left, top, width, height }, color) => {
                expected.fillStyle = color;
                expected.fillRect(left, top, width, height);
            };
            bevel.bands.forEach(({ area, shade }) => fill(area, shades[shade]));
            fill(bevel.face, faceColor);
            const seen = shown.getImageData(0, 0, image.width, image.height).data;
            const wanted = expected.getImageData(0, 0, image.width, image.height).data;
            const found = [];
            for (let i = 0; i < seen.length && found.length < 5; i += 4) {
                if ([0, 1, 2].some((c) => Math.abs(seen[i + c] - wanted[i + c]) > 1)) {
                    const x = (i / 4) % image.width;
                    const y = Math.floor(i / 4 / image.width);
                    found.push(`(${x}, ${y}) shows ${[...seen.slice(i, i + 3)]}, ` +
                               `the bevel wants ${[...wanted.slice(i, i + 3)]}`);
                }
            }
            return found;
        }, png, description.bevel, squareColor);
        assert.deepEqual(mismatches, []);
        await page.close();
    });

    it("creates the controls in the window's order, the first button focused, and tabs in order",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           const order = await page.$$eval("#Form1 > *", (children) => children.map((c) => c.id));
           assert.deepEqual(order, description.controls.map((c) => c.name));
           const shown = await page.$$eval("#Form1 > *", (children) =>
               children.filter((c) => !c.hidden).map((c) => c.id));
           assert.deepEqual(shown, description.controls
                                        .filter((c) => c.shownAtStart).map((c) => c.name));
           // The picture that holds the tile never shows; it is the tile, at the tile's size.
           const image = controlNamed("Image1");
           assert.deepEqual(await page.$eval("#Image1", async (picture) => {
                                await picture.decode();
                                return [picture.hidden, picture.naturalWidth, picture.naturalHeight];
                            }),
                            [true, image.bounds.width, image.bounds.height]);

           const stops = description.tabOrder.filter((name) =>
               controlNamed(name).tabStop && controlNamed(name).shownAtStart);
           assert.equal(await page.evaluate(() => document.activeElement.id), stops[0]);
           const walked = [];
           for (let i = 0; i < stops.length; ++i) {
               await page.keyboard.press("Tab");
               walked.push(await page.evaluate(() => document.activeElement.id));
           }
           assert.deepEqual(walked, [...stops.slice(1), stops[0]]);
           await page.close();
       });

    it("is a French page titled as the window, with its icons and manifest", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        const shell = await page.evaluate(async () => {
            const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href))
                                 .json();
            return {
                title: document.title,
                lang: document.documentElement.lang,
                favicon: document.querySelector("link[rel=icon]").getAttribute("href"),
                heading: document.querySelector("h1").id,
                name: manifest.name,
                description: manifest.description,
                icons: manifest.icons.map((icon) => icon.sizes),
            };
        });
        assert.deepEqual(shell, {
            title: description.applicationTitle, lang: "fr", favicon: "favicon.ico",
            heading: "Label1", name: description.applicationTitle,
            description: controlNamed("Label1").caption, icons: ["192x192", "512x512"],
        });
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
