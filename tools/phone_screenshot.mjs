// Remakes docs/phone-upright.png: the page on a phone held upright (390 × 844 CSS pixels, in
// Chromium's mobile emulation) during a game. Usage, after scripts/build.sh web:
// node tools/phone_screenshot.mjs
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { launchBrowser, servePage } from "../tests/web/browser.mjs";
import { clickButton, openGame } from "../tests/web/stage.mjs";

const docs = join(dirname(fileURLToPath(import.meta.url)), "..", "docs");
const server = await servePage();
const browser = await launchBrowser();
try {
    const page = await openGame(browser, server.url, {
        viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    });
    await clickButton(page, "Button11");
    // The focus frame of the start button's keyboard start is not part of the picture.
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: join(docs, "phone-upright.png") });
} finally {
    await browser.close();
    await server.close();
}
