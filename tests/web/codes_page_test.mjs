// The page's code points field in real browsers, Chromium and Firefox:
// code points in the forms other tools write, typed or pasted, make the
// -c line of their values, which gives the Linux program's line; what is
// no code point is said beside the field, and leaves the line as it was.
//
//   node tests/web/codes_page_test.mjs PAGE_DIR LINUX_UTF8HEX [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named.
import assert from 'node:assert/strict';
import process from 'node:process';
import { test } from 'node:test';

import { eachBrowser, enterLine, linuxOut, runs, stdoutOf, typeInto } from './page_driving.mjs';

const [pageDir, linuxProgram, ...chosen] = process.argv.slice(2);

eachBrowser(chosen, pageDir, (context) => {
    test('code points in each form make the -c line of their values', async (t) => {
        const { page } = context;
        for (const [paste, line, byKeyboard] of [
            ['U+20AC', '-c 20AC', true],
            ['u+e9', '-c E9', true],
            ['\\u00E9', '-c E9', true],
            ['\\U0001F600', '-c 1F600', true],
            ['\\uD83D\\uDE00', '-c 1F600', true],
            ['&#x41;', '-c 41', true],
            ['&#233;', '-c E9', true],
            ['0x7A', '-c 7A', true],
            ['20AC e9', '-c 20AC E9', true],
            ['U+20AC,\t\\u00E9\n&#x41;&#233; 0x7A 1F600', '-c 20AC E9 41 E9 7A 1F600', false],
        ]) {
            await t.test(JSON.stringify(paste), async () => {
                await enterLine(page, '-e 41');
                await typeInto(page, 'from-codes', paste, byKeyboard);
                await page.waitForFunction(
                    (want) => document.getElementById('arguments').value === want,
                    {},
                    line,
                );
                assert.equal(await stdoutOf(page), linuxOut(linuxProgram, line));
                assert.deepEqual(
                    await page.evaluate(() => [
                        document.getElementById('from-codes-problem').textContent,
                        document.getElementById('from-codes').getAttribute('aria-invalid'),
                    ]),
                    ['', 'false'],
                );
            });
        }
    });

    test('what is no code point is said beside the field, and the line stays', async (t) => {
        const { page } = context;
        for (const [paste, said] of [
            ['U+', '“U+” is not a code point'],
            ['&#xZZ;', '“&#xZZ;” is not a code point'],
            ['\\u12', '“\\u12” is not a code point'],
            ['U+110000', '“U+110000” is past 10FFFF'],
        ]) {
            await t.test(JSON.stringify(paste), async () => {
                await enterLine(page, '-c 41');
                const before = await runs(page);
                await typeInto(page, 'from-codes', paste, false);
                assert.deepEqual(
                    await page.evaluate(() => [
                        document.getElementById('arguments').value,
                        document.getElementById('from-codes').getAttribute('aria-invalid'),
                        document.getElementById('from-codes-problem').checkVisibility(),
                    ]),
                    ['-c 41', 'true', true],
                );
                const problem = await page.$eval('#from-codes-problem', (p) => p.textContent);
                assert.ok(problem.startsWith(said), problem);
                assert.equal(await runs(page), before);
            });
        }
    });
});
