// The page's accessibility in real browsers, Chromium and Firefox:
// axe-core finds no fault, by the WCAG 2.1 AA rules and its best
// practices, on a page showing a marker, a stand-in, rows, a problem of
// the bytes field and a line too long for the address, in the light and
// the dark colour scheme, each of which has its own background.
//
//   node tests/web/accessibility_page_test.mjs PAGE_DIR [BROWSER...]
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// BROWSER is chromium or firefox, both where none is named. axe-core comes
// from NODE_PATH, as CONTRIBUTING.md installs it.
import assert from 'node:assert/strict';
import process from 'node:process';
import { test } from 'node:test';

import { open } from './browsers.mjs';
import { axeFaults, eachBrowser, inEachScheme } from './page_driving.mjs';

const [pageDir, ...chosen] = process.argv.slice(2);

eachBrowser(chosen, pageDir, (context) => {
    test('axe-core finds nothing, in either colour scheme', (t) =>
        inEachScheme(context, t, async (other, scheme) => {
            // A marker, a stand-in, rows, a problem of the bytes field and a
            // line too long for the address.
            await open(other, `${context.site.origin}/index.html?q=-c+41+zz+E9+202E`);
            await other.waitForSelector('#characters[data-names="ready"]');
            await other.evaluate(
                (long) => {
                    const bytes = document.getElementById('from-bytes');
                    bytes.value = 'zz';
                    bytes.dispatchEvent(new Event('input'));
                    const line = document.getElementById('arguments');
                    line.value = long;
                    line.dispatchEvent(new Event('input'));
                },
                `-c 41 zz E9 202E ${'41 '.repeat(3000)}`,
            );
            assert.deepEqual(await axeFaults(other), []);
            const background = await other.evaluate(
                () => getComputedStyle(document.body).backgroundColor,
            );
            assert.equal(background, scheme === 'light' ? 'rgb(255, 255, 255)' : 'rgb(22, 22, 22)');
        }));
});
