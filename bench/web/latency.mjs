// Measures a player's taps on the page as the browser's Event Timing records them, against a bare
// control served from the same server: the page's own start screen without the game's code, whose
// buttons do in a few lines of JavaScript what the game does on screen. On a desktop and on the
// phone profile, each visit a cold one: the first tap (on the start button), then answers (a
// colour button, which opens the verdict box) and the boxes' OK (which closes it, counts the
// answer and paints the square a new colour). For each interaction, its longest entry, its click's
// input delay, processing time and time after processing, and the main thread's processor time in
// it by kind of work; medians and ranges over all visits. Prints one table; exits 1 when a median
// is over its target or a figure could not be measured.
// Usage: node bench/web/latency.mjs [VISITS [ANSWERS]]
import { setTimeout as sleep } from "node:timers/promises";

import { serveFolder } from "../../tools/serve-web.mjs";
import { launchBrowser } from "../../tests/web/browser.mjs";
import { ColorButtons, Colors, FullTime, Rules, scoreText } from "../../tests/web/stage.mjs";
import { description } from "../../tests/web/description.mjs";
import { buildSite } from "./site.mjs";
import { printTable } from "./table.mjs";
import {
    median, openAs, press, Profiles, ShownAtStart, StartButton, TapDelayMs,
    watchFirstPaint, watchGameStart,
} from "./visit.mjs";

const Visits = Number(process.argv[2] ?? 7);
const Answers = Number(process.argv[3] ?? 5);
// An interaction on screen within a frame on a desktop (60 Hz), within two on the phone.
const TargetMs = { desktop: 16, phone: 33 };
const WaitMs = 60000;
// How the benchmark waits for what a tap shows: looked for as the page changes, rather than at
// every frame, which would add script of its own to the frames it measures.
const Watching = { polling: "mutation", timeout: WaitMs };
// Where a trace's main-thread work in an interaction goes, by the names Chromium gives its events.
const WorkKinds = {
    script: ["EventDispatch", "FunctionCall", "v8.callFunction", "TimerFire", "FireAnimationFrame"],
    style: ["UpdateLayoutTree", "RecalculateStyles", "ParseAuthorStyleSheet"],
    layout: ["Layout", "UpdateLayerTree", "Layerize"],
    paint: ["PrePaint", "Paint", "PaintImage", "RasterTask"],
    commit: ["Commit", "ProxyMain::BeginMainFrame::commit"],
};

// Runs in the bare page: its buttons do what the game's do on screen. The start button shows the
// score, the seconds and the square in a colour, and hides itself; a colour button opens a box
// built as the game builds its boxes; the box's OK closes it, shows the score one answer higher
// and paints the square the next colour.
function bareControl({ colors, hiddenAtStart, startButton, startScore, seconds, scores, title,
                       verdict }) {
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
        dialog.innerHTML = "<div class=caption></div><p class=text></p>" +
                           "<div class=buttons><button type=button>OK</button></div>";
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

const BareSettings = {
    colors: Colors.map(([, rgb]) => rgb),
    hiddenAtStart: description.controls.filter((control) => !control.shownAtStart)
                       .map((control) => control.name),
    startButton: StartButton,
    startScore: scoreText(0),
    seconds: FullTime,
    scores: Array.from({ length: Answers + 1 }, (_, i) => scoreAfter(i)),
    title: description.applicationTitle,
    verdict: description.rules.rightVerdict,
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
// work (time after processing); beside it, the main thread's processor time of each kind in the
// whole interaction.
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
    const work = {};
    for (const [kind, names] of Object.entries(WorkKinds)) {
        work[kind] = processorTime(traceEvents.filter(
            (event) => event.ph === "X" && names.includes(event.name) && event.pid === first.pid &&
                       event.tid === first.tid && event.ts / 1000 >= from &&
                       event.ts / 1000 < to));
    }
    return {
        longest: longest.duration,
        inputDelay: click.processingStart - click.timeStamp,
        processing: click.processingEnd - click.processingStart,
        afterProcessing: click.timeStamp + click.duration - click.processingEnd,
        work,
    };
}

// The main thread's processor time in `events`, each counted once: an event inside another of them
// (a function called in an event's dispatch) is part of that one's time. Processor time rather than
// wall time, which other processes on a busy machine stretch.
function processorTime(events) {
    const sorted = [...events].sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    let total = 0;
    let end = -Infinity;
    for (const event of sorted) {
        if (event.ts >= end) {
            total += (event.tdur ?? event.dur ?? 0) / 1000;
            end = event.ts + (event.dur ?? 0);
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
// start screen is painted and the game runs; then `Answers` right answers, each with its box's OK.
async function visit(browser, url, profile, bare) {
    const page = await openAs(browser, profile);
    await page.evaluateOnNewDocument(watchFirstPaint, ShownAtStart);
    if (!bare) {
        await page.evaluateOnNewDocument(watchGameStart);
    }
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.startScreenPainted !== undefined,
                               { polling: 50, timeout: WaitMs });
    if (bare) {
        await page.evaluate(bareControl, BareSettings);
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

const range = (values) => `${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}`;
const figure = (values) => `${median(values).toFixed(1)} (${range(values)})`;

const site = await buildSite();
const server = await serveFolder(site);
const browser = await launchBrowser();
const rows = [];
const failures = [];
try {
    for (const name of Object.keys(TargetMs)) {
        const game = [];
        const bare = [];
        // Alternately, so that the machine's load falls on both alike.
        for (let round = 0; round < Visits; ++round) {
            game.push(await visit(browser, `${server.url}game/`, Profiles[name], false));
            bare.push(await visit(browser, `${server.url}baseline/`, Profiles[name], true));
        }
        const kinds = [["first tap of a cold visit (start)", (run) => [run.start]],
                       ["answer (colour button to its box)", (run) => run.answers],
                       ["box's OK to the new colour", (run) => run.oks]];
        for (const [what, pick] of kinds) {
            const ours = game.flatMap(pick);
            const theirs = bare.flatMap(pick);
            const longest = median(ours.map((i) => i.longest));
            const control = median(theirs.map((i) => i.longest));
            const ok = longest <= TargetMs[name];
            if (!ok) {
                failures.push(`${name}, ${what}`);
            }
            rows.push([`${name}, ${what}: longest entry (${ours.length} taps)`,
                       figure(ours.map((i) => i.longest)), figure(theirs.map((i) => i.longest)),
                       (longest / control).toFixed(2), `<= ${TargetMs[name]} ms`,
                       ok ? "ok" : "OVER"]);
            for (const part of ["inputDelay", "processing", "afterProcessing"]) {
                rows.push([`  its click: ${part === "inputDelay" ? "input delay" :
                               part === "processing" ? "processing" : "after processing"}`,
                           figure(ours.map((i) => i[part])), figure(theirs.map((i) => i[part])),
                           "", "", ""]);
            }
            for (const kind of Object.keys(WorkKinds)) {
                rows.push([`  main thread's processor time in it: ${kind}`,
                           figure(ours.map((i) => i.work[kind])),
                           figure(theirs.map((i) => i.work[kind])), "", "", ""]);
            }
        }
    }
} finally {
    await browser.close();
    await server.close();
}

const header = ["figure (ms: median (range))", "page", "bare control", "ratio", "target", ""];
printTable(header, rows);
console.log(`${Visits} cold visits of each page per profile, alternately, ${Answers} answers each; ` +
            "Event Timing from Chromium's trace; the bare control: the page's start screen without " +
            "its scripts, its buttons doing the same on screen in JavaScript");
if (failures.length > 0) {
    console.log(`over the target: ${failures.join("; ")}`);
    process.exit(1);
}
