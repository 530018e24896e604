// The table's rows in Chromium and Firefox, the page served by python3's
// http.server: each row carries the tokens it was read from (and -e's
// UTF-8 cell shows them as given) and what strict UTF-8 makes of them, a
// line of cases for each verdict; on random lines the rows' tokens make up
// the arguments, and `valid` is exactly what the browser's own fatal
// TextDecoder reads as the row's code point.
//
//   node tests/web/rows_test.mjs PAGE_DIR [BROWSER...]
import assert from 'node:assert/strict';
import process from 'node:process';
import { test } from 'node:test';

import { eachBrowser, enterLine, rows } from './page_driving.mjs';
import { servePython } from './python_server.mjs';

const [pageDir, ...chosen] = process.argv.slice(2);

// Each line, and the tokens and verdict of each of its rows, in order.
const cases = [
    ['-c 41 E9 0x20AC 1F600', ['41', 'E9', '0x20AC', '1F600'].map((t) => [t, 'valid'])],
    [
        '-e 41 c3 a9 E2 82 AC',
        [
            ['41', 'valid'],
            ['c3 a9', 'valid'],
            ['E2 82 AC', 'valid'],
        ],
    ],
    [
        '-e C0 80 E0 80 80 C1 BF',
        [
            ['C0 80', 'overlong'],
            ['E0 80 80', 'overlong'],
            ['C1 BF', 'overlong'],
        ],
    ],
    [
        '-c D800 DFFF',
        [
            ['D800', 'surrogate'],
            ['DFFF', 'surrogate'],
        ],
    ],
    [
        '-e ED A0 80 ED BF BF',
        [
            ['ED A0 80', 'surrogate'],
            ['ED BF BF', 'surrogate'],
        ],
    ],
    ['-e F0 9F 98 80', ['F0', '9F', '98', '80'].map((t) => [t, 'four-byte'])],
    [
        '-e C3 41 E2 82 41 E2 82',
        [
            ['C3 41', 'cut'],
            ['E2 82 41', 'cut'],
            ['E2 82', 'cut'],
        ],
    ],
    [
        '-e 80 BF',
        [
            ['80', 'stray'],
            ['BF', 'stray'],
        ],
    ],
    [
        '-e F5 FF',
        [
            ['F5', 'never'],
            ['FF', 'never'],
        ],
    ],
    [
        '-c 110000 100000041 -1',
        [
            ['110000', 'above'],
            ['100000041', 'above'],
            ['-1', 'above'],
        ],
    ],
    [
        '-e 123 1C3 A9',
        [
            ['123', 'not-a-byte'],
            ['1C3 A9', 'not-a-byte'],
        ],
    ],
    [
        "-c zz '' 0x",
        [
            ['zz', 'not-hex'],
            ['', 'not-hex'],
            ['0x', 'not-hex'],
        ],
    ],
];

// What the rows' words must say for the faults a user met.
const said = [
    ['-e C0 80', 0, /^overlong: .*C0 80.*U\+0000/],
    ['-e C3 41', 0, /^cut: “C3”.*“41” is none/],
    ['-e E2 82 41', 0, /^cut: “E2”.*“41” is none/],
    ['-e F0 9F 98 80', 0, /U\+1F600 GRINNING FACE.*-e reads sequences of one to three bytes/],
    ['-c 100000041', 0, /^above: 100000041 is past 10FFFF.* 41$/],
];

// A random line of -e: bytes, now and then a token that is none.
function randomLine(random) {
    const odd = ['zz', '123', '-1', '0x41', 'c3'];
    const tokens = Array.from({ length: 1 + Math.floor(random() * 16) }, () =>
        random() < 0.08
            ? odd[Math.floor(random() * odd.length)]
            : Math.floor(random() * 256)
                  .toString(16)
                  .toUpperCase(),
    );
    return ['-e', ...tokens];
}
function randomStream(seed) {
    let state = seed;
    return () => {
        state = (state * 1103515245 + 12345) % 2 ** 31;
        return state / 2 ** 31;
    };
}

eachBrowser(
    chosen,
    pageDir,
    (context) => {
        test('a line of cases for each verdict, each row with its tokens', async (t) => {
            const { page } = context;
            for (const [line, wanted] of cases) {
                await t.test(line, async () => {
                    await enterLine(page, line);
                    const shown = await rows(page);
                    assert.deepEqual(
                        shown.map((row) => [row.tokens, row.strict]),
                        wanted,
                    );
                    // -e's UTF-8 cell is its tokens as given.
                    if (line.startsWith('-e')) {
                        assert.deepEqual(
                            shown.map((row) => row.cells[2]),
                            wanted.map(([tokens]) => tokens),
                        );
                    }
                });
            }
        });

        test('the words say what strict UTF-8 reads, and what the program did', async (t) => {
            const { page } = context;
            for (const [line, row, words] of said) {
                await t.test(line, async () => {
                    await enterLine(page, line);
                    await page.waitForSelector('#characters[data-names="ready"]');
                    assert.match((await rows(page))[row].cells[4], words);
                });
            }
        });

        test("random lines: the rows' tokens are the arguments, valid as TextDecoder reads", async () => {
            const { page } = context;
            const random = randomStream(4);
            for (let round = 0; round < 60; ++round) {
                const args = randomLine(random);
                await enterLine(page, args.join(' '));
                const shown = await rows(page);
                const tokens = shown.flatMap((row) => row.tokens.split(' '));
                assert.deepEqual(tokens, args.slice(1));
                const decoded = await page.evaluate(
                    (lists) =>
                        lists.map((list) => {
                            // Only a byte's one or two digits, 0x before them or not.
                            const forms = list
                                .split(' ')
                                .map((t) => /^(?:0x)?([0-9a-f]{1,2})$/i.exec(t));
                            if (forms.includes(null)) {
                                return null;
                            }
                            const bytes = forms.map((form) => parseInt(form[1], 16));
                            try {
                                const text = new TextDecoder('utf-8', {
                                    fatal: true,
                                    ignoreBOM: true,
                                }).decode(new Uint8Array(bytes));
                                return [...text].length === 1 ? text.codePointAt(0) : null;
                            } catch {
                                return null;
                            }
                        }),
                    shown.map((row) => row.tokens),
                );
                shown.forEach((row, i) => {
                    const point = row.cells[1] === '—' ? null : parseInt(row.cells[1].slice(2), 16);
                    assert.equal(
                        row.strict === 'valid',
                        decoded[i] !== null && decoded[i] === point,
                        `${args.join(' ')}: ${row.tokens}`,
                    );
                });
            }
        });
    },
    { serveWith: servePython, query: '?q=-x' },
);
