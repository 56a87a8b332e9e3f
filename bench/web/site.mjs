// One site holding the game and its baseline, so that both come from the same server. The
// baseline is the game's own page with its scripts taken out, and the early request for their
// WebAssembly: the same start screen as static HTML and CSS.
import { mkdir, readdir, readFile, rm, symlink, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { pageDir } from "../../tests/web/browser.mjs";

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

// Makes the site under build/ and gives its folder: the game in game/, the baseline in baseline/.
export async function buildSite() {
    const site = join(sourceDir, "build", "web-test", "bench-site");
    await rm(site, { recursive: true, force: true });
    await mkdir(join(site, "baseline"), { recursive: true });
    await symlink(pageDir, join(site, "game"));
    for (const file of await readdir(pageDir)) {
        if (file !== "index.html") {
            await symlink(join(pageDir, file), join(site, "baseline", file));
        }
    }
    const page = await readFile(join(pageDir, "index.html"), "utf8");
    const scripts = /<script\b[^>]*>[\s\S]*?<\/script>\n?/g;
    const code = /<link\b[^>]*\bhref="pintaro\.(js|wasm)"[^>]*>\n?/g;
    const baseline = page.replace(scripts, "").replace(code, "");
    if (/pintaro\.(js|wasm)/.test(baseline)) {
        throw new Error("the baseline page still names the game's code");
    }
    await writeFile(join(site, "baseline", "index.html"), baseline);
    return site;
}
