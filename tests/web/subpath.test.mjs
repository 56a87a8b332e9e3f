// The page as a release ships it, its zip unpacked on a static host under a sub-path: it plays
// there, asks for nothing outside its folder, and its service worker keeps that folder alone and
// plays it again offline.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdir, mkdtemp, rm } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { promisify } from "node:util";

import { serveFolder } from "../../tools/serve-web.mjs";
import { launchBrowser, profilesDir } from "./browser.mjs";
import {
    clickButton, colorIndex, dismissBox, FullTime, openGame, readStage, rightButton, Rules,
    scoreText, waitForStartScreen,
} from "./stage.mjs";

// Where the zip's top folder lands on the host: /games/ + the folder's own name.
const SubPath = "/games/pintaro/";
const zip = process.env.PINTARO_WEB_ZIP;

const shared = { host: null, server: null, browser: null };

before(async () => {
    assert.ok(zip, "PINTARO_WEB_ZIP names no zip");
    await mkdir(profilesDir, { recursive: true });
    shared.host = await mkdtemp(join(profilesDir, "host-"));
    await mkdir(join(shared.host, "games"));
    await promisify(execFile)("unzip", ["-q", zip, "-d", join(shared.host, "games")]);
    shared.server = await serveFolder(shared.host);
    shared.browser = await launchBrowser();
});

after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
    if (shared.host) {
        await rm(shared.host, { recursive: true, force: true });
    }
});

describe("the page's zip served from a sub-path", () => {
    it("plays, asks only for its own folder, and keeps that folder offline", async () => {
        const base = new URL(SubPath, shared.server.url).href;
        const page = await openGame(shared.browser, base, { clock: false });

        const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
        assert.equal(scope, base, "the service worker's scope");
        await page.evaluate(async () => {
            if (!navigator.serviceWorker.controller) {
                await new Promise((claimed) =>
                    navigator.serviceWorker.addEventListener("controllerchange", claimed));
            }
        });

        await clickButton(page, "Button11");
        let stage = await readStage(page);
        assert.notEqual(colorIndex(stage.square), -1, `square ${stage.square} not a game colour`);
        await clickButton(page, rightButton(stage));
        assert.deepEqual((await readStage(page)).boxes, [Rules.rightVerdict]);
        await dismissBox(page, "click");
        assert.equal((await readStage(page)).label2, scoreText(Rules.rightAnswerPoints));

        // Everything the page fetched, itself included: the browser's own list of its resources.
        const fetched = await page.evaluate(() =>
            performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
                .map((entry) => entry.name));
        assert.ok(fetched.some((url) => url.endsWith(".wasm")), `no WebAssembly among ${fetched}`);
        const outside = fetched.filter((url) => url.startsWith("http") && !url.startsWith(base));
        assert.deepEqual(outside, [], "fetched outside the page's folder");

        await shared.server.close();
        shared.server = null;
        await page.reload();
        await waitForStartScreen(page);
        await clickButton(page, "Button11");
        stage = await readStage(page);
        assert.equal(stage.label3, FullTime, "the game offline, from the service worker's cache");
        assert.deepEqual(page.errors, []);
        await page.close();
    });
});
