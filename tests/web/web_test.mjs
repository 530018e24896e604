// The web page in real browsers, Chromium and Firefox, driven by
// puppeteer-core, with the page served from 127.0.0.1. In each, what the
// page shows is held to the Linux program and to oracles nobody here
// wrote: every command line of the table, typed in, gives the table's line
// and status, and rows whose items joined are that line; command lines
// that are not ASCII, and links, give what the Linux program gives for the
// words /bin/sh makes of them; the mode buttons split as the shell does;
// the text and bytes fields are held to tables of pastes; the names are
// held to Unicode's database (unicode_oracle.mjs), for every row of the
// table's lines and a spread over the whole code space. The characters
// view, the table's growth, the names' loading, the address of a long
// line, Copy, the page offline, opened as a file, with a module that
// cannot be fetched or one that stops, are each checked, and axe-core
// finds no fault of accessibility in either colour scheme.
//
//   node tests/web/web_test.mjs PAGE_DIR TABLE_JSON LINUX_UTF8HEX [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named. puppeteer-core
// and axe-core come from NODE_PATH, as CONTRIBUTING.md installs them, and
// browsers.mjs says where the browsers come from.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import process from 'node:process';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { allowClipboard, browsers, launch, nodePathRequire, open, serve } from './browsers.mjs';
import { expectedNames, spreadOfValues, unicodeVersion } from './unicode_oracle.mjs';

const [pageDir, tableFile, linuxProgram, ...chosen] = process.argv.slice(2);
const table = JSON.parse(await readFile(tableFile, 'utf8'));
const axe = await readFile(nodePathRequire.resolve('axe-core/axe.min.js'), 'utf8');
const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '../../web');

// What the Linux program gives for `args`, run by the name the page gives
// the module; and for the words /bin/sh makes of `line` (with no
// globbing).
function linux(args) {
    const run = spawnSync(linuxProgram, args, { argv0: 'utf8hex' });
    return { out: run.stdout.toString(), err: '', status: String(run.status) };
}
function linuxOfLine(line) {
    const words = spawnSync('sh', ['-c', `set -f; for w in ${line}; do printf '%s\\0' "$w"; done`]);
    return linux(words.stdout.toString().split('\0').slice(0, -1));
}

// A word as a shell would take it back: as it is where that is safe, else
// in single quotes.
function quoted(word) {
    return /^[A-Za-z0-9_.,+\-/:=@%^]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`;
}

// What the page shows once the command line has run.
function shown(page) {
    return page.evaluate(() => ({
        out: document.getElementById('stdout').textContent,
        err: document.getElementById('stderr').textContent,
        status: document.getElementById('status').textContent,
    }));
}

// The characters view, as text with each stand-in as <ITS CODE VALUE> and
// each marker as <marker>; '' where it is hidden.
function characters(page) {
    return page.evaluate(() => {
        const view = document.getElementById('text');
        if (view.hidden) {
            return '';
        }
        return [...view.childNodes]
            .map((node) => {
                if (node.nodeType === Node.TEXT_NODE) {
                    return node.textContent;
                }
                return node.className === 'marker' ? '<marker>' : `<${node.textContent}>`;
            })
            .join('');
    });
}

// The table's rows: each one's item and the text of its cells.
function rows(page) {
    return page.evaluate(() =>
        [...document.querySelectorAll('#characters tbody tr')].map((tr) => ({
            item: tr.dataset.item,
            cells: [...tr.cells].map((cell) => cell.textContent),
        })),
    );
}

const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs));
const waitForRun = (page, before) =>
    page.waitForFunction((count) => Number(document.body.dataset.runs) > count, {}, before);

// Puts `value` into the field `id`, typed key by key or set as a paste
// would set it (for characters that a key would not type, such as a tab),
// and waits for the run it starts.
async function fill(page, id, value, byKeyboard = false) {
    const before = await runs(page);
    if (byKeyboard) {
        await page.evaluate((field) => {
            document.getElementById(field).focus();
            document.getElementById(field).select();
        }, id);
        await page.keyboard.press('Backspace');
        await page.keyboard.type(value);
    } else {
        await page.evaluate(
            (field, text) => {
                document.getElementById(field).value = text;
                document.getElementById(field).dispatchEvent(new Event('input'));
            },
            id,
            value,
        );
    }
    await waitForRun(page, before);
}
// The command line `line` entered, and what the page shows for it.
async function enter(page, line, byKeyboard = false) {
    await fill(page, 'arguments', line, byKeyboard);
    return shown(page);
}

// The page's own limits, from its module.
function limits(page) {
    return page.evaluate(async () => {
        const page = await import(new URL('utf8hex.js', document.baseURI).href);
        return { shownAtMost: page.shownAtMost, addressAtMost: page.addressAtMost };
    });
}

// A folder of its own holding the page, with `module` (bytes, or null for
// none) as utf8hex.wasm; removed by the test that made it.
async function pageFolder(module) {
    const folder = await mkdtemp(join(tmpdir(), 'utf8hex-web-'));
    try {
        await cp(pageDir, folder, { recursive: true });
        await rm(join(folder, 'utf8hex.wasm'));
        if (module !== null) {
            await writeFile(join(folder, 'utf8hex.wasm'), module);
        }
    } catch (error) {
        await rm(folder, { recursive: true, force: true });
        throw error;
    }
    return folder;
}

// A module whose _start traps at once: memory, and `unreachable`.
const wasmName = (text) => [text.length, ...new TextEncoder().encode(text)];
const trapping = new Uint8Array([
    ...[0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00], // the header
    ...[0x01, 0x04, 0x01, 0x60, 0x00, 0x00], // type 0: () -> ()
    ...[0x03, 0x02, 0x01, 0x00], // one function of type 0
    ...[0x05, 0x03, 0x01, 0x00, 0x01], // one memory of one page
    ...[0x07, 0x13, 0x02, ...wasmName('memory'), 0x02, 0x00, ...wasmName('_start'), 0x00, 0x00], // its exports
    ...[0x0a, 0x05, 0x01, 0x03, 0x00, 0x00, 0x0b], // its body: unreachable
]);

// Everything a page did that no test wants: errors in it, requests to
// another origin (the page opened as a file asks for files), and answers
// that are errors.
function watch(page, origin, trouble) {
    page.on('pageerror', (error) => trouble.push(`error: ${error}`));
    page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(`${origin}/`) && !url.startsWith('file:')) {
            trouble.push(`asked another origin: ${url}`);
        }
    });
    page.on('response', (response) => {
        if (response.status() >= 400) {
            trouble.push(`${response.status()} for ${response.url()}`);
        }
    });
    return page;
}

// The names that the table's rows of -c lines of `values` give, in order,
// lines of at most `most` values.
async function namesOfRows(page, values, most) {
    const names = [];
    for (let at = 0; at < values.length; at += most) {
        const line = `-c ${values
            .slice(at, at + most)
            .map((value) => value.toString(16))
            .join(' ')}`;
        await enter(page, line);
        await page.waitForSelector('#characters[data-names="ready"]');
        names.push(...(await rows(page)).map((row) => row.cells[3]));
    }
    return names;
}

test('web/ holds only what the page ships', async () => {
    const shipped = new Set(await readdir(pageDir));
    assert.deepEqual(
        (await readdir(sourceDir)).filter((file) => !shipped.has(file)),
        [],
    );
});

for (const name of chosen.length > 0 ? chosen : browsers) {
    describe(name, () => {
        let browser;
        let site;
        let page;
        let limit;
        const trouble = [];
        before(async () => {
            site = await serve(pageDir);
            browser = await launch(name);
            page = watch(await browser.newPage(), site.origin, trouble);
            const loaded = Date.now();
            await open(page, `${site.origin}/index.html`);
            console.log(`# ${name}: ready ${Date.now() - loaded} ms after the load began`);
            limit = await limits(page);
        });
        after(async () => {
            await browser?.close();
            site?.server.close();
        });

        test('it opens on its line', async () => {
            assert.equal(
                await page.$eval('#arguments', (field) => field.value),
                '-c 41 E9 20AC 1F600',
            );
        });

        test("each command line of the table gives the table's line, and a row an item", async (t) => {
            const named = [];
            for (const [i, c] of table.entries()) {
                const line = c.args.map(quoted).join(' ');
                const byKeyboard = !/[\t\n\v\f\r]/.test(line) && i % 2 === 0;
                await t.test(`utf8hex ${line}`, async () => {
                    assert.deepEqual(await enter(page, line, byKeyboard), {
                        out: c.out,
                        err: '',
                        status: String(c.status),
                    });
                    const shownRows = await rows(page);
                    const noItems = await page.$eval('#no-items', (p) =>
                        p.hidden ? '' : p.textContent,
                    );
                    if (c.status !== 0) {
                        assert.deepEqual(
                            [shownRows, noItems],
                            [[], 'The usage text has no items.'],
                        );
                        return;
                    }
                    assert.equal(`${shownRows.map((row) => row.item).join(' ')}\n`, c.out);
                    assert.equal(noItems, shownRows.length === 0 ? 'The line has no items.' : '');
                    for (const { item, cells } of shownRows) {
                        const [, code, bytes, itemName] = cells;
                        // -e's bytes are its tokens (rows_test.mjs says which).
                        if (code === '—') {
                            assert.ok(item === 'XX' || item === 'XXXX');
                            assert.deepEqual(
                                [
                                    bytes === '—' || item === 'XXXX',
                                    itemName.startsWith(`the marker ${item}:`),
                                ],
                                [true, true],
                            );
                            continue;
                        }
                        // The program writes the row's code value as -c's item.
                        const value = code.slice(2);
                        const written = linux(['-c', value]).out.trim();
                        assert.ok(c.args[0] === '-e' || written === item, `${item}: ${written}`);
                        if (parseInt(value, 16) <= 0x10ffff) {
                            named.push([parseInt(value, 16), itemName]);
                        } else {
                            assert.match(itemName, /past 10FFFF/);
                        }
                    }
                });
            }
            await page.waitForSelector('#characters[data-names="ready"]');
            const { names } = expectedNames(named.map(([value]) => value));
            assert.deepEqual(
                named.map(([, itemName]) => itemName),
                names,
            );
        });

        test("command lines that are not ASCII give the Linux program's bytes", async (t) => {
            // Each non-ASCII argument is longer in UTF-8 than in UTF-16.
            for (const args of [
                ['-c', 'é', '41'],
                ['-e', '４１', 'ü', 'C3', 'A9', '€€€€', '41'],
                ['-c', ...Array(40).fill('ü'), '20AC'],
            ]) {
                await t.test(args.join(' '), async () => {
                    assert.deepEqual(await enter(page, args.join(' '), true), linux(args));
                });
            }
        });

        test('line ends separate words, typed or pasted', async () => {
            assert.deepEqual(await enter(page, '-c 41\nE9', true), linux(['-c', '41', 'E9']));
            // The field makes a pasted \r\n a newline, as it shows it.
            assert.deepEqual(await enter(page, '-e\r\nC3\r\nA9\r\n'), linux(['-e', 'C3', 'A9']));
        });

        test('a link opens on its line, split as /bin/sh splits it', async (t) => {
            for (const [query, args] of [
                ['-e+E2+82+AC+%C3%BC', ['-e', 'E2', '82', 'AC', 'ü']],
                ['-c+41%0AE9', ['-c', '41', 'E9']],
                ['-c%0A41', ['-c', '41']],
                // A carriage return is a character of its word.
                ['-c+41%0D%0AE9%0D%0A', ['-c', '41\r', 'E9\r']],
                ['-c%0D41', ['-c\r41']],
                ['-e+C3%0DA9', ['-e', 'C3\rA9']],
            ]) {
                await t.test(`?q=${query}`, async () => {
                    await open(page, `${site.origin}/index.html?q=${query}`);
                    assert.deepEqual(await shown(page), linux(args));
                    const line = new URLSearchParams(`q=${query}`).get('q');
                    if (!line.includes('\n')) {
                        assert.deepEqual(await shown(page), linuxOfLine(line));
                    }
                });
            }
        });

        test('the module reads a word up to a NUL, and so does the page', async () => {
            await open(page, `${site.origin}/index.html?q=-c%00+E9+1F600`);
            assert.deepEqual(await shown(page), {
                out: 'C3 A9 F0 9F 98 80\n',
                err: '',
                status: '0',
            });
            assert.equal(await characters(page), 'é😀');
            assert.deepEqual(
                (await rows(page)).map((row) => row.item),
                ['C3 A9', 'F0 9F 98 80'],
            );
        });

        test('the address holds a line only while the link loads everywhere', async () => {
            const unlinked = () => page.$eval('#unlinked', (p) => !p.hidden);
            await enter(page, '-c 41 E9 20AC', true);
            assert.equal(await page.evaluate(() => window.location.search), '?q=-c+41+E9+20AC');
            assert.equal(await unlinked(), false);
            // A line whose address is as long as any may be, and one longer.
            const room = limit.addressAtMost - `${site.origin}/index.html?q=`.length;
            const longest = `-c ${'4'.repeat(room - 3)}`;
            await enter(page, longest);
            const address = await page.evaluate(() => window.location.href);
            assert.equal(address.length, limit.addressAtMost);
            assert.equal(new URL(address).searchParams.get('q'), longest);
            await enter(page, `${longest}1`);
            assert.deepEqual(
                [await page.evaluate(() => window.location.search), await unlinked()],
                ['', true],
            );
            await enter(page, '-c 41');
            assert.deepEqual(
                [await page.evaluate(() => window.location.search), await unlinked()],
                ['?q=-c+41', false],
            );
        });

        test('the mode buttons replace the first word, as the shell splits it', async (t) => {
            for (const [line, flag, wanted] of [
                ['41 E9', '-c', '-c 41 E9'],
                ['-c 41 E9', '-e', '-e 41 E9'],
                ["'-c' 41", '-e', '-e 41'],
                ['', '-e', '-e '],
                // One word to the shell: these blanks are none of its.
                ...['\v', '\f', '\u00a0', '\u2003', '\u2028', '\ufeff'].map((blank) => [
                    `-c${blank}41 42`,
                    '-e',
                    `-e -c${blank}41 42`,
                ]),
            ]) {
                await t.test(`${JSON.stringify(line)} and ${flag}`, async () => {
                    await enter(page, line);
                    const before = await runs(page);
                    await page.click(`[data-mode="${flag}"]`);
                    await waitForRun(page, before);
                    assert.equal(await page.$eval('#arguments', (field) => field.value), wanted);
                    assert.deepEqual(await shown(page), linuxOfLine(wanted));
                });
            }
            await t.test('a carriage return, which only a link can hold', async () => {
                await open(page, `${site.origin}/index.html?q=-c%0D41+42`);
                const before = await runs(page);
                await page.click('[data-mode="-e"]');
                await waitForRun(page, before);
                assert.deepEqual(await shown(page), linuxOfLine('-e -c\r41 42'));
            });
        });

        test('the characters view shows each item, and stand-ins for what no one would see', async (t) => {
            for (const [line, text] of [
                ['-c 48 E9 20AC 1F600', 'Hé€😀'],
                ['-e 48 C3 A9 E2 82 AC F0 9F 98 80', `Hé€${'<marker>'.repeat(4)}`],
                [
                    '-c 41 D800 DFFF 110000 1FFFFF zz 200000 FFFD 42',
                    `A${'<marker>'.repeat(6)}\ufffdB`,
                ],
                ['-e ED A0 80 EF BF BD 41 FF', '<marker>\ufffdA<marker>'],
                ['-c 41 20 42 A0 43', 'A B<00A0>C'],
                ['-c 41 0A 42 9 43', 'A<000A>B<0009>C'],
                ['-c 65 301', 'e\u0301'],
                // The byte-order mark, first and after a marker.
                ['-c FEFF 41', '<FEFF>A'],
                ['-c zz FEFF 41 FEFF', '<marker><FEFF>A<FEFF>'],
                ['-e EF BB BF 41', '<FEFF>A'],
                // Nothing turns the text around.
                ['-c 41 202E 42 zz 43 2067 44', 'A<202E>B<marker>C<2067>D'],
                ['-c 5D0 200F 5D1', 'א<200F>ב'],
            ]) {
                await t.test(line, async () => {
                    await enter(page, line);
                    assert.equal(await characters(page), text);
                });
            }
            await t.test('its pieces run left to right', async () => {
                await enter(page, '-c 41 202E 42 zz 43 202B 44 2066 45');
                const lefts = await page.evaluate(() =>
                    [...document.getElementById('text').childNodes].flatMap((node) => {
                        const range = document.createRange();
                        range.selectNodeContents(node);
                        return [...range.getClientRects()].map((box) => box.left);
                    }),
                );
                assert.ok(lefts.length >= 9, `${lefts.length} pieces`);
                assert.deepEqual(
                    lefts,
                    [...lefts].sort((a, b) => a - b),
                );
            });
            await t.test(`past ${limit.shownAtMost} items, the view is cut`, async () => {
                await enter(page, `-c 41 ${Array(5000).fill('1F600').join(' ')}`);
                assert.equal(await characters(page), `A${'😀'.repeat(limit.shownAtMost - 1)}`);
                assert.equal(await page.$eval('#items-cut', (p) => p.hidden), false);
                await enter(page, `-e ${Array(5000).fill('41').join(' ')}`);
                assert.equal(await characters(page), 'A'.repeat(limit.shownAtMost));
            });
            await t.test('the usage text shows no empty view', async () => {
                await enter(page, '-x 41');
                assert.deepEqual(
                    await page.evaluate(() =>
                        ['text', 'characters', 'no-items'].map(
                            (id) => document.getElementById(id).hidden,
                        ),
                    ),
                    [true, true, false],
                );
            });
        });

        test('text typed or pasted becomes -c and the code value of each character', async (t) => {
            for (const [text, line, byKeyboard] of [
                ['Hé€😀', '-c 48 E9 20AC 1F600', true],
                ['a b', '-c 61 20 62', true],
                ['', '-c', false],
                [
                    'tab\there\nand a line',
                    '-c 74 61 62 9 68 65 72 65 A 61 6E 64 20 61 20 6C 69 6E 65',
                    false,
                ],
                ['\u202e\ufeff', '-c 202E FEFF', false],
                ['\ud800x', '-c D800 78', false],
            ]) {
                await t.test(JSON.stringify(text), async () => {
                    await fill(page, 'from-text', text, byKeyboard);
                    assert.equal(await page.$eval('#arguments', (field) => field.value), line);
                    assert.deepEqual(await shown(page), linuxOfLine(line));
                    if (!/[\p{Cc}\p{Cf}\p{Cs}]/u.test(text)) {
                        assert.equal(await characters(page), text); // back through the program
                    }
                });
            }
        });

        test('bytes pasted in each form become -e, and what is no bytes is said', async (t) => {
            for (const [paste, line] of [
                ['\\xE2\\x82\\xAC', '-e E2 82 AC'],
                ['%E2%82%AC', '-e E2 82 AC'],
                ['0xE2 0x82 0xAC', '-e E2 82 AC'],
                ['E2 82 AC', '-e E2 82 AC'],
                ['e282ac', '-e E2 82 AC'],
                ['e2:82:ac,41', '-e E2 82 AC 41'],
            ]) {
                await t.test(JSON.stringify(paste), async () => {
                    await fill(page, 'from-bytes', paste, paste === 'e282ac');
                    assert.equal(await page.$eval('#arguments', (field) => field.value), line);
                    assert.deepEqual(await shown(page), linuxOfLine(line));
                    assert.equal(await page.$eval('#from-bytes-problem', (p) => p.textContent), '');
                });
            }
            for (const paste of ['zz', 'E2 8 AC', '%E2%8G']) {
                await t.test(`${JSON.stringify(paste)}, which is no bytes`, async () => {
                    await enter(page, '-c 41');
                    const before = await runs(page);
                    await page.evaluate((text) => {
                        const field = document.getElementById('from-bytes');
                        field.value = text;
                        field.dispatchEvent(new Event('input'));
                    }, paste);
                    assert.deepEqual(
                        await page.evaluate(() => [
                            document.getElementById('arguments').value,
                            document.getElementById('from-bytes').getAttribute('aria-invalid'),
                        ]),
                        ['-c 41', 'true'],
                    );
                    assert.match(
                        await page.$eval('#from-bytes-problem', (p) => p.textContent),
                        /is not bytes/,
                    );
                    assert.equal(await runs(page), before);
                });
            }
        });

        test("the names are Unicode's, over the whole code space", async () => {
            const values = spreadOfValues(997);
            const { names } = expectedNames(values);
            assert.deepEqual(await namesOfRows(page, values, 256), names);
            assert.equal(
                await page.$eval('#names-source', (source) => source.textContent),
                `named as in Unicode ${unicodeVersion()}'s character database`,
            );
        });

        test('the table lays out more rows as its end comes into view', async () => {
            const line = `-c ${Array(1000).fill('41').join(' ')}`;
            await enter(page, line);
            assert.equal((await rows(page)).length, 256);
            for (let count = 256; count < 1000;) {
                await page.evaluate(() => document.getElementById('rows-end').scrollIntoView());
                await page.waitForFunction(
                    (n) => document.querySelectorAll('#characters tbody tr').length > n,
                    {},
                    count,
                );
                count = (await rows(page)).length;
            }
            assert.equal(
                `${(await rows(page)).map((row) => row.item).join(' ')}\n`,
                linuxOfLine(line).out,
            );
            // A new line, read from the top, starts again from the first rows.
            await page.evaluate(() => window.scrollTo(0, 0));
            await enter(page, `-c ${Array(1000).fill('42').join(' ')}`);
            assert.equal((await rows(page)).length, 256);
        });

        test('the names come after the first result, and only once a row needs them', async () => {
            let release;
            const held = new Promise((resolved) => {
                release = resolved;
            });
            const own = await serve(pageDir, { '/names.txt': held });
            const other = watch(await browser.newPage(), own.origin, trouble);
            try {
                await open(other, `${own.origin}/index.html?q=-x`);
                await other.evaluate(() => navigator.serviceWorker.ready.then(() => true));
                assert.equal(own.asked.includes('/names.txt'), false);
                await enter(other, '-c 41');
                assert.deepEqual(
                    [
                        await other.$eval('#characters', (t) => t.dataset.names),
                        (await rows(other))[0].cells[3],
                    ],
                    ['loading', ''],
                );
                assert.equal(own.asked.includes('/names.txt'), true);
                release();
                await other.waitForSelector('#characters[data-names="ready"]');
                assert.equal((await rows(other))[0].cells[3], 'LATIN CAPITAL LETTER A');
            } finally {
                release();
                await other.close();
                own.server.close();
            }
        });

        test('after one visit, the page opens and runs with its server gone', async () => {
            const own = await serve(pageDir);
            const other = watch(await browser.newPage(), own.origin, trouble);
            try {
                await open(other, `${own.origin}/index.html`);
                await other.waitForSelector('#characters[data-names="ready"]');
                await other.waitForFunction(
                    async () => (await caches.match('names.txt')) !== undefined,
                );
                own.server.closeAllConnections();
                await new Promise((closed) => own.server.close(closed));
                for (const [query, out] of [
                    ['', '41 C3 A9 E2 82 AC F0 9F 98 80\n'],
                    ['?q=-e+C3+A9', '00E9\n'],
                ]) {
                    assert.equal(await open(other, `${own.origin}/index.html${query}`), 'true');
                    assert.equal((await shown(other)).out, out);
                    await other.waitForSelector('#characters[data-names="ready"]');
                }
                assert.equal((await rows(other))[0].cells[3], 'LATIN SMALL LETTER E WITH ACUTE');
            } finally {
                await other.close();
                if (own.server.listening) {
                    own.server.close();
                }
            }
        });

        test("a new page's worker replaces the old page, and its cache", async () => {
            const folder = await pageFolder(await readFile(join(pageDir, 'utf8hex.wasm')));
            let own;
            let other;
            try {
                own = await serve(folder);
                other = await browser.newPage();
                await open(other, `${own.origin}/index.html`);
                await other.evaluate(() => navigator.serviceWorker.ready.then(() => true));
                const [before] = await other.evaluate(() => caches.keys());
                // A new page, and the worker that a build of it writes.
                const worker = join(folder, 'service_worker.js');
                const page = join(folder, 'index.html');
                await writeFile(
                    worker,
                    (await readFile(worker, 'utf8')).replace(before.split(' ')[2], '$&-next'),
                );
                await writeFile(
                    page,
                    (await readFile(page, 'utf8')).replace('<title>utf8hex', '<title>utf8hex next'),
                );
                // This load finds the new worker, which replaces the old cache.
                await open(other, `${own.origin}/index.html`);
                await other.waitForFunction(
                    async (name) => (await caches.keys()).join() === name,
                    {},
                    `${before}-next`,
                );
                await open(other, `${own.origin}/index.html`);
                assert.equal(await other.title(), 'utf8hex next');
            } finally {
                await other?.close();
                own?.server.close();
                await rm(folder, { recursive: true });
            }
        });

        test('Copy copies standard output, and stays where it is', async () => {
            await allowClipboard(browser, name, site.origin);
            await open(page, `${site.origin}/index.html`);
            await enter(page, '-c 41 E9 20AC', true);
            for (let tab = 0; tab < 3; ++tab) {
                await page.keyboard.press('Tab');
            }
            assert.equal(
                await page.evaluate(() => document.activeElement.id),
                'copy',
                'Tab from the line to Copy',
            );
            const place = () =>
                page.$eval('#copy', (button) => JSON.stringify(button.getBoundingClientRect()));
            const before = await place();
            await page.keyboard.press('Enter');
            await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
            assert.deepEqual(
                await page.evaluate(async () => [
                    await navigator.clipboard.readText(),
                    document.getElementById('copied').textContent,
                    document.getElementById('copied').getAttribute('role'),
                ]),
                ['41 C3 A9 E2 82 AC\n', 'Copied standard output.', 'status'],
            );
            assert.equal(await place(), before);
            // A result longer than the page lays out is cut in the view, said
            // so, and copied whole.
            const long = ['-c', ...Array(2000).fill('1F600')];
            await enter(page, long.join(' '));
            await page.click('#copy');
            await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
            assert.deepEqual(
                await page.evaluate(async () => [
                    await navigator.clipboard.readText(),
                    document.getElementById('stdout').textContent.length,
                    !document.getElementById('cut').hidden,
                ]),
                [linux(long).out, limit.shownAtMost, true],
            );
        });

        test('a page whose module is missing or stops says why', async (t) => {
            for (const [what, module] of [
                ['no module', null],
                ['a module that stops', trapping],
            ]) {
                await t.test(what, async () => {
                    const folder = await pageFolder(module);
                    let own;
                    let other;
                    try {
                        own = await serve(folder);
                        other = await browser.newPage();
                        await open(other, `${own.origin}/index.html`);
                        const state = await other.evaluate(() => {
                            const notice = document.getElementById('notice');
                            const style = getComputedStyle(notice);
                            return {
                                notice: notice.hidden ? '' : notice.textContent,
                                role: notice.getAttribute('role'),
                                alertLike:
                                    style.borderLeftWidth !== '0px' &&
                                    style.backgroundColor !==
                                        getComputedStyle(document.body).backgroundColor,
                                stderr: document.getElementById('stderr').textContent,
                                status: document.getElementById('status').textContent,
                                disabled: [
                                    ...document.querySelectorAll(
                                        '#command textarea, #command button, #copy',
                                    ),
                                ].map((c) => c.disabled),
                            };
                        });
                        if (module === null) {
                            assert.match(state.notice, /could not be loaded.*404/);
                            assert.deepEqual(
                                [state.role, state.alertLike, state.status],
                                ['alert', true, 'not run'],
                            );
                            assert.deepEqual(
                                state.disabled,
                                Array(state.disabled.length).fill(true),
                            );
                        } else {
                            assert.match(state.stderr, /^the module stopped: RuntimeError/);
                            assert.equal(state.status, 'none');
                        }
                    } finally {
                        await other?.close();
                        own?.server.close();
                        await rm(folder, { recursive: true });
                    }
                });
            }
        });

        test('opened as a file, it says that it must be served, and how', async () => {
            // It never starts, so only its notice is waited for.
            await page.goto(pathToFileURL(join(resolve(pageDir), 'index.html')).href);
            await page.waitForFunction(() => !document.getElementById('notice').hidden, {
                timeout: 5000,
            });
            assert.match(
                await page.$eval('#notice', (notice) => notice.textContent),
                /served over HTTP.*python3 -m http\.server --bind 127\.0\.0\.1/,
            );
            assert.equal(await page.$eval('[data-mode="-c"]', (button) => button.disabled), true);
        });

        test('axe-core finds nothing, in either colour scheme', async (t) => {
            for (const scheme of ['light', 'dark']) {
                await t.test(scheme, async () => {
                    // Chromium sets the scheme on the page, Firefox at its start;
                    // the one running is Firefox in the light scheme already.
                    const inScheme =
                        name === 'chromium' || scheme === 'light'
                            ? browser
                            : await launch(name, scheme);
                    const other = await inScheme.newPage();
                    try {
                        if (name === 'chromium') {
                            await other.emulateMediaFeatures([
                                { name: 'prefers-color-scheme', value: scheme },
                            ]);
                        }
                        // A marker, a stand-in, rows, a problem of the bytes field
                        // and a line too long for the address.
                        await open(other, `${site.origin}/index.html?q=-c+41+zz+E9+202E`);
                        await other.waitForSelector('#characters[data-names="ready"]');
                        await other.evaluate(
                            (long) => {
                                const bytes = document.getElementById('from-bytes');
                                bytes.value = 'zz';
                                bytes.dispatchEvent(new Event('input'));
                                const line = document.getElementById('arguments');
                                line.value = long;
                                line.dispatchEvent(new Event('input'));
                            },
                            `-c 41 zz E9 202E ${'41 '.repeat(3000)}`,
                        );
                        await other.evaluate(axe);
                        const found = await other.evaluate(async () => {
                            const results = await window.axe.run(document, {
                                runOnly: {
                                    type: 'tag',
                                    values: [
                                        'wcag2a',
                                        'wcag2aa',
                                        'wcag21a',
                                        'wcag21aa',
                                        'best-practice',
                                    ],
                                },
                            });
                            return results.violations.map(
                                (v) =>
                                    `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
                            );
                        });
                        assert.deepEqual(found, []);
                        const background = await other.evaluate(
                            () => getComputedStyle(document.body).backgroundColor,
                        );
                        assert.equal(
                            background,
                            scheme === 'light' ? 'rgb(255, 255, 255)' : 'rgb(22, 22, 22)',
                        );
                    } finally {
                        await other.close();
                        if (inScheme !== browser) {
                            await inScheme.close();
                        }
                    }
                });
            }
        });

        test('no page had an error, asked another origin, or was answered with one', () => {
            assert.deepEqual(trouble, []);
        });
    });
}
