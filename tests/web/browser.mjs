// Debian's Chromium, headless, driven by puppeteer-core, with the page served from build/web.
import { mkdir, mkdtemp, rm } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import puppeteer from "puppeteer-core";

import { serveFolder } from "../../tools/serve-web.mjs";
import { description } from "./description.mjs";

export const sourceDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const pageDir = process.env.PINTARO_WEB_DIR ?? join(sourceDir, "build", "web");
export const profilesDir = join(sourceDir, "build", "web-test");

export const StageWidth = description.clientWidth;
export const StageHeight = description.clientHeight;

// A folder under build/ that stands in for the user's home for a browser: browsers keep crash
// reports, caches and desktop settings there whatever their profile. `env` is the environment
// that points them to it; `remove` throws it away.
export async function browserHome() {
    await mkdir(profilesDir, { recursive: true });
    const dir = await mkdtemp(join(profilesDir, "profile-"));
    return {
        dir,
        env: { ...process.env, XDG_CONFIG_HOME: dir, XDG_CACHE_HOME: dir, XDG_DATA_HOME: dir },
        remove: () => rm(dir, { recursive: true, force: true }),
    };
}

// A browser with a profile of its own, thrown away on close, that fetches nothing on its own.
export async function launchBrowser() {
    const home = await browserHome();
    const profile = home.dir;
    const args = [
        `--user-data-dir=${profile}`,
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        // A test tab must keep its timers at full rate while another tab is in front.
        "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding",
    ];
    // Chromium refuses its sandbox to root.
    if (process.getuid?.() === 0) {
        args.push("--no-sandbox");
    }
    return launchInHome(home, {
        executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        args,
    });
}

// A headless browser that puppeteer launches with `options`, the stage's size as its viewport and
// `home` (from browserHome) as its home, which it throws away on close.
export async function launchInHome(home, options) {
    const browser = await puppeteer.launch({
        headless: true,
        defaultViewport: { width: StageWidth, height: StageHeight },
        env: home.env,
        ...options,
    });
    const closeBrowser = browser.close.bind(browser);
    browser.close = async () => {
        await closeBrowser();
        await home.remove();
    };
    return browser;
}

// The page's folder on a server of its own.
export function servePage() {
    return serveFolder(pageDir);
}

// One served page and one browser for the tests of a file: started before them, closed after.
export function pageAndBrowser() {
    const shared = { server: null, browser: null };
    before(async () => {
        shared.server = await servePage();
        shared.browser = await launchBrowser();
    });
    after(async () => {
        await shared.browser?.close();
        await shared.server?.close();
    });
    return shared;
}
