// What the page's benchmarks share: the desktop and phone profiles a visit is made as, and what
// they watch in the page as it starts.
import { StageHeight, StageWidth } from "../../tests/web/browser.mjs";
import { description } from "../../tests/web/description.mjs";

export const CpuSlowdown = 4;
export const Viewport = { width: StageWidth, height: StageHeight };
// A new player reads the start screen before the first tap: the tap comes this long after the
// whole screen is painted (a quick reader's second).
export const TapDelayMs = Number(process.env.PINTARO_BENCH_TAP_DELAY ?? 1000);
// A desktop, and a phone as Lighthouse's mobile preset has it: a mid-range phone's screen held
// upright, a CPU four times slower and a slow 4G network (150 ms round trip, 1.6 Mbit/s down,
// 750 kbit/s up).
export const Profiles = {
    desktop: { viewport: Viewport, touch: false },
    phone: {
        viewport: { width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true,
                    hasTouch: true },
        touch: true, cpuSlowdown: CpuSlowdown,
        network: { download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 150 },
    },
};

// Runs in the page from its first script on: the time of the first frame that shows the whole
// start screen: the tiles, and every control shown at start with its text in its font.
export function watchFirstPaint(shownAtStart) {
    const tiled = () => performance.getEntriesByType("resource")
                            .some((entry) => entry.name.endsWith("/tile.jpg"));
    const complete = () => tiled() && document.fonts.status === "loaded" &&
        shownAtStart.every(({ name, caption, font }) =>
            document.getElementById(name)?.textContent === caption && document.fonts.check(font));
    const frame = (time) => {
        if (complete()) {
            window.startScreenPainted = time;
        } else {
            requestAnimationFrame(frame);
        }
    };
    requestAnimationFrame(frame);
}
// Runs in the page before its scripts: the time the game's code has run its start (its runtime's
// post-run step, right after the game's main), kept in window.gameRan. The page's own Module object
// is caught as its script sets it.
export function watchGameStart() {
    let module;
    Object.defineProperty(window, "Module", {
        configurable: true,
        get: () => module,
        set(value) {
            if (value === module) {
                return;
            }
            module = value;
            const postRun = value.postRun;
            value.postRun = function () {
                window.gameRan = performance.now();
                return postRun?.apply(this, arguments);
            };
        },
    });
}

// A message box's contents as the game's code builds them, for the boxes the benchmarks build
// themselves.
export const BoxMarkup = "<div class=caption></div><p class=text></p>" +
                         "<div class=buttons><button type=button>OK</button></div>";

// The one button that names no colour.
export const StartButton = description.controls.find((control) => control.kind === "button" &&
                                                            control.colorIndex === null).name;
export const ShownAtStart = description.controls.filter((control) => control.shownAtStart).map(
    ({ name, caption, font }) => ({
        name, caption, font: `${font.bold ? "bold " : ""}${font.pixelSize}px "${font.face}"`,
    }));

// A tab in a fresh browser context (a first visit, nothing cached) as `profile` sees the page.
export async function openAs(browser, profile) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on("close", () => context.close());
    await page.setViewport(profile.viewport);
    if (profile.cpuSlowdown) {
        await page.emulateCPUThrottling(profile.cpuSlowdown);
    }
    if (profile.network) {
        await page.emulateNetworkConditions(profile.network);
    }
    return page;
}

// A tap on a phone, a click on a desktop.
export function press(page, profile, selector) {
    return profile.touch ? page.tap(selector) : page.click(selector);
}

export const median = (values) => quantile(values, 0.5);
export function quantile(values, q) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
}
