// The page's command line in real browsers, Chromium and Firefox, held to
// the Linux program: it opens on its line; every command line of the
// table, typed in, gives the table's line and status, and rows whose items
// joined are that line, named as Unicode's database names them
// (unicode_oracle.mjs); command lines that are not ASCII, line ends, links
// and a NUL in a word give what the Linux program gives for the words
// /bin/sh makes of them; the address holds the line while it may; and the
// mode buttons replace the first word, as the shell splits it.
//
//   node tests/web/command_line_page_test.mjs PAGE_DIR TABLE_JSON LINUX_UTF8HEX [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page),
// TABLE_JSON the table of command lines that command_table_json writes;
// BROWSER is chromium or firefox, both where none is named.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { test } from 'node:test';

import { open } from './browsers.mjs';
import {
    characters,
    eachBrowser,
    enterLine,
    limits,
    lineOf,
    linuxShown,
    rows,
    runs,
    shellWords,
    shown,
    waitForRun,
} from './page_driving.mjs';
import { expectedNames } from './unicode_oracle.mjs';

const [pageDir, tableFile, linuxProgram, ...chosen] = process.argv.slice(2);
const table = JSON.parse(await readFile(tableFile, 'utf8'));

const linux = (args) => linuxShown(linuxProgram, args);
const linuxOfLine = (line) => linux(shellWords(line));

// A word as a shell would take it back: as it is where that is safe, else
// in single quotes.
function quoted(word) {
    return /^[A-Za-z0-9_.,+\-/:=@%^]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`;
}

eachBrowser(chosen, pageDir, (context) => {
    test('it opens on its line', async () => {
        const { page } = context;
        assert.equal(await lineOf(page), '-c 41 E9 20AC 1F600');
    });

    test("each command line of the table gives the table's line, and a row an item", async (t) => {
        const { page } = context;
        const named = [];
        for (const [i, c] of table.entries()) {
            const line = c.args.map(quoted).join(' ');
            const byKeyboard = !/[\t\n\v\f\r]/.test(line) && i % 2 === 0;
            await t.test(`utf8hex ${line}`, async () => {
                assert.deepEqual(await enterLine(page, line, byKeyboard), {
                    out: c.out,
                    err: '',
                    status: String(c.status),
                });
                const shownRows = await rows(page);
                const noItems = await page.$eval('#no-items', (p) =>
                    p.hidden ? '' : p.textContent,
                );
                if (c.status !== 0) {
                    assert.deepEqual([shownRows, noItems], [[], 'The usage text has no items.']);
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
        const { page } = context;
        // Each non-ASCII argument is longer in UTF-8 than in UTF-16.
        for (const args of [
            ['-c', 'é', '41'],
            ['-e', '４１', 'ü', 'C3', 'A9', '€€€€', '41'],
            ['-c', ...Array(40).fill('ü'), '20AC'],
        ]) {
            await t.test(args.join(' '), async () => {
                assert.deepEqual(await enterLine(page, args.join(' '), true), linux(args));
            });
        }
    });

    test('line ends separate words, typed or pasted', async () => {
        const { page } = context;
        assert.deepEqual(await enterLine(page, '-c 41\nE9', true), linux(['-c', '41', 'E9']));
        // The field makes a pasted \r\n a newline, as it shows it.
        assert.deepEqual(await enterLine(page, '-e\r\nC3\r\nA9\r\n'), linux(['-e', 'C3', 'A9']));
    });

    test('a link opens on its line, split as /bin/sh splits it', async (t) => {
        const { site, page } = context;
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
        const { site, page } = context;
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
        const { site, page } = context;
        const limit = await limits(page);
        const unlinked = () => page.$eval('#unlinked', (p) => !p.hidden);
        await enterLine(page, '-c 41 E9 20AC', true);
        assert.equal(await page.evaluate(() => window.location.search), '?q=-c+41+E9+20AC');
        assert.equal(await unlinked(), false);
        // A line whose address is as long as any may be, and one longer.
        const room = limit.addressAtMost - `${site.origin}/index.html?q=`.length;
        const longest = `-c ${'4'.repeat(room - 3)}`;
        await enterLine(page, longest);
        const address = await page.evaluate(() => window.location.href);
        assert.equal(address.length, limit.addressAtMost);
        assert.equal(new URL(address).searchParams.get('q'), longest);
        await enterLine(page, `${longest}1`);
        assert.deepEqual(
            [await page.evaluate(() => window.location.search), await unlinked()],
            ['', true],
        );
        await enterLine(page, '-c 41');
        assert.deepEqual(
            [await page.evaluate(() => window.location.search), await unlinked()],
            ['?q=-c+41', false],
        );
    });

    test('the mode buttons replace the first word, as the shell splits it', async (t) => {
        const { site, page } = context;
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
                await enterLine(page, line);
                const before = await runs(page);
                await page.click(`[data-mode="${flag}"]`);
                await waitForRun(page, before);
                assert.equal(await lineOf(page), wanted);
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
});
