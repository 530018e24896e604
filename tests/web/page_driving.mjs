// What the browser tests of the page's fields and forms share: the tests
// run in each browser on a page of its own, keys typed into a field with
// the run each starts waited for, the Linux program's line, and
// axe-core's faults. browsers.mjs says where the browsers come from.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';

import { browsers, launch, nodePathRequire, open, serve } from './browsers.mjs';

const axe = await readFile(nodePathRequire.resolve('axe-core/axe.min.js'), 'utf8');

// The tests that `define` makes, in each browser that `chosen` names (both
// where it names none), with the page of `pageDir` served and open: it is
// given the browser's name and, once they are made, its browser, site and
// page; the last test finds that the page had no error.
export function eachBrowser(chosen, pageDir, define) {
    for (const name of chosen.length > 0 ? chosen : browsers) {
        describe(name, () => {
            const context = { name };
            const errors = [];
            before(async () => {
                context.site = await serve(pageDir);
                context.browser = await launch(name);
                context.page = await context.browser.newPage();
                context.page.on('pageerror', (error) => errors.push(String(error)));
                assert.equal(await open(context.page, `${context.site.origin}/index.html`), 'true');
            });
            after(async () => {
                await context.browser?.close();
                context.site?.server.close();
            });
            define(context);
            test('no page had an error', () => {
                assert.deepEqual(errors, []);
            });
        });
    }
}

export const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs));

// Types `text` into the field `id` in place of what it holds, key by key,
// or sets it as a paste does (for what a key would not type).
export async function typeInto(page, id, text, byKeyboard = true) {
    if (!byKeyboard) {
        await page.evaluate(
            (field, value) => {
                document.getElementById(field).value = value;
                document.getElementById(field).dispatchEvent(new Event('input'));
            },
            id,
            text,
        );
        return;
    }
    await page.evaluate((field) => {
        document.getElementById(field).focus();
        document.getElementById(field).select();
    }, id);
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
}

// Puts `line` on the command line, and waits for its run.
export async function enterLine(page, line) {
    const before = await runs(page);
    await typeInto(page, 'arguments', line, false);
    await page.waitForFunction((count) => Number(document.body.dataset.runs) > count, {}, before);
}

export const lineOf = (page) => page.$eval('#arguments', (field) => field.value);
export const stdoutOf = (page) => page.$eval('#stdout', (out) => out.textContent);

// What the Linux program `program` writes for the words of `line`, which
// hold no quotes.
export function linuxOut(program, line) {
    return spawnSync(program, line.split(/[ \t\n]+/).filter(Boolean)).stdout.toString();
}

// The faults axe-core finds in `page` by the rules the page keeps to.
export async function axeFaults(page) {
    await page.evaluate(axe);
    return page.evaluate(async () => {
        const results = await window.axe.run(document, {
            runOnly: {
                type: 'tag',
                values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'],
            },
        });
        return results.violations.map(
            (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
        );
    });
}
