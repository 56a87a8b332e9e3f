// A clock the test controls, put in the page before its scripts run: the game reads the time and
// sets its timeouts through it, so a test can jump a hundred seconds ahead, or run time faster.
// The page itself ships no such thing.

// Runs in the page. With `rate` 0 time stands still but for advance(), which jumps ahead at once;
// a positive `rate` makes it run that many times faster than the real clock.
function installClock(rate) {
    const realNow = performance.now.bind(performance);
    const realSetTimeout = window.setTimeout.bind(window);
    const realClearTimeout = window.clearTimeout.bind(window);
    const origin = realNow();
    let skipped = 0;
    let nextId = 1;
    const pending = new Map();

    const now = () => origin + (realNow() - origin) * rate + skipped;
    const fire = (id) => {
        const timeout = pending.get(id);
        if (timeout) {
            pending.delete(id);
            realClearTimeout(timeout.real);
            timeout.callback(...timeout.args);
        }
    };
    performance.now = now;
    window.setTimeout = (callback, delay = 0, ...args) => {
        const id = nextId++;
        const due = now() + Math.max(0, delay);
        const real = rate > 0 ? realSetTimeout(() => fire(id), Math.max(0, delay) / rate) : 0;
        pending.set(id, { due, callback, args, real });
        return id;
    };
    window.clearTimeout = (id) => {
        const timeout = pending.get(id);
        if (timeout) {
            pending.delete(id);
            realClearTimeout(timeout.real);
        }
    };
    window.testClock = {
        now,
        // Moves time on by `milliseconds` and runs every timeout that falls due, earliest first.
        advance(milliseconds) {
            skipped += milliseconds;
            for (;;) {
                const due = [...pending.entries()].filter(([, timeout]) => timeout.due <= now());
                if (due.length === 0) {
                    return;
                }
                due.sort((a, b) => a[1].due - b[1].due);
                fire(due[0][0]);
            }
        },
    };
}

// Gives `page`'s next document the test clock; call before going to the page.
export function useTestClock(page, { rate = 0 } = {}) {
    return page.evaluateOnNewDocument(installClock, rate);
}

// Moves the page's time on and lets the game's loop take what fell due.
export async function advance(page, milliseconds) {
    await page.evaluate((ms) => window.testClock.advance(ms), milliseconds);
}
