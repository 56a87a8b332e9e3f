// The stage on screens of every size: which arrangement a screen gets, what the page shows on it,
// and the checks that the whole stage shows, unzoomed and unscrolled, at the arrangement's scale.
import assert from "node:assert/strict";

import { description } from "./description.mjs";

// A thumb's size, in CSS pixels.
export const Thumb = 44;
// The least share of an upright screen the stage fills.
export const UprightFill = 0.6;

// Phones, then tablets, held upright and sideways, in CSS pixels.
export const Handhelds = [[360, 640], [390, 844], [844, 390], [768, 1024], [1024, 768],
                          [820, 1180], [1180, 820], [1024, 1366], [1366, 1024]];

// A phone's screen as Chromium emulates it, in CSS pixels: the page's viewport meta applies as on
// a phone, and touch works.
export const phone = (width, height) =>
    ({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

// The page's one rule for the arrangement a screen gets: upright on every portrait screen (CSS's
// portrait: at least as tall as wide).
export const isUpright = (width, height) => height >= width;

// The arrangement a screen gets, and the scale at which its stage fits the screen.
export function arrangement(width, height) {
    const upright = isUpright(width, height);
    const [stageWidth, stageHeight] = upright
        ? [description.uprightWidth, description.uprightHeight]
        : [description.clientWidth, description.clientHeight];
    return { upright, stageWidth, stageHeight,
             unit: Math.min(width / stageWidth, height / stageHeight) };
}

// The visible screen, the stage and each shown control, in CSS pixels of the page.
export function readScreen(page) {
    return page.evaluate(() => {
        const box = (element) => {
            const rect = element.getBoundingClientRect();
            return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
        };
        const shown = [...document.querySelectorAll("#Form1 > *")]
                          .filter((element) => !element.hidden);
        const { offsetLeft, offsetTop, width, height, scale } = visualViewport;
        return {
            visible: { left: offsetLeft, top: offsetTop, width, height, scale },
            layout: [innerWidth, innerHeight],
            scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
            stage: box(document.getElementById("Form1")),
            controls: Object.fromEntries(shown.map((element) => [element.id, box(element)])),
        };
    });
}

const near = (a, b) => Math.abs(a - b) <= 0.5;

export function assertFits(screen, [width, height]) {
    const { visible } = screen;
    assert.deepEqual([visible.width, visible.height, visible.scale], [width, height, 1],
                     "the visible screen is zoomed");
    assert.deepEqual(screen.layout, [width, height], "the layout viewport grew beyond the screen");
    assert.ok(screen.scroll[0] <= width && screen.scroll[1] <= height,
              `the page scrolls to ${screen.scroll} in ${width} × ${height}`);
    for (const [id, rect] of Object.entries({ Form1: screen.stage, ...screen.controls })) {
        assert.ok(rect.left >= visible.left - 0.5 && rect.top >= visible.top - 0.5 &&
                  rect.left + rect.width <= visible.left + visible.width + 0.5 &&
                  rect.top + rect.height <= visible.top + visible.height + 0.5,
                  `${id} at ${JSON.stringify(rect)} leaves ${width} × ${height}`);
    }
}

// Each shown control stands where its arrangement's figures put it, at the stage's scale: the one
// that fits the screen, or up to `step` px a window pixel less in an engine that keeps lengths in
// steps of that size.
export function assertArranged(screen, [width, height], { step = 0 } = {}) {
    const { upright, stageWidth, stageHeight, unit: fit } = arrangement(width, height);
    const unit = screen.stage.width / stageWidth;
    assert.ok(unit >= fit - step - 0.5 / stageWidth && unit <= fit + 0.5 / stageWidth &&
              near(screen.stage.height, stageHeight * unit),
              `stage ${screen.stage.width} × ${screen.stage.height} in ${width} × ${height}: ` +
              `${unit} px a window pixel, where the screen fits ${fit}`);
    if (upright) {
        const filled = (screen.stage.width * screen.stage.height) / (width * height);
        assert.ok(filled >= UprightFill, `the stage fills ${(filled * 100).toFixed(1)} % of ` +
                  `${width} × ${height}, under ${UprightFill * 100} %`);
    }
    for (const control of description.controls) {
        const rect = screen.controls[control.name];
        if (!rect) {
            continue;
        }
        const figures = upright ? control.upright : control.bounds;
        const at = [rect.left - screen.stage.left, rect.top - screen.stage.top];
        assert.ok(near(at[0], figures.left * unit) && near(at[1], figures.top * unit),
                  `${control.name} at ${at} in ${width} × ${height}`);
        if (control.kind === "button" || control.kind === "panel") {
            assert.ok(near(rect.width, figures.width * unit) &&
                      near(rect.height, figures.height * unit),
                      `${control.name} is ${rect.width} × ${rect.height}`);
        }
        if (upright && control.kind === "button") {
            assert.ok(rect.width >= Thumb && rect.height >= Thumb,
                      `${control.name} is ${rect.width} × ${rect.height}, under a thumb's size`);
        }
    }
}

// A finger's tap in the middle of the element.
export async function tap(page, selector) {
    const box = await (await page.$(selector)).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}
