// The forms of the table's rows in real browsers, Chromium and Firefox:
// each row of a code point shows its UTF-16, JSON, HTML, URL and C forms,
// as a table of code points says, a surrogate only its escape and a marker
// none; the HTML form is held to the browser's own HTML parser for every
// code point; and a form's button copies that form alone, through the
// real clipboard, and says so in its row.
//
//   node tests/web/forms_page_test.mjs PAGE_DIR [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named.
import assert from 'node:assert/strict';
import process from 'node:process';
import { test } from 'node:test';

import { allowClipboard } from './browsers.mjs';
import { eachBrowser, enterLine } from './page_driving.mjs';

const [pageDir, ...chosen] = process.argv.slice(2);

// Each row's item and its forms, by name.
function formsOfRows(page) {
    return page.evaluate(() =>
        [...document.querySelectorAll('#characters tbody tr')].map((tr) => [
            tr.dataset.item,
            Object.fromEntries(
                [...tr.querySelectorAll('[data-form]')].map((form) => [
                    form.dataset.form,
                    form.textContent,
                ]),
            ),
        ]),
    );
}

eachBrowser(chosen, pageDir, (context) => {
    test('each row of a code point shows its forms, and only those it has', async () => {
        await enterLine(context.page, '-c 41 E9 20AC 1F600 10FFFF D800 80 zz 110000');
        assert.deepEqual(await formsOfRows(context.page), [
            ['41', { 'utf-16': '0041', json: '\\u0041', html: '&#x41;', url: '%41', c: '\\x41' }],
            [
                'C3 A9',
                {
                    'utf-16': '00E9',
                    json: '\\u00E9',
                    html: '&#xE9;',
                    url: '%C3%A9',
                    c: '\\u00E9',
                },
            ],
            [
                'E2 82 AC',
                {
                    'utf-16': '20AC',
                    json: '\\u20AC',
                    html: '&#x20AC;',
                    url: '%E2%82%AC',
                    c: '\\u20AC',
                },
            ],
            [
                'F0 9F 98 80',
                {
                    'utf-16': 'D83D DE00',
                    json: '\\uD83D\\uDE00',
                    html: '&#x1F600;',
                    url: '%F0%9F%98%80',
                    c: '\\U0001F600',
                },
            ],
            [
                'F4 8F BF BF',
                {
                    'utf-16': 'DBFF DFFF',
                    json: '\\uDBFF\\uDFFF',
                    html: '&#x10FFFF;',
                    url: '%F4%8F%BF%BF',
                    c: '\\U0010FFFF',
                },
            ],
            ['ED A0 80', { json: '\\uD800' }],
            ['C2 80', { 'utf-16': '0080', json: '\\u0080', url: '%C2%80', c: '\\x80' }],
            ['XX', {}],
            ['F4 90 80 80', {}],
        ]);
        // -e's rows are its code values, and its marker has none.
        await enterLine(context.page, '-e C3 A9 FF');
        assert.deepEqual(await formsOfRows(context.page), [
            [
                '00E9',
                {
                    'utf-16': '00E9',
                    json: '\\u00E9',
                    html: '&#xE9;',
                    url: '%C3%A9',
                    c: '\\u00E9',
                },
            ],
            ['XXXX', {}],
        ]);
    });

    test("the HTML form is what the browser's parser reads as the code point, for every one", async () => {
        const wrong = await context.page.evaluate(async () => {
            const { formsOf } = await import(new URL('forms.js', document.baseURI).href);
            const html = [];
            for (let value = 0; value <= 0x10ffff; ++value) {
                html.push(new Map(formsOf(value)).get('html') ?? null);
            }
            // Where the page gives none, the plain reference of the value,
            // which the parser must read as something else.
            const written = html.map((form, value) => form ?? `&#x${value.toString(16)};`);
            const parsed = new DOMParser().parseFromString(
                `<!doctype html><body>x${written.join('')}`,
                'text/html',
            );
            const read = [...parsed.body.textContent.slice(1)];
            if (read.length !== html.length) {
                return [`read ${read.length} characters`];
            }
            return html
                .flatMap((form, value) =>
                    (read[value].codePointAt(0) === value) === (form !== null)
                        ? []
                        : [`${value.toString(16)}: ${form} read as ${read[value]}`],
                )
                .slice(0, 5);
        });
        assert.deepEqual(wrong, []);
    });

    test('a form copies itself alone, and says so in its row', async () => {
        await allowClipboard(context.browser, context.name, context.site.origin);
        await enterLine(context.page, '-c 41 1F600');
        // The rows grow as their names arrive, which would move a button
        // from under a click aimed before; and Firefox's driver aims a
        // click at a button below the view before it scrolls there.
        await context.page.waitForSelector('#characters[data-names="ready"]');
        const copy = async (row, form) => {
            const button = await context.page.$(
                `#characters tbody tr:nth-child(${row}) [data-form="${form}"]`,
            );
            await button.scrollIntoView();
            await button.click();
            await context.page.waitForFunction(
                (n) =>
                    document.querySelector(`#characters tbody tr:nth-child(${n}) .form-copied`)
                        ?.textContent,
                {},
                row,
            );
            return context.page.evaluate(async () => [
                await navigator.clipboard.readText(),
                [...document.querySelectorAll('#characters .form-copied')].map((status) => [
                    status.closest('tr').dataset.item,
                    status.textContent,
                    status.getAttribute('role'),
                    status.checkVisibility(),
                ]),
            ]);
        };
        assert.deepEqual(await copy(2, 'json'), [
            '\\uD83D\\uDE00',
            [['F0 9F 98 80', 'Copied JSON.', 'status', true]],
        ]);
        assert.deepEqual(await copy(1, 'url'), [
            '%41',
            [
                ['41', 'Copied URL.', 'status', true],
                ['F0 9F 98 80', '', 'status', true],
            ],
        ]);
        assert.deepEqual((await copy(2, 'utf-16'))[0], 'D83D DE00');
    });
});
