// Measures a player's taps on the page as the browser's Event Timing records them, against two
// controls served from the same server: the same look (the page's own start screen without the
// game's code, whose buttons do in a few lines of JavaScript what the game does on screen) and
// plain HTML (the same twelve buttons, labels, square and <dialog>, unstyled, with the same few
// lines). On a desktop and on the phone profile, each visit a cold one: the first tap (on the start
// button), then answers (a colour button, which opens the verdict box) and the boxes' OK (which
// closes it, counts the answer and paints the square a new colour). For each interaction, its
// longest entry; its click's input delay, processing time and presentation delay; the main
// thread's processor time in it for script, style, layout and paint, and the raster threads' for
// raster. Medians and ranges over all visits. Prints one table; exits 1 when a page's median is
// over its target (a frame, or a frame over plain HTML's) or a figure could not be measured.
// Then the same taps on a desktop in Firefox and WebKit, which have no such trace: each click's
// time to its handlers, in them and from them to the next frame (a requestAnimationFrame after
// the handlers, then a task), and the Event Timing durations the engine reports (from 16 ms).
// With PINTARO_WEB_BEFORE naming the folder of an earlier build of the page, that page is
// visited in turn too, in a column of its own: what a change to the page cut, in the same run.
// Usage: node bench/web/latency.mjs [VISITS [ANSWERS [PROFILES]]]
// (PROFILES: comma-separated, of desktop, phone, firefox and webkit, all by default; a short run:
// node bench/web/latency.mjs 3 3)
import { mkdir, symlink, writeFile } from "node:fs/promises";
import { loadavg } from "node:os";
import { join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { serveFolder } from "../../tools/serve-web.mjs";
import { launchBrowser, StageHeight, StageWidth } from "../../tests/web/browser.mjs";
import { launchEngine } from "../../tests/web/engine.mjs";
import { ColorButtons, Colors, FullTime, Rules, scoreText } from "../../tests/web/stage.mjs";
import { description } from "../../tests/web/description.mjs";
import { buildSite } from "./site.mjs";
import { printTable } from "./table.mjs";
import {
    BoxMarkup, median, openAs, press, Profiles, ShownAtStart, StartButton, TapDelayMs,
    watchFirstPaint, watchGameStart,
} from "./visit.mjs";

const Visits = Number(process.argv[2] ?? 7);
const Answers = Number(process.argv[3] ?? 5);
const ProfileNames = (process.argv[4] ?? "desktop,phone,firefox,webkit").split(",");
const Engines = ["firefox", "webkit"];
// The look may cost a tap at most this much over plain HTML: half a frame on a desktop (60 Hz),
// a frame on the phone.
const OverPlainMs = { desktop: 8, phone: 16 };
const WaitMs = 60000;
// How the benchmark waits for what a tap shows: looked for as the page changes, rather than at
// every frame, which would add script of its own to the frames it measures.
const Watching = { polling: "mutation", timeout: WaitMs };
// Where a trace's work in an interaction goes, by the names Chromium gives its events: script,
// style, layout and paint on the page's main thread, raster on the threads that raster its tiles.
const MainThreadWork = {
    script: ["EventDispatch", "FunctionCall", "v8.callFunction", "TimerFire", "FireAnimationFrame"],
    style: ["UpdateLayoutTree", "RecalculateStyles", "ParseAuthorStyleSheet"],
    layout: ["Layout", "UpdateLayerTree", "Layerize"],
    paint: ["PrePaint", "Paint", "PaintImage"],
};
const RasterWork = ["RasterTask"];
const WorkKinds = [...Object.keys(MainThreadWork), "raster"];
// The pages each round visits, in turn: the game, then its controls. Plain HTML with the stucco
// behind it shows what repainting the stucco under each change costs on its own: the one cost of
// the look that only a layer of its own would avoid, and a layer changes the look's pixels.
const EarlierPage = process.env.PINTARO_WEB_BEFORE;
const Pages = [
    { name: "page", folder: "game/" },
    ...(EarlierPage ? [{ name: "page before", folder: "before/" }] : []),
    { name: "same look", folder: "baseline/", control: true },
    { name: "plain", folder: "plain/", control: true },
    { name: "plain + stucco", folder: "plain-stucco/", control: true },
];
// The stucco as the page lays it at a desktop window's scale.
const Stucco = ` style="background:url(tile.jpg) 0 0/${description.tileStep}px ` +
               `${description.tileStep}px"`;

// The plain control: the stage's controls in the page's order, as HTML elements with their
// captions and no style but the square's size, and the tile the page's picture shows; `body`,
// the body's attributes.
function plainPage(body) {
    const tags = { label: "span", picture: "img", panel: "div", button: "button" };
    const element = ({ name, kind, caption, shownAtStart, bounds }) => {
        const tag = tags[kind];
        const hidden = shownAtStart ? "" : " hidden";
        if (kind === "picture") {
            return `<img id="${name}" src="tile.jpg" alt=""${hidden}>`;
        }
        const size = kind === "panel" ? ` style="width:${bounds.width}px;height:${bounds.height}px"`
                                      : "";
        const type = kind === "button" ? ' type="button"' : "";
        return `<${tag} id="${name}"${type}${size}${hidden}>${caption}</${tag}>`;
    };
    return "<!doctype html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n" +
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n" +
           `<title>${description.applicationTitle}</title>\n</head>\n<body${body}>\n` +
           '<main id="Form1">\n' +
           description.controls.map(element).join("\n") + "\n</main>\n</body>\n</html>\n";
}

// Adds the plain controls to the benchmarks' site, in plain/ and plain-stucco/.
async function addPlainPages(site) {
    for (const [name, body] of [["plain", ""], ["plain-stucco", Stucco]]) {
        const folder = join(site, name);
        await mkdir(folder, { recursive: true });
        await symlink(join(site, "game", "tile.jpg"), join(folder, "tile.jpg"));
        await writeFile(join(folder, "index.html"), plainPage(body));
    }
}

// Runs in a control: its buttons do what the game's do on screen. The start button shows the
// score, the seconds and the square in a colour, and hides itself; a colour button opens a box
// built as the game builds its boxes; the box's OK closes it, shows the score one answer higher
// and paints the square the next colour.
function controlScript({ colors, hiddenAtStart, startButton, startScore, seconds, scores, title,
                         verdict, boxMarkup }) {
    const byId = (id) => document.getElementById(id);
    let answered = 0;
    let color = 0;
    const paintSquare = () => {
        color = (color + 1) % colors.length;
        byId("Panel1").style.backgroundColor = colors[color];
    };
    byId(startButton).addEventListener("click", () => {
        byId("Label2").textContent = startScore;
        byId(startButton).hidden = true;
        byId("Label3").textContent = seconds;
        paintSquare();
        for (const id of hiddenAtStart) {
            byId(id).hidden = false;
        }
    });
    const openBox = (from) => {
        const dialog = document.createElement("dialog");
        dialog.className = "message-box";
        dialog.setAttribute("role", "alertdialog");
        dialog.innerHTML = boxMarkup;
        dialog.querySelector(".caption").textContent = title;
        dialog.querySelector(".text").textContent = verdict;
        const ok = dialog.querySelector("button");
        ok.addEventListener("click", () => {
            dialog.close();
            dialog.remove();
            byId("Label2").textContent = scores[++answered];
            paintSquare();
            from.focus();
        });
        document.body.append(dialog);
        dialog.showModal();
        ok.focus();
    };
    for (const button of document.querySelectorAll("#Form1 > button")) {
        if (button.id !== startButton) {
            button.addEventListener("click", () => openBox(button));
        }
    }
}

// The score shown after `answers` right answers.
const scoreAfter = (answers) => scoreText(answers * Rules.rightAnswerPoints);

const ControlSettings = {
    colors: Colors.map(([, rgb]) => rgb),
    // The picture holds the tile and never shows.
    hiddenAtStart: description.controls.filter((control) => !control.shownAtStart &&
                                                            control.kind !== "picture")
                       .map((control) => control.name),
    startButton: StartButton,
    startScore: scoreText(0),
    seconds: FullTime,
    scores: Array.from({ length: Answers + 1 }, (_, i) => scoreAfter(i)),
    title: description.applicationTitle,
    verdict: description.rules.rightVerdict,
    boxMarkup: BoxMarkup,
};

// Runs in the page: resolves after `count` frames, by which the browser has reported the last
// one presented.
function frames(count) {
    return new Promise((done) => {
        const next = () => (--count === 0 ? done() : requestAnimationFrame(next));
        requestAnimationFrame(next);
    });
}

// Runs `act` with Chromium's trace on: its Event Timing entries (every event's, not only those of
// 16 ms and more that a PerformanceObserver is given, and unrounded) grouped by interaction in the
// order they came, each with the page's main-thread work during it; throws unless there are
// `expected` interactions.
async function traced(page, expected, act) {
    await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] });
    await act();
    await page.evaluate(frames, 5);
    const { traceEvents } = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
    const timings = traceEvents.filter((event) => event.name === "EventTiming" &&
                                                  event.ph === "b" &&
                                                  event.args.data.interactionId > 0);
    const byId = new Map();
    for (const event of timings) {
        const entry = { ...event.args.data, traceStart: event.ts / 1000, pid: event.pid,
                        tid: event.tid };
        byId.set(entry.interactionId, [...(byId.get(entry.interactionId) ?? []), entry]);
    }
    const interactions = [...byId.values()].sort((a, b) => a[0].timeStamp - b[0].timeStamp);
    if (interactions.length !== expected) {
        throw new Error(`expected ${expected} interactions in the trace, saw ` +
                        `${interactions.length}: ${interactions.map((entries) => entries.map(
                            (entry) => entry.type).join("+")).join(", ")}`);
    }
    return interactions.map((entries) => breakDown(entries, traceEvents));
}

// An interaction's longest entry; its click's (where the page's handlers run) time before its
// handlers ran (input delay), in them (processing) and after them until the frame showing their
// work (presentation delay); beside it, the processor time of each kind of work in the whole
// interaction.
function breakDown(entries, traceEvents) {
    const longest = entries.reduce((most, entry) => (entry.duration > most.duration ? entry : most));
    const click = entries.find((entry) => entry.type === "click");
    if (!click) {
        throw new Error(`expected a click among the interaction's entries, saw ` +
                        entries.map((entry) => entry.type).join(", "));
    }
    const first = entries.reduce((soonest, entry) =>
        (entry.timeStamp < soonest.timeStamp ? entry : soonest));
    // The trace's clock is the page's performance.now() shifted: an entry's own trace event
    // starts at its timeStamp.
    const shift = first.traceStart - first.timeStamp;
    const from = first.timeStamp + shift;
    const to = Math.max(...entries.map((entry) => entry.timeStamp + entry.duration)) + shift;
    const during = traceEvents.filter((event) => event.ph === "X" && event.pid === first.pid &&
                                                 event.ts / 1000 >= from && event.ts / 1000 < to);
    const onMain = during.filter((event) => event.tid === first.tid);
    const work = {
        raster: processorTime(during.filter((event) => event.tid !== first.tid &&
                                                       RasterWork.includes(event.name))),
    };
    for (const [kind, names] of Object.entries(MainThreadWork)) {
        work[kind] = processorTime(onMain.filter((event) => names.includes(event.name)));
    }
    return {
        longest: longest.duration,
        inputDelay: click.processingStart - click.timeStamp,
        processing: click.processingEnd - click.processingStart,
        presentationDelay: click.timeStamp + click.duration - click.processingEnd,
        work,
    };
}

// The processor time of `events`, each counted once: an event inside another of them on its thread
// (a function called in an event's dispatch) is part of that one's time. Processor time rather than
// wall time, which other processes on a busy machine stretch.
function processorTime(events) {
    const sorted = [...events].sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    let total = 0;
    const ends = new Map();
    for (const event of sorted) {
        if (event.ts >= (ends.get(event.tid) ?? -Infinity)) {
            total += (event.tdur ?? event.dur ?? 0) / 1000;
            ends.set(event.tid, event.ts + (event.dur ?? 0));
        }
    }
    return total;
}

// Runs in the page: the colour button that names the square's colour.
function rightAnswer(colors, buttons) {
    const square = getComputedStyle(document.getElementById("Panel1")).backgroundColor;
    return buttons[colors.indexOf(square)];
}

// One cold visit as `profile`: the first tap, on the start button, `TapDelayMs` after the whole
// start screen is painted and the game (or the control's script) runs; then `Answers` right
// answers, each with its box's OK.
async function visit(browser, url, profile, control) {
    const page = await openAs(browser, profile);
    await page.evaluateOnNewDocument(watchFirstPaint, ShownAtStart);
    if (!control) {
        await page.evaluateOnNewDocument(watchGameStart);
    }
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.startScreenPainted !== undefined,
                               { polling: 50, timeout: WaitMs });
    if (control) {
        await page.evaluate(controlScript, ControlSettings);
    } else {
        await page.waitForFunction(() => window.gameRan !== undefined,
                                   { polling: 50, timeout: WaitMs });
    }
    await sleep(TapDelayMs);
    const [start] = await traced(page, 1, async () => {
        await press(page, profile, `#${StartButton}`);
        await page.waitForFunction(() => !document.getElementById("Panel1").hidden, Watching);
    });
    const taps = await traced(page, 2 * Answers, async () => {
        for (let i = 1; i <= Answers; ++i) {
            const button = await page.evaluate(rightAnswer, Colors.map(([, rgb]) => rgb),
                                               ColorButtons);
            await press(page, profile, `#${button}`);
            await page.waitForFunction(() => document.querySelector("dialog[open] button"),
                                       Watching);
            await press(page, profile, "dialog[open] button");
            // The box's closing shows before the game has counted the answer: the score says it.
            await page.waitForFunction((score) => document.getElementById("Label2").textContent ===
                                                  score, Watching, scoreAfter(i));
        }
    });
    await page.close();
    return { start, answers: taps.filter((_, i) => i % 2 === 0),
             oks: taps.filter((_, i) => i % 2 === 1) };
}

// Runs in the page: times each click from its event's time to the page's handlers (a listener on
// the window, capturing, runs before them), through them (one bubbling on the window runs after
// them), and from them to the next frame: a requestAnimationFrame callback, then a task posted
// from it, which runs once that frame is drawn. Where the engine has Event Timing, also the
// clicks' durations of 16 ms and more, which is all it reports.
function watchClicks() {
    window.clickTimes = [];
    window.clickDurations = [];
    let current = null;
    addEventListener("click", (event) => {
        current = { inputDelay: performance.now() - event.timeStamp, start: performance.now() };
    }, true);
    addEventListener("click", () => {
        const click = current;
        click.processing = performance.now() - click.start;
        const end = performance.now();
        requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
                click.presentationDelay = performance.now() - end;
                click.longest = click.inputDelay + click.processing + click.presentationDelay;
                window.clickTimes.push(click);
            };
            channel.port2.postMessage(null);
        });
    });
    if (PerformanceObserver.supportedEntryTypes?.includes("event")) {
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                if (entry.name === "click") {
                    window.clickDurations.push(entry.duration);
                }
            }
        }).observe({ type: "event", durationThreshold: 16 });
    }
}

// One visit of `url` in a new tab of `engine` (from tests/web/engine.mjs), at the stage's size:
// the same taps as in Chromium, timed by watchClicks.
async function engineVisit(engine, url, control) {
    const tab = await engine.newTab({ width: StageWidth, height: StageHeight });
    await tab.goto(url);
    await tab.waitForFunction((watched) => document.readyState === "complete" &&
                                           document.fonts.status === "loaded" &&
                                           (watched || window.Module?.calledRun === true),
                              { timeout: WaitMs }, control);
    if (control) {
        await tab.evaluate(controlScript, ControlSettings);
    }
    await tab.evaluate(watchClicks);
    await sleep(TapDelayMs);
    await tab.click(`#${StartButton}`);
    await tab.waitForFunction(() => !document.getElementById("Panel1").hidden, { timeout: WaitMs });
    for (let i = 1; i <= Answers; ++i) {
        const button = await tab.evaluate(rightAnswer, Colors.map(([, rgb]) => rgb), ColorButtons);
        await tab.click(`#${button}`);
        await tab.waitForFunction(() => document.querySelector("dialog[open] button") !== null,
                                  { timeout: WaitMs });
        await tab.click("dialog[open] button");
        await tab.waitForFunction((score) => document.getElementById("Label2").textContent ===
                                             score, { timeout: WaitMs }, scoreAfter(i));
    }
    await tab.waitForFunction((count) => window.clickTimes.length === count, { timeout: WaitMs },
                              1 + 2 * Answers);
    const { clickTimes, clickDurations } = await tab.evaluate(() => ({
        clickTimes: window.clickTimes, clickDurations: window.clickDurations }));
    await tab.close();
    return { start: clickTimes[0], answers: clickTimes.filter((_, i) => i % 2 === 1),
             oks: clickTimes.filter((_, i) => i > 0 && i % 2 === 0), durations: clickDurations };
}

const range = (values) => `${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}`;
const figure = (values) => `${median(values).toFixed(1)} (${range(values)})`;
const Kinds = [["first tap of a cold visit (start)", (run) => [run.start]],
               ["answer (colour button to its box)", (run) => run.answers],
               ["box's OK to the new colour", (run) => run.oks]];
const Parts = [["inputDelay", "input delay"], ["processing", "processing"],
               ["presentationDelay", "presentation delay"]];

// The rows of one profile's figures, with `visits` by page name; failures go to `failures`.
function profileRows(name, visits, failures) {
    const rows = [];
    for (const [what, pick] of Kinds) {
        const taps = Object.fromEntries(Pages.map((page) => [page.name,
                                                              visits[page.name].flatMap(pick)]));
        const column = (get) => Pages.map((page) => figure(taps[page.name].map(get)));
        const longest = (page) => median(taps[page].map((tap) => tap.longest));
        const over = longest("page") - longest("plain");
        // Firefox and WebKit are measured, not held to a target: their timing is not Chromium's.
        const target = OverPlainMs[name];
        const ok = target === undefined || over <= target;
        if (!ok) {
            failures.push(`${name}, ${what}`);
        }
        const longestLabel = Engines.includes(name) ? "click to the next frame" : "longest entry";
        rows.push([`${name}, ${what}: ${longestLabel} (${taps.page.length} taps)`,
                   ...column((tap) => tap.longest), over.toFixed(1),
                   target === undefined ? "" : `<= ${target} ms`,
                   target === undefined ? "" : ok ? "ok" : "OVER"]);
        for (const [part, label] of Parts) {
            rows.push([`  its click: ${label}`, ...column((tap) => tap[part]), "", "", ""]);
        }
        for (const kind of taps.page[0].work ? WorkKinds : []) {
            rows.push([`  processor time in it: ${kind}`, ...column((tap) => tap.work[kind]),
                       "", "", ""]);
        }
    }
    if (Engines.includes(name) && visits.page[0].durations) {
        rows.push([`${name}: clicks with an Event Timing duration of 16 ms or more (ms)`,
                   ...Pages.map((page) => eventTimingFigure(visits[page.name])), "", "", ""]);
    }
    return rows;
}

// How many of the visits' clicks Event Timing reported (those of 16 ms or more), and their median.
function eventTimingFigure(visits) {
    const durations = visits.flatMap((visit) => visit.durations);
    const clicks = visits.length * (1 + 2 * Answers);
    return durations.length === 0 ? `none of ${clicks}`
                                  : `${durations.length} of ${clicks}: ${figure(durations)}`;
}

// The machine's load averages over 1, 5 and 15 minutes, for the reader to judge the noise.
const load = () => loadavg().map((value) => value.toFixed(2)).join(" ");

const loadBefore = load();
const site = await buildSite();
await addPlainPages(site);
if (EarlierPage) {
    await symlink(resolve(EarlierPage), join(site, "before"));
}
const server = await serveFolder(site);
const browser = await launchBrowser();
const rows = [];
const failures = [];
try {
    for (const name of ProfileNames) {
        const engine = Engines.includes(name) ? await launchEngine(name) : null;
        const visits = Object.fromEntries(Pages.map((page) => [page.name, []]));
        try {
            // In turn, so that the machine's load falls on all alike.
            for (let round = 0; round < Visits; ++round) {
                for (const { name: pageName, folder, control } of Pages) {
                    const url = `${server.url}${folder}`;
                    visits[pageName].push(engine
                        ? await engineVisit(engine, url, control === true)
                        : await visit(browser, url, Profiles[name], control === true));
                }
            }
        } finally {
            await engine?.close();
        }
        rows.push(...profileRows(name, visits, failures));
    }
} finally {
    await browser.close();
    await server.close();
}

const header = ["figure (ms: median (range))", ...Pages.map((page) => page.name),
                "page - plain", "target", ""];
printTable(header, rows);
console.log(`${Visits} cold visits of each page per profile, in turn, ${Answers} answers each; ` +
            "in Chromium, Event Timing and processor time from its trace; in Firefox and WebKit, " +
            "on a desktop, each click timed in the page to the next frame; same look: the page's start " +
            "screen without its scripts, its buttons doing the same on screen in JavaScript; " +
            "plain: the same controls in unstyled HTML, with the same JavaScript; plain + stucco: " +
            "the same with the stucco behind them; load average " +
            `${loadBefore} before, ${load()} after`);
if (failures.length > 0) {
    console.log(`over the target: ${failures.join("; ")}`);
    process.exit(1);
}
