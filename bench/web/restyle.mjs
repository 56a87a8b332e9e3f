// What the page's style costs each time the browser restyles one of its controls: each control a
// game shows has its inline style changed and read back, then its `hidden` toggled and read back,
// many times over, and a verdict box (built as the game builds them) is opened and closed, which
// restyles every control twice. The page is measured beside the same stage unstyled (its own HTML
// without its style sheet, <style> and scripts) and, with PINTARO_WEB_BEFORE naming the folder of
// an earlier build, beside that build, each in a fresh tab in turn, in headless Chromium without
// slowdown. Prints the medians over the rounds, in microseconds a restyle.
// Usage: node bench/web/restyle.mjs [ROUNDS]
import { mkdir, readFile, symlink, writeFile } from "node:fs/promises";
import { join, resolve } from "node:path";

import { serveFolder } from "../../tools/serve-web.mjs";
import { launchBrowser, pageDir } from "../../tests/web/browser.mjs";
import { description } from "../../tests/web/description.mjs";
import { buildSite } from "./site.mjs";
import { printTable } from "./table.mjs";
import { BoxMarkup, median } from "./visit.mjs";

const Rounds = Number(process.argv[2] ?? 7);
const Repeats = 400;
// The controls a game shows: the start button, a colour button, the labels and the square.
const Measured = ["Button11", "Button1", "Label2", "Label3", "Panel1"];

// The stage unstyled, beside the page in the site's folder: the page's own HTML and tile.
async function unstyledPage(site) {
    const page = await readFile(join(pageDir, "index.html"), "utf8");
    const styling = new RegExp(["<link\\b[^>]*\\brel=\"stylesheet\"[^>]*>",
                                "<style>[\\s\\S]*?</style>",
                                "<script\\b[^>]*>[\\s\\S]*?</script>"].join("|"), "g");
    const folder = join(site, "unstyled");
    await mkdir(folder, { recursive: true });
    await writeFile(join(folder, "index.html"), page.replace(styling, ""));
    await symlink(join(pageDir, "tile.jpg"), join(folder, "tile.jpg"));
}

// Runs in the page: µs a restyle, by what was restyled.
function measure(ids, repeats, verdict, boxMarkup) {
    const times = {};
    const timed = (name, step) => {
        const start = performance.now();
        for (let i = 0; i < repeats; ++i) {
            step(i);
        }
        times[name] = ((performance.now() - start) / repeats) * 1000;
    };
    for (const id of ids) {
        const element = document.getElementById(id);
        element.hidden = false;
        getComputedStyle(element).color;
        timed(`${id}, inline style changed`, (i) => {
            element.style.setProperty("--probe", String(i));
            getComputedStyle(element).color;
        });
        timed(`${id}, shown and hidden`, (i) => {
            element.hidden = i % 2 === 0;
            getComputedStyle(element).color;
        });
        element.hidden = false;
    }
    const dialog = document.createElement("dialog");
    dialog.className = "message-box";
    dialog.innerHTML = boxMarkup;
    dialog.querySelector(".text").textContent = verdict;
    document.body.append(dialog);
    const behind = document.getElementById(ids[0]);
    timed("a verdict box opened and closed", () => {
        dialog.showModal();
        getComputedStyle(behind).color;
        dialog.close();
        getComputedStyle(behind).color;
    });
    return times;
}

const site = await buildSite();
await unstyledPage(site);
const Pages = [["page", "game/"], ["unstyled", "unstyled/"]];
if (process.env.PINTARO_WEB_BEFORE) {
    await symlink(resolve(process.env.PINTARO_WEB_BEFORE), join(site, "before"));
    Pages.splice(1, 0, ["page before", "before/"]);
}
const server = await serveFolder(site);
const browser = await launchBrowser();
const results = new Map();
try {
    for (let round = 0; round < Rounds; ++round) {
        for (const [name, folder] of Pages) {
            const context = await browser.createBrowserContext();
            const tab = await context.newPage();
            await tab.goto(server.url + folder, { waitUntil: "load" });
            await tab.evaluate(() => document.fonts.ready);
            const times = await tab.evaluate(measure, Measured, Repeats,
                                             description.rules.rightVerdict, BoxMarkup);
            await context.close();
            for (const [what, time] of Object.entries(times)) {
                results.set(what, { ...results.get(what), [name]: [
                    ...(results.get(what)?.[name] ?? []), time] });
            }
        }
    }
} finally {
    await browser.close();
    await server.close();
}
printTable(["µs a restyle (median)", ...Pages.map(([name]) => name)],
           [...results].map(([what, byPage]) => [
               what, ...Pages.map(([name]) => median(byPage[name]).toFixed(1))]));
console.log(`${Rounds} rounds of ${Repeats} restyles each, the pages in turn, ` +
            "each in a fresh tab; headless Chromium without slowdown");
