// What the page shows of a line in real browsers, Chromium and Firefox:
// the characters view, each item with stand-ins for what no one would see,
// in pieces that run left to right, cut past the page's limit; the table,
// which lays out more rows as its end comes into view; the rows' names,
// held to Unicode's database (unicode_oracle.mjs) for a spread over the
// whole code space, fetched after the first result and only once a row
// needs them; and Copy, which copies standard output whole and stays where
// it is.
//
//   node tests/web/view_page_test.mjs PAGE_DIR LINUX_UTF8HEX [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named.
import assert from 'node:assert/strict';
import process from 'node:process';
import { test } from 'node:test';

import { allowClipboard, open, serve } from './browsers.mjs';
import {
    characters,
    eachBrowser,
    enterLine,
    limits,
    linuxShown,
    rows,
    shellWords,
    watch,
} from './page_driving.mjs';
import { expectedNames, spreadOfValues, unicodeVersion } from './unicode_oracle.mjs';

const [pageDir, linuxProgram, ...chosen] = process.argv.slice(2);

const linux = (args) => linuxShown(linuxProgram, args);
const linuxOfLine = (line) => linux(shellWords(line));

// The names that the table's rows of -c lines of `values` give, in order,
// lines of at most `most` values.
async function namesOfRows(page, values, most) {
    const names = [];
    for (let at = 0; at < values.length; at += most) {
        const line = `-c ${values
            .slice(at, at + most)
            .map((value) => value.toString(16))
            .join(' ')}`;
        await enterLine(page, line);
        await page.waitForSelector('#characters[data-names="ready"]');
        names.push(...(await rows(page)).map((row) => row.cells[3]));
    }
    return names;
}

eachBrowser(chosen, pageDir, (context) => {
    test('the characters view shows each item, and stand-ins for what no one would see', async (t) => {
        const { page } = context;
        const limit = await limits(page);
        for (const [line, text] of [
            ['-c 48 E9 20AC 1F600', 'Hé€😀'],
            ['-e 48 C3 A9 E2 82 AC F0 9F 98 80', `Hé€${'<marker>'.repeat(4)}`],
            ['-c 41 D800 DFFF 110000 1FFFFF zz 200000 FFFD 42', `A${'<marker>'.repeat(6)}\ufffdB`],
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
                await enterLine(page, line);
                assert.equal(await characters(page), text);
            });
        }
        await t.test('its pieces run left to right', async () => {
            await enterLine(page, '-c 41 202E 42 zz 43 202B 44 2066 45');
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
            await enterLine(page, `-c 41 ${Array(5000).fill('1F600').join(' ')}`);
            assert.equal(await characters(page), `A${'😀'.repeat(limit.shownAtMost - 1)}`);
            assert.equal(await page.$eval('#items-cut', (p) => p.hidden), false);
            await enterLine(page, `-e ${Array(5000).fill('41').join(' ')}`);
            assert.equal(await characters(page), 'A'.repeat(limit.shownAtMost));
        });
        await t.test('the usage text shows no empty view', async () => {
            await enterLine(page, '-x 41');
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

    test('the table lays out more rows as its end comes into view', async () => {
        const { page } = context;
        const line = `-c ${Array(1000).fill('41').join(' ')}`;
        await enterLine(page, line);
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
        await enterLine(page, `-c ${Array(1000).fill('42').join(' ')}`);
        assert.equal((await rows(page)).length, 256);
    });

    test("the names are Unicode's, over the whole code space", async () => {
        const { page } = context;
        const values = spreadOfValues(997);
        const { names } = expectedNames(values);
        assert.deepEqual(await namesOfRows(page, values, 256), names);
        assert.equal(
            await page.$eval('#names-source', (source) => source.textContent),
            `named as in Unicode ${unicodeVersion()}'s character database`,
        );
    });

    test('the names come after the first result, and only once a row needs them', async () => {
        const { browser } = context;
        let release;
        const held = new Promise((resolved) => {
            release = resolved;
        });
        const own = await serve(pageDir, { '/names.txt': held });
        const other = watch(await browser.newPage(), own.origin, context.trouble);
        try {
            await open(other, `${own.origin}/index.html?q=-x`);
            await other.evaluate(() => navigator.serviceWorker.ready.then(() => true));
            assert.equal(own.asked.includes('/names.txt'), false);
            await enterLine(other, '-c 41');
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
            await own.stop();
        }
    });

    test('Copy copies standard output, and stays where it is', async () => {
        const { browser, site, page } = context;
        const limit = await limits(page);
        await allowClipboard(browser, context.name, site.origin);
        await open(page, `${site.origin}/index.html`);
        await enterLine(page, '-c 41 E9 20AC', true);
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
        await enterLine(page, long.join(' '));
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
});
