// The page against node's WASI, on the same module and the same words:
// - a line of 60,000 tokens, and one of 10,000, each completed by typing
//   its last key: from that key's input event to the result in the page,
//   and on to the next frame;
// - node's WASI running the module on the same words, from being given
//   them to the module's exit.
// Each is the median of ROUNDS rounds (11 unless set), in headless Chromium.
//
//   NODE_PATH=node_modules node bench/web_page.mjs web
//
// with utf8hex.wasm in that folder (CONTRIBUTING.md's web-test block puts
// it there); web/browsers.mjs says where puppeteer-core comes from.
import { closeSync, openSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';
import { WASI } from 'node:wasi';

import { launch, open, serve } from '../web/browsers.mjs';

const folder = process.argv[2];
const rounds = Number(process.env.ROUNDS ?? 11);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const line_of = (count) => `-c ${Array(count).fill('1F600').join(' ')}`;

// node's WASI: the module on the words of `line`, its output to /dev/null.
function node_run(module, line) {
    const stdout = openSync('/dev/null', 'w');
    const start = performance.now();
    const wasi = new WASI({ version: 'preview1', args: ['utf8hex', ...line.split(' ')], stdout,
                            returnOnExit: true });
    wasi.start(new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi.wasiImport }));
    const took = performance.now() - start;
    closeSync(stdout);
    return took;
}

// The page with all of `line` but its last character in the field, which
// is then typed: the times from its input event to the result in the page
// (the page's handler runs at once and in full) and to the next frame.
async function page_run(page, line) {
    await page.evaluate((value) => {
        const field = document.getElementById('arguments');
        field.value = value;
        field.focus();
        field.setSelectionRange(value.length, value.length);
        window.times = new Promise((settled) => {
            let start = 0;
            let result = 0;
            // Capturing on window runs before the page's own listener,
            // bubbling to window after it.
            window.addEventListener('input', (event) => { start = event.timeStamp; }, { once: true, capture: true });
            window.addEventListener('input', () => {
                result = performance.now();
                requestAnimationFrame(() => setTimeout(() => settled({ result: result - start,
                                                                     frame: performance.now() - start })));
            }, { once: true });
        });
    }, line.slice(0, -1));
    await page.keyboard.type(line.slice(-1));
    return page.evaluate(() => window.times);
}

const module = new WebAssembly.Module(readFileSync(join(folder, 'utf8hex.wasm')));
const { server, origin } = await serve(folder);
const browser = await launch('chromium');
try {
    const page = await browser.newPage();
    if (await open(page, `${origin}/index.html`) !== 'true') {
        throw new Error('the page did not start');
    }
    const rows = [];
    for (const count of [60000, 10000]) {
        const line = line_of(count);
        const times = [];
        for (let i = 0; i < rounds; ++i) {
            times.push(await page_run(page, line));
        }
        const node = median(Array.from({ length: rounds }, () => node_run(module, line)));
        rows.push([count, median(times.map((t) => t.result)), median(times.map((t) => t.frame)), node]);
    }
    console.log('| tokens | page: to the result | page: to the next frame | node\'s WASI | page / node |');
    console.log('|---|---|---|---|---|');
    for (const [count, result, frame, node] of rows) {
        console.log(`| ${count.toLocaleString('en')} | ${result.toFixed(1)} ms | ${frame.toFixed(1)} ms | ` +
                    `${node.toFixed(1)} ms | ${(result / node).toFixed(2)} |`);
    }
} finally {
    await browser.close();
    server.close();
}
