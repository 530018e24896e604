// The page's rows and their strict verdicts (web/strict.js): a table of
// cases, a verdict each; `valid` against a fatal TextDecoder, which keeps
// a byte-order mark, over every sequence of one, two and three bytes; and
// on random lines, rows whose tokens make up the arguments, one row an
// item of the program's own line.
//
//   node tests/web/strict_test.mjs UTF8HEX
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpus } from 'node:os';
import process from 'node:process';
import { test } from 'node:test';
import { Worker } from 'node:worker_threads';

import { itemsOf } from '../../web/items.js';
import { rowsOf, strictWords } from '../../web/strict.js';
import { againstDecoder, decoded } from './strict_decoder.mjs';

const program = process.argv[2];
const run = (args) =>
    execFileSync(program, args, { maxBuffer: 1 << 26 })
        .toString()
        .replace(/\n$/, '');
const seen = (flag, tokens) =>
    rowsOf(flag, tokens, Infinity).map((row) => [row.tokens.join(' '), row.strict]);

test('a verdict for each row, the first that holds', async (t) => {
    for (const [flag, tokens, rows] of [
        ['-c', ['41', 'E9', '0x20AC', '+1F600', 'D7FF', 'E000', '10FFFF', '-0'], 'valid'],
        [
            '-e',
            ['41', 'c3', 'a9', '0xE2', '82', 'AC', 'F4', '8F', 'BF', 'BF'],
            [
                ['41', 'valid'],
                ['c3 a9', 'valid'],
                ['0xE2 82 AC', 'valid'],
                ...['F4', '8F', 'BF', 'BF'].map((token) => [token, 'four-byte']),
            ],
        ],
        [
            '-e',
            ['C0', '80', 'E0', '80', '80', 'C1', 'BF', 'E0', '9F', 'BF'],
            [
                ['C0 80', 'overlong'],
                ['E0 80 80', 'overlong'],
                ['C1 BF', 'overlong'],
                ['E0 9F BF', 'overlong'],
            ],
        ],
        [
            '-e',
            ['F0', '8F', 'BF', 'BF'],
            [['F0', 'overlong'], ...['8F', 'BF', 'BF'].map((b) => [b, 'stray'])],
        ],
        ['-c', ['D800', 'DFFF', '0xDB40'], 'surrogate'],
        [
            '-e',
            ['ED', 'A0', '80', 'ED', 'BF', 'BF'],
            [
                ['ED A0 80', 'surrogate'],
                ['ED BF BF', 'surrogate'],
            ],
        ],
        ['-e', ['F0', '9F', '98', '80'], 'four-byte'],
        ['-e', ['E2', '82'], [['E2 82', 'cut']]],
        [
            '-e',
            ['C3', '41', 'E2', '82', '41', 'C3', 'zz', 'F0', '9F', '98'],
            [
                ['C3 41', 'cut'],
                ['E2 82 41', 'cut'],
                ['C3 zz', 'cut'],
                ['F0', 'cut'],
                ['9F', 'stray'],
                ['98', 'stray'],
            ],
        ],
        [
            '-e',
            ['E2', 'zz', '82'],
            [
                ['E2 zz', 'cut'],
                ['82', 'stray'],
            ],
        ],
        ['-e', ['80', 'BF'], 'stray'],
        ['-e', ['F5', 'F8', 'FF'], 'never'],
        ['-c', ['110000', '1FFFFF', '100000041', '-1', '1000000D800'], 'above'],
        [
            '-e',
            ['F4', '90', '80', '80'],
            [['F4', 'above'], ...['90', '80', '80'].map((b) => [b, 'stray'])],
        ],
        [
            '-e',
            ['123', '1C3', 'A9', '-1', '100000041'],
            [
                ['123', 'not-a-byte'],
                ['1C3 A9', 'not-a-byte'],
                ['-1', 'not-a-byte'],
                ['100000041', 'not-a-byte'],
            ],
        ],
        ['-c', ['zz', '', ' ', '0x', 'U+0041'], 'not-hex'],
        ['-e', ['zz', '', '-', '0xg'], 'not-hex'],
    ]) {
        await t.test(`${flag} ${tokens.join(' ')}`, () => {
            const wanted = typeof rows === 'string' ? tokens.map((token) => [token, rows]) : rows;
            assert.deepEqual(seen(flag, tokens), wanted);
        });
    }
});

test('the words name what strict UTF-8 reads, and what the program did', () => {
    const nameOf = (value) => (value === 0x1f600 ? 'GRINNING FACE' : '');
    const words = (flag, line) =>
        rowsOf(flag, line.split(' '), Infinity).map((row) => strictWords(flag, row, nameOf));
    const [lead, second] = words('-e', 'F0 9F 98 80');
    assert.match(lead, /U\+1F600 GRINNING FACE.*-e reads sequences of one to three bytes/);
    assert.match(second, /byte 2 of F0 9F 98 80/);
    assert.match(words('-c', '100000041')[0], /100000041 is past 10FFFF.*32-bit.* 41$/);
    assert.match(words('-e', 'C0 80')[0], /^overlong: .*C0 80.*U\+0000/);
    assert.match(words('-e', 'E2 82')[0], /^cut: “E2” .*2 continuation bytes.*ends after “82”/);
    assert.match(words('-e', '123')[0], /^not a byte: 123 is past FF/);
});

// The three-byte sequences are shared out between threads by their lead.
function inThreads() {
    const threads = Math.min(cpus().length, 8);
    const share = (t) => Array.from({ length: 256 }, (_, b) => b).filter((b) => b % threads === t);
    const decoding = new URL('strict_decoder.mjs', import.meta.url);
    return Promise.all(
        Array.from({ length: threads }, (_, t) => {
            const worker = new Worker(decoding, { workerData: share(t) });
            return new Promise((done, failed) => worker.on('message', done).on('error', failed));
        }),
    ).then((parts) => ({
        wrong: parts.flatMap((part) => part.wrong),
        valid: parts.flatMap((part) => part.valid),
    }));
}

test('valid is exactly what a fatal TextDecoder reads as one code point', async () => {
    const valid = [];
    for (const length of [1, 2, 3]) {
        const leads = Array.from({ length: 256 }, (_, b) => b);
        const found = length < 3 ? againstDecoder(length, leads) : await inThreads();
        assert.deepEqual(found.wrong.slice(0, 5), [], `of ${length} bytes`);
        valid.push(...found.valid);
    }
    // One code point each, and the one the program decodes.
    assert.equal(valid.length, 0x80 + 0x780 + 0xf800 - 0x800);
    for (let at = 0; at < valid.length; at += 8192) {
        const some = valid.slice(at, at + 8192);
        const points = run(['-e', ...some.flat()])
            .split(' ')
            .map((item) => parseInt(item, 16));
        assert.deepEqual(
            points,
            some.map((tokens) => decoded(new Uint8Array(tokens.map((b) => parseInt(b, 16))))[0]),
        );
    }
});

// A random token: mostly bytes, where the interesting ones are likely,
// and now and then one that is no byte or holds no number.
function randomToken(random) {
    const pick = random();
    if (pick < 0.05) {
        return ['zz', '', '-1', '123', '0x', '100000041', ' 41', 'C3zz'][Math.floor(random() * 8)];
    }
    const ranges = [
        [0, 0x7f],
        [0x80, 0xbf],
        [0xc0, 0xdf],
        [0xe0, 0xef],
        [0xf0, 0xff],
    ];
    const [low, high] = ranges[Math.floor(random() * ranges.length)];
    return (low + Math.floor(random() * (high - low + 1))).toString(16).toUpperCase();
}

// A fixed stream of numbers in [0, 1), the same every run.
function randomStream(seed) {
    let state = seed;
    return () => {
        state = (state * 1103515245 + 12345) % 2 ** 31;
        return state / 2 ** 31;
    };
}

test("random lines: the rows' tokens are the arguments, a row an item of the program's line", () => {
    const random = randomStream(44);
    for (let round = 0; round < 400; ++round) {
        const flag = round % 4 === 0 ? '-c' : '-e';
        const tokens = Array.from({ length: 1 + Math.floor(random() * 12) }, () =>
            randomToken(random),
        );
        const items = itemsOf(flag, run([flag, ...tokens]), 2 ** 31);
        const rows = rowsOf(flag, tokens, Infinity);
        assert.deepEqual(
            rows.flatMap((row) => row.tokens),
            tokens,
        );
        assert.equal(rows.length, items.length, `${flag} ${tokens.join(' ')}`);
        // A row strict UTF-8 reads is one the program decodes alike.
        rows.forEach((row, i) => {
            if (flag === '-e' && row.strict === 'valid') {
                assert.equal(parseInt(items[i], 16), row.value);
            }
        });
        const cut = rowsOf(flag, tokens, 3);
        assert.deepEqual(cut, rows.slice(0, 3));
    }
});
