// The stucco background: the tile decoded by the page's own libjpeg, repeated edge to edge over the
// whole stage, the last column and row cut off by its edges.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { describe, it } from "node:test";
import { fileURLToPath } from "node:url";

import { pageAndBrowser } from "./browser.mjs";
import { controlNamed, description } from "./description.mjs";
import { openGame } from "./stage.mjs";

const tilePath = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "resources", "tile.jpg");
// The tile's step is the size of the hidden picture that holds it.
const Step = controlNamed("Image1").bounds.height;

const shared = pageAndBrowser();

// The background canvas's pixels, as RGBA rows.
function canvasPixels(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById("Background");
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        return { width: canvas.width, height: canvas.height, data: [...data] };
    });
}

describe("the background", () => {
    it("repeats one tile over the whole surface, partial last column and row included", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        const { width, height, data } = await canvasPixels(page);
        // The form's surface covers either arrangement of the stage.
        assert.deepEqual([width, height], [description.surfaceWidth, description.surfaceHeight]);
        const at = (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 4);
        const seams = [];
        for (let y = 0; y < height && seams.length < 5; ++y) {
            for (let x = 0; x < width && seams.length < 5; ++x) {
                const own = at(x, y);
                const tile = at(x % Step, y % Step);
                if (own.some((value, i) => value !== tile[i]) || own[3] !== 255) {
                    seams.push(`(${x}, ${y}) is ${own}, the tile there ${tile}`);
                }
            }
        }
        assert.deepEqual(seams, []);

        // A light, grained texture: no flat fill standing in for a picture that failed.
        const greys = [];
        for (let y = 0; y < Step; ++y) {
            for (let x = 0; x < Step; ++x) {
                const [red, green, blue] = at(x, y);
                greys.push((red + green + blue) / 3);
            }
        }
        const mean = greys.reduce((a, b) => a + b) / greys.length;
        const spread = Math.max(...greys) - Math.min(...greys);
        assert.ok(mean > 200, `mean grey ${mean}`);
        assert.ok(spread > 20, `grey spread ${spread}`);
        await page.close();
    });

    it("is the tile the browser's own decoder reads from the same JPEG", async () => {
        const page = await openGame(shared.browser, shared.server.url);
        const jpeg = [...(await readFile(tilePath))];
        const differences = await page.evaluate(async (bytes, step) => {
            const bitmap = await createImageBitmap(
                new Blob([new Uint8Array(bytes)], { type: "image/jpeg" }));
            const scratch = new OffscreenCanvas(step, step).getContext("2d");
            scratch.drawImage(bitmap, 0, 0);
            const theirs = scratch.getImageData(0, 0, step, step).data;
            const ours = document.getElementById("Background").getContext("2d")
                             .getImageData(0, 0, step, step).data;
            let largest = 0;
            for (let i = 0; i < ours.length; ++i) {
                largest = Math.max(largest, Math.abs(ours[i] - theirs[i]));
            }
            return { size: [bitmap.width, bitmap.height], largest };
        }, jpeg, Step);
        assert.deepEqual(differences.size, [Step, Step]);
        // Two decoders may round the colour conversion differently, by a step or two at most.
        assert.ok(differences.largest <= 3, `pixels differ by up to ${differences.largest}`);
        await page.close();
    });

    it("shows on screen around the controls, as far as the stage's bottom-right corner",
       async () => {
           const page = await openGame(shared.browser, shared.server.url);
           const png = await page.screenshot({ encoding: "base64" });
           const points = [[5, 40], [100, 300], [450, 420], [560, 400], [600, 437], [687, 492],
                           [680, 485], [660, 30]];
           const mismatches = await page.evaluate(async (png, points) => {
               const image = new Image();
               image.src = `data:image/png;base64,${png}`;
               await image.decode();
               const screen = new OffscreenCanvas(image.width, image.height).getContext("2d");
               screen.drawImage(image, 0, 0);
               const canvas = document.getElementById("Background").getContext("2d");
               return points.flatMap(([x, y]) => {
                   const shown = [...screen.getImageData(x, y, 1, 1).data];
                   const painted = [...canvas.getImageData(x, y, 1, 1).data];
                   const off = shown.some((value, i) => Math.abs(value - painted[i]) > 1);
                   return off ? [`(${x}, ${y}) shows ${shown}, painted ${painted}`] : [];
               });
           }, png, points);
           assert.deepEqual(mismatches, []);
           await page.close();
       });
});
