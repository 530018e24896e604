// How the page starts, in real browsers, Chromium and Firefox, and what
// it does where it cannot: web/ holds only what the page ships; after one
// visit, the page opens and runs with its server gone; a new page's
// worker replaces the old page and its cache; a page whose module is
// missing, or stops, says why; and the page opened as a file says that it
// must be served, and how.
//
//   node tests/web/loading_page_test.mjs PAGE_DIR [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named.
import assert from 'node:assert/strict';
import { readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import process from 'node:process';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { open, serve } from './browsers.mjs';
import { eachBrowser, rows, shown, watch } from './page_driving.mjs';
import { copyPage, withFolder } from './python_server.mjs';

const [pageDir, ...chosen] = process.argv.slice(2);
const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '../../web');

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

// Runs `body` with a copy of the page whose module is `module` (bytes, or
// null for none) in a folder of its own, a server of its own over that
// folder, and a new page of `browser`: body(server, page, folder). The
// page is closed, the server stopped and the folder removed after it,
// whatever happens.
function withPageOf(browser, module, body) {
    return withFolder(async (folder) => {
        await copyPage(pageDir, folder);
        await rm(join(folder, 'utf8hex.wasm'));
        if (module !== null) {
            await writeFile(join(folder, 'utf8hex.wasm'), module);
        }
        const own = await serve(folder);
        try {
            const other = await browser.newPage();
            try {
                await body(own, other, folder);
            } finally {
                await other.close();
            }
        } finally {
            await own.stop();
        }
    });
}

test('web/ holds only what the page ships', async () => {
    const shipped = new Set(await readdir(pageDir));
    assert.deepEqual(
        (await readdir(sourceDir)).filter((file) => !shipped.has(file)),
        [],
    );
});

eachBrowser(chosen, pageDir, (context) => {
    test('after one visit, the page opens and runs with its server gone', async () => {
        const { browser } = context;
        const own = await serve(pageDir);
        const other = watch(await browser.newPage(), own.origin, context.trouble);
        try {
            await open(other, `${own.origin}/index.html`);
            await other.waitForSelector('#characters[data-names="ready"]');
            await other.waitForFunction(
                async () => (await caches.match('names.txt')) !== undefined,
            );
            await own.stop();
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
            await own.stop();
        }
    });

    test("a new page's worker replaces the old page, and its cache", async () => {
        const module = await readFile(join(pageDir, 'utf8hex.wasm'));
        await withPageOf(context.browser, module, async (own, other, folder) => {
            await open(other, `${own.origin}/index.html`);
            await other.evaluate(() => navigator.serviceWorker.ready.then(() => true));
            const [before] = await other.evaluate(() => caches.keys());
            // A new page, and the worker that a build of it writes.
            const worker = join(folder, 'service_worker.js');
            const html = join(folder, 'index.html');
            await writeFile(
                worker,
                (await readFile(worker, 'utf8')).replace(before.split(' ')[2], '$&-next'),
            );
            await writeFile(
                html,
                (await readFile(html, 'utf8')).replace('<title>utf8hex', '<title>utf8hex next'),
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
        });
    });

    test('a page whose module is missing or stops says why', async (t) => {
        for (const [what, module] of [
            ['no module', null],
            ['a module that stops', trapping],
        ]) {
            await t.test(what, () =>
                withPageOf(context.browser, module, async (own, other) => {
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
                        assert.deepEqual(state.disabled, Array(state.disabled.length).fill(true));
                    } else {
                        assert.match(state.stderr, /^the module stopped: RuntimeError/);
                        assert.equal(state.status, 'none');
                    }
                }),
            );
        }
    });

    test('opened as a file, it says that it must be served, and how', async () => {
        const { page } = context;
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
});
