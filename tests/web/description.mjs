// The window's description as the build wrote it from the game's sources (form1.json): the tests'
// only source of positions, captions, fonts, colours and keyboard rows.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const jsonPath = process.env.PINTARO_FORM1_JSON ??
                 join(sourceDir, "build", "wasm", "tests", "web", "form1.json");

export const description = JSON.parse(readFileSync(jsonPath, "utf8"));

// The digest the build gives the sources the description comes from (which it names), computed
// from the sources beside these tests: the same unless the build is older than they are.
export function sourceDigest() {
    const sha256 = (data) => createHash("sha256").update(data).digest("hex");
    return sha256(description.sources.map((file) => sha256(readFileSync(join(sourceDir, file))))
                      .join(""));
}

export const controlNamed = (name) => description.controls.find((control) => control.name === name);
