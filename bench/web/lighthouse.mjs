// Lighthouse's four scores for the page, with its mobile and desktop presets, in Debian's headless
// Chromium; each preset runs a few times, a first visit each time, and the median of each score
// counts (performance varies from run to run, the other categories do not), but for the phone's
// performance, which must be 100 in four runs of five. The phone's runs alternate with runs on
// the page without its scripts, whose performance and blocking time are the baseline. Prints one
// table; exits 1 when a score, or the phone's total blocking time, misses its target.
// Usage: node bench/web/lighthouse.mjs [RUNS]
import { mkdir, mkdtemp, rm } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";

import { serveFolder } from "../../tools/serve-web.mjs";
import { buildSite } from "./site.mjs";
import { printTable } from "./table.mjs";

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const Runs = Number(process.argv[2] ?? 5);
const Categories = ["performance", "accessibility", "best-practices", "seo"];
const Presets = { mobile: undefined, desktop: desktopConfig };
// Every score at 100; the phone's performance may fall short of it in one run of five.
const Target = 100;
const MobileFullRuns = 4 / 5;
const MobileBlockingLimitMs = 50;

// One Chromium per run, with a profile of its own under build/, thrown away after.
async function audit(url, config) {
    const profiles = join(sourceDir, "build", "web-test");
    await mkdir(profiles, { recursive: true });
    const profile = await mkdtemp(join(profiles, "lighthouse-"));
    const chrome = await chromeLauncher.launch({
        chromePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run"],
        userDataDir: profile,
        envVars: { ...process.env, XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile },
        logLevel: "silent",
    });
    try {
        const { lhr } = await lighthouse(url, { port: chrome.port, logLevel: "error" }, config);
        return lhr;
    } finally {
        await chrome.kill();
        await rm(profile, { recursive: true, force: true });
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

const server = await serveFolder(await buildSite());
const rows = [];
const failures = [];
const blockingOf = (report) => Math.round(report.audits["total-blocking-time"].numericValue);
try {
    for (const [preset, config] of Object.entries(Presets)) {
        const reports = [];
        const baselines = [];
        for (let run = 0; run < Runs; ++run) {
            reports.push(await audit(`${server.url}game/`, config));
            if (preset === "mobile") {
                baselines.push(await audit(`${server.url}baseline/`, config));
            }
        }
        for (const category of Categories) {
            const scores = reports.map((report) => Math.round(report.categories[category].score * 100));
            const score = median(scores);
            const full = scores.filter((each) => each >= Target).length;
            const phonePerformance = preset === "mobile" && category === "performance";
            const ok = phonePerformance ? full >= Math.ceil(MobileFullRuns * Runs) : score >= Target;
            rows.push([preset, category, String(score), scores.join(" "),
                       phonePerformance ? `${Target} in ${Math.ceil(MobileFullRuns * Runs)} of ${Runs}`
                                        : `>= ${Target}`, ok ? "ok" : "UNDER"]);
            if (!ok) {
                failures.push(`${preset} ${category}`);
            }
        }
        // Total blocking time on a phone: the main thread's start-up must leave it answering.
        if (preset === "mobile") {
            const blocking = reports.map(blockingOf);
            const ok = median(blocking) <= MobileBlockingLimitMs;
            rows.push([preset, "total blocking time (ms)", String(median(blocking)),
                       blocking.join(" "), `<= ${MobileBlockingLimitMs}`, ok ? "ok" : "OVER"]);
            if (!ok) {
                failures.push(`${preset} total blocking time`);
            }
            const plainScores = baselines.map((report) =>
                Math.round(report.categories.performance.score * 100));
            rows.push([`${preset}, without scripts`, "performance", String(median(plainScores)),
                       plainScores.join(" "), "", ""]);
            const plainBlocking = baselines.map(blockingOf);
            rows.push([`${preset}, without scripts`, "total blocking time (ms)",
                       String(median(plainBlocking)), plainBlocking.join(" "), "", ""]);
        }
        // The timings of the run with the median performance score.
        const byPerformance = [...reports].sort((a, b) => a.categories.performance.score -
                                                          b.categories.performance.score);
        const audits = byPerformance[Math.floor((reports.length - 1) / 2)].audits;
        for (const id of ["first-contentful-paint", "largest-contentful-paint",
                          "total-blocking-time", "cumulative-layout-shift"]) {
            rows.push([preset, id, audits[id].displayValue, "", "", ""]);
        }
    }
} finally {
    await server.close();
}

const header = ["preset", "score", "median", `each of ${Runs} runs`, "target", ""];
printTable(header, rows);
if (failures.length > 0) {
    console.log(`under the target: ${failures.join("; ")}`);
    process.exit(1);
}
