// The page's offline copy in Chromium and Firefox, served by python3's
// http.server as the README serves it, with the caching headers it sends
// (Last-Modified, no Cache-Control) and files dated as a release archive
// dates them: a later release unpacked over the folder shows whole at the
// next visit, and offline after; another project served
// at the same address shows at its first visit; two releases in two
// folders of one origin each keep their offline copy. Every visit runs
// one release's HTML with that release's scripts, each of which says so.
//
//   node tests/web/worker_test.mjs PAGE_DIR [BROWSER...]
import assert from 'node:assert/strict';
import { readFile, readdir, rm, utimes, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, describe, test } from 'node:test';

import { browsers, launch } from './browsers.mjs';
import { copyPage, servePython, withFolder } from './python_server.mjs';

const [pageDir, ...chosen] = process.argv.slice(2);
const scripts = (await readdir(pageDir)).filter(
    (file) => file.endsWith('.js') && file !== 'service_worker.js',
);

// The page as a release `tag` would unpack it at `folder`: its title and
// each script say the tag, its worker has a release of its own, and every
// file has the one date, `dated`, that an archive gives them all (a later
// release's is later), or where it is null, the date of a build just made.
async function unpackRelease(folder, tag, dated) {
    await copyPage(pageDir, folder);
    for (const script of scripts) {
        const said = `\ndocument.documentElement.setAttribute('data-ran-${script}', '${tag}');\n`;
        await writeFile(
            join(folder, script),
            (await readFile(join(folder, script), 'utf8')) + said,
        );
    }
    const html = join(folder, 'index.html');
    await writeFile(
        html,
        (await readFile(html, 'utf8')).replace('<title>utf8hex', `<title>${tag}`),
    );
    // The release that the build writes into the worker ends in a digest.
    const worker = join(folder, 'service_worker.js');
    await writeFile(
        worker,
        (await readFile(worker, 'utf8')).replace(/-[0-9a-f]{12}(?=')/, `$&-${tag}`),
    );
    for (const file of dated === null ? [] : await readdir(folder)) {
        await utimes(join(folder, file), dated, dated);
    }
}

// Another project's page, with no worker of its own.
async function anotherProject(folder) {
    for (const file of await readdir(folder)) {
        await rm(join(folder, file), { recursive: true });
    }
    await writeFile(
        join(folder, 'index.html'),
        '<!doctype html><title>another</title><p>Hello</p>',
    );
}

// Visits `address`: the release whose HTML it ran, once it has started,
// after checking that every script it ran is of that release and that it
// ran its line.
async function visit(page, address) {
    await page.goto(address);
    const title = await page.title();
    if (title === 'another') {
        return title;
    }
    await page.waitForSelector('body[data-ready]', { timeout: 20000 });
    const ran = await page.evaluate(() =>
        [...document.documentElement.attributes]
            .filter((attribute) => attribute.name.startsWith('data-ran-'))
            .map((attribute) => [attribute.name.slice('data-ran-'.length), attribute.value]),
    );
    assert.deepEqual(
        ran.sort(),
        scripts.map((script) => [script, title]).sort(),
        `the scripts that the HTML of ${title} ran`,
    );
    const status = await page.$eval('#status', (output) => output.textContent);
    assert.equal(status, '0', `${title} ran its line`);
    return title;
}

// Waits until the worker of `page`'s folder keeps release `tag` alone.
function keeps(page, tag) {
    return page.waitForFunction(
        async (own) => {
            const scope = (await navigator.serviceWorker.ready).scope;
            const names = (await caches.keys()).filter(
                (name) => name.includes(scope) || !name.includes(' '),
            );
            return names.length === 1 && names[0].endsWith(`-${own}`);
        },
        { timeout: 20000 },
        tag,
    );
}

for (const name of chosen.length > 0 ? chosen : browsers) {
    describe(name, () => {
        let browser;
        before(async () => {
            browser = await launch(name);
        });
        after(() => browser?.close());

        // A page of its own, and a python server of its own over a folder of
        // its own, for `body`; each stopped or removed after it.
        const served = (body) =>
            withFolder(async (root) => {
                const page = await browser.newPage();
                const stops = [];
                try {
                    await body(root, page, async () => {
                        const site = await servePython(root);
                        stops.push(site.stop);
                        return site;
                    });
                } finally {
                    await page.close();
                    await Promise.all(stops.map((stop) => stop()));
                }
            });

        test('a later release unpacked over the folder shows whole at once, and offline after', () =>
            served(async (root, page, start) => {
                await unpackRelease(root, 'first', new Date('2024-01-01T00:00:00Z'));
                const site = await start();
                assert.equal(await visit(page, `${site.origin}/`), 'first');
                await keeps(page, 'first');
                assert.equal(await visit(page, `${site.origin}/`), 'first');
                await unpackRelease(root, 'later', new Date('2024-06-01T00:00:00Z'));
                const seen = [
                    await visit(page, `${site.origin}/`),
                    await visit(page, `${site.origin}/`),
                ];
                assert.deepEqual(seen, ['later', 'later']);
                await keeps(page, 'later');
                await site.stop();
                assert.equal(await visit(page, `${site.origin}/index.html?q=-e+41`), 'later');
            }));

        test('another project served at the same address shows at its first visit', () =>
            served(async (root, page, start) => {
                await unpackRelease(root, 'first', new Date('2024-01-01T00:00:00Z'));
                const site = await start();
                assert.equal(await visit(page, `${site.origin}/`), 'first');
                await keeps(page, 'first');
                await anotherProject(root);
                assert.equal(await visit(page, `${site.origin}/`), 'another');
                assert.equal(await visit(page, `${site.origin}/`), 'another');
            }));

        test('two releases in two folders of one origin each keep their offline copy', () =>
            served(async (root, page, start) => {
                // Built just now, so that the HTTP cache, which would
                // call an archive's old files fresh, keeps none for offline.
                await unpackRelease(join(root, 'one'), 'one', null);
                await unpackRelease(join(root, 'two'), 'two', null);
                const site = await start();
                for (const tag of ['one', 'two']) {
                    assert.equal(await visit(page, `${site.origin}/${tag}/`), tag);
                    await keeps(page, tag);
                }
                await site.stop();
                for (const tag of ['one', 'two', 'one']) {
                    assert.equal(await visit(page, `${site.origin}/${tag}/`), tag);
                }
            }));
    });
}
