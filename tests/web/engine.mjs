// The page's three engines behind one interface: Chromium and Firefox driven by puppeteer-core,
// WebKitGTK by its WebDriver through selenium-webdriver, each tab offering the part of puppeteer's
// Page that the stage's helpers use.
import { execFile, execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { mkdir, mkdtemp, readdir, readFile, rm, symlink, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { join, resolve } from "node:path";
import { promisify } from "node:util";
import { PUPPETEER_REVISIONS } from "puppeteer-core/internal/revisions.js";
import { Builder, By, Key } from "selenium-webdriver";
import { Origin } from "selenium-webdriver/lib/input.js";

import { serveFolder } from "../../tools/serve-web.mjs";
import {
    browserHome, launchBrowser, launchInHome, pageDir, profilesDir, sourceDir, StageHeight,
    StageWidth,
} from "./browser.mjs";
import { clockScript } from "./fake_clock.mjs";
import { phone } from "./screens.mjs";
import { EventCeilingMs, sleep } from "./stage.mjs";

// The engine a test file runs in: chromium, firefox or webkit.
export const EngineName = process.env.PINTARO_ENGINE ?? "chromium";

// Runs in the page before its own scripts: keeps every error the page meets, which no WebDriver
// reports.
export function collectErrors() {
    const errors = [];
    window.testErrors = errors;
    addEventListener("error", (event) => errors.push(event.message));
    addEventListener("unhandledrejection", (event) => errors.push(String(event.reason)));
    const consoleError = console.error.bind(console);
    console.error = (...args) => {
        errors.push(args.join(" "));
        consoleError(...args);
    };
}

// Writes the service worker of the page in `folder` as the build writes the built page's: a page
// changed for a test carries its own digests, or its worker refuses it. Resolves to the files the
// worker keeps.
export async function writeServiceWorker(folder) {
    const built = await readFile(join(pageDir, "sw.js"), "utf8");
    const entries = built.matchAll(/^ {4}"\.\/(.+)": "[0-9a-f]{64}",$/gm);
    const kept = [...entries].map((match) => match[1]);
    if (!kept.includes("index.html")) {
        throw new Error(`${pageDir}/sw.js keeps no index.html`);
    }
    await promisify(execFile)(process.env.PINTARO_CMAKE ?? "cmake", [
        `-DFOLDER=${folder}`, `-DFILES=${kept.join(";")}`,
        `-DTEMPLATE=${join(sourceDir, "resources", "web", "sw.js.in")}`,
        `-DOUTPUT=${join(folder, "sw.js")}`, "-P", join(sourceDir, "web", "service_worker.cmake")]);
    return kept;
}

// The page's folder on a server of its own, its index.html opening with the test clock (see
// fake_clock.mjs) and the error collector: the one way to run a script before the page's own in
// every engine. The page's other files are the built ones, linked, but for its service worker.
export async function serveTestPage(clock = {}) {
    await mkdir(profilesDir, { recursive: true });
    const folder = await mkdtemp(join(profilesDir, "page-"));
    for (const name of await readdir(pageDir)) {
        if (name !== "index.html" && name !== "sw.js") {
            await symlink(resolve(pageDir, name), join(folder, name));
        }
    }
    const index = await readFile(join(pageDir, "index.html"), "utf8");
    await writeFile(join(folder, "index.html"),
                    openingWith(index, `${clockScript(clock)}\n(${collectErrors})();`));
    await writeServiceWorker(folder);
    const server = await serveFolder(folder);
    return {
        url: server.url,
        close: async () => {
            await server.close();
            await rm(folder, { recursive: true, force: true });
        },
    };
}

// The page's index.html with `script` run before the page's own.
export function openingWith(index, script) {
    if (!index.includes("<head>")) {
        throw new Error(`the page's index.html has no <head> to put a test's script in`);
    }
    return index.replace("<head>", `<head>\n<script>${script}</script>`);
}

// What a tab has met since it loaded: errors thrown, promises rejected, errors logged.
export function readErrors(page) {
    return page.evaluate(() => window.testErrors);
}

// Puppeteer's tabs are the interface itself; every wait in them has the tests' ceiling.
function puppeteerEngine(name, browser, { phones, layoutStep }) {
    return {
        name,
        phones,
        layoutStep,
        smallest: { width: 1, height: 1 },
        async newTab({ width, height, mobile = false } = {}) {
            const page = await browser.newPage();
            page.setDefaultTimeout(EventCeilingMs);
            const size = [width ?? StageWidth, height ?? StageHeight];
            await page.setViewport(mobile ? phone(...size) : { width: size[0], height: size[1] });
            return page;
        },
        close: () => browser.close(),
    };
}

// The Firefox release puppeteer-core is made and tested with. Older ones may lack WebDriver BiDi
// commands it sends: Firefox ESR 140 does not know emulation.setScreenOrientationOverride, which
// its setViewport sends, and every test then waits for an answer that never comes.
export const FirefoxNeeded = Number(/(\d+)\./.exec(PUPPETEER_REVISIONS.firefox)[1]);

// Stops at once, in one line, unless `printed` (what `path --version` printed) names a Firefox
// that puppeteer-core can drive.
export function checkFirefoxVersion(printed, path) {
    const major = Number(/^Mozilla Firefox (\d+)\./.exec(printed.trim())?.[1]);
    if (!(major >= FirefoxNeeded)) {
        throw new Error(`${path} is ${JSON.stringify(printed.trim())}: the Firefox tests need ` +
                        `Firefox ${FirefoxNeeded} or later, which Debian 12 ships as firefox-esr ` +
                        "in its security archive (bookworm-security)");
    }
}

async function firefox() {
    const executablePath = process.env.FIREFOX ?? "/usr/bin/firefox-esr";
    checkFirefoxVersion(execFileSync(executablePath, ["--version"], { encoding: "utf8" }),
                        executablePath);
    const browser = await launchInHome(await browserHome(), { browser: "firefox", executablePath });
    return puppeteerEngine("firefox", browser, { phones: false, layoutStep: 1 / 60 });
}

// The names puppeteer gives the keys, as WebDriver codes them.
const WebDriverKeys = {
    "Tab": Key.TAB, "Enter": Key.ENTER, "Escape": Key.ESCAPE, "Shift": Key.SHIFT,
    "Control": Key.CONTROL, "ArrowLeft": Key.ARROW_LEFT, "ArrowRight": Key.ARROW_RIGHT,
    "ArrowUp": Key.ARROW_UP, "ArrowDown": Key.ARROW_DOWN, " ": " ",
};

function webDriverKey(name) {
    if (!(name in WebDriverKeys)) {
        throw new Error(`no WebDriver code for the key ${JSON.stringify(name)}`);
    }
    return WebDriverKeys[name];
}

// Runs `fn` in the page with `args`, its result brought back as JSON, as puppeteer's evaluate does.
const EvaluateScript = (fn) => `return Promise.resolve().then(() => (${fn})(...arguments[0])).then(
    (value) => ({ value: value === undefined ? null : JSON.stringify(value) }),
    (error) => ({ error: String((error && error.stack) || error) }));`;

// How often a wait asks the page again.
const PollMs = 20;

// A window of WebKit's browser, driven as puppeteer drives a tab.
class WebDriverTab {
    constructor(engine, handle) {
        this.engine = engine;
        this.handle = handle;
        this.keyboard = {
            press: (key) => this.#act((actions) => actions.keyDown(webDriverKey(key))
                                                      .keyUp(webDriverKey(key))),
            down: (key) => this.#act((actions) => actions.keyDown(webDriverKey(key))),
            up: (key) => this.#act((actions) => actions.keyUp(webDriverKey(key))),
        };
        this.mouse = {
            click: (x, y) => this.#act((actions) => actions.move({ x: Math.round(x),
                                                                   y: Math.round(y),
                                                                   origin: Origin.VIEWPORT })
                                                         .click()),
        };
    }

    // The driver acts on one window at a time: this one, before each command.
    async #driver() {
        const { driver } = this.engine;
        if (this.engine.current !== this.handle) {
            await driver.switchTo().window(this.handle);
            this.engine.current = this.handle;
        }
        return driver;
    }

    async #act(build) {
        const driver = await this.#driver();
        await build(driver.actions()).perform();
    }

    async goto(url) {
        await (await this.#driver()).get(url);
    }

    async reload() {
        await (await this.#driver()).navigate().refresh();
    }

    // The driver times a script with the page's own setTimeout, which the test clock holds: the
    // ceiling is kept here instead.
    async evaluate(fn, ...args) {
        const driver = await this.#driver();
        let timer = null;
        const ceiling = new Promise((_, fail) => {
            const silent = new Error(`the page gave no answer in ${EventCeilingMs} ms to ${fn}`);
            timer = setTimeout(() => fail(silent), EventCeilingMs);
        });
        const answer = driver.executeScript(EvaluateScript(fn), args);
        const { value, error } = await Promise.race([answer, ceiling]).finally(() =>
            clearTimeout(timer));
        if (error !== undefined) {
            throw new Error(`the page threw: ${error}`);
        }
        return value === null ? undefined : JSON.parse(value);
    }

    async waitForFunction(fn, { timeout = EventCeilingMs } = {}, ...args) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluate(fn, ...args);
            if (value) {
                return value;
            }
            if (Date.now() > deadline) {
                throw new Error(`waited ${timeout} ms for ${fn} with ${JSON.stringify(args)} to ` +
                                `hold; it still gives ${JSON.stringify(value)}`);
            }
            await sleep(PollMs);
        }
    }

    // The pointer goes to the middle of the element and clicks there, whatever covers it, as
    // puppeteer's click does.
    #clickOn(element) {
        return this.#act((actions) => actions.move({ origin: element }).click());
    }

    async click(selector) {
        await this.#clickOn(await (await this.#driver()).findElement(By.css(selector)));
    }

    async $$(selector) {
        const elements = await (await this.#driver()).findElements(By.css(selector));
        return elements.map((element) => ({ click: () => this.#clickOn(element) }));
    }

    // The browser's window takes the viewport's size and its own toolbar's; a size smaller than
    // the window can take fails, saying what it showed instead.
    async setViewport({ width, height }) {
        const driver = await this.#driver();
        const { chrome } = this.engine;
        await driver.manage().window().setRect({ width: width + chrome.width,
                                                 height: height + chrome.height });
        await this.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h,
                                   {}, [width, height])
            .catch(async () => {
                const seen = await this.evaluate(() => [innerWidth, innerHeight]);
                throw new Error(`WebKit's window shows ${seen.join(" × ")} ` +
                                `for ${width} × ${height}`);
            });
    }

    // The page's viewport as PNG, written to `path` if given, returned as base64 as puppeteer's.
    async screenshot({ path, encoding } = {}) {
        const png = await (await this.#driver()).takeScreenshot();
        if (path) {
            await writeFile(path, Buffer.from(png, "base64"));
        }
        return encoding === "base64" ? png : Buffer.from(png, "base64");
    }

    // The session ends with its last window: that one stays, blank, for the next tab.
    async close() {
        const driver = await this.#driver();
        this.engine.tabs = this.engine.tabs.filter((tab) => tab !== this);
        if (this.engine.tabs.length > 0) {
            await driver.close();
            this.engine.current = null;
            // The driver needs a window to act on, even to open the next.
            await this.engine.tabs[0].#driver();
        } else {
            await driver.get("about:blank");
            this.engine.spare = this.handle;
        }
    }
}

// A port free on the loopback for a server that only takes its number.
async function freePort() {
    const server = createServer().listen(0, "127.0.0.1");
    await once(server, "listening");
    const { port } = server.address();
    server.close();
    await once(server, "close");
    return port;
}

// A child process that ends with the tests, however they end.
function child(command, args, options) {
    const started = spawn(command, args, options);
    const end = () => started.kill();
    process.once("exit", end);
    started.once("exit", () => process.off("exit", end));
    return started;
}

// A virtual X server of its own, for the browser's windows: resolves to it and its display.
async function startXvfb() {
    const xvfb = child("Xvfb", ["-displayfd", "3", "-screen", "0", "2048x1600x24", "-nolisten",
                                "tcp"], { stdio: ["ignore", "ignore", "inherit", "pipe"] });
    let number = "";
    for await (const chunk of xvfb.stdio[3]) {
        number += chunk;
        if (number.includes("\n")) {
            break;
        }
    }
    if (!/^\d+\n/.test(number)) {
        throw new Error(`Xvfb gave no display number, but ${JSON.stringify(number)}`);
    }
    return { xvfb, display: `:${number.trim()}` };
}

// The driver answers once it is ready to open a session.
async function waitForDriver(url) {
    const deadline = Date.now() + EventCeilingMs;
    for (;;) {
        const ready = await fetch(`${url}/status`).then((answer) => answer.json())
                          .then((status) => status.value?.ready === true, () => false);
        if (ready) {
            return;
        }
        if (Date.now() > deadline) {
            throw new Error(`WebKitWebDriver at ${url} not ready after ${EventCeilingMs} ms`);
        }
        await sleep(PollMs);
    }
}

function miniBrowser() {
    if (process.env.MINIBROWSER) {
        return process.env.MINIBROWSER;
    }
    const files = execFileSync("dpkg", ["-L", "libwebkit2gtk-4.1-0"], { encoding: "utf8" });
    const path = files.split("\n").find((file) => file.endsWith("/MiniBrowser"));
    if (!path) {
        throw new Error("libwebkit2gtk-4.1-0 ships no MiniBrowser");
    }
    return path;
}

async function webkit() {
    const { xvfb, display } = await startXvfb();
    const port = await freePort();
    const home = await browserHome();
    const driverProcess = child("WebKitWebDriver", [`--port=${port}`],
                                { env: { ...home.env, DISPLAY: display }, stdio: "ignore" });
    const server = `http://127.0.0.1:${port}`;
    await waitForDriver(server);
    const driver = await new Builder().usingServer(server).withCapabilities({
        "browserName": "MiniBrowser",
        "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation"] },
    }).build();
    await driver.manage().setTimeouts({ script: null });
    const engine = {
        name: "webkit",
        phones: false,
        layoutStep: 1 / 64,
        driver,
        current: await driver.getWindowHandle(),
        tabs: [],
        async newTab({ width = StageWidth, height = StageHeight } = {}) {
            // A window left blank serves again; each other tab is a window of its own, so that
            // none is hidden behind another, where the page would not paint.
            if (this.spare !== null) {
                await driver.switchTo().window(this.spare);
            } else {
                await driver.switchTo().newWindow("window");
            }
            this.spare = null;
            const tab = new WebDriverTab(this, await driver.getWindowHandle());
            this.current = tab.handle;
            this.tabs.push(tab);
            await tab.setViewport({ width, height });
            return tab;
        },
        async close() {
            await driver.quit();
            driverProcess.kill();
            xvfb.kill();
            await home.remove();
        },
    };
    engine.spare = engine.current;
    engine.chrome = await measureChrome(driver);
    engine.smallest = await smallestViewport(driver, engine.chrome);
    return engine;
}

// A page smaller than any screen the tests show.
const Smallest = 100;

// The room the browser's toolbar and frame take from its window.
async function measureChrome(driver) {
    const [outer, inner] = await driver.executeScript(
        "return [[outerWidth, outerHeight], [innerWidth, innerHeight]]");
    return { width: outer[0] - inner[0], height: outer[1] - inner[1] };
}

// The smallest page the browser's window can show: its toolbar has a width of its own.
async function smallestViewport(driver, chrome) {
    const window = driver.manage().window();
    const { width, height } = await window.setRect({ width: chrome.width + Smallest,
                                                     height: chrome.height + Smallest });
    return { width: width - chrome.width, height: height - chrome.height };
}

async function chromium() {
    return puppeteerEngine("chromium", await launchBrowser(), { phones: true, layoutStep: 0 });
}

const Launchers = { chromium, firefox, webkit };

// Starts the named engine. Its `phones` says whether it emulates a phone's screen and touch; its
// `layoutStep` is the step, in CSS pixels, in which it keeps a length computed by division (the
// page's scale): 1/60 px in Firefox, 1/64 px in WebKit, where the stage may fall that much a window
// pixel short of the screen.
export function launchEngine(name = EngineName) {
    if (!(name in Launchers)) {
        throw new Error(`PINTARO_ENGINE is ${name}, not one of ${Object.keys(Launchers)}`);
    }
    return Launchers[name]();
}
