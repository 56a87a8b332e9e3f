// What the page ships offers the tests nothing of the game's state; the tests' build of the page
// does. Read from the programs themselves: the WebAssembly's exports and the names its JavaScript
// gives them.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { describe, it } from "node:test";

const shipped = process.env.PINTARO_SHIPPED_WEB_DIR;
const tests = process.env.PINTARO_WEB_DIR;

// The C function and the page's function the tests read the game's state by.
const StateExport = "_pintaro_session_state";
const StateFunction = "sessionState";

// The program in `folder`: the WebAssembly's exports (names the build shortens), the C names the
// JavaScript gives them, and the functions it puts on Module.
async function readProgram(folder) {
    const wasm = await readFile(join(folder, "pintaro.wasm"));
    const script = await readFile(join(folder, "pintaro.js"), "utf8");
    const exports = WebAssembly.Module.exports(new WebAssembly.Module(wasm)).map(({ name }) => name);
    const named = new Map([...script.matchAll(/Module\["(_\w+)"\]=Module\["asm"\]\["(\w+)"\]/g)]
                              .map(([, name, exported]) => [name, exported]));
    const reached = new Set([...script.matchAll(/Module\["asm"\]\["(\w+)"\]/g)]
                                .map(([, exported]) => exported));
    const offered = new Set([...script.matchAll(/Module\["(\w+)"\]\s*=\s*function/g)]
                                .map(([, name]) => name));
    return { exports, named, reached, offered };
}

describe("the game's state, as the programs export it", () => {
    const programs = [
        { what: "the shipped page", folder: shipped, offers: false },
        { what: "the tests' build of the page", folder: tests, offers: true },
    ];
    for (const { what, folder, offers } of programs) {
        it(`${what} ${offers ? "offers a" : "offers no"} view of it`, async () => {
            assert.ok(folder, `no folder given for ${what}`);
            const program = await readProgram(folder);
            // Every export is one the JavaScript reaches, so its names tell all the program offers.
            const unreached = program.exports.filter((name) => !program.reached.has(name));
            assert.deepEqual(unreached, [],
                             `${folder}/pintaro.wasm exports ${unreached.join(", ")}, which ` +
                             `pintaro.js never reaches; its exports: ${program.exports.join(", ")}`);
            assert.equal(program.named.has(StateExport), offers,
                         `${folder}/pintaro.js: expected ${StateExport} ` +
                         `${offers ? "among" : "not among"} its exports, saw ` +
                         `${[...program.named.keys()].join(", ")}`);
            assert.equal(program.offered.has(StateFunction), offers,
                         `${folder}/pintaro.js: expected Module.${StateFunction} ` +
                         `${offers ? "among" : "not among"} its functions, saw ` +
                         `${[...program.offered].join(", ")}`);
        });
    }
});
