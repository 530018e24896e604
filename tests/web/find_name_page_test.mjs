// The page's search by name in real browsers, Chromium and Firefox: a
// search lists the code it must, exact names first, each entry a button,
// and says how many it found where it shows fewer; choosing one adds it to
// a -c line or makes a -c line of any other, which gives the Linux
// program's line; the search works with the server gone; and axe-core
// finds nothing with the search, a problem of the code points field and a
// form copied all showing, in either colour scheme.
//
//   node tests/web/find_name_page_test.mjs PAGE_DIR LINUX_UTF8HEX [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named.
import assert from 'node:assert/strict';
import process from 'node:process';
import { test } from 'node:test';

import { open, serve } from './browsers.mjs';
import {
    axeFaults,
    eachBrowser,
    enterLine,
    inEachScheme,
    lineOf,
    linuxOut,
    stdoutOf,
    typeInto,
} from './page_driving.mjs';

const [pageDir, linuxProgram, ...chosen] = process.argv.slice(2);

// What the search lists: each entry's code and text; and what it says.
function found(page) {
    return page.evaluate(() => ({
        codes: [...document.querySelectorAll('#found [data-code]')].map((e) => e.dataset.code),
        texts: [...document.querySelectorAll('#found [data-code]')].map((e) => e.textContent),
        buttons: [...document.querySelectorAll('#found [data-code]')].every(
            (e) => e.tagName === 'BUTTON' || e.querySelector('button') !== null,
        ),
        said: document.getElementById('found-count').textContent,
    }));
}

// Types `query` into the search, and waits for the list of it.
async function search(page, query) {
    await typeInto(page, 'find-name', query);
    await page.waitForFunction(
        (typed) => document.getElementById('found').dataset.query === typed,
        {},
        query,
    );
    return found(page);
}

eachBrowser(chosen, pageDir, (context) => {
    test('a search lists the code it must, an exact name first', async (t) => {
        for (const [query, code, first] of [
            ['euro sign', '20AC', true],
            ['Euro', '20AC', false],
            ['e acute', '00E9', false],
            ['GRINNING FACE', '1F600', true],
            ['cjk unified ideograph-4e00', '4E00', true],
            ['ideograph 4e00', '4E00', false],
            ['hangul syllable han', 'D55C', true],
        ]) {
            await t.test(query, async () => {
                const { codes, texts, buttons } = await search(context.page, query);
                assert.ok(codes.includes(code), codes.join(' '));
                assert.ok(buttons);
                if (first) {
                    assert.equal(codes[0], code);
                    assert.ok(texts[0].includes(`U+${code} ${query.toUpperCase()}`), texts[0]);
                }
            });
        }
    });

    test('it says how many names it found, and where it shows fewer', async () => {
        const few = await search(context.page, 'grinning face');
        assert.equal(few.said, `${few.codes.length} names.`);
        const many = await search(context.page, 'ideograph');
        assert.match(many.said, /^\d{2,3},\d{3} names hold every word; these are the first \d+\.$/);
        assert.equal(Number(many.said.match(/first (\d+)/)[1]), many.codes.length);
        const none = await search(context.page, 'grinning zebra');
        assert.deepEqual([none.codes, none.said], [[], 'No name holds every word.']);
    });

    test('a name chosen joins a -c line, or makes one of any other', async (t) => {
        for (const [line, chosenLine] of [
            ['-c 41', '-c 41 20AC'],
            ['-c 41 ', '-c 41 20AC'],
            ['-e C3 A9', '-c 20AC'],
            ['-x', '-c 20AC'],
            ['', '-c 20AC'],
        ]) {
            await t.test(JSON.stringify(line), async () => {
                await enterLine(context.page, line);
                await search(context.page, 'euro sign');
                await context.page.click('#found [data-code="20AC"]');
                await context.page.waitForFunction(
                    (want) => document.getElementById('arguments').value === want,
                    {},
                    chosenLine,
                );
                assert.equal(await stdoutOf(context.page), linuxOut(linuxProgram, chosenLine));
            });
        }
        await t.test('Enter in the field chooses the first', async () => {
            await enterLine(context.page, '-c 41');
            await search(context.page, 'grinning face');
            await context.page.keyboard.press('Enter');
            await context.page.waitForFunction(
                () => document.getElementById('arguments').value === '-c 41 1F600',
            );
            assert.equal(await lineOf(context.page), '-c 41 1F600');
        });
    });

    test('after one visit, the search works with the server gone', async () => {
        const own = await serve(pageDir);
        const other = await context.browser.newPage();
        try {
            await open(other, `${own.origin}/index.html?q=-x`);
            await other.evaluate(() => navigator.serviceWorker.ready.then(() => true));
            await search(other, 'euro');
            await other.waitForFunction(
                async () => (await caches.match('names.txt')) !== undefined,
            );
            await own.stop();
            assert.equal(await open(other, `${own.origin}/index.html?q=-x`), 'true');
            const { codes } = await search(other, 'hangul syllable han');
            assert.equal(codes[0], 'D55C');
        } finally {
            await other.close();
            await own.stop();
        }
    });

    test('axe-core finds nothing with the fields in use, in either colour scheme', (t) =>
        inEachScheme(context, t, async (other) => {
            await open(other, `${context.site.origin}/index.html`);
            await other.waitForSelector('#characters[data-names="ready"]');
            await search(other, 'face');
            await typeInto(other, 'from-codes', 'U+', false);
            await other.click('#characters [data-form="json"]');
            assert.deepEqual(await axeFaults(other), []);
        }));
});
