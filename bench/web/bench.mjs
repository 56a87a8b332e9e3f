// Measures the page in headless Chromium against baselines run in the same browser, from the same
// server: first paint of the start screen, bytes of a first visit and of the game's code, the main
// thread's work from the navigation until the game runs on a slowed-down CPU, when the game runs
// after the start screen is painted and a new player's first tap on the start button to the
// square, on a desktop and on a phone, a later answer to its box, script time at rest, click to
// verdict box, and the countdown's ticks. Prints one table; exits 1 when a figure
// is over its limit or could not be measured. Usage: node bench/web/bench.mjs [ROUNDS]
import { setTimeout as sleep } from "node:timers/promises";

import { serveFolder } from "../../tools/serve-web.mjs";
import { launchBrowser } from "../../tests/web/browser.mjs";
import { gameRuns } from "../../tests/web/stage.mjs";
import { buildSite } from "./site.mjs";
import { printTable } from "./table.mjs";
import {
    CpuSlowdown, median, openAs, press, Profiles, quantile, ShownAtStart, StartButton, TapDelayMs,
    Viewport, watchFirstPaint, watchGameStart,
} from "./visit.mjs";
const Rounds = Number(process.argv[2] ?? 15);
const Clicks = Number(process.env.PINTARO_BENCH_CLICKS ?? 200);
const TickCount = Number(process.env.PINTARO_BENCH_TICKS ?? 10);
const RestSeconds = 10;
// What Chromium's trace calls a task of a thread's loop, by version.
const TaskNames = new Set(["RunTask", "ThreadControllerImpl::RunTask"]);
const PhoneAnswers = Number(process.env.PINTARO_BENCH_PHONE_ANSWERS ?? 30);
// The game's code loads with the page, on its own.
function waitForGame(page) {
    return page.waitForFunction(gameRuns, { polling: 100, timeout: 60000 });
}

// A first visit: when the start screen is painted, and the bytes of the whole visit once the game
// runs and its service worker has kept the page.
async function firstVisit(browser, url, game) {
    const page = await openAs(browser, Profiles.desktop);
    await page.evaluateOnNewDocument(watchFirstPaint, ShownAtStart);
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    const bytes = new Map();
    session.on("Network.responseReceived", ({ requestId, response }) =>
        bytes.set(requestId, { url: response.url, size: 0 }));
    session.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
        if (bytes.has(requestId)) {
            bytes.get(requestId).size = encodedDataLength;
        }
    });
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.startScreenPainted !== undefined, { timeout: 20000 });
    const painted = await page.evaluate(() => window.startScreenPainted);
    if (game) {
        await waitForGame(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
    }
    await page.close();
    const files = [...bytes.values()];
    const total = (list) => list.reduce((sum, file) => sum + file.size, 0);
    return {
        painted,
        bytes: total(files),
        bytesWithoutFonts: total(files.filter((file) => !file.url.endsWith(".woff2"))),
        codeBytes: total(files.filter((file) => /\/pintaro\.(js|wasm)$/.test(file.url))),
    };
}

// A new player's first tap on the start button, `TapDelayMs` after the start screen is painted:
// the time to the square on screen, whether the game's code was running at the tap, and when it
// ran its start after the start screen was painted (before it, if negative).
async function firstTap(browser, url, profile) {
    const page = await openAs(browser, profile);
    await page.evaluateOnNewDocument(watchFirstPaint, ShownAtStart);
    await page.evaluateOnNewDocument(watchGameStart);
    await page.evaluateOnNewDocument(watchClicks, "#Panel1");
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => window.startScreenPainted !== undefined,
                               { polling: 50, timeout: 60000 });
    await sleep(TapDelayMs);
    const ready = await page.evaluate(() => window.gameRan !== undefined);
    await press(page, profile, `#${StartButton}`);
    await page.waitForFunction(() => window.latencies.length === 1 && window.gameRan !== undefined,
                               { polling: 50, timeout: 60000 });
    const { latency, ranAfterPaint } = await page.evaluate(() => ({
        latency: window.latencies[0], ranAfterPaint: window.gameRan - window.startScreenPainted,
    }));
    await page.close();
    return { latency, ready, ranAfterPaint };
}

// The page's main thread from the navigation until the game runs and its start screen is painted
// (the baseline: until its start screen is painted), with the CPU slowed down `CpuSlowdown` times: every task Chromium's trace
// shows on the page's main thread, their total and the longest, and the longest but the one that
// commits the navigation, which the browser runs for any page (it parses the HTML it has by then
// and, for a page with scripts, makes their context).
async function startUp(browser, url, game) {
    const page = await openAs(browser, { ...Profiles.desktop, cpuSlowdown: CpuSlowdown });
    await page.evaluateOnNewDocument(watchFirstPaint, ShownAtStart);
    await page.tracing.start({ categories: ["toplevel", "devtools.timeline"] });
    await page.goto(url, { waitUntil: "load" });
    // Looked for now and then rather than at every frame, which would add tasks of its own.
    await page.waitForFunction(() => window.startScreenPainted !== undefined,
                               { polling: 100, timeout: 60000 });
    if (game) {
        await waitForGame(page);
    }
    const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
    await page.close();
    const events = trace.traceEvents;
    // The page's main thread is the one that committed its document.
    const commit = events.find((event) => event.name === "CommitLoad" &&
                                          event.args.data.isOutermostMainFrame &&
                                          event.args.data.url.startsWith(url));
    const ran = events.filter((event) => TaskNames.has(event.name) && event.ph === "X" &&
                                         event.pid === commit.pid && event.tid === commit.tid)
                    .sort((a, b) => a.ts - b.ts);
    // A task run inside another (a nested loop's) counts once, in the outer one.
    // Each task's wall time, and the thread's own CPU time in it, which other processes on a busy
    // machine disturb less.
    const tasks = [];
    let end = -Infinity;
    for (const task of ran) {
        if (task.ts >= end) {
            tasks.push({ wall: task.dur / 1000, cpu: (task.tdur ?? 0) / 1000,
                         commits: task.ts <= commit.ts && commit.ts <= task.ts + task.dur });
            end = task.ts + task.dur;
        }
    }
    const sum = (key) => tasks.reduce((total, task) => total + task[key], 0);
    const longest = (key, list = tasks) => Math.max(...list.map((task) => task[key]));
    return { total: sum("wall"), longest: longest("wall"), cpuTotal: sum("cpu"),
             cpuLongest: longest("cpu"),
             afterCommit: longest("wall", tasks.filter((task) => !task.commits)) };
}

// Script time the renderer spent over a quiet stretch, from Chromium's own counters.
async function scriptAtRest(browser, url) {
    const page = await browser.newPage();
    await page.setViewport(Viewport);
    await page.goto(url, { waitUntil: "load" });
    if (url !== "about:blank") {
        await waitForGame(page);
        await page.evaluate(() => navigator.serviceWorker?.ready);
    }
    await new Promise((done) => setTimeout(done, 1000));
    const before = await page.metrics();
    await new Promise((done) => setTimeout(done, RestSeconds * 1000));
    const after = await page.metrics();
    await page.close();
    return (after.ScriptDuration - before.ScriptDuration) * 1000;
}

// Runs in the page, from its first script on or later: the time from each click (a tap's, or the
// mouse button's release) to the frame that first shows the element `selector` names.
function watchClicks(selector) {
    window.latencies = [];
    let clicked = null;
    addEventListener("click", (event) => { clicked = event.timeStamp; }, true);
    const watch = () => new MutationObserver(() => {
        const shown = document.querySelector(selector);
        if (clicked !== null && shown && !shown.hidden) {
            const from = clicked;
            clicked = null;
            requestAnimationFrame((frame) => window.latencies.push(frame - from));
        }
    }).observe(document.body, { subtree: true, childList: true, attributes: true });
    if (document.body) {
        watch();
    } else {
        addEventListener("DOMContentLoaded", watch);
    }
}

// The baseline's box: a click opens a plain <dialog> from a JavaScript listener.
function baselineBox() {
    const dialog = document.createElement("dialog");
    dialog.innerHTML = "<p>Faux !</p><button type=button>OK</button>";
    document.body.append(dialog);
    dialog.querySelector("button").addEventListener("click", () => dialog.close());
    for (const button of document.querySelectorAll("#Form1 > button")) {
        button.addEventListener("click", () => dialog.showModal());
    }
}

// Answers `count` times, as `profile` does, once the game runs: each answer's time to its box.
async function clickToBox(browser, url, baseline, profile = Profiles.desktop, count = Clicks) {
    const page = await openAs(browser, profile);
    await page.goto(url, { waitUntil: "load" });
    if (baseline) {
        await page.evaluate(baselineBox);
    } else {
        await waitForGame(page);
    }
    await page.evaluate(watchClicks, "dialog[open]");
    for (let i = 0; i < count; ++i) {
        await press(page, profile, "#Button2");
        await page.waitForFunction((n) => window.latencies.length === n, {}, i + 1);
        await press(page, profile, "dialog[open] button");
        await page.waitForFunction(() => !document.querySelector("dialog[open]"));
    }
    const latencies = await page.evaluate(() => window.latencies);
    await page.close();
    return latencies;
}

// Runs in the page: when each second's text appears in the seconds label.
function watchTicks() {
    window.ticks = [];
    new MutationObserver(() => window.ticks.push(performance.now()))
        .observe(document.getElementById("Label3"), { childList: true });
}

async function ticks(browser, url) {
    const page = await browser.newPage();
    await page.setViewport(Viewport);
    await page.goto(url, { waitUntil: "load" });
    await waitForGame(page);
    await page.evaluate(watchTicks);
    await page.click("#Button11");
    await page.waitForFunction((n) => window.ticks.length > n, { timeout: (TickCount + 5) * 1000 },
                                TickCount);
    const times = await page.evaluate(() => window.ticks);
    await page.close();
    // The first entry is the start's "100"; each later one a tick.
    return times.slice(1).map((time, i) => time - times[0] - (i + 1) * 1000);
}

// The baseline's ticks: setInterval(1000) in a blank page.
async function intervalTicks(browser) {
    const page = await browser.newPage();
    const times = await page.evaluate((count) => new Promise((done) => {
        const start = performance.now();
        const seen = [];
        const id = setInterval(() => {
            seen.push(performance.now() - start - (seen.length + 1) * 1000);
            if (seen.length === count) {
                clearInterval(id);
                done(seen);
            }
        }, 1000);
    }), TickCount);
    await page.close();
    return times;
}

const kb = (bytes) => (bytes / 1024).toFixed(1);

const site = await buildSite();
const server = await serveFolder(site);
const browser = await launchBrowser();
const rows = [];
const failures = [];
const row = (figure, page, baseline, ratio, limit, ok) => {
    rows.push([figure, page, baseline, ratio, limit, ok === undefined ? "" : ok ? "ok" : "OVER"]);
    if (ok === false) {
        failures.push(figure);
    }
};
try {
    const game = [];
    const plain = [];
    for (let round = 0; round < Rounds; ++round) {
        game.push(await firstVisit(browser, `${server.url}game/`, true));
        plain.push(await firstVisit(browser, `${server.url}baseline/`, false));
    }
    const gamePaint = median(game.map((load) => load.painted));
    const plainPaints = plain.map((load) => load.painted);
    const plainPaint = median(plainPaints);
    // The baseline's own spread from run to run: the middle half of its runs.
    const spread = [quantile(plainPaints, 0.25), quantile(plainPaints, 0.75)];
    row(`first paint of the start screen (median ms; the baseline's middle half of runs ` +
        `${spread.map((value) => value.toFixed(1)).join("-")})`, gamePaint.toFixed(1),
        plainPaint.toFixed(1), (gamePaint / plainPaint).toFixed(2),
        "ratio <= 1.05, or within that spread",
        gamePaint / plainPaint <= 1.05 || gamePaint <= spread[1]);
    const code = median(game.map((load) => load.codeBytes));
    row("the game's code (pintaro.js + pintaro.wasm), compressed (KB)", kb(code), "", "",
        "<= 25 KB", code <= 25 * 1024);
    const withoutFonts = median(game.map((load) => load.bytesWithoutFonts));
    row("first visit, compressed, without fonts (KB)", kb(withoutFonts),
        kb(median(plain.map((load) => load.bytesWithoutFonts))), "", "<= 100 KB",
        withoutFonts <= 100 * 1024);
    row("first visit, compressed, with fonts (KB)", kb(median(game.map((load) => load.bytes))),
        kb(median(plain.map((load) => load.bytes))), "", "", undefined);

    const Limits = { desktop: { tap: 100, run: 50 }, phone: { tap: 300, run: 300 } };
    for (const [name, limit] of Object.entries(Limits)) {
        const taps = [];
        for (let round = 0; round < Rounds; ++round) {
            taps.push(await firstTap(browser, `${server.url}game/`, Profiles[name]));
        }
        const ran = median(taps.map((run) => run.ranAfterPaint));
        row(`first visit, ${name}: the game runs after the start screen is painted (median ms; ` +
            `runs ${taps.map((run) => run.ranAfterPaint.toFixed(0)).join(" ")})`, ran.toFixed(1),
            "", "", `<= ${limit.run} ms`, ran <= limit.run);
        const ready = taps.filter((run) => run.ready).length;
        row(`first visit, ${name}: taps ${TapDelayMs} ms after the start screen that find the ` +
            "game running", `${ready} of ${taps.length}`, "", "", "every one",
            ready === taps.length);
        const tap = median(taps.map((run) => run.latency));
        row(`first visit, ${name}: that tap to the square (median ms)`, tap.toFixed(1), "", "",
            `<= ${limit.tap} ms`, tap <= limit.tap);
    }

    const startUps = [];
    const plainStartUps = [];
    for (let round = 0; round < Rounds; ++round) {
        startUps.push(await startUp(browser, `${server.url}game/`, true));
        plainStartUps.push(await startUp(browser, `${server.url}baseline/`, false));
    }
    // `limit` is a figure in ms, "baseline" for the baseline's own, or none.
    const startUpRow = (what, key, limit) => {
        const figure = median(startUps.map((run) => run[key]));
        const plainFigure = median(plainStartUps.map((run) => run[key]));
        const most = limit === "baseline" ? plainFigure : limit;
        row(`start-up at ${CpuSlowdown}x CPU slowdown: ${what} (median ms)`, figure.toFixed(1),
            plainFigure.toFixed(1), (figure / plainFigure).toFixed(2),
            limit === undefined ? "" : `<= ${limit === "baseline" ? "baseline" : `${limit} ms`}`,
            limit === undefined ? undefined : figure <= most);
    };
    startUpRow("main thread, longest task", "longest", "baseline");
    startUpRow("main thread, longest task after the navigation's commit", "afterCommit");
    startUpRow("main thread, all tasks", "total");
    startUpRow("main thread's CPU, longest task", "cpuLongest");
    startUpRow("main thread's CPU, all tasks", "cpuTotal");

    const rest = await scriptAtRest(browser, `${server.url}game/`);
    const blank = await scriptAtRest(browser, "about:blank");
    row(`script time over ${RestSeconds} s at rest (ms)`, rest.toFixed(2), blank.toFixed(2), "",
        "0 ms (as about:blank)", rest <= Math.max(blank, 0.5));

    const latencies = await clickToBox(browser, `${server.url}game/`, false);
    const plainLatencies = await clickToBox(browser, `${server.url}baseline/`, true);
    const p99 = quantile(latencies, 0.99);
    const plainP99 = quantile(plainLatencies, 0.99);
    row(`click to verdict box shown, p99 of ${Clicks} (ms)`, p99.toFixed(1), plainP99.toFixed(1),
        (p99 / plainP99).toFixed(2), "< 16 ms", p99 < 16);
    row(`click to verdict box shown, median (ms)`, median(latencies).toFixed(1),
        median(plainLatencies).toFixed(1), "", "", undefined);
    const phoneLatencies = await clickToBox(browser, `${server.url}game/`, false, Profiles.phone,
                                            PhoneAnswers);
    const plainPhoneLatencies = await clickToBox(browser, `${server.url}baseline/`, true,
                                                 Profiles.phone, PhoneAnswers);
    const phoneAnswer = median(phoneLatencies);
    row(`phone: tap on an answer to its box, median of ${PhoneAnswers} (ms)`,
        phoneAnswer.toFixed(1), median(plainPhoneLatencies).toFixed(1), "", "<= 50 ms",
        phoneAnswer <= 50);

    const offsets = await ticks(browser, `${server.url}game/`);
    const intervalOffsets = await intervalTicks(browser);
    const gaps = offsets.map((offset, i) => 1000 + offset - (i > 0 ? offsets[i - 1] : 0));
    const intervalGaps = intervalOffsets.map(
        (offset, i) => 1000 + offset - (i > 0 ? intervalOffsets[i - 1] : 0));
    const worst = (values) => Math.max(...values.map((gap) => Math.abs(gap - 1000)));
    row(`tick to tick, worst of ${TickCount}, off 1000 ms by (ms)`, worst(gaps).toFixed(1),
        worst(intervalGaps).toFixed(1), "", "<= 5 ms", worst(gaps) <= 5);
    row(`tick ${TickCount} off its start + ${TickCount} s by (ms)`, offsets.at(-1).toFixed(1),
        intervalOffsets.at(-1).toFixed(1), "", "<= 5 ms", Math.abs(offsets.at(-1)) <= 5);
} finally {
    await browser.close();
    await server.close();
}

const header = ["figure", "page", "baseline", "ratio", "limit", ""];
printTable(header, rows);
console.log("baselines: the page's own start screen with its scripts taken out (static HTML and " +
            "CSS); about:blank; a <dialog> opened by a JavaScript listener; setInterval(1000)");
if (failures.length > 0) {
    console.log(`over the limit: ${failures.join("; ")}`);
    process.exit(1);
}
