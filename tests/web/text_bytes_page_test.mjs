// The page's text and bytes fields in real browsers, Chromium and Firefox:
// text typed or pasted makes the -c line of the code value of each of its
// characters, and bytes pasted in the forms other tools write make the -e
// line of those bytes, each line giving what the Linux program gives for
// the words /bin/sh makes of it; what is no bytes is said beside the
// field, and leaves the line as it was, unrun.
//
//   node tests/web/text_bytes_page_test.mjs PAGE_DIR LINUX_UTF8HEX [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named.
import assert from 'node:assert/strict';
import process from 'node:process';
import { test } from 'node:test';

import {
    characters,
    eachBrowser,
    enterLine,
    fill,
    lineOf,
    linuxShown,
    runs,
    shellWords,
    shown,
} from './page_driving.mjs';

const [pageDir, linuxProgram, ...chosen] = process.argv.slice(2);

const linuxOfLine = (line) => linuxShown(linuxProgram, shellWords(line));

eachBrowser(chosen, pageDir, (context) => {
    test('text typed or pasted becomes -c and the code value of each character', async (t) => {
        const { page } = context;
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
                assert.equal(await lineOf(page), line);
                assert.deepEqual(await shown(page), linuxOfLine(line));
                if (!/[\p{Cc}\p{Cf}\p{Cs}]/u.test(text)) {
                    assert.equal(await characters(page), text); // back through the program
                }
            });
        }
    });

    test('bytes pasted in each form become -e, and what is no bytes is said', async (t) => {
        const { page } = context;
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
                assert.equal(await lineOf(page), line);
                assert.deepEqual(await shown(page), linuxOfLine(line));
                assert.equal(await page.$eval('#from-bytes-problem', (p) => p.textContent), '');
            });
        }
        for (const paste of ['zz', 'E2 8 AC', '%E2%8G']) {
            await t.test(`${JSON.stringify(paste)}, which is no bytes`, async () => {
                await enterLine(page, '-c 41');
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
});
