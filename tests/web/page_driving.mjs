// What the browser tests of the page share: the tests run in each browser
// on a page of its own, watched for errors and for requests that no test
// wants; a field filled, key by key or as a paste, with the run it starts
// waited for; what the page shows, its characters view and its rows; the
// Linux program's line for the same words; a page in each colour scheme,
// and axe-core's faults. browsers.mjs says where the browsers come from.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';

import { browsers, launch, nodePathRequire, open, serve } from './browsers.mjs';

const axe = await readFile(nodePathRequire.resolve('axe-core/axe.min.js'), 'utf8');

// Puts into `trouble` everything that `page`, served from `origin`, did
// that no test wants: errors in it, requests to another origin (the page
// opened as a file asks for files), and answers that are errors.
export function watch(page, origin, trouble) {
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

// The tests that `define` makes, in each browser that `chosen` names (both
// where it names none), with the page of `pageDir` served by `serveWith`
// (browsers.mjs's server, or python_server.mjs's) and open at `query`: it
// is given the browser's name and the list of trouble that `watch` fills
// and, once they are made, its browser, site and page; the last test finds
// that the page, and any other that a test watched, had no trouble.
export function eachBrowser(chosen, pageDir, define, { serveWith = serve, query = '' } = {}) {
    for (const name of chosen.length > 0 ? chosen : browsers) {
        describe(name, () => {
            const context = { name, trouble: [] };
            before(async () => {
                context.site = await serveWith(pageDir);
                context.browser = await launch(name);
                context.page = watch(
                    await context.browser.newPage(),
                    context.site.origin,
                    context.trouble,
                );
                const loaded = Date.now();
                const address = `${context.site.origin}/index.html${query}`;
                assert.equal(await open(context.page, address), 'true');
                console.log(`# ${name}: ready ${Date.now() - loaded} ms after the load began`);
            });
            after(async () => {
                await context.browser?.close();
                await context.site?.stop();
            });
            define(context);
            test('no page had an error, asked another origin, or was answered with one', () => {
                assert.deepEqual(context.trouble, []);
            });
        });
    }
}

export const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs));
export const waitForRun = (page, before) =>
    page.waitForFunction((count) => Number(document.body.dataset.runs) > count, {}, before);

// Types `text` into the field `id` in place of what it holds, key by key,
// or sets it as a paste does (for what a key would not type, such as a
// tab).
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

// Puts `text` into the field `id` as typeInto does, pasted unless
// `byKeyboard`, and waits for the run it starts.
export async function fill(page, id, text, byKeyboard = false) {
    const before = await runs(page);
    await typeInto(page, id, text, byKeyboard);
    await waitForRun(page, before);
}

// Puts `line` on the command line, pasted unless `byKeyboard`, and waits
// for its run; resolves to what the page shows then.
export async function enterLine(page, line, byKeyboard = false) {
    await fill(page, 'arguments', line, byKeyboard);
    return shown(page);
}

export const lineOf = (page) => page.$eval('#arguments', (field) => field.value);
export const stdoutOf = (page) => page.$eval('#stdout', (out) => out.textContent);

// What the page shows once the command line has run.
export function shown(page) {
    return page.evaluate(() => ({
        out: document.getElementById('stdout').textContent,
        err: document.getElementById('stderr').textContent,
        status: document.getElementById('status').textContent,
    }));
}

// The characters view, as text with each stand-in as <ITS CODE VALUE> and
// each marker as <marker>; '' where it is hidden.
export function characters(page) {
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

// The table's rows: the item of each, the tokens it was read from, its
// verdict, and the text of its cells.
export function rows(page) {
    return page.evaluate(() =>
        [...document.querySelectorAll('#characters tbody tr')].map((tr) => ({
            item: tr.dataset.item,
            tokens: tr.dataset.tokens,
            strict: tr.dataset.strict,
            cells: [...tr.cells].map((cell) => cell.textContent),
        })),
    );
}

// The page's own limits, from its module.
export function limits(page) {
    return page.evaluate(async () => {
        const page = await import(new URL('utf8hex.js', document.baseURI).href);
        return { shownAtMost: page.shownAtMost, addressAtMost: page.addressAtMost };
    });
}

// What the Linux program `program` gives for `args`, run by the name the
// page gives the module, as the page shows it (its standard error aside).
export function linuxShown(program, args) {
    const run = spawnSync(program, args, { argv0: 'utf8hex' });
    return { out: run.stdout.toString(), err: '', status: String(run.status) };
}

// The words /bin/sh makes of `line`, with no globbing.
export function shellWords(line) {
    const words = spawnSync('sh', ['-c', `set -f; for w in ${line}; do printf '%s\\0' "$w"; done`]);
    return words.stdout.toString().split('\0').slice(0, -1);
}

// What the Linux program `program` writes for the words of `line`, which
// hold no quotes.
export function linuxOut(program, line) {
    return spawnSync(program, line.split(/[ \t\n]+/).filter(Boolean)).stdout.toString();
}

// A subtest of `t` for each colour scheme, light and dark, each running
// `body` with a new page of `context`'s browser in that scheme, closed
// after it. Chromium sets the scheme on the page, Firefox at its start:
// the one running is Firefox in the light scheme already.
export async function inEachScheme(context, t, body) {
    for (const scheme of ['light', 'dark']) {
        await t.test(scheme, async () => {
            const inScheme =
                context.name === 'chromium' || scheme === 'light'
                    ? context.browser
                    : await launch(context.name, scheme);
            const other = await inScheme.newPage();
            try {
                if (context.name === 'chromium') {
                    await other.emulateMediaFeatures([
                        { name: 'prefers-color-scheme', value: scheme },
                    ]);
                }
                await body(other, scheme);
            } finally {
                await other.close();
                if (inScheme !== context.browser) {
                    await inScheme.close();
                }
            }
        });
    }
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
