// Every sequence of a length of bytes, from some leads, read by the page's
// rows (web/strict.js) and by a fatal TextDecoder that keeps a byte-order
// mark: strict_test.mjs runs it, in threads of this file for the sixteen
// million sequences of three bytes.
import { isMainThread, parentPort, workerData } from 'node:worker_threads';

import { rowsOf } from '../../web/strict.js';

// What the fatal decoder reads of `bytes`: its code points, or null where
// it refuses them. Refusals are most of the sixteen million sequences, so
// their errors are made without a stack.
const decoder = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
export function decoded(bytes) {
    try {
        return [...decoder.decode(bytes)].map((c) => c.codePointAt(0));
    } catch {
        return null;
    }
}

// The sequences of `length` bytes that begin with `leads`, against the
// decoder: those the rows and the decoder differ on, and those both read.
export function againstDecoder(length, leads) {
    Error.stackTraceLimit = 0;
    const byteTokens = Array.from({ length: 256 }, (_, b) => b.toString(16).toUpperCase());
    const bytes = new Uint8Array(length);
    const wrong = [];
    const valid = [];
    for (const lead of leads) {
        bytes[0] = lead;
        for (let rest = 0; rest < 256 ** (length - 1); ++rest) {
            for (let i = 1; i < length; ++i) {
                bytes[i] = Math.floor(rest / 256 ** (length - 1 - i)) % 256;
            }
            const tokens = [...bytes].map((b) => byteTokens[b]);
            const rows = rowsOf('-e', tokens, Infinity);
            const isValid = rows.length === 1 && rows[0].strict === 'valid';
            const points = decoded(bytes);
            if (isValid !== (points !== null && points.length === 1)) {
                wrong.push(tokens.join(' '));
            } else if (isValid) {
                valid.push(tokens);
            }
        }
    }
    return { wrong, valid };
}

if (!isMainThread) {
    parentPort.postMessage(againstDecoder(3, workerData));
}
