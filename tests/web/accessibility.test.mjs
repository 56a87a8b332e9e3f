// axe-core's judgement of the page, its best-practice rules included: no finding on the start
// screen, during a game or with a box open, on a desktop and on a phone held upright.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { AxePuppeteer } from "@axe-core/puppeteer";

import { pageAndBrowser } from "./browser.mjs";
import { clickButton, openGame } from "./stage.mjs";

const shared = pageAndBrowser();
const Screens = {
    "a desktop window": undefined,
    "an upright phone": { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true,
                          hasTouch: true },
};

// `passing` names rules that must have passed: best-practice ones, to show those ran.
async function assertNoFindings(page, when, passing) {
    const results = await new AxePuppeteer(page).analyze();
    const findings = results.violations.map((violation) =>
        `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target)
                                                      .join(", ")}`);
    assert.deepEqual(findings, [], when);
    const passed = results.passes.map((rule) => rule.id);
    for (const rule of passing) {
        assert.ok(passed.includes(rule), `${when}: ${rule} did not pass, only ${passed}`);
    }
}

describe("axe-core", () => {
    for (const [screen, viewport] of Object.entries(Screens)) {
        it(`finds nothing on ${screen}: at the start, in a game, with a box open`, async () => {
            // axe waits on timeouts of its own, which the test clock would hold: the page runs
            // on the real clock, whose seconds and colours change nothing axe looks at.
            const page = await openGame(shared.browser, shared.server.url,
                                        { viewport, clock: false });
            await assertNoFindings(page, "the start screen", ["page-has-heading-one", "region"]);
            await clickButton(page, "Button11");
            await assertNoFindings(page, "a game", ["page-has-heading-one", "region"]);
            // The open box makes the page behind it inert: its heading no longer counts.
            await clickButton(page, "Button1");
            await assertNoFindings(page, "a box open", ["aria-dialog-name", "region"]);
            await page.close();
        });
    }
});
