// Reads the PNG files that browsers give as screenshots (8 bits a channel, RGB or RGBA, not
// interlaced) into RGBA pixels, so that a test judges every engine's screen with the same code.
import { inflateSync } from "node:zlib";

const Signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const ChannelsOf = { 2: 3, 6: 4 };

function paeth(left, up, upLeft) {
    const estimate = left + up - upLeft;
    const [a, b, c] = [left, up, upLeft].map((value) => Math.abs(estimate - value));
    return a <= b && a <= c ? left : b <= c ? up : upLeft;
}

// What a row's filter adds back to each byte, from its neighbours already undone.
function predict(filter, left, up, upLeft, y) {
    switch (filter) {
    case 0:
        return 0;
    case 1:
        return left;
    case 2:
        return up;
    case 3:
        return (left + up) >> 1;
    case 4:
        return paeth(left, up, upLeft);
    default:
        throw new Error(`PNG row ${y} has an unknown filter ${filter}`);
    }
}

// Undoes each row's filter in place: `rows` holds each row's filter byte before its samples.
function unfilter(rows, width, height, channels) {
    const stride = width * channels;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = rows[y * (stride + 1)];
        const row = rows.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? out[y * stride + i - channels] : 0;
            const up = y > 0 ? out[(y - 1) * stride + i] : 0;
            const upLeft = y > 0 && i >= channels ? out[(y - 1) * stride + i - channels] : 0;
            out[y * stride + i] = (row[i] + predict(filter, left, up, upLeft, y)) & 0xff;
        }
    }
    return out;
}

// { width, height, at(x, y) → [red, green, blue, alpha] } from the bytes of a PNG file.
export function readPng(bytes) {
    if (!bytes.subarray(0, 8).equals(Signature)) {
        throw new Error("not a PNG file");
    }
    let header = null;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString("latin1", at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") {
            header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                       colorType: body[9], interlace: body[12] };
        } else if (type === "IDAT") {
            data.push(body);
        }
        at += 12 + length;
    }
    const channels = ChannelsOf[header?.colorType];
    if (!header || header.depth !== 8 || !channels || header.interlace !== 0) {
        throw new Error(`a PNG this reader does not know: ${JSON.stringify(header)}`);
    }
    const { width, height } = header;
    const pixels = unfilter(inflateSync(Buffer.concat(data)), width, height, channels);
    return {
        width,
        height,
        at(x, y) {
            const i = (y * width + x) * channels;
            return [pixels[i], pixels[i + 1], pixels[i + 2], channels === 4 ? pixels[i + 3] : 255];
        },
    };
}

// { width, height, at(x, y) → [red, green, blue] } from the bytes of a binary PPM (P6, 255).
export function readPpm(bytes) {
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.toString("latin1", 0, 64));
    if (!header) {
        throw new Error("not a binary PPM of 8 bits a channel");
    }
    const [width, height] = [Number(header[1]), Number(header[2])];
    const pixels = bytes.subarray(header[0].length);
    return {
        width,
        height,
        at(x, y) {
            const i = (y * width + x) * 3;
            return [pixels[i], pixels[i + 1], pixels[i + 2]];
        },
    };
}
