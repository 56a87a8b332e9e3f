// A clock the test controls, put in the page before its scripts run: the game reads the time and
// sets its timeouts through it, so a test can move a hundred seconds on, stall the page, or run
// time faster. It also fixes the time of day, from which the game seeds its draw of colours, so
// that a test meets the same colours on every run. The page itself ships no such thing.

// Runs in the page. With `rate` 0 time stands still but for the test's moves; a positive `rate`
// makes it run that many times faster than the real clock. Each timeout fires `lateBy` ms after
// its due time, as a busy page's would.
function installClock({ rate, lateBy, timeOfDay }) {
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
    // Lets the page run any task a timeout left behind before the next one fires.
    const settle = () => new Promise((done) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done();
        channel.port2.postMessage(0);
    });
    // Fires, in order and each at its time, the timeouts that fall due up to `until`.
    const runUntil = async (until) => {
        for (;;) {
            const due = [...pending.entries()].filter(([, timeout]) => timeout.fireAt <= until);
            if (due.length === 0) {
                break;
            }
            due.sort((a, b) => a[1].fireAt - b[1].fireAt);
            skipped += Math.max(0, due[0][1].fireAt - now());
            fire(due[0][0]);
            await settle();
        }
        skipped += Math.max(0, until - now());
        await settle();
    };

    performance.now = now;
    Date.now = () => timeOfDay;
    window.setTimeout = (callback, delay = 0, ...args) => {
        const id = nextId++;
        const fireAt = now() + Math.max(0, delay) + lateBy;
        const real = rate > 0 ? realSetTimeout(() => fire(id), (fireAt - now()) / rate) : 0;
        pending.set(id, { fireAt, callback, args, real });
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
        // Moves time on by `milliseconds`, firing each timeout at its time along the way.
        advance: (milliseconds) => runUntil(now() + milliseconds),
        // The page stalls for `milliseconds`: nothing runs until the time has passed, then every
        // timeout due meanwhile fires at once.
        stall: (milliseconds) => {
            skipped += milliseconds;
            return runUntil(now());
        },
        // Time passes and no timeout fires, as in a frozen tab in the background.
        skip: (milliseconds) => {
            skipped += milliseconds;
        },
    };
}

// The time of day, in milliseconds since midnight, that seeds the game's draw unless a test says.
const TimeOfDay = 12_345;

// Gives `page`'s next document the test clock; call before going to the page. The time of day is
// that of the given milliseconds since midnight, and seeds the game's draw.
export function useTestClock(page, { rate = 0, lateBy = 0, timeOfDay = TimeOfDay } = {}) {
    return page.evaluateOnNewDocument(installClock, { rate, lateBy, timeOfDay });
}

// The same clock as a script's text, for a page that runs it first, where the browser has no hook
// to run a script before the page's own.
export function clockScript({ rate = 0, lateBy = 0, timeOfDay = TimeOfDay } = {}) {
    return `(${installClock})(${JSON.stringify({ rate, lateBy, timeOfDay })});`;
}

// Moves the page's time on, firing what falls due on the way.
export async function advance(page, milliseconds) {
    await page.evaluate((ms) => window.testClock.advance(ms), milliseconds);
}

// Stalls the page for `milliseconds`, then lets it run again.
export async function stall(page, milliseconds) {
    await page.evaluate((ms) => window.testClock.stall(ms), milliseconds);
}
