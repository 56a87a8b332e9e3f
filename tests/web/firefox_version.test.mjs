// The Firefox tests stop at once, in one line that names the Firefox they need and where Debian
// ships it, on a Firefox too old for puppeteer-core, instead of waiting on it for minutes.
import assert from "node:assert/strict";
import { chmod, mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { describe, it } from "node:test";

import { profilesDir } from "./browser.mjs";
import { checkFirefoxVersion, FirefoxNeeded, launchEngine } from "./engine.mjs";

const literally = (text) => text.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");

// The one line that refuses the Firefox at `path` that printed `printed`.
const refusal = (path, printed) => new RegExp(
    `^${literally(path)} is ${literally(JSON.stringify(printed.trim()))}: the Firefox tests need ` +
    `Firefox ${FirefoxNeeded} or later, which Debian 12 ships as firefox-esr in its security ` +
    "archive \\(bookworm-security\\)$");

describe("the Firefox the tests drive", () => {
    const cases = [
        ["Mozilla Firefox 140.6.0esr\n", false],
        [`Mozilla Firefox ${FirefoxNeeded - 1}.9.0esr`, false],
        [`Mozilla Firefox ${FirefoxNeeded}.0`, true],
        ["Mozilla Firefox 153.9.0esr\n", true],
        ["firefox: command not understood", false],
        ["", false],
    ];
    for (const [printed, drivable] of cases) {
        it(`${drivable ? "takes" : "refuses"} ${JSON.stringify(printed)}`, () => {
            const check = () => checkFirefoxVersion(printed, "/usr/bin/firefox-esr");
            if (drivable) {
                assert.doesNotThrow(check);
            } else {
                assert.throws(check, { message: refusal("/usr/bin/firefox-esr", printed) });
            }
        });
    }

    it("refuses a Firefox ESR 140 before starting it", async () => {
        await mkdir(profilesDir, { recursive: true });
        const folder = await mkdtemp(join(profilesDir, "firefox-140-"));
        const fake = join(folder, "firefox-esr");
        await writeFile(fake, "#!/bin/sh\necho 'Mozilla Firefox 140.6.0esr'\n");
        await chmod(fake, 0o755);
        process.env.FIREFOX = fake;
        try {
            await assert.rejects(launchEngine("firefox"),
                                 { message: refusal(fake, "Mozilla Firefox 140.6.0esr") });
        } finally {
            delete process.env.FIREFOX;
            await rm(folder, { recursive: true, force: true });
        }
    });
});
