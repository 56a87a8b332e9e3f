// Notes, on the page's clock, every text the seconds label takes, the start of the game and when
// each box opens.
export function watchCountdown(page) {
    return page.evaluate(() => {
        window.countdown = { seconds: [], start: null, boxOpened: null, boxesOpened: 0 };
        new MutationObserver((records) => {
            for (const record of records) {
                for (const node of record.addedNodes) {
                    window.countdown.seconds.push([node.textContent, testClock.now()]);
                }
            }
        }).observe(document.getElementById("Label3"), { childList: true });
        new MutationObserver(() => {
            if (window.countdown.start === null && document.getElementById("Button11").hidden) {
                window.countdown.start = testClock.now();
            }
        }).observe(document.getElementById("Button11"), { attributes: true });
        new MutationObserver((records) => {
            for (const record of records) {
                for (const node of record.addedNodes) {
                    if (node.tagName === "DIALOG") {
                        window.countdown.boxesOpened += 1;
                        window.countdown.boxOpened ??= testClock.now();
                    }
                }
            }
        }).observe(document.body, { childList: true });
    });
}
