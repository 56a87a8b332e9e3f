// Holds a change to the page's style to its look: screenshots of each state of a game (the start
// screen, a game under way, a verdict box, the final box) on a desktop, a phone and a tablet, in
// headless Chromium, from an earlier build of the page and from this one, compared pixel for
// pixel. Both pages run the tests' clock, so that they draw the same colours and count the same
// seconds. Prints one row a screenshot; exits 1 when any pixel differs.
// Usage: node bench/web/look.mjs BEFORE [AFTER]  (folders of built pages; AFTER is build/web)
// An earlier build: git worktree add --detach build/look-before REV, then scripts/build.sh web
// there, and its build/web is BEFORE.
import { join, resolve } from "node:path";

import { serveFolder } from "../../tools/serve-web.mjs";
import { launchBrowser, pageDir } from "../../tests/web/browser.mjs";
import { advance } from "../../tests/web/fake_clock.mjs";
import { readPng } from "../../tests/web/png.mjs";
import {
    clickButton, dismissBox, openGame, readStage, rightButton, Rules, waitForBoxCount,
} from "../../tests/web/stage.mjs";
import { printTable } from "./table.mjs";
import { Profiles, StartButton } from "./visit.mjs";

if (process.argv.length < 3) {
    console.error("usage: node bench/web/look.mjs BEFORE [AFTER]");
    process.exit(2);
}
const Folders = { before: resolve(process.argv[2]), after: resolve(process.argv[3] ?? pageDir) };
// The benchmarks' desktop and phone, and a tablet held upright.
const Screens = {
    desktop: Profiles.desktop.viewport,
    phone: Profiles.phone.viewport,
    tablet: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

// The screenshots of one game on `screen`, by state, from the page at `url`.
async function screenshots(browser, url, screen) {
    const page = await openGame(browser, url, { viewport: screen });
    const shots = { start: await page.screenshot() };
    await clickButton(page, StartButton);
    shots.playing = await page.screenshot();
    await clickButton(page, rightButton(await readStage(page)));
    shots["verdict box"] = await page.screenshot();
    await dismissBox(page, "click");
    await advance(page, Rules.gameSeconds * 1000);
    await waitForBoxCount(page, 1);
    shots["final box"] = await page.screenshot();
    await page.close();
    return shots;
}

// How many pixels differ between two screenshots, and the first that does.
function compare(before, after) {
    const [a, b] = [readPng(before), readPng(after)];
    if (a.width !== b.width || a.height !== b.height) {
        return { differing: a.width * a.height, first: `sizes ${a.width} × ${a.height} and ` +
                                                        `${b.width} × ${b.height}` };
    }
    let differing = 0;
    let first = "";
    for (let y = 0; y < a.height; ++y) {
        for (let x = 0; x < a.width; ++x) {
            const [p, q] = [a.at(x, y), b.at(x, y)];
            if (p.some((channel, i) => channel !== q[i])) {
                first ||= `(${x}, ${y}): ${p.join(",")} then ${q.join(",")}`;
                ++differing;
            }
        }
    }
    return { differing, first };
}

const servers = {};
const browser = await launchBrowser();
const rows = [];
let changed = false;
try {
    for (const [name, folder] of Object.entries(Folders)) {
        servers[name] = await serveFolder(folder);
    }
    for (const [screenName, screen] of Object.entries(Screens)) {
        const before = await screenshots(browser, servers.before.url, screen);
        const after = await screenshots(browser, servers.after.url, screen);
        for (const state of Object.keys(before)) {
            const { differing, first } = compare(before[state], after[state]);
            changed ||= differing > 0;
            const { width, height } = readPng(after[state]);
            rows.push([screenName, state, `${width} × ${height}`,
                       differing === 0 ? "identical" : `${differing} differ, first ${first}`]);
        }
    }
} finally {
    await browser.close();
    await Promise.all(Object.values(servers).map((server) => server.close()));
}
printTable(["screen", "state", "pixels", "before and after"], rows);
console.log(`before: ${Folders.before}; after: ${Folders.after}`);
process.exit(changed ? 1 : 0);
