// The page against node's WASI, on the same module and the same words, in
// headless Chromium:
// - a keystroke at the end of a line of 60,000 tokens, and of one of
//   10,000, with the page showing the line before it: from the key's input
//   event to the result in the page, and on to the next frame;
// - the same line pasted whole into the page showing another, to the next
//   frame: every view and row made anew;
// - node's WASI running the module on the same words, from being given
//   them to the module's exit, in a node process of its own
//   (node_wasi_run.mjs);
// - the names file: its size, and the time from the page's asking for it to
//   the names in the table;
// - the first result: a page opened on a link's line, from the start of its
//   navigation to the result in the page;
// - the search by name, in Chromium and in Firefox: from the last key of a
//   query to its list in the page, and on to the next frame, for a few
//   queries over every name; and the first search of a page, from its
//   field's focus, which makes the search's index of the names.
// Each time is the median of ROUNDS rounds (11 unless set).
//
//   node bench/web_page.mjs PAGE_DIR
//
// with PAGE_DIR the page as the wasi preset builds it (build/wasi/page);
// tests/web/browsers.mjs says where puppeteer-core and the browsers come
// from.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

import { launch, open, serve } from '../tests/web/browsers.mjs';

const folder = process.argv[2];
const rounds = Number(process.env.ROUNDS ?? 11);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const lineOf = (count) => `-c ${Array(count).fill('1F600').join(' ')}`;

// node's WASI: the module on `-c` and `count` tokens, ROUNDS runs in a
// node process of its own (node_wasi_run.mjs), and their median. node's
// WASI has crashed now and then on a loaded machine, and passed when run
// again: a run killed by a signal says so and is run again, up to `tries`
// times in all, and any other failure ends the benchmark, so that no
// figure is shown that was not measured.
async function nodeRun(count, tries = 3) {
    const runner = fileURLToPath(new URL('node_wasi_run.mjs', import.meta.url));
    const args = [
        '--expose-gc',
        runner,
        join(folder, 'utf8hex.wasm'),
        String(count),
        String(rounds),
    ];
    for (let tried = 1; ; ++tried) {
        const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
        let output = '';
        child.stdout.setEncoding('utf8').on('data', (chunk) => {
            output += chunk;
        });
        const [status, signal] = await once(child, 'close');
        if (status === 0) {
            const times = JSON.parse(output);
            if (times.length !== rounds) {
                throw new Error(`node_wasi_run.mjs gave ${times.length} times, not ${rounds}`);
            }
            return median(times);
        }
        if (signal === null) {
            throw new Error(`node_wasi_run.mjs on ${count} tokens exited with status ${status}`);
        }
        const died = `node_wasi_run.mjs on ${count} tokens (pid ${child.pid}) died of ${signal}`;
        if (tried === tries) {
            throw new Error(`${died}, ${tries} times in a row`);
        }
        console.error(`web_page.mjs: ${died}; running it again (${tried} of ${tries})`);
    }
}

// The page showing `before`, then given the rest of `line` as `typed`
// types it (a key) or pastes it: the times from its input event to the
// result in the page (the page's handler runs at once and in full) and to
// the next frame.
async function pageRun(page, before, line, typed) {
    await page.evaluate(
        (value, whole) => {
            const field = document.getElementById('arguments');
            field.value = value;
            field.dispatchEvent(new Event('input'));
            field.focus();
            field.setSelectionRange(value.length, value.length);
            if (whole) {
                field.select();
            }
            return new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
        },
        before,
        !typed,
    );
    await page.evaluate(() => {
        window.times = new Promise((settled) => {
            let start = 0;
            let result = 0;
            // Capturing on window runs before the page's own listener,
            // bubbling to window after it.
            window.addEventListener(
                'input',
                (event) => {
                    start = event.timeStamp;
                },
                { once: true, capture: true },
            );
            window.addEventListener(
                'input',
                () => {
                    result = performance.now();
                    requestAnimationFrame(() =>
                        setTimeout(() =>
                            settled({ result: result - start, frame: performance.now() - start }),
                        ),
                    );
                },
                { once: true },
            );
        });
    });
    if (typed) {
        await page.keyboard.type(line.slice(before.length));
    } else {
        await page.keyboard.sendCharacter(line);
    }
    return page.evaluate(() => window.times);
}

// The names file, asked for by a page that opens on a line of one item:
// from the request's start to the names in the table.
async function namesRun(browser, origin) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setBypassServiceWorker(true);
    await page.evaluateOnNewDocument(() => {
        new MutationObserver(() => {
            if (document.getElementById('characters')?.dataset.names === 'ready') {
                window.namesReady ??= performance.now();
            }
        }).observe(document, { attributes: true, subtree: true });
    });
    await open(page, `${origin}/index.html?q=-c+41`);
    await page.waitForFunction(() => window.namesReady !== undefined);
    const took = await page.evaluate(
        () =>
            window.namesReady -
            performance.getEntriesByType('resource').find((r) => r.name.endsWith('/names.txt'))
                .startTime,
    );
    await page.close();
    return took;
}

// A page opened on a link's line, past the worker and the cache: from the
// navigation's start to its first result.
async function firstResultRun(browser, origin) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setBypassServiceWorker(true);
    await page.evaluateOnNewDocument(() => {
        new MutationObserver(() => {
            if (document.body?.dataset.ready === 'true') {
                window.readyAt ??= performance.now();
            }
        }).observe(document, { attributes: true, subtree: true });
    });
    await open(page, `${origin}/index.html?q=-c+41+E9+20AC+1F600`);
    const took = await page.evaluate(() => window.readyAt);
    await page.close();
    return took;
}

// The search field holding all of `query` but its last character, which
// is then typed: the times from that key's input event to the list of the
// query in the page, and to the next frame.
async function searchRun(page, query) {
    await page.evaluate(
        (value) => {
            const field = document.getElementById('find-name');
            field.focus();
            field.value = value;
            field.dispatchEvent(new Event('input'));
            return new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
        },
        query.slice(0, -1),
    );
    await page.evaluate(() => {
        const field = document.getElementById('find-name');
        const found = document.getElementById('found');
        window.times = new Promise((settled) => {
            field.addEventListener(
                'input',
                (event) => {
                    const start = event.timeStamp;
                    const listed = () => {
                        const list = performance.now() - start;
                        requestAnimationFrame(() =>
                            setTimeout(() => settled({ list, frame: performance.now() - start })),
                        );
                    };
                    const done = () => found.dataset.query === field.value;
                    // The list is made in the page's own listener, after this
                    // one, or once the index is made.
                    const watch = new MutationObserver(() => {
                        if (done()) {
                            watch.disconnect();
                            listed();
                        }
                    });
                    watch.observe(found, { attributes: true });
                },
                { once: true, capture: true },
            );
        });
    });
    await page.keyboard.type(query.slice(-1));
    return page.evaluate(() => window.times);
}

// A page that has not searched, given a key at once as its search field
// takes the focus: the times from the focus, which starts to make the
// search's index, to the list of that key, and to the next frame.
function firstSearchRun(page) {
    return page.evaluate(
        () =>
            new Promise((settled) => {
                const field = document.getElementById('find-name');
                const found = document.getElementById('found');
                const start = performance.now();
                new MutationObserver((_, watch) => {
                    if (found.dataset.query === 'e') {
                        watch.disconnect();
                        const list = performance.now() - start;
                        requestAnimationFrame(() =>
                            setTimeout(() => settled({ list, frame: performance.now() - start })),
                        );
                    }
                }).observe(found, { attributes: true });
                field.focus();
                field.value = 'e';
                field.dispatchEvent(new Event('input'));
            }),
    );
}

// The search in `browser` of each of `queries` over every name, and the
// first key of a page that has not searched: the median times of each.
async function searchRuns(browser, origin, queries) {
    const first = [];
    for (let i = 0; i < rounds; ++i) {
        const fresh = await browser.newPage();
        await open(fresh, `${origin}/index.html`);
        await fresh.waitForSelector('#characters[data-names="ready"]');
        first.push(await firstSearchRun(fresh));
        await fresh.close();
    }
    const page = await browser.newPage();
    await open(page, `${origin}/index.html`);
    await searchRun(page, 'e'); // the index, made
    const rows = [];
    for (const query of queries) {
        const times = [];
        for (let i = 0; i < rounds; ++i) {
            times.push(await searchRun(page, query));
        }
        const said = await page.$eval('#found-count', (p) => p.textContent);
        rows.push([query, said, times]);
    }
    await page.close();
    return { first, rows };
}

const { server, origin } = await serve(folder);
const browser = await launch('chromium');
try {
    const page = await browser.newPage();
    if ((await open(page, `${origin}/index.html`)) !== 'true') {
        throw new Error('the page did not start');
    }
    const rows = [];
    for (const count of [60000, 10000]) {
        const line = lineOf(count);
        const key = [];
        const paste = [];
        for (let i = 0; i < rounds; ++i) {
            key.push(await pageRun(page, line.slice(0, -1), line, true));
            paste.push(await pageRun(page, '-e 41', line, false));
        }
        const node = await nodeRun(count);
        const result = median(key.map((t) => t.result));
        rows.push([
            count,
            result,
            median(key.map((t) => t.frame)),
            median(paste.map((t) => t.frame)),
            node,
        ]);
    }
    const names = [];
    const first = [];
    for (let i = 0; i < rounds; ++i) {
        names.push(await namesRun(browser, origin));
        first.push(await firstResultRun(browser, origin));
    }
    const queries = [
        'euro sign',
        'e acute',
        'grinning face',
        'hangul syllable han',
        'ideograph',
        'a',
    ];
    const searches = { chromium: await searchRuns(browser, origin, queries) };
    const firefox = await launch('firefox');
    try {
        searches.firefox = await searchRuns(firefox, origin, queries);
    } finally {
        await firefox.close();
    }
    console.log(
        "| tokens | a key: to the result | a key: to the next frame | a paste: to the next frame | node's WASI | key / node |",
    );
    console.log('|---|---|---|---|---|---|');
    const ms = (time) => `${time.toFixed(1)} ms`;
    for (const [count, result, frame, paste, node] of rows) {
        console.log(
            `| ${count.toLocaleString('en')} | ${ms(result)} | ${ms(frame)} | ${ms(paste)} | ${ms(node)} | ${(result / node).toFixed(2)} |`,
        );
    }
    const size = statSync(join(folder, 'names.txt')).size;
    console.log(
        `\nnames.txt: ${size.toLocaleString('en')} bytes, ${ms(median(names))} from asked for to the names in the table`,
    );
    console.log(
        `\nThe first result of a link's line: ${ms(median(first))} from the navigation's start`,
    );
    console.log(
        '\n| the last key of | what it says | Chromium: to the list | to the next frame | Firefox: to the list | to the next frame |',
    );
    console.log('|---|---|---|---|---|---|');
    const times = (list) =>
        `${ms(median(list.map((t) => t.list)))} | ${ms(median(list.map((t) => t.frame)))}`;
    const { chromium, firefox: other } = searches;
    console.log(
        `| \`e\`, a page's first search, from the field's focus | | ${times(chromium.first)} | ${times(other.first)} |`,
    );
    chromium.rows.forEach(([query, said, list], i) => {
        console.log(`| \`${query}\` | ${said} | ${times(list)} | ${times(other.rows[i][2])} |`);
    });
} finally {
    await browser.close();
    server.close();
}
