// The stucco in the engine PINTARO_ENGINE names: the tile the page's style sheet lays, decoded by
// the browser itself, held pixel by pixel to the desktop programs' own decoding of the same bytes
// (PINTARO_REFERENCE_TILE) at every place the desktop windows lay a tile.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { after, describe, it } from "node:test";

import { description } from "./description.mjs";
import { launchEngine, readErrors, serveTestPage } from "./engine.mjs";
import { readPng, readPpm } from "./png.mjs";
import { waitForStartScreen } from "./stage.mjs";

const Step = description.tileStep;
// How far a browser's decoding may stray from the desktop's, per channel. Chromium and Firefox
// carry their own libjpeg-turbo and WebKitGTK uses Debian's, so here each runs the same integer
// arithmetic as the desktop programs; but the JPEG standard only bounds a decoder's inverse DCT
// to within one step of the exact one, and lets it upsample the colour planes its own way, which
// the conversion to RGB then spreads over two or three steps of a channel (Safari on Apple's
// systems decodes with Apple's own ImageIO). Any light stucco of this kind serves the game, so a
// few steps are allowed; a tile laid one pixel off, even so, strays by far more (checked below).
const Allowed = 4;
// The places one pixel off the desktop's, each of which the test must be able to tell.
const Misplacements = [[1, 0], [-1, 0], [0, 1], [0, -1]];
// Each arrangement of the stage, on a screen of its own size, where one window pixel is one pixel
// of the screen: the window's, and the one a screen held upright gets, tiled from its own corner.
const Arrangements = [
    { name: "the window's arrangement", width: description.clientWidth,
      height: description.clientHeight, tiles: description.tiles },
    { name: "the upright arrangement", width: description.uprightWidth,
      height: description.uprightHeight, tiles: description.uprightTiles },
];

const reference = readPpm(await readFile(process.env.PINTARO_REFERENCE_TILE ??
                                         "build/wasm/tests/web/reference/tile.ppm"));
const engine = await launchEngine();
const server = await serveTestPage();
after(async () => {
    await engine.close();
    await server.close();
});

// Runs in the page: hides every control, so that the whole stage shows its background, and
// resolves once a frame without them has been drawn.
function hideControls() {
    const style = document.createElement("style");
    style.textContent = "#Form1 > * { visibility: hidden !important; }";
    document.head.append(style);
    const stage = document.getElementById("Form1").getBoundingClientRect();
    return new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(() =>
        drawn({ left: stage.left, top: stage.top, width: stage.width, height: stage.height }))));
}

// The largest difference per channel between the screen and the tile laid at `corners`, each
// moved by `offset`, over the pixels of a stage of `width` × `height` those tiles cover; and the
// first pixel that differs most.
function compare(screen, { width, height, tiles: corners }, [dx, dy] = [0, 0]) {
    const largest = [0, 0, 0];
    let worst = { by: -1 };
    let pixels = 0;
    for (const [left, top] of corners) {
        for (let y = Math.max(top + dy, 0); y < Math.min(top + dy + Step, height); ++y) {
            for (let x = Math.max(left + dx, 0); x < Math.min(left + dx + Step, width); ++x) {
                const shown = screen.at(x, y);
                const tile = reference.at(x - left - dx, y - top - dy);
                const by = tile.map((value, channel) => Math.abs(shown[channel] - value));
                by.forEach((value, channel) => { largest[channel] = Math.max(largest[channel], value); });
                if (Math.max(...by) > worst.by) {
                    worst = { by: Math.max(...by), at: [x, y], shown, tile };
                }
                ++pixels;
            }
        }
    }
    return { largest, worst, pixels };
}

describe(`the background in ${engine.name}`, () => {
    for (const arrangement of Arrangements) {
        const { name, width, height } = arrangement;
        const tooSmall = width < engine.smallest.width &&
                         `${engine.name}'s window shows no page narrower than its toolbar, ` +
                         `${engine.smallest.width} px`;
        it(`lays the tile in ${name} from the stage's corner a tile's height apart both ways, as ` +
           "the desktop windows do, each pixel within a few steps of their decoding",
           { skip: tooSmall }, async (t) => {
               assert.deepEqual([reference.width, reference.height], [Step, Step],
                                "the desktop's tile is not the step the description gives");
               const tab = await engine.newTab({ width, height });
               await tab.goto(server.url);
               await waitForStartScreen(tab);
               // An engine keeps lengths in steps of its own (WebKit's viewport can fall a 64th of
               // a pixel short of its window) and paints a box on whole pixels: those must be the
               // screen's.
               const stage = await tab.evaluate(hideControls);
               const painted = Object.fromEntries(Object.entries(stage).map(
                   ([edge, length]) => [edge, Math.round(length)]));
               assert.deepEqual(painted, { left: 0, top: 0, width, height },
                                `the stage is at ${JSON.stringify(stage)}, not the whole screen`);
               const screen = readPng(await tab.screenshot({ encoding: "base64" }).then(
                   (png) => Buffer.from(png, "base64")));
               assert.ok(screen.width >= width && screen.height >= height,
                         `a screenshot of ${screen.width} × ${screen.height}`);

               const { largest, worst, pixels } = compare(screen, arrangement);
               t.diagnostic(`${engine.name}, ${name}: largest difference from the desktop's ` +
                            `decoding, red ${largest[0]}, green ${largest[1]}, blue ${largest[2]}, ` +
                            `over ${pixels} pixels`);
               assert.equal(pixels, width * height, "the tiles leave part of the stage bare");
               assert.ok(Math.max(...largest) <= Allowed,
                         `(${worst.at}) shows ${worst.shown}, the desktop's tile there ` +
                         `${worst.tile}: ${worst.by} apart, over the ${Allowed} allowed`);

               // The texture is grained enough that any tile one pixel off would fail the check
               // above.
               for (const offset of Misplacements) {
                   const moved = compare(screen, arrangement, offset);
                   assert.ok(Math.max(...moved.largest) > Allowed,
                             `tiles moved by (${offset}) differ by no more than ${moved.largest}`);
               }
               assert.deepEqual(await readErrors(tab), [], "the page met errors");
               await tab.close();
           });
    }
});
