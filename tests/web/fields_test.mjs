// The page's input fields in Chromium and Firefox, the page served by
// python3's http.server: text pasted through the real clipboard keeps its
// carriage returns, alone or in CRLF, as the code value D, against the
// Linux program on the words of the line; and typing in any field of the
// page (those it gains included) clears every other but the command line,
// which always shows what runs, so that only one field shows what made
// the line.
//
//   node tests/web/fields_test.mjs PAGE_DIR LINUX_UTF8HEX [BROWSER...]
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import process from 'node:process';
import { before, test } from 'node:test';

import { allowClipboard, open } from './browsers.mjs';
import { eachBrowser } from './page_driving.mjs';
import { servePython } from './python_server.mjs';

const [pageDir, linuxProgram, ...chosen] = process.argv.slice(2);

// The Linux program's output for `line`, split at blanks.
const linux = (line) =>
    spawnSync(linuxProgram, line.split(' '), { argv0: 'utf8hex' }).stdout.toString();

const shown = (page) =>
    page.evaluate(() => ({
        line: document.getElementById('arguments').value,
        out: document.getElementById('stdout').textContent,
    }));

// Types `keys` into the field `id`, after what it holds, or in its place.
async function type(page, id, keys, replacing = false) {
    await page.focus(`#${id}`);
    if (replacing) {
        await page.$eval(`#${id}`, (field) => field.select());
    }
    await page.keyboard.type(keys);
}

// Pastes `text` through the clipboard into the field `id`, with the caret
// at `at` (the end where it is undefined).
async function paste(page, id, text, at) {
    await page.evaluate((value) => navigator.clipboard.writeText(value), text);
    await page.focus(`#${id}`);
    await page.$eval(
        `#${id}`,
        (field, caret) =>
            field.setSelectionRange(caret ?? field.value.length, caret ?? field.value.length),
        at,
    );
    const runs = await page.evaluate(() => Number(document.body.dataset.runs));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, {}, runs);
}

eachBrowser(
    chosen,
    pageDir,
    (context) => {
        before(() => allowClipboard(context.browser, context.name, context.site.origin));

        test('a carriage return pasted as text is the code value D', async (t) => {
            const { page, site } = context;
            // What the field holds first, where the caret is, what is
            // pasted and what is typed after, and the line that makes.
            for (const [held, at, pasted, typed, line] of [
                ['', undefined, 'a\r\nb', '', '-c 61 D A 62'],
                ['', undefined, 'x\ry', '', '-c 78 D 79'],
                ['', undefined, 'a\nb', '', '-c 61 A 62'],
                ['', undefined, '\r\r\n\n', '', '-c D D A A'],
                ['ac', 1, '\r\n', '', '-c 61 D A 63'],
                ['', undefined, 'x\ry', 'z', '-c 78 D 79 7A'],
            ]) {
                await t.test(JSON.stringify([held, pasted, typed]), async () => {
                    await open(page, `${site.origin}/index.html?q=-x`);
                    await type(page, 'from-text', held);
                    await paste(page, 'from-text', pasted, at);
                    await type(page, 'from-text', typed);
                    assert.deepEqual(await shown(page), { line, out: linux(line) });
                });
            }
        });

        test('typing in any field clears every other but the line', async (t) => {
            const { page, site } = context;
            await open(page, `${site.origin}/index.html`);
            const fields = await page.$$eval('textarea, input', (all) => all.map((f) => f.id));
            assert.ok(['from-text', 'from-bytes', 'arguments'].every((id) => fields.includes(id)));
            const typed = { 'from-text': 'Hé', 'from-bytes': 'C3 A9', arguments: '-c 41' };
            const values = () =>
                page.$$eval('textarea, input', (all) => all.map((f) => [f.id, f.value]));
            // What each field alone makes of what is typed in it.
            const alone = {};
            for (const id of fields) {
                await open(page, `${site.origin}/index.html?q=-x`);
                await type(page, id, typed[id] ?? '41', true);
                alone[id] = await values();
            }
            // The name field only searches: it clears the others, and the
            // line stays as the field before it made it.
            const lineOf = (id) => alone[id].find(([field]) => field === 'arguments')[1];
            const after = (first, second) =>
                second === 'find-name'
                    ? alone[second].map(([id, value]) => [
                          id,
                          id === 'arguments' ? lineOf(first) : value,
                      ])
                    : alone[second];
            for (const first of fields) {
                for (const second of fields.filter((id) => id !== first)) {
                    await t.test(`${first}, then ${second}`, async () => {
                        await open(page, `${site.origin}/index.html?q=-x`);
                        await type(page, first, typed[first] ?? '41', true);
                        await type(page, second, typed[second] ?? '41', true);
                        assert.deepEqual(await values(), after(first, second));
                    });
                }
            }
            await t.test('bytes it could not read, then text', async () => {
                await open(page, `${site.origin}/index.html?q=-x`);
                await type(page, 'from-bytes', 'zz');
                await type(page, 'from-text', 'A');
                assert.deepEqual(
                    await page.evaluate(() => [
                        document.getElementById('from-bytes-problem').textContent,
                        document.getElementById('from-bytes').getAttribute('aria-invalid'),
                        document.getElementById('arguments').value,
                    ]),
                    ['', 'false', '-c 41'],
                );
            });
            await t.test('text, then bytes it cannot read: the line stays', async () => {
                await open(page, `${site.origin}/index.html?q=-x`);
                await type(page, 'from-text', 'A');
                await type(page, 'from-bytes', 'zz');
                assert.deepEqual(
                    await page.evaluate(() =>
                        ['from-text', 'arguments'].map((id) => document.getElementById(id).value),
                    ),
                    ['', '-c 41'],
                );
            });
            await t.test('text, then a mode button', async () => {
                await open(page, `${site.origin}/index.html?q=-x`);
                await type(page, 'from-text', 'A');
                await page.click('[data-mode="-e"]');
                assert.deepEqual(
                    (await values()).filter(([id]) => id !== 'arguments'),
                    alone['from-text'].filter(([id]) => id !== 'arguments').map(([id]) => [id, '']),
                );
            });
        });
    },
    { serveWith: servePython },
);
