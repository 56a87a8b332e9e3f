// Serves a static folder over HTTP on 127.0.0.1, compressed where it pays, revalidated on each
// visit.
// Usage: node tools/serve-web.mjs FOLDER [PORT]; prints the address it listens on.
import { createHash } from "node:crypto";
import { readFile, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const types = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".ico": "image/x-icon",
    ".woff2": "font/woff2",
};
// Already compressed formats gain nothing from gzip.
const compressible = new Set([".html", ".css", ".js", ".mjs", ".wasm", ".webmanifest", ".json",
                              ".txt"]);

// Files as last read, with their compressed form, keyed by path and modification time.
const kept = new Map();

async function load(path) {
    const info = await stat(path);
    if (!info.isFile()) {
        return null;
    }
    const key = `${path}:${info.mtimeMs}:${info.size}`;
    if (!kept.has(key)) {
        const body = await readFile(path);
        const gzipped = compressible.has(extname(path)) ? gzipSync(body, { level: 9 }) : null;
        const etag = `"${createHash("sha256").update(body).digest("base64url").slice(0, 22)}"`;
        // HTTP dates count whole seconds.
        const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
        kept.set(key, { body, gzipped, etag, modified });
    }
    return kept.get(key);
}

// The file a request names inside `root`, or null for a path that would leave it.
function fileFor(root, url) {
    const path = decodeURIComponent(new URL(url, "http://localhost").pathname);
    const local = normalize(join(root, path.endsWith("/") ? `${path}index.html` : path));
    return local === root || local.startsWith(root + sep) ? local : null;
}

// How this server lets browsers keep its files: they ask again on every use, and a file that has
// not changed comes back as 304. Another policy (for a test of other hosts) gives `headers` for a
// file ({body, gzipped, etag, modified}) and whether `request` already holds it (`unchanged`).
const Revalidate = {
    headers: (file) => ({ "Cache-Control": "no-cache", "ETag": file.etag }),
    unchanged: (request, file) => request.headers["if-none-match"] === file.etag,
};

async function answer(root, caching, request, response) {
    const path = fileFor(root, request.url);
    const file = path && (await load(path).catch(() => null));
    if (!file) {
        response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
        response.end("Not found\n");
        return;
    }
    const headers = {
        "Content-Type": types[extname(path)] ?? "application/octet-stream",
        ...caching.headers(file),
        "Vary": "Accept-Encoding",
    };
    if (caching.unchanged(request, file)) {
        response.writeHead(304, headers);
        response.end();
        return;
    }
    const gzip = file.gzipped && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    const body = gzip ? file.gzipped : file.body;
    if (gzip) {
        headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
}

// Starts serving `folder`; port 0 picks a free one; `caching` is the policy above unless given.
// Resolves to { url, close }.
export async function serveFolder(folder, port = 0, caching = Revalidate) {
    const root = resolve(folder);
    const server = createServer((request, response) => {
        answer(root, caching, request, response).catch(() => {
            response.writeHead(500);
            response.end();
        });
    });
    await new Promise((listening, failed) => {
        server.once("error", failed);
        server.listen(port, "127.0.0.1", listening);
    });
    const url = `http://127.0.0.1:${server.address().port}/`;
    const close = () => {
        server.closeAllConnections();
        return new Promise((closed) => server.close(closed));
    };
    return { url, close };
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) {
    const [folder, port = "8000"] = process.argv.slice(2);
    if (!folder) {
        console.error("usage: node tools/serve-web.mjs FOLDER [PORT]");
        process.exit(2);
    }
    const { url } = await serveFolder(folder, Number(port));
    console.log(`Pintaro is served on ${url} (Ctrl+C stops)`);
}
