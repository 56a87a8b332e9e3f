// A player comes back while the page is published again in place, on a host that lets browsers
// keep its files: a second version half uploaded (its page and service worker beside the first
// version's code), then whole. At every visit the game plays one version whole and every cache
// holds one version's files; the second version plays by the second visit after it is whole, then
// offline. The second version differs in its code: its WebAssembly names a right answer otherwise.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cp, mkdir, mkdtemp, readdir, readFile, rm, utimes, writeFile } from "node:fs/promises";
import { dirname, join, relative } from "node:path";
import { after, describe, it } from "node:test";

import { serveFolder } from "../../tools/serve-web.mjs";
import { pageDir, profilesDir } from "./browser.mjs";
import { HostCaching } from "./host_caching.mjs";
import {
    collectErrors, launchEngine, openingWith, readErrors, writeServiceWorker,
} from "./engine.mjs";
import {
    clickButton, colorIndex, dismissBox, EventCeilingMs, readStage, rightButton, Rules, sleep,
} from "./stage.mjs";

// The second version's verdict on a right answer, as long in bytes as the first's, so that the
// changed WebAssembly stays well formed.
const SecondVerdict = "Exact !";
// The files that make the game's code, which a torn publication leaves at the first version.
const CodeFiles = ["pintaro.js", "pintaro.wasm"];

const engine = await launchEngine();
const work = await mkdtemp(join(profilesDir, "update-"));
after(async () => {
    await engine.close();
    await rm(work, { recursive: true, force: true });
});

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

async function filesUnder(folder) {
    const entries = await readdir(folder, { recursive: true, withFileTypes: true });
    return entries.filter((entry) => entry.isFile())
        .map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name)));
}

// Writes a version's service worker for its files, as the build writes it, and returns the
// version: its folder, its verdict, the cache it fills and the digest of each address it keeps.
async function sealVersion(folder, verdict) {
    const kept = await writeServiceWorker(folder);
    const worker = await readFile(join(folder, "sw.js"), "utf8");
    const cacheVersion = /^const VERSION = "([0-9a-f]+)";$/m.exec(worker)?.[1];
    assert.ok(cacheVersion, `${folder}/sw.js names no VERSION`);
    const digests = { "/": sha256(await readFile(join(folder, "index.html"))) };
    for (const file of kept) {
        digests[`/${file}`] = sha256(await readFile(join(folder, file)));
    }
    return { folder, verdict, cacheVersion, digests };
}

// The built page, its index.html marked with the version and collecting the page's errors.
async function makeVersion(number, verdict, changeCode) {
    const folder = join(work, `v${number}`);
    await cp(pageDir, folder, { recursive: true, dereference: true });
    const index = await readFile(join(pageDir, "index.html"), "utf8");
    assert.ok(index.includes("<html "), `${pageDir}/index.html has no <html ...> to mark`);
    await writeFile(join(folder, "index.html"),
                    openingWith(index, `(${collectErrors})();`)
                        .replace("<html ", `<html data-version="${number}" `));
    await changeCode(folder);
    return sealVersion(folder, verdict);
}

// The first version's WebAssembly with its verdict on a right answer changed.
async function changeVerdict(folder) {
    const path = join(folder, "pintaro.wasm");
    const wasm = await readFile(path);
    const from = Buffer.from(Rules.rightVerdict);
    const to = Buffer.from(SecondVerdict);
    const at = wasm.indexOf(from);
    assert.ok(at >= 0 && wasm.indexOf(from, at + 1) < 0 && from.length === to.length,
              `${path} should hold ${JSON.stringify(Rules.rightVerdict)} once, as long as ` +
              `${JSON.stringify(SecondVerdict)}`);
    to.copy(wasm, at);
    await writeFile(path, wasm);
}

const first = await makeVersion(1, Rules.rightVerdict, async () => {});
const second = await makeVersion(2, SecondVerdict, changeVerdict);
const versions = [first, second];

// Copies `files` of `version` onto the host, each dated `hoursAgo`: every publication is later
// than the one before, as a host's copies are, so that the host's Last-Modified moves on, and hours
// old, so that a browser told only Last-Modified keeps each file many minutes (a tenth of its age).
async function publish(host, version, files, hoursAgo) {
    const date = new Date(Date.now() - hoursAgo * 3600_000);
    for (const file of files) {
        const to = join(host, file);
        await mkdir(dirname(to), { recursive: true });
        await cp(join(version.folder, file), to);
        await utimes(to, date, date);
    }
}

// A visit as a player makes it: a new tab on the page, a game started and a right answer given.
// Resolves to the tab, once it is known which version's page and which version's code it plays.
async function visit(url) {
    const tab = await engine.newTab();
    await tab.goto(url);
    await clickButton(tab, "Button11");
    const stage = await readStage(tab);
    assert.notEqual(colorIndex(stage.square), -1, `square ${stage.square} is no game colour`);
    await clickButton(tab, rightButton(stage));
    const { boxes } = await readStage(tab);
    await dismissBox(tab, "click");
    const page = await tab.evaluate(() => document.documentElement.dataset.version);
    const code = versions.findIndex((version) => boxes[0] === version.verdict) + 1;
    assert.deepEqual(await readErrors(tab), [], "the page met errors");
    return { tab, page: Number(page), code, verdict: boxes[0] };
}

// Asserts that the visit played one of the versions numbered `allowed` whole: its page and its
// code.
function assertPlays(seen, allowed, when) {
    assert.ok(seen.page === seen.code && allowed.includes(seen.page),
              `${when}: expected the page and code of one version of ${allowed}, saw page ` +
              `${seen.page} and code ${seen.code} (verdict ${JSON.stringify(seen.verdict)})`);
}

// Every cache the page's origin holds: the digest of each address each one keeps.
function readCaches(tab) {
    return tab.evaluate(async () => {
        const hex = (buffer) => [...new Uint8Array(buffer)]
            .map((byte) => byte.toString(16).padStart(2, "0")).join("");
        const found = {};
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            found[name] = {};
            for (const request of await cache.keys()) {
                const body = await (await cache.match(request)).arrayBuffer();
                found[name][new URL(request.url).pathname] =
                    hex(await crypto.subtle.digest("SHA-256", body));
            }
        }
        return found;
    });
}

// Asserts that each cache holds the files of the one version its name gives, nothing else, and
// every file of it when `whole`. Resolves to the versions held, by number.
async function assertCachesKeepOneVersionEach(tab, when, { whole = false } = {}) {
    const held = [];
    for (const [name, files] of Object.entries(await readCaches(tab))) {
        const number =
            versions.findIndex((version) => name.endsWith(` ${version.cacheVersion}`)) + 1;
        assert.ok(number > 0, `${when}: cache ${JSON.stringify(name)} is no version's`);
        const { digests } = versions[number - 1];
        const strays = Object.entries(files).filter(([path, digest]) => digests[path] !== digest)
            .map(([path]) => path);
        assert.deepEqual(strays, [], `${when}: cache of version ${number} holds other files`);
        if (whole) {
            const missing = Object.keys(digests).filter((path) => !(path in files));
            assert.deepEqual(missing, [], `${when}: cache of version ${number} lacks files`);
        }
        held.push(number);
    }
    return held.sort();
}

// Asserts that the caches hold the versions numbered `expected`, each whole and nothing else.
async function assertCachesHold(tab, expected, when) {
    const held = await assertCachesKeepOneVersionEach(tab, when, { whole: true });
    assert.deepEqual(held, expected, `${when}: expected caches of versions ${expected}, ` +
                                     `saw caches of versions ${held}`);
}

// Waits until the page's service worker is active and has taken the page over.
function waitForControl(tab) {
    return tab.waitForFunction(async () => {
        await navigator.serviceWorker.ready;
        return navigator.serviceWorker.controller !== null;
    }, { timeout: EventCeilingMs });
}

// Asks the host for a newer service worker, as a visit does, and resolves to what became of the
// one it found: "redundant" when its install failed, "activated" when it took over.
function tryUpdate(tab) {
    return tab.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        await registration.update().catch(() => {});
        const worker = registration.installing ?? registration.waiting;
        if (worker === null) {
            return "no newer worker";
        }
        while (worker.state !== "redundant" && worker.state !== "activated") {
            await new Promise((changed) => worker.addEventListener("statechange", changed,
                                                                   { once: true }));
        }
        return worker.state;
    });
}

// Waits until `version`'s worker has installed and taken over on its own, as the visit's own
// check for a newer worker brings it.
async function waitForTakeOver(tab, version, when) {
    const state = () => tab.evaluate(async (cacheVersion) => {
        const registration = await navigator.serviceWorker.ready;
        const names = await caches.keys();
        return {
            cacheMade: names.some((name) => name.endsWith(` ${cacheVersion}`)),
            installing: registration.installing?.state ?? null,
            waiting: registration.waiting?.state ?? null,
            caches: names,
        };
    }, version.cacheVersion);
    const tookOver = (seen) => seen.cacheMade && seen.installing === null && seen.waiting === null;
    const deadline = Date.now() + EventCeilingMs;
    let seen = await state();
    while (!tookOver(seen) && Date.now() < deadline) {
        await sleep(50);
        seen = await state();
    }
    assert.ok(tookOver(seen), `${when}: expected the worker of cache ${version.cacheVersion} to ` +
                              `install and take over, saw ${JSON.stringify(seen)}`);
}

const everything = await filesUnder(second.folder);
const notCode = everything.filter((file) => !CodeFiles.includes(file));

describe(`publishing again in place, in ${engine.name}`, () => {
    for (const [caching, policy] of Object.entries(HostCaching)) {
        it(`moves every visitor to the new version whole, on a host that sends ${caching}`,
           async () => {
               const host = await mkdtemp(join(work, "host-"));
               let server = await serveFolder(host, 0, policy);
               try {
                   await publish(host, first, await filesUnder(first.folder), 3);
                   let seen = await visit(server.url);
                   assertPlays(seen, [1], "first visit");
                   await waitForControl(seen.tab);
                   await assertCachesHold(seen.tab, [1], "first visit");
                   await seen.tab.close();

                   // Half uploaded: the new page and worker, the old code.
                   await publish(host, second, notCode, 2);
                   seen = await visit(server.url);
                   assertPlays(seen, [1], "visit during the torn publication");
                   assert.equal(await tryUpdate(seen.tab), "redundant",
                                "the torn version's worker should fail its install");
                   await assertCachesHold(seen.tab, [1], "after the torn version's install");
                   await seen.tab.close();

                   // WebKit may already have the second version by the time it answers this
                   // visit; Chromium and Firefox install it during the visit.
                   await publish(host, second, everything, 1);
                   seen = await visit(server.url);
                   assertPlays(seen, [1, 2], "first visit once version 2 is whole");
                   await waitForTakeOver(seen.tab, second, "first visit once version 2 is whole");
                   // A page of the first version keeps its cache beside the new one.
                   const held = await assertCachesKeepOneVersionEach(
                       seen.tab, "once version 2 took over", { whole: true });
                   assert.ok(held.includes(2) && held.includes(seen.page),
                             `once version 2 took over: expected caches of version 2 and of the ` +
                             `version playing, ${seen.page}; saw caches of versions ${held}`);
                   await seen.tab.close();

                   seen = await visit(server.url);
                   assertPlays(seen, [2], "second visit once version 2 is whole");
                   await assertCachesKeepOneVersionEach(seen.tab,
                                                        "second visit once version 2 is whole");
                   await seen.tab.close();

                   // The first version's cache went at a visit after its last page closed.
                   const { url } = server;
                   await server.close();
                   server = null;
                   seen = await visit(url);
                   assertPlays(seen, [2], "offline visit");
                   await assertCachesHold(seen.tab, [2], "offline visit");
                   await seen.tab.close();
               } finally {
                   await server?.close();
               }
           });
    }
});
